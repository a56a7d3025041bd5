#include "BalloonMarker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double kEdgeMargin = 8;
}

BalloonMarker::BalloonMarker(const QColor &color, const QFont &font, const QColor &textColor, const QMarginsF &insets)
    : color(color), font(font), textColor(textColor), insets(insets)
{
    setZValue(100);
    setVisible(false);
}

void BalloonMarker::refreshContent(double value)
{
    // The unrounded value, shortest form; fifteen digits drop the last-bit remainder that
    // scaling into 万元 or 亿元 leaves (12345 × 0.0001 reads 1.2345, not 1.2345000000000002).
    QString text = QString::number(value, 'g', 15);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    setLabel(text);
}

void BalloonMarker::setLabel(const QString &label)
{
    prepareGeometryChange();
    m_label = label;
    m_drawFont = font;
    m_drawColor = textColor;
    const QSizeF labelSize = label.isEmpty() ? QSizeF(0, 0) : QFontMetricsF(m_drawFont).size(Qt::TextSingleLine, label);
    m_size = QSizeF(std::max(labelSize.width() + insets.left() + insets.right(), minimumSize.width()),
                    std::max(labelSize.height() + insets.top() + insets.bottom(), minimumSize.height()));
}

QPointF BalloonMarker::offsetForDrawingAtPoint(const QPointF &point) const
{
    QPointF o = offset;
    const double w = m_size.width();
    const double h = m_size.height();
    const double originX = point.x() - w / 2;
    const double originY = point.y() - h;
    if (originX + o.x() < 0)
        o.setX(kEdgeMargin - originX);
    else if (!m_bounds.isEmpty() && originX + w + o.x() > m_bounds.width())
        o.setX(m_bounds.width() - originX - w - kEdgeMargin);
    if (originY + o.y() < 0)
        o.setY(h + kEdgeMargin);
    else if (!m_bounds.isEmpty() && originY + h + o.y() > m_bounds.height())
        o.setY(m_bounds.height() - originY - h - kEdgeMargin);
    return o;
}

QRectF BalloonMarker::balloonRect(const QPointF &point) const
{
    const QPointF o = offsetForDrawingAtPoint(point);
    return QRectF(point.x() + o.x() - m_size.width() / 2, point.y() + o.y() - m_size.height(), m_size.width(), m_size.height());
}

QPainterPath BalloonMarker::balloonPath(const QPointF &point) const
{
    const QRectF r = balloonRect(point);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double aw = arrowSize.width(), ah = arrowSize.height();
    QPainterPath path;
    if (arrowOnTop(point)) {
        path.moveTo(x, y + ah);
        path.lineTo(x + (w - aw) / 2, y + ah);
        path.lineTo(point);
        path.lineTo(x + (w + aw) / 2, y + ah);
        path.lineTo(x + w, y + ah);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
    } else {
        path.moveTo(x, y);
        path.lineTo(x + w, y);
        path.lineTo(x + w, y + h - ah);
        path.lineTo(x + (w + aw) / 2, y + h - ah);
        path.lineTo(point);
        path.lineTo(x + (w - aw) / 2, y + h - ah);
        path.lineTo(x, y + h - ah);
    }
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

void BalloonMarker::showAt(const QPointF &point)
{
    prepareGeometryChange();
    m_anchor = point;
    setVisible(!m_label.isEmpty());
    update();
}

QRectF BalloonMarker::boundingRect() const
{
    if (m_label.isEmpty())
        return QRectF();
    return balloonPath(m_anchor).boundingRect().adjusted(-1, -1, 1, 1);
}

void BalloonMarker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_label.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPath(balloonPath(m_anchor));
    QRectF text = balloonRect(m_anchor);
    text.adjust(0, insets.top() + (arrowOnTop(m_anchor) ? arrowSize.height() : 0), 0, -insets.bottom());
    painter->setFont(m_drawFont);
    painter->setPen(m_drawColor);
    painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, m_label);
    painter->restore();
}
