#pragma once

#include "BaseCopyCodingEntity.h"

#include <QVariantList>
#include <optional>

// Base of records that come from server replies: the server's "id" lands in `ID`, and the
// local-store flag never travels in JSON.
class BaseEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "ID:id")
    Q_CLASSINFO("tvx.ignore", "isLocalData")
    Q_PROPERTY(bool isLocalData MEMBER isLocalData)
    TVX_RECORD(BaseEntity)
public:
    // The record exists only on the device (an unsent trip plan or node).
    bool isLocalData = false;

    // A record of class T mapped from a JSON object; none when the value is not an object.
    template<class T>
    static std::optional<T> dataWithJsonDictonary(const QJsonValue &value)
    {
        if (!value.isObject())
            return std::nullopt;
        T record;
        record.mapJsonDictionary(value.toObject());
        return record;
    }
    template<class T>
    static std::optional<T> dataWithJsonDictonary(const QVariantMap &map)
    {
        return dataWithJsonDictonary<T>(QJsonValue(QJsonObject::fromVariantMap(map)));
    }

    // Drops the local store's "objectID" keys from rows read back from it (see the store).
    static void removeAllObjectID(QVariantMap &dictionary);
    static void removeAllObjectIDList(QVariantList &list);
};
