/*
 * Draws a dotted horizontal line as one dashed stroke with round caps. Colour and width are read
 * at each paint, so the setters only store them and ask for a repaint.
 */
#include "EllipsisView.h"

#include "RQScreen.h"

#include <QPainter>
#include <QPainterPath>

EllipsisView::EllipsisView(QWidget *parent)
    : QWidget(parent)
{
    initilizer();
}

void EllipsisView::initilizer()
{
    setObjectName(QStringLiteral("EllipsisView"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_lineColor = QColor(200, 200, 200);
    m_lineWidth = 1.5;
}

void EllipsisView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void EllipsisView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

double EllipsisView::pixelOffset(double lineWidth, double screenScale)
{
    // The thickness in pixels is cut to a whole number first: 1.5 at scale 2 gives 3, odd, so the
    // offset is 0.25; at scale 3 it gives 4, even, so 0.
    return int(lineWidth * screenScale) % 2 == 1 ? 0.5 / screenScale : 0;
}

void EllipsisView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset at both ends, as the round caps reach past the line's end points.
    const QRectF area = QRectF(rect()).adjusted(m_lineWidth, 0, -m_lineWidth, 0);
    const double offset = pixelOffset(m_lineWidth, RQScreen::mainScreenScale());
    QPen pen(m_lineColor, m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    // Qt counts dash lengths in line widths: a short dash (a round dot with its caps), then
    // three widths left out.
    pen.setDashPattern({1.0 / 20, 3.0});
    painter.setPen(pen);
    painter.drawLine(QPointF(area.left() - offset, area.center().y() + offset),
                     QPointF(area.right(), area.center().y() + offset));
}

#include "moc_EllipsisView.cpp"
