#pragma once

#include "RQJsonScanner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

// The one dictionary-to-record mapper. Records are Q_GADGETs that declare each field once as a
// Q_PROPERTY; the mapper walks their meta-objects (bases included) in both directions.
//
// Class hooks are Q_CLASSINFO entries, so a subclass inherits its bases' declarations:
//   Q_CLASSINFO("tvx.rename", "ID:id")          property ID is the JSON key "id"
//   Q_CLASSINFO("tvx.ignore", "isLocalData")     never read from nor written to JSON
//   Q_CLASSINFO("tvx.include", "isDelegateTask") a subclass maps a name its base ignores
//   Q_CLASSINFO("tvx.jsontext", "maindetailarry") a text field holding JSON, which the server may
//                                                send decoded: an object or array arriving there
//                                                is kept as its compact JSON text
//   Q_CLASSINFO("tvx.given", "given")            a bool property set whenever the record is read
//                                                from a JSON object, even an empty one; kept in
//                                                the archive, never a JSON key (a nested record
//                                                that has it is written as {} when empty)
// Several entries of either kind may be given, and one entry may list several pairs or names
// separated by commas. The element class of an array is the declared list type itself
// (QList<DepartmentInfo>), registered once with TVX_REGISTER_RECORD.
//
// Conversions are lenient on purpose: a number arriving as text (and the reverse), "true"/"1"
// for flags, absent or null keys leaving a field at its default, unknown keys skipped, and a
// value of the wrong shape (an object where a plain text is declared) leaving the field untouched.
// A number the field cannot hold (1e30 for a whole number, "nan" or "inf" anywhere) leaves the
// field untouched too; where a text is declared, a number becomes its text.
//
// A paged list (a record with `Element` and a `dataList` of them, see BaseEntityList) carries its
// rows under "dataList" in its JSON and archive forms, and so in its equality.
namespace RQEntityMapper {

// Reads `object` into the gadget at `gadget`, whose meta-object is `meta`.
void fromJson(const QMetaObject *meta, void *gadget, const QJsonObject &object);
// The same from the object `object` of text that RQJsonScanner has checked, read where it lies:
// the gadget ends as fromJson leaves it with the same object parsed. Returns where the object
// ends (its end need not be known before), or -1.
qsizetype fromJsonText(const QMetaObject *meta, void *gadget, QByteArrayView text, const RQJsonScanner::Value &object);
// The gadget's JSON form: renamed keys, nested records and lists as objects and arrays.
// Null texts, empty nested records and empty lists are left out, as nil values are.
QJsonObject toJson(const QMetaObject *meta, const void *gadget);

// Whether two gadgets of the class `meta` hold equal values in every declared property (a null
// text differs from the empty one), rows included; stops at the first difference.
bool equal(const QMetaObject *meta, const void *gadget, const void *other);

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

// A number without its fraction (towards zero); none when it is not finite or does not fit in 64
// bits. Casting such a double to an integer is undefined, so every conversion goes through here.
std::optional<qint64> wholeNumber(double number);

// The key under which a paged list keeps its rows.
inline constexpr char rowsKey[] = "dataList";

// How a list-of-records type is read and written; filled by TVX_REGISTER_RECORD. Plain function
// pointers: every record class registers one before the application's first frame, and copying
// a std::function runs code of its own in each record's object file, paging it in.
struct ListCodec
{
    QMetaType elementType;
    QVariant (*fromJson)(const QJsonArray &) = nullptr;
    QVariant (*fromJsonText)(QByteArrayView text, const RQJsonScanner::Value &array) = nullptr;
    QJsonArray (*toJson)(const QVariant &) = nullptr;
    QVariant (*fromArchive)(const QVariantList &) = nullptr;
    QVariantList (*toArchive)(const QVariant &) = nullptr;
    bool (*equal)(const QVariant &, const QVariant &) = nullptr;
};
void registerListCodec(QMetaType listType, const ListCodec &codec);
const ListCodec *listCodec(QMetaType listType);

// How the rows of one paged list class are read and written, given the list itself.
struct RowsCodec
{
    void (*fromJson)(void *list, const QJsonArray &) = nullptr;
    void (*fromJsonText)(void *list, QByteArrayView text, const RQJsonScanner::Value &array) = nullptr;
    QJsonArray (*toJson)(const void *list) = nullptr;
    void (*fromArchive)(void *list, const QVariantList &) = nullptr;
    QVariantList (*toArchive)(const void *list) = nullptr;
    bool (*equal)(const void *list, const void *other) = nullptr;
};
void registerRowsCodec(const QMetaObject *listMeta, const RowsCodec &codec);
const RowsCodec *rowsCodec(const QMetaObject *listMeta);

// A class's own step after one of its records was read from a JSON object, on either road (a
// parsed object or a reply's text), nested records and list rows included: `apply` gets the
// record and those of the object's members that `keys` names, as the object holds them. A step
// belongs to its class alone; a subclass registers its own or has none.
struct AfterRead
{
    QList<QByteArray> keys; // UTF-8
    void (*apply)(void *gadget, const QJsonObject &members) = nullptr;
};
void registerAfterRead(const QMetaObject *meta, const AfterRead &step);

template<class T>
QList<T> recordsFromJson(const QJsonArray &array)
{
    QList<T> list;
    list.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            continue; // an element that is no object maps to no record
        T &record = list.emplace_back();
        fromJson(&T::staticMetaObject, &record, value.toObject());
    }
    return list;
}

// Reads each object of `array` (in checked text) into the record add() returns for it, in one
// pass; an element that is no object maps to no record. The end of the array, or -1.
template<class Add>
qsizetype readRecordsText(QByteArrayView text, const RQJsonScanner::Value &array, Add &&add)
{
    using Record = std::remove_reference_t<decltype(add())>;
    if (!array.checked) {
        return RQJsonScanner::forEachElement(text, array, [&](const RQJsonScanner::Value &element) {
            if (element.kind == RQJsonScanner::Kind::Object)
                fromJsonText(&Record::staticMetaObject, &add(), text, element);
        });
    }
    return RQJsonScanner::readElements(text, array.begin, [&](const RQJsonScanner::Value &element) -> qsizetype {
        if (element.kind == RQJsonScanner::Kind::Object)
            return fromJsonText(&Record::staticMetaObject, &add(), text, element);
        const RQJsonScanner::Value skipped = RQJsonScanner::checkedAt(text, element.begin);
        return skipped.isValid() ? skipped.end : -1;
    });
}

// The same from an array still in a reply's text (a span RQJsonScanner has checked).
template<class T>
QList<T> recordsFromJsonText(QByteArrayView text, const RQJsonScanner::Value &array)
{
    QList<T> list;
    readRecordsText(text, array, [&list]() -> T & { return list.emplace_back(); });
    return list;
}

template<class T>
QJsonArray recordsToJson(const QList<T> &list)
{
    QJsonArray array;
    for (const T &record : list)
        array.append(toJson(&T::staticMetaObject, &record));
    return array;
}

template<class T>
QList<T> recordsFromArchive(const QVariantList &archive)
{
    QList<T> list;
    list.reserve(archive.size());
    for (const QVariant &entry : archive)
        fromArchive(&T::staticMetaObject, &list.emplace_back(), entry.toMap());
    return list;
}

template<class T>
QVariantList recordsToArchive(const QList<T> &list)
{
    QVariantList archive;
    archive.reserve(list.size());
    for (const T &record : list)
        archive.append(toArchive(&T::staticMetaObject, &record));
    return archive;
}

template<class T>
bool recordsEqual(const QList<T> &list, const QList<T> &other)
{
    if (list.size() != other.size())
        return false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!equal(&T::staticMetaObject, &list.at(i), &other.at(i)))
            return false;
    }
    return true;
}

template<class T>
bool registerRecord()
{
    ListCodec codec;
    codec.elementType = QMetaType::fromType<T>();
    codec.fromJson = [](const QJsonArray &array) { return QVariant::fromValue(recordsFromJson<T>(array)); };
    codec.fromJsonText = [](QByteArrayView text, const RQJsonScanner::Value &array) {
        return QVariant::fromValue(recordsFromJsonText<T>(text, array));
    };
    codec.toJson = [](const QVariant &value) { return recordsToJson<T>(value.value<QList<T>>()); };
    codec.fromArchive = [](const QVariantList &archive) { return QVariant::fromValue(recordsFromArchive<T>(archive)); };
    codec.toArchive = [](const QVariant &value) { return recordsToArchive<T>(value.value<QList<T>>()); };
    codec.equal = [](const QVariant &value, const QVariant &other) {
        return recordsEqual<T>(value.value<QList<T>>(), other.value<QList<T>>());
    };
    registerListCodec(QMetaType::fromType<QList<T>>(), codec);

    if constexpr (requires(T &list) {
                      typename T::Element;
                      { list.dataList } -> std::convertible_to<QList<typename T::Element>>;
                  }) {
        using Element = typename T::Element;
        RowsCodec rows;
        rows.fromJson = [](void *list, const QJsonArray &array) {
            static_cast<T *>(list)->dataList = recordsFromJson<Element>(array);
        };
        rows.fromJsonText = [](void *list, QByteArrayView text, const RQJsonScanner::Value &array) {
            static_cast<T *>(list)->dataList = recordsFromJsonText<Element>(text, array);
        };
        rows.toJson = [](const void *list) { return recordsToJson<Element>(static_cast<const T *>(list)->dataList); };
        rows.fromArchive = [](void *list, const QVariantList &archive) {
            static_cast<T *>(list)->dataList = recordsFromArchive<Element>(archive);
        };
        rows.toArchive = [](const void *list) {
            return recordsToArchive<Element>(static_cast<const T *>(list)->dataList);
        };
        rows.equal = [](const void *list, const void *other) {
            return recordsEqual<Element>(static_cast<const T *>(list)->dataList, static_cast<const T *>(other)->dataList);
        };
        registerRowsCodec(&T::staticMetaObject, rows);
    }
    return true;
}

} // namespace RQEntityMapper

// Put in the record's .cpp file, once per record class, so that lists of it can be mapped.
#define TVX_REGISTER_RECORD(Class) \
    static const bool tvx_registered_##Class = RQEntityMapper::registerRecord<Class>();
