#pragma once

#include "BaseCopyCodingEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QJsonArray>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <type_traits>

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

    // A record of class T from a reply's rspData: an array gives its first element (none when
    // the array is empty), any other value is mapped itself (none when it is no object), and a
    // reply without rspData gives an empty record.
    template<class T>
    static std::optional<T> dataWithResponseData(const ResponseData &response)
    {
        if (response.rspData.hasText())
            return dataWithPayloadText<T>(response.rspData);
        const QJsonValue &data = response.rspData;
        if (data.isUndefined() || data.isNull())
            return T();
        if (data.isArray()) {
            const QJsonArray rows = data.toArray();
            if (rows.isEmpty())
                return std::nullopt;
            return dataWithJsonDictonary<T>(rows.first());
        }
        return dataWithJsonDictonary<T>(data);
    }

    // The same from a payload kept as text, read where it lies.
    template<class T>
    static std::optional<T> dataWithPayloadText(const RQReplyPayload &payload)
    {
        const QByteArrayView text = payload.document();
        RQJsonScanner::Value value = RQJsonScanner::checkedSpan(text, payload.textBegin(), payload.textEnd());
        if (value.kind == RQJsonScanner::Kind::Null)
            return T();
        if (value.kind == RQJsonScanner::Kind::Array) {
            RQJsonScanner::Value first;
            // Only the first element counts: the walk stops there.
            RQJsonScanner::readElements(text, value.begin, [&first](const RQJsonScanner::Value &element) -> qsizetype {
                first = element;
                return -1;
            });
            if (!first.isValid())
                return std::nullopt;
            value = first;
        }
        if (value.kind != RQJsonScanner::Kind::Object)
            return std::nullopt;
        T record;
        record.mapJsonText(text, value);
        return record;
    }

    // As dataWithResponseData, except that an array is mapped as {"data": array}, for records
    // whose `data` property holds the rows.
    template<class T>
    static std::optional<T> dataWithResponseData_II(const ResponseData &response)
    {
        const QJsonValue &data = response.rspData;
        if (data.isUndefined() || data.isNull())
            return T();
        if (data.isArray())
            return dataWithJsonDictonary<T>(QJsonValue(QJsonObject{{QStringLiteral("data"), data}}));
        return dataWithJsonDictonary<T>(data);
    }

    // Hook for records read from the older reply format ("result", "data", "msg"); a record
    // class that reads it hides this with its own. The base gives an empty record.
    template<class T>
    static T dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr)
    {
        static_assert(!std::is_same_v<T, BaseEntity>, "ask a record class, not BaseEntity itself");
        Q_UNUSED(reply)
        Q_UNUSED(error)
        return T();
    }

    // An older-format reply is valid when "result" is present and is 0. `error` always
    // receives code -1 with the reply's "msg" (or the empty text), for a valid reply too.
    static bool isValidJson(const QJsonObject &reply, RQError *error = nullptr);

    // A bill number made on the device: "DEZ_IOS_", the employee id, "_", the moment as
    // yyyyMMddHHmmssSSS. Without an argument the signed-in user's id comes from the provider.
    static QString createBillNumber();
    static QString createBillNumber(const QString &employeeId);
    // A client record id: lower-case MD5 of machine code, moment and a random 0..9999.
    static QString createBillRecordId();
    static QString createBillRecordId(const QString &machineCode);
    // The user record and the device identity sit above the records; they install these.
    static void setEmployeeIdProvider(std::function<QString()> provider);
    static void setMachineCodeProvider(std::function<QString()> provider);

    // Code of a yes/no flag text: 1 null or empty, 2 "Y", 3 "N", 5 "0", 4 "1", 0 otherwise.
    static quint32 flagTypeWithFlag(const QString &flag);

    // [status name, icon image name] of a bill's finish flag; two empty texts for an unknown
    // flag. Neither the local flag nor the task type changes the answer.
    static QStringList billStatusNameAndImageNameWithFinishFlag(qint64 finishFlag, bool isLocalData = false);
    static QStringList billStatusNameAndImageNameWithFinishFlag(qint64 finishFlag, quint64 taskType);
    static QString billStatusNameWithFinishFlag(qint64 finishFlag, bool isLocalData = false);

    // Drops the local store's "objectID" keys from rows read back from it (see the store).
    static void removeAllObjectID(QVariantMap &dictionary);
    static void removeAllObjectIDList(QVariantList &list);
};
