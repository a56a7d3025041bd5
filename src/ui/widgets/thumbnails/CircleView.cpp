#include "CircleView.h"

#include "QrnOverlay.h"
#include "RQColor.h"

#include <QPainter>
#include <cmath>

CircleView::CircleView(QWidget *parent)
    : QWidget(parent)
{
    initialise();
}

CircleView::CircleView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    initialise();
}

void CircleView::initialise()
{
    setObjectName(QStringLiteral("CircleView"));
    setAttribute(Qt::WA_TranslucentBackground);
    backgroundCircleColor = RQColor::colorFromHexCode(QStringLiteral("#eeeeee"));
    circleColor = RQColor::navigationBarColor();
}

QPainterPath CircleView::arcPath(double from, double to, double fraction) const
{
    const double radius = width() / 2.0 - circleWidth;
    const QPointF center(width() / 2.0, height() / 2.0);
    // Clockwise on screen from `from` to `to`, as a phone draws an arc; Qt counts degrees the
    // other way round.
    double sweep = clockwise ? to - from : from - to;
    while (sweep < 0)
        sweep += 2 * M_PI;
    const double startDegrees = -from * 180 / M_PI;
    const double sweepDegrees = (clockwise ? -sweep : sweep) * 180 / M_PI * fraction;
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, sweepDegrees);
    return path;
}

void CircleView::beginAnimation()
{
    const double radius = width() / 2.0 - circleWidth;
    // The rounded caps reach half the line width past each end: start and end inside by that.
    const double cap = (startRadian == endRadian || radius <= 0) ? 0 : circleWidth / radius / 2;
    m_arcStart = startRadian + cap;
    m_arcEnd = endRadian - cap;
    m_foreground = arcPath(m_arcStart, m_arcEnd, 1);
    m_backgroundWhole = needWholeBackgroundCircle;
    if (needWholeBackgroundCircle)
        m_background = arcPath(0, 2 * M_PI - 1e-9, 1);
    else if (bgStartRadian != 0 || bgEndRadian != 0)
        m_background = arcPath(bgStartRadian + cap, bgEndRadian - cap, 1);
    else
        m_background = m_foreground;
    m_foregroundColor = circleColor;
    m_backgroundColor = backgroundCircleColor;
    m_lineWidth = circleWidth;
    m_built = true;
    m_strokeEnd = 0;
    const quint64 run = ++m_animation;
    QrnOverlay::animate(this, int(animationDuration * 1000), [this, run](double t) {
        if (run != m_animation)
            return;
        m_strokeEnd = t;
        update();
    });
    update();
}

void CircleView::paintEvent(QPaintEvent *)
{
    if (!m_built)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen background(m_backgroundColor, m_lineWidth - 1);
    background.setJoinStyle(Qt::RoundJoin);
    background.setCapStyle(m_backgroundWhole ? Qt::FlatCap : Qt::RoundCap);
    painter.strokePath(m_background, background);
    if (m_strokeEnd <= 0)
        return;
    QPen foreground(m_foregroundColor, m_lineWidth);
    foreground.setJoinStyle(Qt::RoundJoin);
    foreground.setCapStyle(Qt::RoundCap);
    painter.strokePath(arcPath(m_arcStart, m_arcEnd, m_strokeEnd), foreground);
}

#include "moc_CircleView.cpp"
