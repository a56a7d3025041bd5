#pragma once

#include "RQGeoCoordinate.h"
#include <QString>

// A mark on the route map: the start (type 0) or the end (type 1) of a route.
class RouteAnnotation
{
public:
    enum Type : qint32 { Start = 0, End = 1 };

    RQGeoCoordinate coordinate;
    QString title;
    qint32 type = Start;
    qint32 degree = 0;

    // The picture the mark is drawn with: "loc_nav_start" or "loc_nav_end".
    QString imageName() const;
};
