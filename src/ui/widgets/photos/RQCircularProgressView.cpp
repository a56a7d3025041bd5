/*
 * Draws a ring whose track is a full circle and whose arc covers the share given by the progress.
 * The setters store a value and ask for a repaint, and paintEvent() works out the geometry from
 * the current size each time.
 */
#include "RQCircularProgressView.h"

#include <QPainter>
#include <QPainterPath>

RQCircularProgressView::RQCircularProgressView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void RQCircularProgressView::setProgress(double progress)
{
    const double clamped = qBound(0.0, progress, 1.0);
    // qFuzzyCompare() is of no use near 0, hence the added 1 on both sides. Repeated or clamped
    // values, such as 1.2 after 1.0, cause no repaint.
    if (qFuzzyCompare(clamped + 1, m_progress + 1))
        return;
    m_progress = clamped;
    update();
}

void RQCircularProgressView::setThicknessRatio(double ratio)
{
    m_thicknessRatio = qBound(0.0, ratio, 1.0);
    update();
}

void RQCircularProgressView::setRoundedCorners(bool rounded)
{
    m_roundedCorners = rounded;
    update();
}

void RQCircularProgressView::setTrackTintColor(const QColor &color)
{
    m_trackTintColor = color;
    update();
}

void RQCircularProgressView::setProgressTintColor(const QColor &color)
{
    m_progressTintColor = color;
    update();
}

void RQCircularProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = qMin(width(), height()) / 2.0;
    const double thickness = qMax(1.0, radius * m_thicknessRatio);
    // The pen is centred on its line, so the ring moves in by half the thickness. At 40 by 40 with
    // a ratio of 0.3 the radius is 20, the thickness 6 and the inset 3.
    const QRectF ring = QRectF(rect()).adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);

    QPen track(m_trackTintColor, thickness);
    painter.setPen(track);
    painter.drawEllipse(ring);
    if (m_progress <= 0)
        return;
    QPen arc(m_progressTintColor, thickness);
    arc.setCapStyle(m_roundedCorners ? Qt::RoundCap : Qt::FlatCap);
    painter.setPen(arc);
    // From twelve o'clock, clockwise.
    painter.drawArc(ring, 90 * 16, -int(m_progress * 360 * 16));
}

#include "moc_RQCircularProgressView.cpp"
