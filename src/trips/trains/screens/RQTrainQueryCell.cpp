#include "RQTrainQueryCell.h"

#include "RQTrainQueryResultModel.h"

#include <QLabel>

namespace {

QLabel *label(QWidget *parent, const QString &name, const QString &style, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *made = new QLabel(parent);
    made->setObjectName(name);
    made->setStyleSheet(style);
    made->setAlignment(alignment | Qt::AlignVCenter);
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    return made;
}

} // namespace

RQTrainQueryCell::RQTrainQueryCell(QWidget *parent) : BaseTableViewCell(parent)
{
    const QString big = QStringLiteral("color: #333333; font-size: 20px;");
    const QString small = QStringLiteral("color: #666666; font-size: 13px;");
    m_startTimeLabel = label(this, QStringLiteral("startTimeLabel"), big);
    m_endTimeLabel = label(this, QStringLiteral("endTimeLabel"), big, Qt::AlignRight);
    m_fromStationLabel = label(this, QStringLiteral("fromStationLabel"), small);
    m_toStationLabel = label(this, QStringLiteral("toStationLabel"), small, Qt::AlignRight);
    m_trainNoLabel = label(this, QStringLiteral("trainNoLabel"), QStringLiteral("color: #333333; font-size: 14px;"), Qt::AlignCenter);
    m_timeCostLabel = label(this, QStringLiteral("timeCostLabel"), QStringLiteral("color: #999999; font-size: 12px;"), Qt::AlignCenter);
    m_priceLabel = label(this, QStringLiteral("priceLabel"), QStringLiteral("color: #FF8A00; font-size: 18px;"), Qt::AlignRight);
    m_leftCountLabel = label(this, QStringLiteral("leftCountLabel"), small, Qt::AlignRight);
}

void RQTrainQueryCell::setEntity(const TrainEntity &train)
{
    m_startTimeLabel->setText(train.beginDate().timeString());
    m_endTimeLabel->setText(train.endDate().timeString());
    m_fromStationLabel->setText(train.fromstationname);
    m_toStationLabel->setText(train.tostationname);
    m_trainNoLabel->setText(train.trainnumber);
    m_timeCostLabel->setText(train.runtimeFormat());
    m_priceLabel->setText(RQTrainQueryResultModel::priceText(train));
    m_leftCountLabel->setText(RQTrainQueryResultModel::leftCountText(train));
}

void RQTrainQueryCell::layoutSubviews()
{
    const int w = width();
    m_startTimeLabel->setGeometry(15, 10, 70, 28);
    m_fromStationLabel->setGeometry(15, 42, 90, 22);
    m_trainNoLabel->setGeometry(95, 10, 70, 24);
    m_timeCostLabel->setGeometry(95, 42, 70, 22);
    m_endTimeLabel->setGeometry(165, 10, 70, 28);
    m_toStationLabel->setGeometry(145, 42, 90, 22);
    m_priceLabel->setGeometry(w - 135, 10, 120, 28);
    m_leftCountLabel->setGeometry(w - 135, 42, 120, 22);
}

#include "moc_RQTrainQueryCell.cpp"
