#pragma once

#include "BaseHotelSelected.h"

#include <QString>

// A search radius option; the distance is kilometres as text, null for no limit.
struct HotelDistance : BaseHotelSelected
{
    QString distanceName;
    QString distance;
};
