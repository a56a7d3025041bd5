#include "BaiduMapViewManager.h"

#include "RQPlainRouteSearch.h"
#include "RQRouteMapView.h"

#include <QCoreApplication>
#include <QRectF>
#include <QSizeF>
#include <cmath>

namespace {

struct BaiduMapViewSharedState
{
    QPointer<BaiduMapViewManager> shared;
    std::shared_ptr<RQRouteSearchProvider> provider;
};

BaiduMapViewSharedState &baiduMapViewState()
{
    static BaiduMapViewSharedState state;
    return state;
}

} // namespace

BaiduMapViewManager::BaiduMapViewManager(QObject *parent)
    : QObject(parent)
{
}

BaiduMapViewManager *BaiduMapViewManager::share()
{
    BaiduMapViewSharedState &state = baiduMapViewState();
    if (!state.shared)
        state.shared = new BaiduMapViewManager(QCoreApplication::instance());
    return state.shared;
}

void BaiduMapViewManager::resetShare()
{
    BaiduMapViewSharedState &state = baiduMapViewState();
    if (state.shared)
        delete state.shared->m_mapView.data();
    delete state.shared.data();
    state = BaiduMapViewSharedState{};
}

void BaiduMapViewManager::setRouteSearchProvider(std::shared_ptr<RQRouteSearchProvider> provider)
{
    baiduMapViewState().provider = std::move(provider);
}

std::shared_ptr<RQRouteSearchProvider> BaiduMapViewManager::routeSearchProvider()
{
    BaiduMapViewSharedState &state = baiduMapViewState();
    if (!state.provider)
        state.provider = std::make_shared<RQPlainRouteSearch>();
    return state.provider;
}

RQRouteMapView *BaiduMapViewManager::mapView()
{
    if (!m_mapView) {
        m_mapView = new RQRouteMapView();
        m_mapView->setGeometry(0, 0, 320, 320);
    }
    return m_mapView;
}

void BaiduMapViewManager::routeSearchWithStartPt(const RQGeoCoordinate &startPt, const RQGeoCoordinate &stopPt)
{
    m_startPt = startPt;
    m_stopPt = stopPt;
    mapView()->setCenterCoordinate(startPt);
    startDriveSearch();
}

void BaiduMapViewManager::startDriveSearch()
{
    const quint64 search = ++m_search;
    QPointer<BaiduMapViewManager> alive(this);
    routeSearchProvider()->drivingSearch(m_startPt, m_stopPt, [alive, search](const RQDrivingRouteResult &result, int errorCode) {
        // A view taken out or a newer search makes this answer moot.
        if (alive && alive->m_search == search)
            alive->onGetDrivingRouteResult(result, errorCode);
    });
}

void BaiduMapViewManager::onGetDrivingRouteResult(const RQDrivingRouteResult &result, int errorCode)
{
    RQRouteMapView *view = mapView();
    view->removeAnnotations();
    view->removeOverlays();
    if (errorCode != 0 || result.routes.isEmpty())
        return;
    const RQDrivingRouteResult::Route &route = result.routes.first();
    QList<QPointF> points;
    for (qsizetype i = 0; i < route.steps.size(); ++i) {
        if (i == 0) {
            RouteAnnotation start;
            start.coordinate = route.starting;
            start.title = QStringLiteral("起点");
            start.type = RouteAnnotation::Start;
            view->addAnnotation(start);
        }
        if (i == route.steps.size() - 1 && route.steps.size() >= 2) {
            RouteAnnotation end;
            end.coordinate = route.terminal;
            end.title = QStringLiteral("终点");
            end.type = RouteAnnotation::End;
            view->addAnnotation(end);
        }
        points += route.steps.at(i);
    }
    view->addOverlay(points);
    mapViewFitPolyLine(points);
}

void BaiduMapViewManager::mapViewFitPolyLine(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return;
    double left = points.first().x();
    double right = left;
    double top = points.first().y();
    double bottom = top;
    for (const QPointF &point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    RQRouteMapView *view = mapView();
    // A line of one point still shows a small area around it.
    const QRectF line(left, top, std::max(right - left, 1.0), std::max(bottom - top, 1.0));
    view->setVisibleMapRect(line);
    view->setZoomLevel(view->zoomLevel() - 0.3);
    // A mark stands 29 points above its point: an end near the top edge would show only its tip.
    // The view then leaves room in view points for the marks, and zooms out no less than above.
    if (view->showsAnnotationsWhole())
        return;
    const double zoom = view->zoomLevel();
    QRectF marked = line;
    for (const RouteAnnotation &annotation : view->annotations())
        marked = marked.united(QRectF(RQRouteMapView::mapPointForCoordinate(annotation.coordinate), QSizeF(1, 1)));
    view->showMapRect(marked, RQRouteMapView::annotationRoom());
    if (view->zoomLevel() > zoom)
        view->setZoomLevel(zoom);
}

void BaiduMapViewManager::showAllAnnotations()
{
    mapView()->showAnnotations(mapView()->annotations());
}

void BaiduMapViewManager::removeMapViewFromSuperView()
{
    ++m_search;
    if (m_mapView) {
        m_mapView->viewWillDisappear();
        m_mapView->setParent(nullptr);
    }
    m_startPt = RQGeoCoordinate(0, 0);
    m_stopPt = RQGeoCoordinate(0, 0);
}

void BaiduMapViewManager::releaseBaiduMapView()
{
    removeMapViewFromSuperView();
    delete m_mapView.data();
}

#include "moc_BaiduMapViewManager.cpp"
