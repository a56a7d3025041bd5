#pragma once

#include "RQDrivingRouteResult.h"

#include "RQGeoCoordinate.h"
#include <functional>

// Finds a driving route between two points. The application's provider has no road data and
// answers with a plain two-leg route; tests give their own. The answer arrives later on the GUI
// thread, error code 0 meaning success.
class RQRouteSearchProvider
{
public:
    using Completion = std::function<void(const RQDrivingRouteResult &result, int errorCode)>;

    virtual ~RQRouteSearchProvider() = default;
    virtual void drivingSearch(const RQGeoCoordinate &start, const RQGeoCoordinate &end, Completion completion) = 0;
};
