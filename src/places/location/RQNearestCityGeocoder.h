#pragma once

#include "RQGeocodeProvider.h"

#include <QList>
#include <QString>

// Reverse geocoding without a service: the nearest city centre of the bundled table
// (":/places/city-centres.tsv"). A point farther than kMaxDistanceKm from every centre (at
// sea, abroad) has no address.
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

    void reverseGeocode(const QGeoCoordinate &coordinate, Completion completion) override;

    // The answer at once (what reverseGeocode hands back later); error code in `errorCode`.
    static RQReverseGeoCodeResult nearestCity(const QGeoCoordinate &coordinate, int *errorCode);
    // The table, read once.
    static const QList<CityCentre> &cityCentres();
    // Rows of "code\tname\tprovince\tlatitude\tlongitude"; lines starting with '#' and rows
    // that do not read are skipped.
    static QList<CityCentre> parseCityCentres(const QByteArray &data);
};
