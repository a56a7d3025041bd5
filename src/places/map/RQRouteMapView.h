#pragma once

#include "RQMapPointAnnotation.h"
#include "RouteAnnotation.h"

#include <QColor>
#include "RQGeoCoordinate.h"
#include <QElapsedTimer>
#include <QList>
#include <QMarginsF>
#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <QRectF>
#include <QWidget>

// The one map view of the application: our own drawing on a plain Mercator projection, no
// tiles and no service. It shows a rectangle of the world in planar map points, the polylines
// added as overlays, a route's start and end marks, the owner's marks (price tags, name tags,
// pins) with the bubble of the selected one, and the user's position. A finger drags it, the
// wheel zooms it; a tap selects a mark or reports the point, a long press reports the point.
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

    static QPointF mapPointForCoordinate(const RQGeoCoordinate &coordinate);
    static RQGeoCoordinate coordinateForMapPoint(const QPointF &point);

    void setCenterCoordinate(const RQGeoCoordinate &coordinate);
    RQGeoCoordinate centerCoordinate() const;

    void addAnnotation(const RouteAnnotation &annotation);
    void removeAnnotations();
    const QList<RouteAnnotation> &annotations() const { return m_annotations; }
    // Where a route mark's picture is drawn, in view points.
    QRectF annotationRect(const RouteAnnotation &annotation) const;
    // Shows every mark whole, its picture clear of the view's edges.
    void showAnnotations(const QList<RouteAnnotation> &annotations);
    // Whether every route mark's picture lies inside the view.
    bool showsAnnotationsWhole() const;
    // Shows the rectangle of map points with the given room, in view points, left free around it.
    void showMapRect(const QRectF &bounds, const QMarginsF &room);
    // The room a route mark's picture takes around its point, with a little air.
    static QMarginsF annotationRoom();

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

    // Where a map point is drawn in the view, and the other way round.
    QPointF viewPointForMapPoint(const QPointF &point) const;
    RQGeoCoordinate coordinateForViewPoint(const QPointF &point) const;
    // Moves what is shown by a distance in view points, as a drag does.
    void panBy(const QPointF &delta);

    // The owner's marks. Each mark's picture is drawn once, when the mark is added; panning and
    // zooming only place the pictures, and adding marks leaves the others' pictures alone.
    void addPointAnnotations(const QList<RQMapPointAnnotation> &annotations);
    void removePointAnnotations();
    const QList<RQMapPointAnnotation> &pointAnnotations() const { return m_points; }
    // Centres on the mark and opens its bubble; -1 closes the bubble. The selected mark is drawn
    // in front of the others.
    void selectPointAnnotation(int index);
    int selectedPointAnnotation() const { return m_selected; }
    // Shows every mark with room for its picture.
    void showAllPointAnnotations();
    // Where a mark's picture and the open bubble are drawn, in view points.
    QRect pointAnnotationRect(int index) const;
    QRect bubbleRect() const;
    // The open bubble's lines as drawn: whole when they fit, cut with an ellipsis only past the
    // bubble's widest.
    QStringList bubbleShownLines() const;
    // The user's position, drawn as a blue dot; an invalid coordinate hides it.
    void setUserLocation(const RQGeoCoordinate &coordinate);
    RQGeoCoordinate userLocation() const { return m_userLocation; }
    // How many mark pictures were drawn since the view was made.
    quint64 pictureRenderCount() const { return m_pictureRenders; }

    static constexpr int kLongPressMs = 500;
    // From these zoom levels on the gazetteer's district and street names are drawn.
    static constexpr double kDistrictNamesZoom = 9.5;
    static constexpr double kStreetNamesZoom = 12.5;

signals:
    void pointAnnotationSelected(int index);
    void bubbleTapped(int index);
    void longPressed(const RQGeoCoordinate &coordinate);
    void mapTapped(const RQGeoCoordinate &coordinate);
    // A drag or a zoom by the user is about to move the map.
    void regionWillChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void drawMark(class QPainter &painter, const RouteAnnotation &annotation) const;
    QPixmap renderPicture(const RQMapPointAnnotation &annotation);
    void drawBubble(QPainter &painter) const;
    void drawPlaceNames(QPainter &painter) const;
    int pointAnnotationAt(const QPoint &position) const;

    QList<RouteAnnotation> m_annotations;
    QList<Polyline> m_overlays;
    QRectF m_visibleMapRect;
    QList<RQMapPointAnnotation> m_points;
    QList<QPixmap> m_pictures;
    int m_selected = -1;
    RQGeoCoordinate m_userLocation;
    quint64 m_pictureRenders = 0;
    // The finger: where it went down, whether it dragged, the long-press clock.
    QPoint m_pressAt;
    QPoint m_lastMove;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_longPressFired = false;
    QTimer m_longPressTimer;
};
