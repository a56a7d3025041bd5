/*
 * Presents a Qt source as a backend, naming Qt's class only by forward declaration so that
 * includers need no Qt Positioning header.
 */
#pragma once

#include "RQPositionBackend.h"

#include <memory>

class QGeoPositionInfoSource;

// A Qt Positioning source (the location module), which it owns.
class RQQtPositionBackend : public RQPositionBackend
{
public:
    // The source must not be null or have a parent, which could delete it a second time.
    explicit RQQtPositionBackend(QGeoPositionInfoSource *source);
    ~RQQtPositionBackend() override;

    void setHandlers(Handlers handlers) override;
    RQGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const override;
    int error() const override;
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout) override;

private:
    std::unique_ptr<QGeoPositionInfoSource> m_source;
    Handlers m_handlers;
};
