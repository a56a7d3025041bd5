#pragma once

#include "BaseHotelSelected.h"

#include <QJsonObject>
#include <QString>

// A hotel brand of the searched city; its name is shown and sent as the filter value.
struct HotelBrand : BaseHotelSelected
{
    QString ID;
    QString hotelcode;
    QString brandcode;
    QString brandname;
    QString citycode;
    QString createtime;
    QString updatetime;

    static HotelBrand dataWithJsonDictonary(const QJsonObject &json)
    {
        HotelBrand brand;
        brand.ID = json.value(QLatin1String("id")).toString();
        brand.hotelcode = json.value(QLatin1String("hotelcode")).toString();
        brand.brandcode = json.value(QLatin1String("brandcode")).toString();
        brand.brandname = json.value(QLatin1String("brandname")).toString();
        brand.citycode = json.value(QLatin1String("citycode")).toString();
        brand.createtime = json.value(QLatin1String("createtime")).toString();
        brand.updatetime = json.value(QLatin1String("updatetime")).toString();
        return brand;
    }
};
