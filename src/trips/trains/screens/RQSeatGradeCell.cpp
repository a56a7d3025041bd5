#include "RQSeatGradeCell.h"

#include "RQRowLabel.h"
#include "RQSeatGradeModel.h"

#include <QLabel>
#include <QPushButton>

RQSeatGradeCell::RQSeatGradeCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_gradeNameLabel = RQRowLabel::styled(this, QStringLiteral("gradeNameLabel"), QStringLiteral("color: #333333; font-size: 16px;"));
    m_priceLabel = RQRowLabel::styled(this, QStringLiteral("priceLabel"), QStringLiteral("color: #FF8A00; font-size: 16px;"));
    m_leftCountLabel = RQRowLabel::styled(this, QStringLiteral("leftCountLabel"), QStringLiteral("color: #666666; font-size: 13px;"));
    m_bookBtn = new QPushButton(QStringLiteral("预订"), this);
    m_bookBtn->setObjectName(QStringLiteral("bookBtn"));
    m_bookBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; background: #FF8A00; color: white; font-size: 14px; }"
                                            "QPushButton:disabled { background: #C8C8C8; }"));
}

void RQSeatGradeCell::setTrainSeatInfo(const RQTrainInfo &offer)
{
    const RQSeatGradeModel::Row row = RQSeatGradeModel::rowWithTrainSeatInfo(offer);
    m_gradeNameLabel->setText(row.gradeName);
    m_priceLabel->setText(row.price);
    m_leftCountLabel->setText(row.leftCount);
    m_bookBtn->setEnabled(row.bookable);
}

void RQSeatGradeCell::layoutSubviews()
{
    const int w = width();
    m_gradeNameLabel->setGeometry(15, 0, 90, height());
    m_priceLabel->setGeometry(105, 0, 100, height());
    m_leftCountLabel->setGeometry(205, 0, w - 290, height());
    m_bookBtn->setGeometry(w - 75, (height() - 30) / 2, 60, 30);
}

#include "moc_RQSeatGradeCell.cpp"
