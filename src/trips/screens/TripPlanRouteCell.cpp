#include "TripPlanRouteCell.h"

#include "BaseImageView.h"
#include "RQFont.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// The arrow stands between the cities' line and the times' line.
constexpr int kArrowWidth = 48;
constexpr int kArrowHeight = 6;
// The cities' font, and that of the lines under them.
constexpr int kCityPoints = 16;
constexpr int kLinePoints = 13;

} // namespace

TripPlanRouteCell::TripPlanRouteCell(const QString &reuseIdentifier, RQTableView *tableView, const QList<RQBaseButton *> &buttons,
                                     const QString &numberLabelName)
    : TripPlanBaseCell(reuseIdentifier, tableView, buttons)
{
    m_beginCityLabel = makeLabel(QStringLiteral("beginCityLabel"), kCityPoints, QColor(0x20, 0x20, 0x20));
    m_endCityLabel = makeLabel(QStringLiteral("endCityLabel"), kCityPoints, QColor(0x20, 0x20, 0x20));
    m_beginTimeLabel = makeLabel(QStringLiteral("beginTimeLabel"), kLinePoints, QColor(0x99, 0x99, 0x99));
    m_endTimeLabel = makeLabel(QStringLiteral("endTimeLabel"), kLinePoints, QColor(0x99, 0x99, 0x99));
    m_numberLabel = makeLabel(numberLabelName, kLinePoints, QColor(0x99, 0x99, 0x99));
    m_arrowImageView = new BaseImageView(scrollViewContentView());
    m_arrowImageView->setObjectName(QStringLiteral("arrowImageView"));
    m_arrowImageView->setImageName(QStringLiteral("trip_route_arrow"));
}

int TripPlanRouteCell::lineBlockHeight(int lineCount)
{
    const int cityHeight = QFontMetrics(RQFont::systemFontOfSize(kCityPoints)).height();
    const int lineHeight = QFontMetrics(RQFont::systemFontOfSize(kLinePoints)).height();
    return cityHeight + kArrowHeight + lineHeight * (lineCount - 1);
}

int TripPlanRouteCell::lineTop(int line, int height) const
{
    // The lines (cities, times, and the flight's day under its take-off time) stand one under the
    // other, each as high as its font, the arrow between the first two, the block centred in the
    // row, or in what the marks leave above them.
    const int cityHeight = m_beginCityLabel->fontMetrics().height();
    const int lineHeight = m_beginTimeLabel->fontMetrics().height();
    const int block = lineBlockHeight(lineCount());
    const int room = displayOverText().isEmpty() ? height : markTagTop(height) - kLinesMargin;
    const int top = std::max(kLinesMargin, (room - block) / 2);
    return line == 0 ? top : top + cityHeight + kArrowHeight + lineHeight * (line - 1);
}

void TripPlanRouteCell::layoutNodeViews(int width, int height)
{
    if (!m_numberLabel)
        return;
    const int left = 75;
    const int middle = width / 2 + 20;
    const int cityTop = lineTop(0, height);
    const int timeTop = lineTop(1, height);
    const int cityHeight = m_beginCityLabel->fontMetrics().height();
    const int lineHeight = m_beginTimeLabel->fontMetrics().height();
    // Status and number centred on the arrow between the cities; the cities keep clear of the
    // status and end in "…" when they are longer.
    m_statusLabel->adjustSize();
    m_statusLabel->move(middle - m_statusLabel->width() / 2, cityTop + (cityHeight - m_statusLabel->height()) / 2);
    constexpr int kGap = 6;
    const int endLeft = width - 130;
    m_beginCityLabel->setGeometry(left, cityTop, std::max(0, m_statusLabel->x() - kGap - left), cityHeight);
    const int endCityLeft = std::max(endLeft, m_statusLabel->geometry().right() + kGap);
    m_endCityLabel->setGeometry(endCityLeft, cityTop, width - 15 - endCityLeft, cityHeight);
    m_beginTimeLabel->setGeometry(left, timeTop, 60, lineHeight);
    m_endTimeLabel->setGeometry(endLeft, timeTop, 60, lineHeight);
    // The number keeps clear of both times; a longer one ends in "…".
    const int from = left + m_beginTimeLabel->width() + kGap;
    const int to = m_endTimeLabel->x() - kGap;
    m_numberLabel->adjustSize();
    const int numberWidth = std::min(m_numberLabel->width(), to - from);
    const int numberX = std::clamp(middle - numberWidth / 2, from, to - numberWidth);
    m_numberLabel->setGeometry(numberX, timeTop, numberWidth, lineHeight);
    m_arrowImageView->setGeometry(middle - kArrowWidth / 2, cityTop + cityHeight, kArrowWidth, kArrowHeight);
}

#include "moc_TripPlanRouteCell.cpp"
