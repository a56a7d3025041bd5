#pragma once

#include "RQError.h"
#include "RQReverseGeoCodeResult.h"

#include "RQGeoPositionInfo.h"

// Who hears a locator's outcome. Every call is optional: a delegate names the calls it answers,
// and a plain locator whose delegate takes no address stops after the position.
class BaiduMapManagerDelegate
{
public:
    enum Call {
        AnswersUserLocation = 0x1,
        AnswersResult = 0x2,
        AnswersError = 0x4,
        AnswersAll = AnswersUserLocation | AnswersResult | AnswersError,
    };

    virtual ~BaiduMapManagerDelegate() = default;

    virtual int answeredCalls() const { return AnswersAll; }

    // The position was found.
    virtual void startLocationWithUserLocation(const RQGeoPositionInfo &userLocation) {}
    // The address of the position was found.
    virtual void startLocationWithResult(const RQReverseGeoCodeResult &result) {}
    // Locating or geocoding failed; the error's domain is the text to show
    // (code 100 "定位失败(定位服务未打开)", 101 "定位失败", or "反查失败" with the geocoder's code).
    virtual void didFailedWithError(const RQError &error) {}
};
