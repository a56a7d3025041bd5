#pragma once

#include "FlightsEntity.h"

// One flight node of a confirmation with the outcomes of the trip-period and travel-standard
// rules for it.
struct RQFlightSumbitNodeData
{
    FlightsEntity entity;
    int delayType = 0;
    int overStandardType = 0;
};
