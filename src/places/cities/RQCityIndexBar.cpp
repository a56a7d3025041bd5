/*
 * Draws the titles as equal rows, centred vertically, and turns presses and drags into
 * indexTapped. Painting and hit testing work out the same top offset from entryHeight(), so
 * rectForIndex and indexAt must change together.
 */
#include "RQCityIndexBar.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QMouseEvent>
#include <QPainter>

RQCityIndexBar::RQCityIndexBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cityIndexBar"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void RQCityIndexBar::setTitles(const QStringList &titles)
{
    m_titles = titles;
    setVisible(!titles.isEmpty());
    update();
}

double RQCityIndexBar::entryHeight() const
{
    if (m_titles.isEmpty())
        return 0;
    // An entry takes at most 16: 27 titles in a height of 540 fill 432 and leave 54 above and
    // below, while in a height of 270 they shrink to 10 each.
    return qMin(16.0, double(height()) / m_titles.size());
}

QRect RQCityIndexBar::rectForIndex(int index) const
{
    const double step = entryHeight();
    const double top = (height() - step * m_titles.size()) / 2.0;
    return QRect(0, int(top + step * index), width(), qMax(1, int(step)));
}

int RQCityIndexBar::indexAt(const QPoint &point) const
{
    const double step = entryHeight();
    if (step <= 0)
        return -1;
    const double top = (height() - step * m_titles.size()) / 2.0;
    const int index = int((point.y() - top) / step);
    // int() cuts toward zero, so a point just above the first entry would also give 0; the
    // comparison with top rules it out.
    return point.y() >= top && index >= 0 && index < m_titles.size() ? index : -1;
}

void RQCityIndexBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(RQColor::importantBlueColor());
    painter.setFont(RQFont::UIFontOfSize(11));
    for (int i = 0; i < m_titles.size(); ++i)
        painter.drawText(rectForIndex(i), Qt::AlignCenter, m_titles.at(i));
}

void RQCityIndexBar::mousePressEvent(QMouseEvent *event)
{
    m_lastIndex = indexAt(event->position().toPoint());
    if (m_lastIndex >= 0)
        emit indexTapped(m_lastIndex);
}

void RQCityIndexBar::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    // Reports an entry once on entering it, not for each move within it. Leaving the bar's entries
    // keeps m_lastIndex, so coming back to the same one stays silent.
    if (index >= 0 && index != m_lastIndex) {
        m_lastIndex = index;
        emit indexTapped(index);
    }
}

#include "moc_RQCityIndexBar.cpp"
