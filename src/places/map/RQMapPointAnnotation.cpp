#include "RQMapPointAnnotation.h"

#include <QSize>

QSize RQMapPointAnnotation::pictureSize(Style style)
{
    switch (style) {
    case PriceTag:
        return QSize(74, 35);
    case NameTag:
        return QSize(110, 45);
    case StartPin:
    case EndPin:
        return QSize(16, 28);
    case Destination:
        return QSize(16, 22);
    }
    return QSize(16, 28);
}

QString RQMapPointAnnotation::pictureName(Style style)
{
    switch (style) {
    case PriceTag:
    case NameTag:
        return QStringLiteral("tips");
    case StartPin:
        return QStringLiteral("loc_nav_start");
    case EndPin:
        return QStringLiteral("loc_nav_end");
    case Destination:
        return QStringLiteral("hotel_map_loc");
    }
    return QString();
}
