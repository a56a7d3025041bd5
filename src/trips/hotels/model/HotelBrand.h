#pragma once

#include "BaseHotelSelected.h"

// A hotel brand of the searched city; its name is shown and sent as the filter value.
class HotelBrand : public BaseHotelSelected
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "ID:id")
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString hotelcode MEMBER hotelcode)
    Q_PROPERTY(QString brandcode MEMBER brandcode)
    Q_PROPERTY(QString brandname MEMBER brandname)
    Q_PROPERTY(QString citycode MEMBER citycode)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    TVX_RECORD(HotelBrand)
public:
    QString ID;
    QString hotelcode;
    QString brandcode;
    QString brandname;
    QString citycode;
    QString createtime;
    QString updatetime;
};
