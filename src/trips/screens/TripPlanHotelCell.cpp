#include "TripPlanHotelCell.h"

#include "HotelsEntity.h"

#include <QTime>

#include <QLabel>

TripPlanHotelCell::TripPlanHotelCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanBaseCell(QStringLiteral("TripPlanHotelCell"), tableView, buttons)
{
    m_beginTimeLabel = makeLabel(QStringLiteral("beginTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_hotelNameLabel = makeLabel(QStringLiteral("hotelNameLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_stayTimeLabel = makeLabel(QStringLiteral("stayTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
}

void TripPlanHotelCell::setDataSource(const BaseTripEntity &node)
{
    TripPlanBaseCell::setDataSource(node);
    setLogo(QStringLiteral("hotel"));
    const auto &hotel = static_cast<const HotelsEntity &>(node);
    const QTime arrival = QTime::fromString(hotel.latearrivetime, QStringLiteral("HHmm"));
    m_beginTimeLabel->setText(arrival.isValid() ? arrival.toString(QStringLiteral("HH:mm")) : QString());
    m_hotelNameLabel->setText(hotel.hotelname);
    m_stayTimeLabel->setText(QStringLiteral("入住(%1)").arg(hotel.stayDays()));
    layoutSubviews();
}

void TripPlanHotelCell::layoutNodeViews(int width, int height)
{
    if (!m_beginTimeLabel)
        return;
    m_hotelNameLabel->setGeometry(75, 12, width - 180, 22);
    m_beginTimeLabel->setGeometry(75, 36, 60, 18);
    m_stayTimeLabel->setGeometry(140, 36, 100, 18);
    m_statusLabel->adjustSize();
    m_statusLabel->move(width - 15 - m_statusLabel->width(), 12);
    Q_UNUSED(height);
}

#include "moc_TripPlanHotelCell.cpp"
