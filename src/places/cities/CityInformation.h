#pragma once

#include "BaseCopyCodingEntity.h"
#include "RQCityEntity.h"

#include <QVariantMap>

// The small city record of the hotel screens.
class CityInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString initialName MEMBER initialName)
    Q_PROPERTY(QString pinyin MEMBER pinyin)
    Q_PROPERTY(QString keys MEMBER keys)
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(CityInformation)
public:
    QString initialName; // the city's short letter code
    QString pinyin;
    QString keys;        // the city code
    QString name;

    // "InitialName", "name", "keys" and "Pinyin".
    static CityInformation dataWithDictionary(const QVariantMap &dictionary);
    static CityInformation dataWithCityEntity(const RQCityEntity &city);
    // All four texts equal; a field missing on either side makes them unequal.
    bool isEqualCityInformation(const CityInformation &other) const;
};
