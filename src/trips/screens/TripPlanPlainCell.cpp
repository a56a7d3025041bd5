#include "TripPlanPlainCell.h"

#include "FlightsEntity.h"

#include <QLabel>

TripPlanPlainCell::TripPlanPlainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanRouteCell(QStringLiteral("TripPlanPlainCell"), tableView, buttons, QStringLiteral("plainIDLabel"))
{
    m_flyDateLabel = makeLabel(QStringLiteral("flyDateLabel"), 13, QColor(0x99, 0x99, 0x99));
}

void TripPlanPlainCell::setDataSource(const BaseTripEntity &node)
{
    TripPlanBaseCell::setDataSource(node);
    setLogo(QStringLiteral("flight"));
    const auto &flight = static_cast<const FlightsEntity &>(node);
    m_beginCityLabel->setText(flight.fromcityname + flight.fromPortName());
    m_endCityLabel->setText(flight.tocityname + flight.toPortName());
    const bool budan = flight.isBudanFlag();
    m_beginTimeLabel->setText(flight.beginDate().dateStringWithDateFormat(QStringLiteral("HH:mm")));
    m_endTimeLabel->setText(flight.endDate().dateStringWithDateFormat(QStringLiteral("HH:mm")));
    m_beginTimeLabel->setVisible(!budan);
    m_endTimeLabel->setVisible(!budan);
    m_numberLabel->setText(flight.flightnum);
    m_flyDateLabel->setText(flight.flightdateValue());
    layoutSubviews();
}

void TripPlanPlainCell::layoutNodeViews(int width, int height)
{
    TripPlanRouteCell::layoutNodeViews(width, height);
    // The flight's day is the day it takes off: it stands under the take-off time, so that a
    // flight landing on a later day never reads as landing on it.
    if (m_flyDateLabel)
        m_flyDateLabel->setGeometry(m_beginTimeLabel->x(), lineTop(2, height), 115, m_flyDateLabel->fontMetrics().height());
}

#include "moc_TripPlanPlainCell.cpp"
