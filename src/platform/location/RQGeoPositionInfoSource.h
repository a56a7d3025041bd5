#pragma once

#include "RQGeoPositionInfo.h"

#include <QObject>

// A source of the device's position, as Qt Positioning's source reports it: a position on
// request or as it moves, or an error. The system's source and a replayed log come from the
// location module (RQPositionModule); tests give scripted ones.
class RQGeoPositionInfoSource : public QObject
{
    Q_OBJECT
public:
    enum Error {
        AccessError,
        ClosedError,
        UnknownSourceError,
        NoError,
        UpdateTimeoutError,
    };
    Q_ENUM(Error)

    using QObject::QObject;

    virtual RQGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const = 0;
    virtual Error error() const = 0;

    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;
    // One position within the timeout (0: the source's own), else UpdateTimeoutError.
    virtual void requestUpdate(int timeout = 0) = 0;

signals:
    void positionUpdated(const RQGeoPositionInfo &update);
    void errorOccurred(RQGeoPositionInfoSource::Error positioningError);
};
