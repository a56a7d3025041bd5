/*
 * Draws a drum of text rows and lets the user turn it by dragging, tapping, scrolling or with
 * keys. Row positions follow from m_current, the row in the selection band, and m_dragOffset, the
 * pixels it is pulled away during a drag. Input that picks a row ends in settle, which holds it to
 * the enabled range and is the only place that signals. setItems and setCurrentIndex stay silent,
 * so an owner can refill the wheel from its own slot.
 */
#include "RQPickerWheel.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
// Moves shorter than this are a tap, not a drag.
constexpr int kTapSlop = 6;
}

RQPickerWheel::RQPickerWheel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setFont(RQFont::UIFontOfSize(18));
}

void RQPickerWheel::setItems(const QStringList &items)
{
    m_items = items;
    // A new list drops the enabled range, so the owner sets the range after the items.
    m_first = m_last = -1;
    // The position is kept if it still exists: index 30 becomes 27 when the list shrinks to 28
    // rows.
    m_current = items.isEmpty() ? 0 : qBound(0, m_current, int(items.size()) - 1);
    update();
}

void RQPickerWheel::setCurrentIndex(int index)
{
    if (m_items.isEmpty())
        return;
    // Bounded by the list only, so code can show a row outside the enabled range.
    m_current = qBound(0, index, int(m_items.size()) - 1);
    m_dragOffset = 0;
    update();
}

void RQPickerWheel::setEnabledRange(int first, int last)
{
    m_first = first;
    m_last = last;
    update();
}

int RQPickerWheel::firstEnabled() const
{
    return m_first < 0 ? 0 : qMin(m_first, int(m_items.size()) - 1);
}

int RQPickerWheel::lastEnabled() const
{
    const int end = int(m_items.size()) - 1;
    return m_last < 0 ? end : qMin(m_last, end);
}

int RQPickerWheel::boundedIndex(int index) const
{
    if (m_items.isEmpty())
        return 0;
    // If the range is reversed, the upper bound is raised to the first enabled row, because qBound
    // needs a minimum no greater than its maximum.
    return qBound(firstEnabled(), index, qMax(firstEnabled(), lastEnabled()));
}

void RQPickerWheel::setRowHeight(int height)
{
    // At least 1, since drags and taps divide by the row height.
    m_rowHeight = std::max(1, height);
    update();
}

void RQPickerWheel::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QRect RQPickerWheel::selectionBand() const
{
    return QRect(0, (height() - m_rowHeight) / 2, width(), m_rowHeight);
}

QRect RQPickerWheel::rowRect(int index) const
{
    const QRect band = selectionBand();
    // With a height of 200 and rows of 40 the band starts at 80, so the next row starts at 120; a
    // positive drag offset moves all rows down.
    const int y = band.y() + (index - m_current) * m_rowHeight + qRound(m_dragOffset);
    return QRect(0, y, width(), m_rowHeight);
}

QSize RQPickerWheel::sizeHint() const
{
    return QSize(60, 5 * m_rowHeight);
}

void RQPickerWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect band = selectionBand();
    const double half = height() / 2.0;
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect row = rowRect(i);
        if (row.bottom() < 0 || row.top() > height())
            continue;
        // Rows fade and shrink as they turn away from the band, as on a drum.
        const double distance = std::min(1.0, std::abs(row.center().y() - band.center().y()) / half);
        const bool enabled = i >= firstEnabled() && i <= lastEnabled();
        QColor color = m_textColor.isValid() ? m_textColor
                       : (distance < 0.2 ? RQColor::importantBlackColor() : RQColor::ordinaryMiddlingColor());
        // A row at the edge of the widget has distance 1 and an alpha of 0.4 if enabled, or 0.35 *
        // 0.4 = 0.14 if not.
        color.setAlphaF((enabled ? 1.0 : 0.35) * (1.0 - 0.6 * distance));
        QFont rowFont = font();
        rowFont.setPointSizeF(rowFont.pointSizeF() * (1.0 - 0.2 * distance));
        painter.setFont(rowFont);
        painter.setPen(color);
        painter.drawText(row, Qt::AlignCenter, m_items.at(i));
    }
    painter.setPen(QPen(RQColor::separatorColor(), 1));
    // The half pixel puts the line on pixel centres, so antialiasing does not smear it over two
    // rows.
    painter.drawLine(QPointF(0, band.top() + 0.5), QPointF(width(), band.top() + 0.5));
    painter.drawLine(QPointF(0, band.bottom() + 0.5), QPointF(width(), band.bottom() + 0.5));
}

void RQPickerWheel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragged = false;
    m_pressPos = event->position().toPoint();
    m_dragOffset = 0;
}

void RQPickerWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    // The threshold counts only until the drag begins; after that the drum follows even back to
    // its starting point.
    if (!m_dragged && std::abs(dy) < kTapSlop)
        return;
    m_dragged = true;
    // The drum stops at its first and last row.
    const double most = double(m_current) * m_rowHeight;
    const double least = -double(int(m_items.size()) - 1 - m_current) * m_rowHeight;
    // With ten rows of 40 and index 3 current, the offset stays between -240 and 120.
    m_dragOffset = qBound(least, double(dy), most);
    update();
}

void RQPickerWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragged) {
        // A drag of 90 over rows of 40 is 2.25, so 2 rows. Pulling down brings earlier rows into
        // the band, hence the subtraction.
        const int rows = qRound(m_dragOffset / m_rowHeight);
        m_dragOffset = 0;
        settle(m_current - rows);
        return;
    }
    // A tap on a row above or below the band turns that row into it.
    const int y = event->position().toPoint().y();
    const QRect band = selectionBand();
    // A tap 20 above the band gives -0.5, which floor turns into -1; plain truncation would give 0
    // and take it for a tap on the band.
    const int rows = int(std::floor(double(y - band.top()) / m_rowHeight));
    if (rows != 0)
        settle(m_current + rows);
}

void RQPickerWheel::wheelEvent(QWheelEvent *event)
{
    // A common wheel notch is 120 units, and finer devices send less. Three events of 50 add up to
    // 150: one step, with 30 kept for the next event.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    if (steps)
        settle(m_current - steps);
    event->accept();
}

void RQPickerWheel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: settle(m_current - 1); break;
    case Qt::Key_Down: settle(m_current + 1); break;
    case Qt::Key_PageUp: settle(m_current - 5); break;
    case Qt::Key_PageDown: settle(m_current + 5); break;
    // Other keys go to the base class, which leaves them for the parent to handle.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void RQPickerWheel::settle(int index)
{
    if (m_items.isEmpty())
        return;
    const int target = boundedIndex(qBound(0, index, int(m_items.size()) - 1));
    // Done even if the row stays the same, so a drag that ends where it began is drawn at rest
    // again.
    m_dragOffset = 0;
    update();
    if (target == m_current)
        return;
    // Stored before the signal, because a slot may read currentIndex(), as
    // RQDateWheel::wheelTurned does.
    m_current = target;
    emit currentIndexChanged(target);
}

#include "moc_RQPickerWheel.cpp"
