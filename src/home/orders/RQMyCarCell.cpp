/*
 * Fills a car order's row from its entity and places the labels at fixed offsets, with the width
 * as the only variable. The list asks heightWithOrder for the height, which depends on the same
 * delegate task type that setEntity passes to the cell. Setting an entity ends with a fresh
 * layout, because the status label is sized to its text.
 */
#include "RQMyCarCell.h"

#include "RQColor.h"
#include "RQColorLabel.h"
#include "RQFont.h"
#include "RQLabelLayoutView.h"
#include "RQRowLabel.h"

#include <QLabel>

RQMyCarCell::RQMyCarCell(QWidget *parent) : RQOrderRowCell(parent, QStringLiteral("typeView"), true)
{
    m_fromAddrLabel = RQRowLabel::make(this, QStringLiteral("fromAddrLabel"), RQFont::UIFontSizeOften1(), RQColor::importantBlackColor());
    m_dateTimeLabel = RQRowLabel::make(this, QStringLiteral("dateTimeLabel"), RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_carLabel = RQRowLabel::make(this, QStringLiteral("carLabel"), RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_carLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tryLabel = RQRowLabel::make(this, QStringLiteral("tryLabel"), RQFont::UIFontOfSize(12), RQColor::importantOrangeColor());
    m_tryLabel->setText(QStringLiteral("可再次尝试"));
    m_tryLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double RQMyCarCell::heightWithOrder(const RQOrderCarEntity &order)
{
    // The date line ends at 62 and fits the plain row of 65. The tag runs from 64 to 80 and needs
    // the taller row of 85.
    return order.itineraryEntity.delegateTaskType() != 0 ? kDelegatedRowHeight : kRowHeight;
}

QString RQMyCarCell::pickupText(const CarEntity &car)
{
    // The loose reading falls back to now; an order without a time shows none instead.
    const RQDate pickup = RQDate::dateWithBestRecognizedDateStringIfAny(car.gettime);
    return pickup.isNull() ? QString() : pickup.dateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void RQMyCarCell::setEntity(const RQOrderCarEntity &order)
{
    const CarEntity &car = order.entity;
    setDelegateTaskType(order.itineraryEntity.delegateTaskType());
    setStatus(car.statusNameDescription(), car.isCancelUseFlagType());
    // Despite the label's name, this is the address where the trip ends.
    m_fromAddrLabel->setText(car.enddetailaddr);
    m_dateTimeLabel->setText(pickupText(car));
    m_carLabel->setText(car.cartype);
    // Both conditions must hold: the plan is the user's own, and the car accepts another try for
    // the plan's finish flag.
    m_tryLabel->setVisible(order.itineraryEntity.isMyself() && car.canBookTryAgainWithFinishType(order.itineraryEntity.finishflag));
    layoutSubviews();
}

void RQMyCarCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // A layout that arrives before the constructor has made the labels has nothing to place.
    if (!m_fromAddrLabel)
        return;
    const int w = width();
    statusLabel()->setGeometry(15, 8, 90, 18);
    statusLabel()->sizeToFitLayoutCenter();
    // Puts the left edge back at 15 whatever the fit did to the position.
    statusLabel()->move(15, 8);
    m_tryLabel->setGeometry(w - 115, 8, 100, 18);
    m_fromAddrLabel->setGeometry(15, 28, w - 30, 18);
    m_dateTimeLabel->setGeometry(15, 46, (w - 30) / 2, 16);
    // At a width of 375 the time covers 15 to 187 and the car class 187 to 359, so they meet
    // without overlapping.
    m_carLabel->setGeometry(w / 2, 46, w / 2 - 15, 16);
    typeView()->setGeometry(15, 64, w - 30, 16);
}

#include "moc_RQMyCarCell.cpp"
