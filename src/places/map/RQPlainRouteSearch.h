#pragma once

#include "RQRouteSearchProvider.h"

// A route without road data: first along the start's parallel, then along the end's meridian,
// each leg a step of a few points. Invalid points have no route (error code 1).
class RQPlainRouteSearch : public RQRouteSearchProvider
{
public:
    static constexpr int kNoRouteCode = 1;

    void drivingSearch(const RQGeoCoordinate &start, const RQGeoCoordinate &end, Completion completion) override;
    // The answer at once (what drivingSearch hands back later).
    static RQDrivingRouteResult plainRoute(const RQGeoCoordinate &start, const RQGeoCoordinate &end, int *errorCode);
};
