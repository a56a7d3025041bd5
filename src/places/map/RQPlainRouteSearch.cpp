/*
 * Computes an L-shaped route in two legs and delivers it to the caller's completion through the
 * event loop.
 */
#include "RQPlainRouteSearch.h"

#include "RQRouteMapView.h"

#include <QTimer>

RQDrivingRouteResult RQPlainRouteSearch::plainRoute(const RQGeoCoordinate &start, const RQGeoCoordinate &end, int *errorCode)
{
    RQDrivingRouteResult result;
    if (!start.isValid() || !end.isValid()) {
        *errorCode = kNoRouteCode;
        return result;
    }
    *errorCode = 0;
    // The turn has the start's latitude and the end's longitude: from (30, 120) to (31, 121) it
    // lies at (30, 121).
    const RQGeoCoordinate corner(start.latitude(), end.longitude());
    const auto leg = [](const RQGeoCoordinate &from, const RQGeoCoordinate &to) {
        QList<QPointF> points;
        constexpr int kLegPoints = 8;
        // Both ends count, so a leg has 9 points, and the corner closes the first leg and opens
        // the second.
        for (int i = 0; i <= kLegPoints; ++i) {
            const double t = double(i) / kLegPoints;
            points.append(RQRouteMapView::mapPointForCoordinate(
                RQGeoCoordinate(from.latitude() + (to.latitude() - from.latitude()) * t,
                               from.longitude() + (to.longitude() - from.longitude()) * t)));
        }
        return points;
    };
    RQDrivingRouteResult::Route route;
    route.starting = start;
    route.terminal = end;
    route.steps = {leg(start, corner), leg(corner, end)};
    result.routes.append(route);
    return result;
}

void RQPlainRouteSearch::drivingSearch(const RQGeoCoordinate &start, const RQGeoCoordinate &end, Completion completion)
{
    int errorCode = 0;
    const RQDrivingRouteResult result = plainRoute(start, end, &errorCode);
    // The zero timer runs the completion only after drivingSearch has returned, so a caller is
    // never re-entered from its own call.
    QTimer::singleShot(0, [completion = std::move(completion), result, errorCode] {
        if (completion)
            completion(result, errorCode);
    });
}
