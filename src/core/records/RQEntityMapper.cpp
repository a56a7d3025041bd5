#include "RQEntityMapper.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QReadWriteLock>
#include <QSet>

#include <unordered_map>
#include <vector>

namespace RQEntityMapper {
namespace {

struct ClassHooks
{
    QHash<QByteArray, QString> renames; // property -> JSON key
    QSet<QByteArray> ignored;
};

// Hooks per meta-object, gathered once: the class's own entries and all of its bases'.
const ClassHooks &hooksFor(const QMetaObject *meta)
{
    // std::unordered_map keeps references to its values valid while it grows.
    static std::unordered_map<const QMetaObject *, ClassHooks> cache;
    static QReadWriteLock lock;
    {
        QReadLocker reader(&lock);
        auto found = cache.find(meta);
        if (found != cache.end())
            return found->second;
    }
    ClassHooks hooks;
    for (int i = 0; i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        const QByteArray name = info.name();
        const QList<QByteArray> entries = QByteArray(info.value()).split(',');
        if (name == "tvx.rename") {
            for (const QByteArray &entry : entries) {
                const int colon = entry.indexOf(':');
                if (colon > 0)
                    hooks.renames.insert(entry.left(colon).trimmed(), QString::fromUtf8(entry.mid(colon + 1).trimmed()));
            }
        } else if (name == "tvx.ignore") {
            for (const QByteArray &entry : entries)
                hooks.ignored.insert(entry.trimmed());
        }
    }
    QWriteLocker writer(&lock);
    return cache.try_emplace(meta, hooks).first->second;
}

struct PropertyPlan
{
    QMetaProperty property;
    QString key;
    bool ignored = false;
};

// Each class's properties with their JSON keys, worked out once: mapping thousands of rows
// then costs no hook look-ups.
const std::vector<PropertyPlan> &planFor(const QMetaObject *meta)
{
    static std::unordered_map<const QMetaObject *, std::vector<PropertyPlan>> cache;
    static QReadWriteLock lock;
    {
        QReadLocker reader(&lock);
        auto found = cache.find(meta);
        if (found != cache.end())
            return found->second;
    }
    const ClassHooks &hooks = hooksFor(meta);
    std::vector<PropertyPlan> plan;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        PropertyPlan entry;
        entry.property = meta->property(i);
        const QByteArray name = entry.property.name();
        entry.key = hooks.renames.value(name, QString::fromUtf8(name));
        entry.ignored = hooks.ignored.contains(name);
        plan.push_back(entry);
    }
    QWriteLocker writer(&lock);
    return cache.try_emplace(meta, std::move(plan)).first->second;
}

std::unordered_map<int, ListCodec> &codecs()
{
    static std::unordered_map<int, ListCodec> registry;
    return registry;
}

QReadWriteLock &codecLock()
{
    static QReadWriteLock lock;
    return lock;
}

bool isGadget(QMetaType type)
{
    return type.flags().testFlag(QMetaType::IsGadget) && type.metaObject();
}

QString numberText(double number)
{
    if (number == static_cast<double>(static_cast<qint64>(number)) && qAbs(number) < 1e18)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', 15);
}

bool textToBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("y"))
        return true;
    bool ok = false;
    const double number = t.toDouble(&ok);
    return ok && number != 0;
}

// A MEMBER property skips a write that compares equal, and a null text equals the empty one:
// an empty text passes through a one-space text so that "" is kept apart from "absent".
void writeProperty(const QMetaProperty &property, void *gadget, const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString && value.toString().isEmpty() && !value.toString().isNull())
        property.writeOnGadget(gadget, QStringLiteral(" "));
    property.writeOnGadget(gadget, value);
}

} // namespace

void writeEmptyTextAware(const QMetaProperty &property, void *gadget, const QVariant &value)
{
    writeProperty(property, gadget, value);
}

void registerListCodec(QMetaType listType, const ListCodec &codec)
{
    QWriteLocker writer(&codecLock());
    codecs()[listType.id()] = codec;
}

const ListCodec *listCodec(QMetaType listType)
{
    QReadLocker reader(&codecLock());
    auto found = codecs().find(listType.id());
    return found == codecs().end() ? nullptr : &found->second;
}

QString jsonKey(const QMetaObject *meta, const QByteArray &propertyName)
{
    const ClassHooks &hooks = hooksFor(meta);
    auto found = hooks.renames.constFind(propertyName);
    return found == hooks.renames.constEnd() ? QString::fromUtf8(propertyName) : *found;
}

bool isIgnored(const QMetaObject *meta, const QByteArray &propertyName)
{
    return hooksFor(meta).ignored.contains(propertyName);
}

QVariant convertJsonValue(const QJsonValue &value, QMetaType type)
{
    if (value.isNull() || value.isUndefined())
        return {};
    switch (type.id()) {
    case QMetaType::QString:
        if (value.isString())
            return value.toString();
        if (value.isDouble())
            return numberText(value.toDouble());
        if (value.isBool())
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    case QMetaType::Bool:
        if (value.isBool())
            return value.toBool();
        if (value.isDouble())
            return value.toDouble() != 0;
        if (value.isString())
            return textToBool(value.toString());
        return {};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        double number = 0;
        if (value.isDouble()) {
            number = value.toDouble();
        } else if (value.isBool()) {
            number = value.toBool() ? 1 : 0;
        } else if (value.isString()) {
            bool ok = false;
            number = value.toString().trimmed().toDouble(&ok);
            if (!ok)
                number = 0;
        } else {
            return {};
        }
        QVariant result(number);
        if (type.id() != QMetaType::Double && type.id() != QMetaType::Float) {
            // whole-number fields take the integral part, as the server's "12.0" means 12
            result = QVariant(static_cast<qint64>(number));
        }
        result.convert(type);
        return result;
    }
    case QMetaType::QStringList: {
        if (value.isArray()) {
            QStringList list;
            for (const QJsonValue &element : value.toArray())
                list.append(element.isString() ? element.toString() : numberText(element.toDouble()));
            return list;
        }
        if (value.isString())
            return QStringList{value.toString()};
        return {};
    }
    case QMetaType::QJsonValue:
        return QVariant::fromValue(value);
    case QMetaType::QJsonObject:
        return value.isObject() ? QVariant::fromValue(value.toObject()) : QVariant();
    case QMetaType::QJsonArray:
        return value.isArray() ? QVariant::fromValue(value.toArray()) : QVariant();
    case QMetaType::QVariantMap:
        return value.isObject() ? QVariant(value.toObject().toVariantMap()) : QVariant();
    case QMetaType::QVariantList:
        return value.isArray() ? QVariant(value.toArray().toVariantList()) : QVariant();
    case QMetaType::QVariant:
        return value.toVariant();
    default:
        break;
    }
    if (isGadget(type)) {
        if (!value.isObject())
            return {};
        QVariant nested(type);
        fromJson(type.metaObject(), nested.data(), value.toObject());
        return nested;
    }
    if (const ListCodec *codec = listCodec(type)) {
        if (!value.isArray())
            return {};
        return codec->fromJson(value.toArray());
    }
    // Types with a converter from text (dates, for instance) take the text form.
    QVariant text = value.isString() ? QVariant(value.toString())
                                     : (value.isDouble() ? QVariant(numberText(value.toDouble())) : QVariant());
    if (text.isValid() && QMetaType::canConvert(text.metaType(), type) && text.convert(type))
        return text;
    return {};
}

QJsonValue toJsonValue(const QVariant &value)
{
    if (!value.isValid())
        return QJsonValue::Undefined;
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return text.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QJsonValue:
        return value.value<QJsonValue>();
    case QMetaType::QJsonObject:
        return value.value<QJsonObject>();
    case QMetaType::QJsonArray:
        return value.value<QJsonArray>();
    default:
        break;
    }
    if (isGadget(type)) {
        const QJsonObject object = toJson(type.metaObject(), value.constData());
        return object.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(object);
    }
    if (const ListCodec *codec = listCodec(type)) {
        const QJsonArray array = codec->toJson(value);
        return array.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(array);
    }
    if (type.id() >= QMetaType::User && QMetaType::canConvert(type, QMetaType::fromType<QString>())) {
        // a value that has no text form (a date that is not set) is left out, like nil
        QVariant text = value;
        if (!text.convert(QMetaType::fromType<QString>()) || text.toString().isEmpty())
            return QJsonValue::Undefined;
        return text.toString();
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    return json.isNull() ? QJsonValue(QJsonValue::Undefined) : json;
}

void fromJson(const QMetaObject *meta, void *gadget, const QJsonObject &object)
{
    if (!meta || !gadget)
        return;
    for (const PropertyPlan &entry : planFor(meta)) {
        if (entry.ignored || !entry.property.isWritable())
            continue;
        auto found = object.constFind(entry.key);
        if (found == object.constEnd())
            continue;
        const QVariant converted = convertJsonValue(*found, entry.property.metaType());
        if (converted.isValid())
            writeProperty(entry.property, gadget, converted);
    }
}

QJsonObject toJson(const QMetaObject *meta, const void *gadget)
{
    QJsonObject object;
    if (!meta || !gadget)
        return object;
    for (const PropertyPlan &entry : planFor(meta)) {
        if (entry.ignored)
            continue;
        const QJsonValue value = toJsonValue(entry.property.readOnGadget(gadget));
        if (!value.isUndefined())
            object.insert(entry.key, value);
    }
    return object;
}

QVariantMap toArchive(const QMetaObject *meta, const void *gadget)
{
    QVariantMap archive;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVariant value = property.readOnGadget(gadget);
        const QMetaType type = property.metaType();
        if (isGadget(type))
            value = toArchive(type.metaObject(), value.constData());
        else if (const ListCodec *codec = listCodec(type))
            value = codec->toArchive(value);
        else if (type.id() == QMetaType::QString && value.toString().isNull())
            continue;
        archive.insert(QString::fromLatin1(property.name()), value);
    }
    return archive;
}

void fromArchive(const QMetaObject *meta, void *gadget, const QVariantMap &archive)
{
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        auto found = archive.constFind(QString::fromLatin1(property.name()));
        if (found == archive.constEnd() || !property.isWritable())
            continue;
        const QMetaType type = property.metaType();
        QVariant value = *found;
        if (isGadget(type)) {
            QVariant nested(type);
            fromArchive(type.metaObject(), nested.data(), value.toMap());
            value = nested;
        } else if (const ListCodec *codec = listCodec(type)) {
            value = codec->fromArchive(value.toList());
        } else if (value.metaType() != type && !value.convert(type)) {
            continue;
        }
        writeProperty(property, gadget, value);
    }
}

} // namespace RQEntityMapper
