/*
 * Builds a column value from a received record, matching keys in lower case and leaving fields
 * without a usable entry at their defaults.
 */
#include "RQRightEntity.h"

#include "RQDictionary.h"

TVX_REGISTER_RECORD(RQRightEntity)

RQRightEntity RQRightEntity::fromDictionary(const QJsonObject &dictionary)
{
    RQRightEntity entity;
    // Keys come in sorted order with capitals first, so if both "LABEL" and "label" are present,
    // "label" is read last and wins.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QString key = it.key().toLower();
        if (key == QLatin1String("label"))
            entity.label = RQDictionary::scalarText(it.value());
        else if (key == QLatin1String("value"))
            entity.value = RQDictionary::scalarText(it.value());
        else if (key == QLatin1String("isdeduction"))
            entity.isdeduction = it.value().isBool() ? it.value().toBool() : RQDictionary::scalarText(it.value()) == QLatin1String("1");
        else if (key == QLatin1String("data") && it.value().isObject())
            entity.data = it.value().toObject();
    }
    return entity;
}

#include "moc_RQRightEntity.cpp"
