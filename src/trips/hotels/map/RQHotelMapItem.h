#pragma once

#include "RQGeoCoordinate.h"
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One hotel as the map screens take it: the list's hotel record as a map ("id", "hotelname",
// "rankName", "hoteladdr", "minrate", "latitude", "longitude", …). The price tag and the bubble
// read the fields themselves, so a name holding "¥ " or a missing field changes nothing else.
class RQHotelMapItem
{
public:
    static RQHotelMapItem fromMap(const QVariantMap &hotel);

    QVariantMap hotel;
    QString name;
    QString rankName;
    QString address;
    QString minrate;
    RQGeoCoordinate coordinate;

    // A hotel at latitude 0 (also a missing or non-numeric one) has no place on the map.
    bool hasPosition() const { return coordinate.isValid() && coordinate.latitude() != 0; }
    // "¥ 399起": the lowest price without decimals; a missing or non-numeric price reads 0.
    QString priceTagText() const;
    // Name, stars and address, each with its own text when missing.
    QStringList bubbleLines() const;
};
