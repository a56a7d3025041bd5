#pragma once

#include "RQGeoCoordinate.h"
#include <QMetaType>
#include <QString>

// A place as the map gives it: what the address picker lists and hands back.
class MapPoi
{
public:
    QString name;
    QString address;
    // The city of the place ("北京市"), empty when the place came without one.
    QString city;
    RQGeoCoordinate pt;

    bool operator==(const MapPoi &other) const = default;
};

Q_DECLARE_METATYPE(MapPoi)
