/*
 * Adapts a backend of the location module to the signals and virtual methods of a position source.
 * Calls go straight down to the backend; positions and errors come back through two handlers that
 * emit the signals. Those handlers hold a plain this, so they must be taken away before the object
 * goes.
 */
#include "RQModulePositionSource.h"

#include "RQPositionBackend.h"

RQModulePositionSource::RQModulePositionSource(std::unique_ptr<RQPositionBackend> backend, QObject *parent)
    : RQGeoPositionInfoSource(parent), m_backend(std::move(backend))
{
    // The backend must not be null. Its error numbers are this enum's values, so a cast is enough.
    m_backend->setHandlers({[this](const RQGeoPositionInfo &position) { emit positionUpdated(position); },
                            [this](int error) { emit errorOccurred(Error(error)); }});
}

RQModulePositionSource::~RQModulePositionSource()
{
    // What the backend says on its way out reaches nobody.
    m_backend->setHandlers({});
}

RQGeoPositionInfo RQModulePositionSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    return m_backend->lastKnownPosition(fromSatellitePositioningMethodsOnly);
}

RQGeoPositionInfoSource::Error RQModulePositionSource::error() const
{
    return Error(m_backend->error());
}

void RQModulePositionSource::startUpdates()
{
    m_backend->startUpdates();
}

void RQModulePositionSource::stopUpdates()
{
    m_backend->stopUpdates();
}

void RQModulePositionSource::requestUpdate(int timeout)
{
    m_backend->requestUpdate(timeout);
}

#include "moc_RQModulePositionSource.cpp"
