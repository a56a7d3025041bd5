#pragma once

#include "BaseHotelSelected.h"

// A business area of the searched city: the name is shown, the id is sent.
class HotelBusinessArea : public BaseHotelSelected
{
    Q_GADGET
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString businessareaname MEMBER businessareaname)
    Q_PROPERTY(QString businessareaid MEMBER businessareaid)
    TVX_RECORD(HotelBusinessArea)
public:
    QString city;
    QString businessareaname;
    QString businessareaid;
};
