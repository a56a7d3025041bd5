#pragma once

#include "BaseEntity.h"

// One amenity entry of a hotel: a name, or several joined by ",".
class HotelAmenities : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString amenityname MEMBER amenityname)
    Q_PROPERTY(QString amenitytype MEMBER amenitytype)
    Q_PROPERTY(qint64 index MEMBER index)
    TVX_RECORD(HotelAmenities)
public:
    QString amenityname;
    QString amenitytype;
    qint64 index = 0;
};
