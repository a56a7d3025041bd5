#pragma once

#include "RQGeoPositionInfoSource.h"

#include <QPointer>
#include <functional>

// The system location service of this platform: a position source of the location module (loaded
// when the source is first made). A machine without a source has location switched off. What the source reports decides the rest: a refused
// access means the application is denied, a closed service means location is off, and a position
// means the application is allowed; until then the permission is undecided, which counts as open.
class LocationServices
{
public:
    enum AuthorizationStatus {
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        AuthorizedAlways = 3,
        AuthorizedWhenInUse = 4,
    };
    using SourceFactory = std::function<RQGeoPositionInfoSource *(QObject *parent)>;

    // The process-wide position source, made on first use; null when the machine has none.
    static RQGeoPositionInfoSource *source();
    static bool locationServicesEnabled();
    static AuthorizationStatus authorizationStatus();
    // Location services are on and the application is neither restricted nor denied.
    static bool isOpenUserDeviceLocation();

    // Replaces how the source is made (tests give a deterministic one or none); null returns to
    // the system's default source. Forgets the source made before and what it reported.
    static void setSourceFactory(SourceFactory factory);
    // The answer the system keeps for this application (a setting stands in for the system's
    // privacy page); a position reported later still makes an undecided answer an allowed one.
    static void setAuthorizationStatus(AuthorizationStatus status);
};
