#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Guarded dictionary access: request forms and record dictionaries never receive a missing
// value (an invalid QVariant, a null text, a null JSON value), so absent fields stay absent
// instead of travelling as empty texts.
class RQDictionary
{
public:
    // Whether a value counts as missing.
    static bool isNil(const QVariant &value);

    // Sets the value only when both value and key are present; otherwise the map stays as it was.
    static void setObjectOrNilObject(QVariantMap &dictionary, const QVariant &value, const QString &key);
    static void setObjectOrNilObject(QJsonObject &dictionary, const QVariant &value, const QString &key);

    // The entries of the value when it is a dictionary (a map or a JSON object), else an empty map.
    static QVariantMap unEmptyDictionaryWithDictionary(const QVariant &value);

    // A loosely typed reply value as text: numbers in full, booleans as "1"/"0", objects,
    // arrays and null as an empty text.
    static QString scalarText(const QJsonValue &value);

    // Readable log text: "{", a line "\tkey = value," per entry, "}", without the last comma and
    // with Chinese text unescaped. Secrets and personal numbers are masked.
    static QString descriptionWithLocale(const QVariantMap &dictionary);
    // The same for any value: maps, JSON objects, lists and arrays nest; others print as text.
    static QString descriptionOfValue(const QVariant &value);
};
