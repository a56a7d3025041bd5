#pragma once

#include "BaseHotelSelected.h"

// A search radius option, made by the application; the distance is kilometres as text, null for
// no limit.
class HotelDistance : public BaseHotelSelected
{
    Q_GADGET
    Q_PROPERTY(QString distanceName MEMBER distanceName)
    Q_PROPERTY(QString distance MEMBER distance)
    TVX_RECORD(HotelDistance)
public:
    QString distanceName;
    QString distance;
};
