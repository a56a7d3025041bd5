#pragma once

#include "RQGeoCoordinate.h"
#include <QList>
#include <QPointF>

// A driving route search's answer: routes, each from a starting to a terminal location in
// steps, every step a run of planar map points (see RQRouteMapView::mapPointForCoordinate).
class RQDrivingRouteResult
{
public:
    struct Route
    {
        RQGeoCoordinate starting;
        RQGeoCoordinate terminal;
        QList<QList<QPointF>> steps;
    };

    QList<Route> routes;
};
