#pragma once

#include "RQGeoPositionInfo.h"

#include <functional>

// A position source made by the location module (RQPositionEngine). It calls its handlers on
// the GUI thread; errors are RQGeoPositionInfoSource's.
class RQPositionBackend
{
public:
    struct Handlers
    {
        std::function<void(const RQGeoPositionInfo &position)> position;
        std::function<void(int error)> error;
    };

    virtual ~RQPositionBackend() = default;

    virtual void setHandlers(Handlers handlers) = 0;
    virtual RQGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const = 0;
    virtual int error() const = 0;
    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;
    virtual void requestUpdate(int timeout) = 0;
};
