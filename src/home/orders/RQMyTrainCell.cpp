#include "RQMyTrainCell.h"

#include "RQColor.h"
#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQLabelLayoutView.h"
#include "RQRowLabel.h"

#include <QLabel>

RQMyTrainCell::RQMyTrainCell(QWidget *parent) : RQOrderRowCell(parent, QStringLiteral("typeView"), true)
{
    const QFont often1 = RQFont::UIFontSizeOften1();
    const QFont often3 = RQFont::UIFontSizeOften3();
    m_fromTimeLabel = RQRowLabel::make(this, QStringLiteral("fromTimeLabel"), often1, RQColor::importantBlackColor());
    m_fromStationLabel = RQRowLabel::make(this, QStringLiteral("fromStationLabel"), often1, RQColor::importantBlackColor());
    m_endTimeLabel = RQRowLabel::make(this, QStringLiteral("endTimeLabel"), often1, RQColor::importantBlackColor());
    m_endStationLabel = RQRowLabel::make(this, QStringLiteral("endStationLabel"), often1, RQColor::importantBlackColor());
    m_endTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_endStationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_trainNoLabel = RQRowLabel::make(this, QStringLiteral("trainNoLabel"), often3, RQColor::ordinaryDeepColor());
    m_dateLabel = RQRowLabel::make(this, QStringLiteral("dateLabel"), often3, RQColor::ordinaryDeepColor());
    m_trainNoLabel->setAlignment(Qt::AlignCenter);
    m_dateLabel->setAlignment(Qt::AlignCenter);
}

double RQMyTrainCell::heightWithOrder(const RQOrderTrainEntity &order)
{
    return order.itineraryEntity.delegateTaskType() != 0 ? kDelegatedRowHeight : kRowHeight;
}

void RQMyTrainCell::setEntity(const RQOrderTrainEntity &order)
{
    const TrainEntity &train = order.entity;
    setDelegateTaskType(order.itineraryEntity.delegateTaskType());
    setStatus(train.statusNameDescription(), train.isCancelUseFlagType());
    m_fromStationLabel->setText(train.fromstationname);
    m_endStationLabel->setText(train.tostationname);
    const RQDate begin = train.beginDate();
    const RQDate end = train.endDate();
    m_fromTimeLabel->setText(begin.isNull() ? QString() : begin.timeString());
    m_endTimeLabel->setText(end.isNull() ? QString() : end.timeString());
    m_dateLabel->setText(begin.isNull() ? QString() : begin.dateString());
    m_trainNoLabel->setText(train.trainnumber);
    layoutSubviews();
}

void RQMyTrainCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_fromTimeLabel)
        return;
    const int w = width();
    const int side = 110;
    m_fromTimeLabel->setGeometry(15, 12, side, 22);
    m_fromStationLabel->setGeometry(15, 40, side, 22);
    m_endTimeLabel->setGeometry(w - 15 - side, 12, side, 22);
    m_endStationLabel->setGeometry(w - 15 - side, 40, side, 22);
    m_trainNoLabel->setGeometry(w / 2 - 60, 8, 120, 16);
    statusLabel()->setGeometry(w / 2 - 45, 26, 90, 18);
    statusLabel()->sizeToFitLayoutCenter();
    m_dateLabel->setGeometry(w / 2 - 60, 48, 120, 16);
    typeView()->setGeometry(15, 70, w - 30, 18);
}

#include "moc_RQMyTrainCell.cpp"
