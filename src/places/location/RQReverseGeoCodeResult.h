#pragma once

#include "MapPoi.h"

#include "RQGeoCoordinate.h"
#include <QList>
#include <QMetaType>
#include <QString>

// What reverse geocoding found for one point: the address text and its parts.
class RQReverseGeoCodeResult
{
public:
    struct AddressDetail
    {
        QString province;
        QString city;
        // The city's administrative division code (six digits), empty when unknown.
        QString cityCode;
        // Below the city, each empty when unknown.
        QString district;
        QString streetName;
        QString streetNumber;
    };

    RQGeoCoordinate location;
    QString address;
    AddressDetail addressDetail;
    // Places near the point, nearest first.
    QList<MapPoi> poiList;

    bool isEmpty() const { return address.isEmpty() && addressDetail.city.isEmpty(); }
};

Q_DECLARE_METATYPE(RQReverseGeoCodeResult)
