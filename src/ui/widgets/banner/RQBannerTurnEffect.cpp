#include "RQBannerTurnEffect.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

RQBannerTurnEffect::RQBannerTurnEffect(Axis axis, const QPointF &anchor, QObject *parent)
    : QGraphicsEffect(parent), m_axis(axis), m_anchor(anchor)
{
}

void RQBannerTurnEffect::setAngle(double angle)
{
    if (qFuzzyCompare(angle + 1.0, m_angle + 1.0))
        return;
    m_angle = angle;
    updateBoundingRect();
    update();
}

bool RQBannerTurnEffect::turnOfDirection(quint32 direction, Axis *axis, QPointF *anchor, double *from, double *to)
{
    *to = 0;
    switch (direction) {
    case 5:
        // The one turn that goes from flat to edge-on; the picture ends unturned all the same.
        *axis = AxisX, *anchor = QPointF(0.5, 0.5), *from = 0, *to = M_PI_2;
        return true;
    case 6:
        *axis = AxisZ, *anchor = QPointF(0.5, 0.5), *from = M_PI;
        return true;
    case 7:
        *axis = AxisZ, *anchor = QPointF(0, 0), *from = M_PI;
        return true;
    case 8:
        *axis = AxisZ, *anchor = QPointF(0, 1), *from = -M_PI;
        return true;
    case 9:
        *axis = AxisZ, *anchor = QPointF(1, 0), *from = -M_PI;
        return true;
    case 10:
        *axis = AxisZ, *anchor = QPointF(1, 1), *from = M_PI;
        return true;
    default:
        return false;
    }
}

QTransform RQBannerTurnEffect::transformFor(const QRectF &rect) const
{
    const QPointF pivot(rect.left() + rect.width() * m_anchor.x(), rect.top() + rect.height() * m_anchor.y());
    QTransform transform;
    transform.translate(pivot.x(), pivot.y());
    if (m_axis == AxisX)
        transform.scale(1.0, qCos(m_angle));
    else
        transform.rotateRadians(m_angle);
    transform.translate(-pivot.x(), -pivot.y());
    return transform;
}

QRectF RQBannerTurnEffect::boundingRectFor(const QRectF &sourceRect) const
{
    return transformFor(sourceRect).mapRect(sourceRect) | sourceRect;
}

void RQBannerTurnEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
    if (picture.isNull())
        return;
    const qreal ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    const QRectF rect(offset, QSizeF(picture.size()) / ratio);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(transformFor(rect), true);
    painter->drawPixmap(rect.topLeft(), picture);
    painter->restore();
}

#include "moc_RQBannerTurnEffect.cpp"
