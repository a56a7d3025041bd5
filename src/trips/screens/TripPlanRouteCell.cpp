#include "TripPlanRouteCell.h"

#include <QLabel>

#include <algorithm>

TripPlanRouteCell::TripPlanRouteCell(const QString &reuseIdentifier, RQTableView *tableView, const QList<RQBaseButton *> &buttons,
                                     const QString &numberLabelName)
    : TripPlanBaseCell(reuseIdentifier, tableView, buttons)
{
    m_beginCityLabel = makeLabel(QStringLiteral("beginCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_endCityLabel = makeLabel(QStringLiteral("endCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_beginTimeLabel = makeLabel(QStringLiteral("beginTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_endTimeLabel = makeLabel(QStringLiteral("endTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_numberLabel = makeLabel(numberLabelName, 13, QColor(0x99, 0x99, 0x99));
}

void TripPlanRouteCell::setNumberAndTraveller(const QString &number, const QString &traveller)
{
    // A booking for several travellers gives one row each: the name tells them apart.
    m_numberLabel->setText(traveller.isEmpty() ? number : QStringLiteral("%1  %2").arg(number, traveller));
}

void TripPlanRouteCell::layoutNodeViews(int width, int height)
{
    Q_UNUSED(height);
    if (!m_numberLabel)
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
    // The number (and traveller) keeps clear of both times; a longer one ends in "…".
    constexpr int kGap = 6;
    const int from = left + m_beginTimeLabel->width() + kGap;
    const int to = m_endTimeLabel->x() - kGap;
    m_numberLabel->adjustSize();
    const int numberWidth = std::min(m_numberLabel->width(), to - from);
    const int numberX = std::clamp(middle - numberWidth / 2, from, to - numberWidth);
    m_numberLabel->setGeometry(numberX, 36, numberWidth, m_numberLabel->height());
}

#include "moc_TripPlanRouteCell.cpp"
