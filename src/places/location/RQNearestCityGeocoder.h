#pragma once

#include "RQGeocodeProvider.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Geocoding without a service. A point's city is the nearest city centre of the bundled table
// (":/places/city-centres.tsv"); in the cities of the gazetteer its address is the nearest
// street and the places around it are listed. A point farther than kMaxDistanceKm from every
// centre (at sea, abroad) has no address. Addresses and keywords are looked up in the same
// tables.
class RQNearestCityGeocoder : public RQGeocodeProvider
{
public:
    static constexpr double kMaxDistanceKm = 400.0;
    static constexpr int kNoResultCode = 1;

    struct CityCentre
    {
        QString code;
        QString name;
        QString province;
        double latitude = 0;
        double longitude = 0;
    };

    // Places listed around a point.
    static constexpr int kNearbyPlaces = 10;

    void reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion) override;
    void geocode(const QString &address, GeoCodeCompletion completion) override;
    bool poiSearch(const PoiSearch &search, PoiCompletion completion) override;

    // What geocode and poiSearch hand back later.
    static GeoCodeResult geocodeAddress(const QString &address, int *errorCode);
    static QList<MapPoi> searchPlaces(const PoiSearch &search, int *errorCode);

    // The answer at once (what reverseGeocode hands back later); error code in `errorCode`.
    static RQReverseGeoCodeResult nearestCity(const RQGeoCoordinate &coordinate, int *errorCode);
    // The table, read once.
    static const QList<CityCentre> &cityCentres();
    // Rows of "code\tname\tprovince\tlatitude\tlongitude"; lines starting with '#' and rows
    // that do not read are skipped.
    static QList<CityCentre> parseCityCentres(const QByteArray &data);
};
