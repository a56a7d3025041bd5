#pragma once

#include "BaseHotelSelected.h"

#include <QJsonObject>
#include <QString>

// A business area of the searched city: the name is shown, the id is sent.
struct HotelBusinessArea : BaseHotelSelected
{
    QString city;
    QString businessareaname;
    QString businessareaid;

    static HotelBusinessArea dataWithJsonDictonary(const QJsonObject &json)
    {
        HotelBusinessArea area;
        area.city = json.value(QLatin1String("city")).toString();
        area.businessareaname = json.value(QLatin1String("businessareaname")).toString();
        area.businessareaid = json.value(QLatin1String("businessareaid")).toString();
        return area;
    }
};
