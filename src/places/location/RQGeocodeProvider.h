#pragma once

#include "MapPoi.h"
#include "RQReverseGeoCodeResult.h"

#include "RQGeoCoordinate.h"
#include <QList>
#include <functional>

// The one road to addresses and places: a point to its address (with the places around it), an
// address to its point, and the places of a city by keyword. The application's provider answers
// from the bundled gazetteer; tests give their own. Every answer arrives later on the GUI
// thread, never from inside the call: error code 0 means success.
class RQGeocodeProvider
{
public:
    static constexpr int kNotFoundCode = 1;
    static constexpr int kDefaultPageCapacity = 20;

    struct GeoCodeResult
    {
        RQGeoCoordinate location;
        QString address;
    };

    struct PoiSearch
    {
        QString city;
        QString keyword;
        int pageIndex = 0;
        int pageCapacity = kDefaultPageCapacity;
    };

    using Completion = std::function<void(const RQReverseGeoCodeResult &result, int errorCode)>;
    using GeoCodeCompletion = std::function<void(const GeoCodeResult &result, int errorCode)>;
    using PoiCompletion = std::function<void(const QList<MapPoi> &places, int errorCode)>;

    virtual ~RQGeocodeProvider() = default;
    virtual void reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion) = 0;
    // A provider that knows no addresses answers "not found".
    virtual void geocode(const QString &address, GeoCodeCompletion completion);
    // Whether the search was taken; a provider without places takes none.
    virtual bool poiSearch(const PoiSearch &search, PoiCompletion completion);
};
