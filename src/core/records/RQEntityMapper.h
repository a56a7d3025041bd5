#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>
#include <functional>

// The one dictionary-to-record mapper. Records are Q_GADGETs that declare each field once as a
// Q_PROPERTY; the mapper walks their meta-objects (bases included) in both directions.
//
// Class hooks are Q_CLASSINFO entries, so a subclass inherits its bases' declarations:
//   Q_CLASSINFO("tvx.rename", "ID:id")          property ID is the JSON key "id"
//   Q_CLASSINFO("tvx.ignore", "isLocalData")     never read from nor written to JSON
// Several entries of either kind may be given, and one entry may list several pairs or names
// separated by commas. The element class of an array is the declared list type itself
// (QList<DepartmentInfo>), registered once with TVX_REGISTER_RECORD.
//
// Conversions are lenient on purpose: a number arriving as text (and the reverse), "true"/"1"
// for flags, absent or null keys leaving a field at its default, unknown keys skipped, and a
// value of the wrong shape (an object where a text is declared) leaving the field untouched.
namespace RQEntityMapper {

// Reads `object` into the gadget at `gadget`, whose meta-object is `meta`.
void fromJson(const QMetaObject *meta, void *gadget, const QJsonObject &object);
// The gadget's JSON form: renamed keys, nested records and lists as objects and arrays.
// Null texts, empty nested records and empty lists are left out, as nil values are.
QJsonObject toJson(const QMetaObject *meta, const void *gadget);

// Archive form: every declared property under its property name (ignored names too), nested
// records as maps. Used for copies and for the stored, encrypted records.
QVariantMap toArchive(const QMetaObject *meta, const void *gadget);
void fromArchive(const QMetaObject *meta, void *gadget, const QVariantMap &archive);

// The JSON key of a property after the class's renames, and whether a property is ignored.
QString jsonKey(const QMetaObject *meta, const QByteArray &propertyName);
bool isIgnored(const QMetaObject *meta, const QByteArray &propertyName);

// Writes a property, keeping an empty text apart from a null one.
void writeEmptyTextAware(const QMetaProperty &property, void *gadget, const QVariant &value);

// One JSON value converted to a declared type; an invalid QVariant when it does not convert.
QVariant convertJsonValue(const QJsonValue &value, QMetaType type);
QJsonValue toJsonValue(const QVariant &value);

// How a list-of-records type is read and written; filled by TVX_REGISTER_RECORD.
struct ListCodec
{
    QMetaType elementType;
    std::function<QVariant(const QJsonArray &)> fromJson;
    std::function<QJsonArray(const QVariant &)> toJson;
    std::function<QVariant(const QVariantList &)> fromArchive;
    std::function<QVariantList(const QVariant &)> toArchive;
};
void registerListCodec(QMetaType listType, const ListCodec &codec);
const ListCodec *listCodec(QMetaType listType);

template<class T>
bool registerRecord()
{
    ListCodec codec;
    codec.elementType = QMetaType::fromType<T>();
    codec.fromJson = [](const QJsonArray &array) {
        QList<T> list;
        list.reserve(array.size());
        for (const QJsonValue &value : array) {
            if (!value.isObject())
                continue; // an element that is no object maps to no record
            T record;
            fromJson(&T::staticMetaObject, &record, value.toObject());
            list.append(record);
        }
        return QVariant::fromValue(list);
    };
    codec.toJson = [](const QVariant &value) {
        QJsonArray array;
        for (const T &record : value.value<QList<T>>())
            array.append(toJson(&T::staticMetaObject, &record));
        return array;
    };
    codec.fromArchive = [](const QVariantList &archive) {
        QList<T> list;
        for (const QVariant &entry : archive) {
            T record;
            fromArchive(&T::staticMetaObject, &record, entry.toMap());
            list.append(record);
        }
        return QVariant::fromValue(list);
    };
    codec.toArchive = [](const QVariant &value) {
        QVariantList archive;
        for (const T &record : value.value<QList<T>>())
            archive.append(toArchive(&T::staticMetaObject, &record));
        return archive;
    };
    qRegisterMetaType<T>();
    qRegisterMetaType<QList<T>>();
    registerListCodec(QMetaType::fromType<QList<T>>(), codec);
    return true;
}

} // namespace RQEntityMapper

// Put in the record's .cpp file, once per record class, so that lists of it can be mapped.
#define TVX_REGISTER_RECORD(Class) \
    static const bool tvx_registered_##Class = RQEntityMapper::registerRecord<Class>();
