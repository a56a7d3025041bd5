/*
 * Gives a route mark its picture name; any type but End counts as a start.
 */
#include "RouteAnnotation.h"

QString RouteAnnotation::imageName() const
{
    return type == End ? QStringLiteral("loc_nav_end") : QStringLiteral("loc_nav_start");
}
