#include "TripPlanPlainCell.h"

#include "FlightsEntity.h"

#include <QLabel>

TripPlanPlainCell::TripPlanPlainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanBaseCell(QStringLiteral("TripPlanPlainCell"), tableView, buttons)
{
    m_beginCityLabel = makeLabel(QStringLiteral("beginCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_endCityLabel = makeLabel(QStringLiteral("endCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_beginTimeLabel = makeLabel(QStringLiteral("beginTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_endTimeLabel = makeLabel(QStringLiteral("endTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_plainIDLabel = makeLabel(QStringLiteral("plainIDLabel"), 13, QColor(0x99, 0x99, 0x99));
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
    m_plainIDLabel->setText(flight.flightnum);
    m_flyDateLabel->setText(flight.flightdate);
    layoutSubviews();
}

void TripPlanPlainCell::layoutNodeViews(int width, int height)
{
    if (!m_beginCityLabel)
        return;
    const int left = 75;
    const int middle = width / 2 + 20;
    m_beginCityLabel->setGeometry(left, 12, middle - left - 30, 22);
    m_endCityLabel->setGeometry(width - 130, 12, 115, 22);
    m_beginTimeLabel->setGeometry(left, 36, 60, 18);
    m_endTimeLabel->setGeometry(width - 130, 36, 60, 18);
    // Status and number centred on the arrow between the cities.
    m_statusLabel->adjustSize();
    m_statusLabel->move(middle - m_statusLabel->width() / 2, 10);
    m_plainIDLabel->adjustSize();
    m_plainIDLabel->move(middle - m_plainIDLabel->width() / 2, 36);
    m_flyDateLabel->setGeometry(width - 130, height - 22, 115, 16);
    Q_UNUSED(height);
}

#include "moc_TripPlanPlainCell.cpp"
