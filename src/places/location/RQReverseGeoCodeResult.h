#pragma once

#include "MapPoi.h"

#include <QGeoCoordinate>
#include <QList>
#include <QMetaType>
#include <QString>

// What reverse geocoding found for one point: the address text and its parts. The callers read
// the city of the address detail and the address text.
class RQReverseGeoCodeResult
{
public:
    struct AddressDetail
    {
        QString province;
        QString city;
        // The city's administrative division code (six digits), empty when unknown.
        QString cityCode;
    };

    QGeoCoordinate location;
    QString address;
    AddressDetail addressDetail;
    // Places near the point, nearest first.
    QList<MapPoi> poiList;

    bool isEmpty() const { return address.isEmpty() && addressDetail.city.isEmpty(); }
};

Q_DECLARE_METATYPE(RQReverseGeoCodeResult)
