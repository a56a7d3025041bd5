/*
 * Keeps one process-wide state: the position source, made on first request, and what its signals
 * have said about access. Queries read this state and the signals change it, so the permission is
 * learned from use. Installing a factory deletes the source and starts the state afresh.
 */
#include "LocationServices.h"

#include "RQPositionModule.h"

#include <QCoreApplication>

namespace {

struct LocationServicesState
{
    LocationServices::SourceFactory factory;
    QPointer<RQGeoPositionInfoSource> source;
    bool sourceMade = false;
    bool serviceClosed = false;
    LocationServices::AuthorizationStatus status = LocationServices::NotDetermined;
};

LocationServicesState &locationState()
{
    static LocationServicesState state;
    return state;
}

void watchLocationSource(RQGeoPositionInfoSource *source)
{
    // The source is also the context object, so the connection ends with it. Errors other than
    // these two, such as a timeout, leave the state as it was.
    QObject::connect(source, &RQGeoPositionInfoSource::errorOccurred, source, [](RQGeoPositionInfoSource::Error error) {
        LocationServicesState &state = locationState();
        if (error == RQGeoPositionInfoSource::AccessError)
            state.status = LocationServices::Denied;
        else if (error == RQGeoPositionInfoSource::ClosedError)
            state.serviceClosed = true;
    });
    QObject::connect(source, &RQGeoPositionInfoSource::positionUpdated, source, [] {
        LocationServicesState &state = locationState();
        state.serviceClosed = false;
        state.status = LocationServices::AuthorizedWhenInUse;
    });
}

} // namespace

RQGeoPositionInfoSource *LocationServices::source()
{
    LocationServicesState &state = locationState();
    if (!state.sourceMade) {
        // Set before the source is made and kept even when none comes back, so a machine without
        // one is not probed on every call. Only setSourceFactory allows another try.
        state.sourceMade = true;
        QObject *owner = QCoreApplication::instance();
        state.source = state.factory ? state.factory(owner) : RQPositionModule::createDefaultSource(owner);
        if (state.source)
            watchLocationSource(state.source);
    }
    return state.source;
}

bool LocationServices::locationServicesEnabled()
{
    return source() != nullptr && !locationState().serviceClosed;
}

LocationServices::AuthorizationStatus LocationServices::authorizationStatus()
{
    return locationState().status;
}

bool LocationServices::isOpenUserDeviceLocation()
{
    // Has to come first: it makes the source if needed, which reading the status alone does not
    // do.
    if (!locationServicesEnabled())
        return false;
    const AuthorizationStatus status = authorizationStatus();
    return status != Restricted && status != Denied;
}

void LocationServices::setSourceFactory(SourceFactory factory)
{
    LocationServicesState &state = locationState();
    // The QPointer reads null if the source was already deleted, for example with its parent, so
    // it is not deleted twice.
    if (state.source && state.sourceMade)
        delete state.source.data();
    state = LocationServicesState{};
    state.factory = std::move(factory);
}

void LocationServices::setAuthorizationStatus(AuthorizationStatus status)
{
    locationState().status = status;
}
