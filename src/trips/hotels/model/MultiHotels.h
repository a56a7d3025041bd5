/*
 * Describes one hotel of a list as a flat set of text properties, with no methods of its own.
 * MultiHotelsList builds its rows as SingleHotel records, not as this type.
 */
#pragma once

#include "BaseEntity.h"

// A hotel list entry in the older form, kept with the records the list reads.
class MultiHotels : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString hoteladdr MEMBER hoteladdr)
    Q_PROPERTY(QString hotelname MEMBER hotelname)
    Q_PROPERTY(QString hotelnameen MEMBER hotelnameen)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString longdesc MEMBER longdesc)
    Q_PROPERTY(QString minrate MEMBER minrate)
    Q_PROPERTY(QString rankName MEMBER rankName)
    Q_PROPERTY(QString rankcode MEMBER rankcode)
    Q_PROPERTY(QString supplier MEMBER supplier)
    Q_PROPERTY(QString telephone MEMBER telephone)
    Q_PROPERTY(QString thumbimage MEMBER thumbimage)
    Q_PROPERTY(QString businessarea MEMBER businessarea)
    Q_PROPERTY(QString hotelBrandName MEMBER hotelBrandName)
    Q_PROPERTY(QString hotelBrandCode MEMBER hotelBrandCode)
    Q_PROPERTY(QString distance MEMBER distance)
    TVX_RECORD(MultiHotels)
public:
    // Rates, distance and coordinates are text too, so code that compares them must convert first:
    // as text "1000" sorts before "300". A field nobody has set is a null string.
    QString hoteladdr, hotelname, hotelnameen, latitude, longitude, longdesc, minrate, rankName, rankcode, supplier,
        telephone, thumbimage, businessarea, hotelBrandName, hotelBrandCode, distance;
};
