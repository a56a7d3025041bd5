#include "RQSegmentedControl.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQTapFilter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

RQSegmentedControl::RQSegmentedControl(QWidget *parent)
    : QWidget(parent), m_tint(RQColor::navigationBarColor()), m_background(RQColor::whiteColor())
{
    setObjectName(QStringLiteral("segmentControl"));
    setFont(RQFont::systemFontOfSize(13));
}

void RQSegmentedControl::removeAllSegments()
{
    m_titles.clear();
    m_selected = kNoSegment;
    update();
}

void RQSegmentedControl::insertSegmentWithTitle(const QString &title, int index)
{
    const int at = std::clamp(index, 0, numberOfSegments());
    m_titles.insert(at, title);
    if (m_selected >= at)
        ++m_selected;
    update();
}

QString RQSegmentedControl::titleForSegmentAtIndex(int index) const
{
    return m_titles.value(index);
}

void RQSegmentedControl::setTitleForSegmentAtIndex(const QString &title, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_titles[index] = title;
    update();
}

QRect RQSegmentedControl::rectForSegmentAtIndex(int index) const
{
    const int count = numberOfSegments();
    if (index < 0 || index >= count)
        return QRect();
    const double w = double(width()) / count;
    const int left = int(std::lround(index * w));
    const int right = int(std::lround((index + 1) * w));
    return QRect(left, 0, right - left, height());
}

void RQSegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = (index >= 0 && index < numberOfSegments()) ? index : kNoSegment;
    update();
}

void RQSegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void RQSegmentedControl::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void RQSegmentedControl::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

int RQSegmentedControl::segmentAt(const QPoint &position) const
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegmentAtIndex(i).contains(position))
            return i;
    }
    return kNoSegment;
}

void RQSegmentedControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton && isEnabled() ? segmentAt(event->position().toPoint()) : kNoSegment;
    event->accept();
}

void RQSegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = kNoSegment;
    event->accept();
    if (pressed == kNoSegment || !isEnabled() || segmentAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == m_selected)
        return;
    // The new segment is the control's action: one the repeated-tap filter drops leaves the old one.
    if (!RQTapFilter::sendAction(this))
        return;
    setSelectedSegmentIndex(pressed);
    emit valueChanged(m_selected);
}

void RQSegmentedControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void RQSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = isEnabled() ? m_tint : RQColor::ordinaryWeakColor();
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, m_cornerRadius, m_cornerRadius);
    painter.fillPath(outline, m_background);
    painter.save();
    painter.setClipPath(outline);
    painter.setFont(font());
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRect segment = rectForSegmentAtIndex(i);
        const bool selected = i == m_selected;
        if (selected)
            painter.fillRect(segment, tint);
        if (i > 0) {
            painter.setPen(QPen(tint, 1));
            painter.drawLine(QPointF(segment.left() + 0.5, 0), QPointF(segment.left() + 0.5, height()));
        }
        painter.setPen(selected ? RQColor::whiteColor() : tint);
        painter.drawText(segment, Qt::AlignCenter, m_titles.at(i));
    }
    painter.restore();
    painter.setPen(QPen(tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

#include "moc_RQSegmentedControl.cpp"
