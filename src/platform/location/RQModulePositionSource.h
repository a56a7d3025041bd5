/*
 * Lets code that knows only RQGeoPositionInfoSource use a backend that reports through handlers.
 */
#pragma once

#include "RQGeoPositionInfoSource.h"

#include <memory>

class RQPositionBackend;

// A position source of the location module, seen as an RQGeoPositionInfoSource.
class RQModulePositionSource : public RQGeoPositionInfoSource
{
    Q_OBJECT
public:
    // Takes over the backend; the parent owns this object in turn.
    RQModulePositionSource(std::unique_ptr<RQPositionBackend> backend, QObject *parent);
    // Defined in the .cpp, where RQPositionBackend is complete, as the unique_ptr needs to delete
    // it.
    ~RQModulePositionSource() override;

    RQGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    Error error() const override;
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    std::unique_ptr<RQPositionBackend> m_backend;
};
