#pragma once

#include "MapPoi.h"

#include <QList>

// The address picker's list of places, in the order shown.
class RQLocationEntity
{
public:
    QList<MapPoi> poiList;
};
