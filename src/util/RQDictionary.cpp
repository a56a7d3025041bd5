/*
 * Keeps missing values out of variant maps and JSON objects, converts dictionary-like values to
 * one map type and renders values as log text. Both setters pass isNil before they insert. The two
 * description methods call each other to walk nested data: descriptionWithLocale writes a map's
 * entries and hands each unmasked value to descriptionOfValue, which turns inner dictionaries into
 * maps and sends them back. No state is kept between calls.
 */
#include "RQDictionary.h"

#include "RQArray.h"
#include "RQLogPrivacy.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

// Drops the last "," of the text, which follows the last entry.
QString withoutLastComma(QString text)
{
    // Each entry ends in a comma and a line break before the closing brace, so the last comma is
    // the separator even when a value contains commas. An empty map has none and comes back
    // unchanged.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.remove(comma, 1);
    return text;
}

} // namespace

bool RQDictionary::isNil(const QVariant &value)
{
    if (!value.isValid())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::Nullptr:
        return true;
    case QMetaType::QString:
        // An empty text that is not null counts as present: "" is inserted, QString() is skipped.
        return value.toString().isNull();
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.toJsonValue();
        return json.isNull() || json.isUndefined();
    }
    default:
        return false;
    }
}

QString RQDictionary::scalarText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // 17 significant digits are enough to read the same double back: 0.1 becomes
    // "0.10000000000000001", and whole numbers below 10^17 are written without an exponent.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void RQDictionary::setObjectOrNilObject(QVariantMap &dictionary, const QVariant &value, const QString &key)
{
    if (key.isNull() || isNil(value))
        return;
    dictionary.insert(key, value);
}

void RQDictionary::setObjectOrNilObject(QJsonObject &dictionary, const QVariant &value, const QString &key)
{
    if (key.isNull() || isNil(value))
        return;
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() || json.isUndefined())
        return; // a value JSON cannot carry is left out like a missing one
    dictionary.insert(key, json);
}

QVariantMap RQDictionary::unEmptyDictionaryWithDictionary(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    case QMetaType::QJsonObject:
        return value.toJsonObject().toVariantMap();
    case QMetaType::QJsonValue:
        // toObject gives an empty object for other JSON types, so a wrapped number or array ends
        // as an empty map.
        return value.toJsonValue().toObject().toVariantMap();
    default:
        return {};
    }
}

QString RQDictionary::descriptionWithLocale(const QVariantMap &dictionary)
{
    QString text = QStringLiteral("{\n");
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        // The key is tested before the value is described, so a secret key hides a whole nested
        // map or list.
        const QString value = RQLogPrivacy::isSecretKey(it.key()) ? RQLogPrivacy::maskedValue()
                                                                   : descriptionOfValue(it.value());
        text += QStringLiteral("\t%1 = %2,\n").arg(it.key(), value);
    }
    text += QLatin1Char('}');
    return withoutLastComma(text);
}

QString RQDictionary::descriptionOfValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QJsonObject:
        return descriptionWithLocale(unEmptyDictionaryWithDictionary(value));
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return RQArray::descriptionWithLocale(value.toList());
    case QMetaType::QJsonArray:
        return RQArray::descriptionWithLocale(value.toJsonArray().toVariantList());
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.toJsonValue();
        // Unwrapping into a QJsonObject or QJsonArray variant makes the second call match the
        // cases above instead of this one again.
        if (json.isObject() || json.isArray())
            return descriptionOfValue(json.isObject() ? QVariant(json.toObject()) : QVariant(json.toArray()));
        return json.isNull() || json.isUndefined() ? QStringLiteral("<null>") : json.toVariant().toString();
    }
    default:
        break;
    }
    if (!value.isValid() || value.metaType().id() == QMetaType::Nullptr)
        return QStringLiteral("<null>");
    return value.toString();
}
