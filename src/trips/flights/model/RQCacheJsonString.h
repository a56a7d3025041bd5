#pragma once

#include "CabinInfoEntityList.h"
#include "ResponseData.h"

#include <optional>

class RQFlightSingleTripData;

// The two sample search replies built into the application (a domestic list and an
// international one), which the searches answer with instead of the server when the booking
// state asks for sample data.
class RQCacheJsonString
{
public:
    static ResponseData cacheChinaInFlightListJsonString();
    static ResponseData cacheChinaOutFlightListJsonString();
    // The sample list for the leg: the international one when either end is abroad, each flight
    // and cabin offer moved to the leg's cities and day. Without a leg, the domestic list as it is.
    static CabinInfoEntityList cacheDataListWithFlightsEntity(const RQFlightSingleTripData *leg);
};
