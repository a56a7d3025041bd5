#pragma once

#include "RQReverseGeoCodeResult.h"

#include <QGeoCoordinate>
#include <functional>

// Turns a point into an address. The application's provider answers from the bundled table of
// city centres; tests give their own. The answer arrives later on the GUI thread, never from
// inside reverseGeocode: error code 0 means success.
class RQGeocodeProvider
{
public:
    using Completion = std::function<void(const RQReverseGeoCodeResult &result, int errorCode)>;

    virtual ~RQGeocodeProvider() = default;
    virtual void reverseGeocode(const QGeoCoordinate &coordinate, Completion completion) = 0;
};
