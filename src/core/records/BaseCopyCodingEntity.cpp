/*
 * Gives records their JSON, archive, comparison and log forms by handing recordMetaObject() and
 * the object itself to RQEntityMapper. That call is virtual, so a record held through a base
 * reference still brings the properties of its own class. CBOR is only a wrapping around the
 * archive map, and the log text is the JSON form after masking.
 */
#include "BaseCopyCodingEntity.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>

#include "RQLogPrivacy.h"

BaseCopyCodingEntity::~BaseCopyCodingEntity() = default;

QJsonObject BaseCopyCodingEntity::jsonDictionary() const
{
    return RQEntityMapper::toJson(recordMetaObject(), this);
}

QString BaseCopyCodingEntity::jsonString() const
{
    return QString::fromUtf8(QJsonDocument(jsonDictionary()).toJson(QJsonDocument::Compact));
}

bool BaseCopyCodingEntity::isSecretKey(const QString &key)
{
    return RQLogPrivacy::isSecretKey(key);
}

// Returns a masked copy, going down through nested objects and arrays. A secret key replaces its
// whole value, even an object or array; values without a key of their own, such as the texts in an
// array, pass through unchanged.
static QJsonValue masked(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = BaseCopyCodingEntity::isSecretKey(it.key()) ? QJsonValue(QStringLiteral("***")) : masked(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray())
            array.append(masked(element));
        return array;
    }
    return value;
}

QString BaseCopyCodingEntity::description() const
{
    const QJsonObject object = masked(jsonDictionary()).toObject();
    return QString::fromLatin1(recordMetaObject()->className()) + QLatin1Char(' ')
           + QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariantMap BaseCopyCodingEntity::archive() const
{
    return RQEntityMapper::toArchive(recordMetaObject(), this);
}

void BaseCopyCodingEntity::unarchive(const QVariantMap &archive)
{
    RQEntityMapper::fromArchive(recordMetaObject(), this, archive);
}

QByteArray BaseCopyCodingEntity::archivedData() const
{
    return QCborValue::fromVariant(archive()).toCbor();
}

bool BaseCopyCodingEntity::unarchiveData(const QByteArray &data)
{
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(data, &error);
    // Both checks come before any field is written, so damaged bytes or a top-level value that is
    // no map leave the record as it was.
    if (error.error != QCborError::NoError || !value.isMap())
        return false;
    unarchive(value.toVariant().toMap());
    return true;
}

void BaseCopyCodingEntity::mapJsonDictionary(const QJsonObject &object)
{
    RQEntityMapper::fromJson(recordMetaObject(), this, object);
}

qsizetype BaseCopyCodingEntity::mapJsonText(QByteArrayView text, const RQJsonScanner::Value &object)
{
    return RQEntityMapper::fromJsonText(recordMetaObject(), this, text, object);
}

void BaseCopyCodingEntity::convertNilStringToEmptyString()
{
    const QMetaObject *meta = recordMetaObject();
    // propertyCount() includes inherited properties, so starting at 0 also covers the fields of
    // base records.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Null and empty differ here: QString() is replaced, while "" and "abc" stay as they are.
        if (property.metaType().id() == QMetaType::QString && property.isWritable()
            && property.readOnGadget(this).toString().isNull())
            RQEntityMapper::writeEmptyTextAware(property, this, QStringLiteral(""));
    }
}

bool BaseCopyCodingEntity::isEqual(const BaseCopyCodingEntity &other) const
{
    // The class check must come first: equal() reads both objects through one meta-object, which
    // would not fit a record of another class.
    return recordMetaObject() == other.recordMetaObject() && RQEntityMapper::equal(recordMetaObject(), this, &other);
}

#include "moc_BaseCopyCodingEntity.cpp"
