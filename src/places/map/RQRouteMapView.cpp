#include "RQRouteMapView.h"

#include "RQFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace {

// Mercator stops short of the poles.
constexpr double kRouteMapMaxLatitude = 85.05112878;

} // namespace

RQRouteMapView::RQRouteMapView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("routeMapView"));
    resize(320, 320);
    // A first view of China until something is centred.
    setCenterCoordinate(QGeoCoordinate(35.0, 105.0));
    setZoomLevel(4);
}

QPointF RQRouteMapView::mapPointForCoordinate(const QGeoCoordinate &coordinate)
{
    const double latitude = qBound(-kRouteMapMaxLatitude, coordinate.latitude(), kRouteMapMaxLatitude);
    const double x = (coordinate.longitude() + 180.0) / 360.0 * kWorldSize;
    const double sinLat = std::sin(qDegreesToRadians(latitude));
    const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * M_PI)) * kWorldSize;
    return QPointF(x, y);
}

QGeoCoordinate RQRouteMapView::coordinateForMapPoint(const QPointF &point)
{
    const double longitude = point.x() / kWorldSize * 360.0 - 180.0;
    const double n = M_PI - 2 * M_PI * point.y() / kWorldSize;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return QGeoCoordinate(latitude, longitude);
}

void RQRouteMapView::setCenterCoordinate(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return;
    QRectF rect = m_visibleMapRect;
    if (rect.isEmpty())
        rect = QRectF(0, 0, kWorldSize / 16, kWorldSize / 16);
    rect.moveCenter(mapPointForCoordinate(coordinate));
    m_visibleMapRect = rect;
    update();
}

QGeoCoordinate RQRouteMapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_visibleMapRect.center());
}

void RQRouteMapView::addAnnotation(const RouteAnnotation &annotation)
{
    m_annotations.append(annotation);
    update();
}

void RQRouteMapView::removeAnnotations()
{
    m_annotations.clear();
    update();
}

void RQRouteMapView::showAnnotations(const QList<RouteAnnotation> &annotations)
{
    if (annotations.isEmpty())
        return;
    QRectF bounds;
    for (const RouteAnnotation &annotation : annotations) {
        const QPointF point = mapPointForCoordinate(annotation.coordinate);
        bounds = bounds.isNull() ? QRectF(point, QSizeF(1, 1)) : bounds.united(QRectF(point, QSizeF(1, 1)));
    }
    // Room around the marks for their pictures.
    const double margin = qMax(bounds.width(), bounds.height()) * 0.2 + 64;
    setVisibleMapRect(bounds.adjusted(-margin, -margin, margin, margin));
}

void RQRouteMapView::addOverlay(const QList<QPointF> &points)
{
    Polyline line;
    line.points = points;
    line.fillColor = QColor(0, 255, 255);
    line.strokeColor = QColor(250, 70, 40);
    line.strokeColor.setAlphaF(0.7);
    line.lineWidth = 3.0;
    m_overlays.append(line);
    update();
}

void RQRouteMapView::removeOverlays()
{
    m_overlays.clear();
    update();
}

void RQRouteMapView::setVisibleMapRect(const QRectF &rect)
{
    if (rect.isEmpty())
        return;
    // Keep the view's aspect: the rectangle grows along its short side.
    const double aspect = width() > 0 && height() > 0 ? double(width()) / height() : 1.0;
    QRectF shown = rect;
    if (shown.width() / shown.height() < aspect)
        shown.setWidth(shown.height() * aspect);
    else
        shown.setHeight(shown.width() / aspect);
    shown.moveCenter(rect.center());
    m_visibleMapRect = shown;
    update();
}

double RQRouteMapView::zoomLevel() const
{
    if (m_visibleMapRect.width() <= 0)
        return 0;
    return std::log2(kWorldSize / m_visibleMapRect.width() * qMax(1, width()) / 256.0);
}

void RQRouteMapView::setZoomLevel(double level)
{
    const QPointF centre = m_visibleMapRect.isEmpty() ? QPointF(kWorldSize / 2, kWorldSize / 2) : m_visibleMapRect.center();
    const double mapWidth = kWorldSize * qMax(1, width()) / 256.0 / std::pow(2.0, level);
    const double aspect = width() > 0 && height() > 0 ? double(height()) / width() : 1.0;
    QRectF rect(0, 0, mapWidth, mapWidth * aspect);
    rect.moveCenter(centre);
    m_visibleMapRect = rect;
    update();
}

void RQRouteMapView::viewWillDisappear()
{
    update();
}

QPointF RQRouteMapView::viewPointForMapPoint(const QPointF &point) const
{
    if (m_visibleMapRect.isEmpty())
        return {};
    return QPointF((point.x() - m_visibleMapRect.left()) / m_visibleMapRect.width() * width(),
                   (point.y() - m_visibleMapRect.top()) / m_visibleMapRect.height() * height());
}

void RQRouteMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(242, 239, 233));
    // A light graticule so that a route is seen moving over the ground.
    painter.setPen(QPen(QColor(225, 221, 212), 1));
    for (int x = 0; x < width(); x += 40)
        painter.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 40)
        painter.drawLine(0, y, width(), y);
    for (const Polyline &line : m_overlays) {
        if (line.points.size() < 2)
            continue;
        QPainterPath path(viewPointForMapPoint(line.points.first()));
        for (qsizetype i = 1; i < line.points.size(); ++i)
            path.lineTo(viewPointForMapPoint(line.points.at(i)));
        painter.setPen(QPen(line.strokeColor, line.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    for (const RouteAnnotation &annotation : m_annotations)
        drawMark(painter, annotation);
}

void RQRouteMapView::drawMark(QPainter &painter, const RouteAnnotation &annotation) const
{
    // The mark's picture: a 16 × 28 pin whose tip is at the point (centre offset 0.5, -15).
    const QPointF tip = viewPointForMapPoint(mapPointForCoordinate(annotation.coordinate));
    const QColor colour = annotation.type == RouteAnnotation::End ? QColor(230, 60, 50) : QColor(40, 170, 90);
    const QRectF head(tip.x() - 8, tip.y() - 28, 16, 16);
    QPainterPath pin;
    pin.addEllipse(head);
    pin.moveTo(tip.x() - 6, tip.y() - 16);
    pin.lineTo(tip);
    pin.lineTo(tip.x() + 6, tip.y() - 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(pin.simplified());
    painter.setPen(Qt::white);
    painter.setFont(RQFont::boldSystemFontOfSize(10));
    painter.drawText(head, Qt::AlignCenter, annotation.type == RouteAnnotation::End ? QStringLiteral("终") : QStringLiteral("起"));
}

#include "moc_RQRouteMapView.cpp"
