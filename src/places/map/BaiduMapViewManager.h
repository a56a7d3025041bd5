#pragma once

#include "RQDrivingRouteResult.h"
#include "RQRouteSearchProvider.h"

#include "RQGeoCoordinate.h"
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <memory>

class RQRouteMapView;

// The one route map of the application: the car node of a trip plan puts its map view into
// its layout, asks for the driving route between the order's start and end, and takes the view
// out again. Every route replaces the one before: marks "起点" and "终点", the line, and a fit.
class BaiduMapViewManager : public QObject
{
    Q_OBJECT
public:
    static BaiduMapViewManager *share();
    // Drops the shared manager, its view and the route provider set (tests).
    static void resetShare();

    // Made on first use, 320 × 320.
    RQRouteMapView *mapView();
    RQGeoCoordinate startPt() const { return m_startPt; }
    RQGeoCoordinate stopPt() const { return m_stopPt; }

    // Keeps both points, centres the view on the start and searches the route.
    void routeSearchWithStartPt(const RQGeoCoordinate &startPt, const RQGeoCoordinate &stopPt);
    void startDriveSearch();
    // Draws a route search's answer.
    void onGetDrivingRouteResult(const RQDrivingRouteResult &result, int errorCode);
    // Shows the whole line, then zooms out by 0.3 so the marks have room.
    void mapViewFitPolyLine(const QList<QPointF> &points);
    void showAllAnnotations();
    // Takes the view out of its parent and forgets the points; releaseBaiduMapView also drops
    // the view, so the next use makes a new one.
    void removeMapViewFromSuperView();
    void releaseBaiduMapView();

    static void setRouteSearchProvider(std::shared_ptr<RQRouteSearchProvider> provider);
    static std::shared_ptr<RQRouteSearchProvider> routeSearchProvider();

private:
    explicit BaiduMapViewManager(QObject *parent = nullptr);

    QPointer<RQRouteMapView> m_mapView;
    RQGeoCoordinate m_startPt;
    RQGeoCoordinate m_stopPt;
    // Ties a search's answer to the view it was asked for.
    quint64 m_search = 0;
};
