#include "SeparatorLineView.h"

#include "RQColor.h"
#include "RQScreen.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

SeparatorLineView::SeparatorLineView(QWidget *parent)
    : SeparatorLineView(QRect(0, 0, static_cast<int>(RQScreen::mainScreenBounds().width()), 2), parent)
{
}

SeparatorLineView::SeparatorLineView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    initializer();
}

void SeparatorLineView::initializer()
{
    QColor grey = RQColor::darkGrayColor();
    grey.setAlphaF(0.8f);
    m_lineColor = grey;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLineWidth(1.0 / lineScale());
}

double SeparatorLineView::lineScale()
{
    // A phone's screen has 2 pixels a point or more; on a desktop screen of 1 the pictures are
    // drawn at 1 for speed, but a line keeps the phone's measure and stays a hairline.
    return std::max(kPhonePixelsPerPoint, RQScreen::mainScreenScale());
}

void SeparatorLineView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void SeparatorLineView::setSeparatorInset(const QMarginsF &insets)
{
    m_separatorInset = insets;
    update();
}

void SeparatorLineView::setLineWidth(double pixels)
{
    m_lineWidth = pixels / lineScale();
    update();
}

bool SeparatorLineView::linePath(QPointF *from, QPointF *to) const
{
    const double scale = lineScale();
    // An odd number of pixels is centred on a pixel row so that it stays sharp.
    const double offset = (static_cast<long>(scale * m_lineWidth) % 2 == 1) ? 0.5 / scale : 0.0;
    const double w = width();
    const double h = height();
    if (m_lineDirection == 0) {
        *from = QPointF(m_separatorInset.left() - offset, offset);
        *to = QPointF(w - m_separatorInset.right(), offset);
        return true;
    }
    if (m_lineDirection == 1) {
        *from = QPointF(offset, m_separatorInset.top());
        *to = QPointF(offset, h - m_separatorInset.bottom());
        return true;
    }
    return false;
}

QPen SeparatorLineView::linePen() const
{
    QPen pen(m_lineColor);
    pen.setWidthF(m_lineWidth);
    if (m_lineStyle == 1 && m_lineWidth > 0)
        pen.setDashPattern({3.0 / m_lineWidth, 3.0 / m_lineWidth}); // 3 points on, 3 off
    return pen;
}

void SeparatorLineView::paintEvent(QPaintEvent *)
{
    QPointF from;
    QPointF to;
    if (!linePath(&from, &to))
        return;
    QPainter painter(this);
    if (m_lineStyle != 1) {
        // A solid line is filled as a thin rectangle: a stroked hairline is blended pixel by
        // pixel, which hands every row's separator to the paint thread pool while scrolling.
        const bool horizontal = from.y() == to.y();
        const double pixel = 1.0 / devicePixelRatioF();
        if (m_lineWidth < pixel) {
            // Thinner than a pixel here: one pixel row as faint as the phone's screen draws the
            // part of its own pixel the line covers, a hairline rather than a dark rule.
            QColor faint = m_lineColor;
            faint.setAlphaF(faint.alphaF() * std::min(1.0, m_lineWidth * lineScale()));
            const QRectF band = horizontal ? QRectF(from.x(), std::floor(from.y()), to.x() - from.x(), pixel)
                                           : QRectF(std::floor(from.x()), from.y(), pixel, to.y() - from.y());
            painter.fillRect(band, faint);
            return;
        }
        const double half = m_lineWidth / 2;
        const QRectF band = horizontal ? QRectF(from.x(), from.y() - half, to.x() - from.x(), m_lineWidth)
                                       : QRectF(from.x() - half, from.y(), m_lineWidth, to.y() - from.y());
        painter.fillRect(band, m_lineColor);
        return;
    }
    painter.setPen(linePen());
    painter.drawLine(from, to);
}

#include "moc_SeparatorLineView.cpp"
