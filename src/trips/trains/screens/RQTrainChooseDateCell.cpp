#include "RQTrainChooseDateCell.h"

#include "RQTrainSearchModel.h"

#include <QLabel>

RQTrainChooseDateCell::RQTrainChooseDateCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(QStringLiteral("出发日期"), this);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #999999; font-size: 14px;"));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 18px;"));
    m_weekLabel = new QLabel(this);
    m_weekLabel->setObjectName(QStringLiteral("weekLabel"));
    for (QLabel *label : {m_titleLabel.data(), m_dateLabel.data(), m_weekLabel.data()})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQTrainChooseDateCell::setDate(const RQDate &date, const RQDate &deviceNow)
{
    m_dateLabel->setText(date.hasDate() ? date.dateString() : QString());
    const auto [word, highlighted] = RQTrainSearchModel::dayWord(date, deviceNow);
    m_weekLabel->setText(date.hasDate() ? word : QString());
    m_weekLabel->setStyleSheet(highlighted ? QStringLiteral("color: rgb(229, 168, 91); font-size: 15px;")
                                           : QStringLiteral("color: black; font-size: 15px;"));
}

void RQTrainChooseDateCell::layoutSubviews()
{
    m_titleLabel->setGeometry(15, 0, 80, height());
    m_dateLabel->setGeometry(95, 0, 120, height());
    m_weekLabel->setGeometry(215, 0, width() - 230, height());
}

#include "moc_RQTrainChooseDateCell.cpp"
