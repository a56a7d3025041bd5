#pragma once

#include "RouteAnnotation.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

// The map view of the route map: our own drawing on a plain Mercator projection, no tiles.
// It shows a rectangle of the world in planar map points, the polylines added as overlays and
// the start and end marks.
class RQRouteMapView : public QWidget
{
    Q_OBJECT
public:
    // The world is kWorldSize map points wide and high.
    static constexpr double kWorldSize = 268435456.0; // 2^28

    struct Polyline
    {
        QList<QPointF> points;
        QColor fillColor;
        QColor strokeColor;
        double lineWidth = 0;
    };

    explicit RQRouteMapView(QWidget *parent = nullptr);

    static QPointF mapPointForCoordinate(const QGeoCoordinate &coordinate);
    static QGeoCoordinate coordinateForMapPoint(const QPointF &point);

    void setCenterCoordinate(const QGeoCoordinate &coordinate);
    QGeoCoordinate centerCoordinate() const;

    void addAnnotation(const RouteAnnotation &annotation);
    void removeAnnotations();
    const QList<RouteAnnotation> &annotations() const { return m_annotations; }
    // Shows every mark, with a margin.
    void showAnnotations(const QList<RouteAnnotation> &annotations);

    // Adds a polyline drawn as the route's line (cyan fill, red 250/70/40 at 0.7, width 3).
    void addOverlay(const QList<QPointF> &points);
    void removeOverlays();
    const QList<Polyline> &overlays() const { return m_overlays; }

    void setVisibleMapRect(const QRectF &rect);
    QRectF visibleMapRect() const { return m_visibleMapRect; }
    // 256-point tiles: the level at which the visible rectangle fills the view's width.
    double zoomLevel() const;
    void setZoomLevel(double level);

    // The view is about to be taken away.
    void viewWillDisappear();

    // Where a map point is drawn in the view.
    QPointF viewPointForMapPoint(const QPointF &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawMark(class QPainter &painter, const RouteAnnotation &annotation) const;

    QList<RouteAnnotation> m_annotations;
    QList<Polyline> m_overlays;
    QRectF m_visibleMapRect;
};
