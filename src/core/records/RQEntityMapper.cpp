#include "RQEntityMapper.h"

#include "RQThreadLocal.h"

#include <QCborMap>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QReadWriteLock>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RQEntityMapper {
namespace {

struct MapperClassHooks
{
    QHash<QByteArray, QString> renames; // property -> JSON key
    QSet<QByteArray> ignored;
    QSet<QByteArray> jsonTexts; // texts that may arrive as the object or array they hold
    QByteArray given; // the flag set when the record is read from a JSON object
};

MapperClassHooks readClassHooks(const QMetaObject *meta)
{
    MapperClassHooks hooks;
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
        } else if (name == "tvx.jsontext") {
            for (const QByteArray &entry : entries)
                hooks.jsonTexts.insert(entry.trimmed());
        } else if (name == "tvx.given") {
            hooks.given = QByteArray(info.value()).trimmed();
        } else if (name == "tvx.include") {
            // A subclass maps again a name its base ignores (bases come first in the list).
            for (const QByteArray &entry : entries)
                hooks.ignored.remove(entry.trimmed());
        }
    }
    return hooks;
}

// What a declared type is, decided once per property so that mapping a row is a switch.
// The kinds up to Float take only texts, numbers and flags.
enum class FieldKind : quint8 {
    Text,
    Flag,
    Int,
    UInt,
    Long,
    ULong,
    LongLong,
    ULongLong,
    Short,
    UShort,
    Double,
    Float,
    TextList,
    JsonValue,
    JsonObject,
    JsonArray,
    VariantMap,
    VariantList,
    Variant,
    Record,
    RecordList,
    Other,
};

bool isGadget(QMetaType type)
{
    return type.flags().testFlag(QMetaType::IsGadget) && type.metaObject();
}

FieldKind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString: return FieldKind::Text;
    case QMetaType::Bool: return FieldKind::Flag;
    case QMetaType::Int: return FieldKind::Int;
    case QMetaType::UInt: return FieldKind::UInt;
    case QMetaType::Long: return FieldKind::Long;
    case QMetaType::ULong: return FieldKind::ULong;
    case QMetaType::LongLong: return FieldKind::LongLong;
    case QMetaType::ULongLong: return FieldKind::ULongLong;
    case QMetaType::Short: return FieldKind::Short;
    case QMetaType::UShort: return FieldKind::UShort;
    case QMetaType::Double: return FieldKind::Double;
    case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QStringList: return FieldKind::TextList;
    case QMetaType::QJsonValue: return FieldKind::JsonValue;
    case QMetaType::QJsonObject: return FieldKind::JsonObject;
    case QMetaType::QJsonArray: return FieldKind::JsonArray;
    case QMetaType::QVariantMap: return FieldKind::VariantMap;
    case QMetaType::QVariantList: return FieldKind::VariantList;
    case QMetaType::QVariant: return FieldKind::Variant;
    default: break;
    }
    if (isGadget(type))
        return FieldKind::Record;
    if (listCodec(type))
        return FieldKind::RecordList;
    return FieldKind::Other;
}

struct FieldPlan
{
    QMetaProperty property;
    QMetaType type;
    FieldKind kind = FieldKind::Other;
    QString key;           // the JSON key after the class's renames
    QByteArray latinKey;   // the same when it is Latin-1: compared without a conversion
    int keySlot = -1;      // its key among the plan's keys; -1 when the field is never read
    QByteArray name;       // the property name, the archive key
    bool ignored = false;
    bool writable = false;
    bool jsonText = false; // a text that also takes an object or array, as its JSON text
    // The class that declares the property and the property's index there: its moc code is
    // what writes the field.
    const QMetaObject *owner = nullptr;
    int ownerIndex = -1;
};

struct ClassPlan
{
    MapperClassHooks hooks;
    std::vector<FieldPlan> fields;
    // The keys the readable fields are read from, once each (two fields may share one), as UTF-8.
    std::vector<QByteArray> keys;
    const RowsCodec *rows = nullptr;
    const AfterRead *afterRead = nullptr;
    // The field of the "tvx.given" flag; -1 when the class has none.
    int givenField = -1;
};

struct PlanCache
{
    QReadWriteLock lock;
    // std::unordered_map keeps references to its values valid while it grows.
    std::unordered_map<const QMetaObject *, ClassPlan> plans;
    std::unordered_map<const QMetaObject *, RowsCodec> rows;
    std::unordered_map<const QMetaObject *, AfterRead> afterReads;
};

PlanCache &planCache()
{
    static PlanCache cache;
    return cache;
}

ClassPlan makePlan(const QMetaObject *meta)
{
    ClassPlan plan;
    plan.hooks = readClassHooks(meta);
    for (int i = 0; i < meta->propertyCount(); ++i) {
        FieldPlan field;
        field.property = meta->property(i);
        field.type = field.property.metaType();
        field.kind = kindOf(field.type);
        field.name = field.property.name();
        field.key = plan.hooks.renames.value(field.name, QString::fromUtf8(field.name));
        if (std::all_of(field.key.cbegin(), field.key.cend(), [](QChar c) { return c.unicode() < 0x100; }))
            field.latinKey = field.key.toLatin1();
        // The given flag says whether an object was read: it is no key of the object itself.
        const bool given = !plan.hooks.given.isEmpty() && field.name == plan.hooks.given
            && field.type == QMetaType::fromType<bool>();
        if (given)
            plan.givenField = int(plan.fields.size());
        field.ignored = given || plan.hooks.ignored.contains(field.name);
        field.writable = field.property.isWritable();
        field.jsonText = field.kind == FieldKind::Text && plan.hooks.jsonTexts.contains(field.name);
        field.owner = field.property.enclosingMetaObject();
        field.ownerIndex = field.property.relativePropertyIndex();
        if (!field.ignored && field.writable) {
            const QByteArray key = field.key.toUtf8();
            const auto known = std::find(plan.keys.cbegin(), plan.keys.cend(), key);
            field.keySlot = int(known - plan.keys.cbegin());
            if (known == plan.keys.cend())
                plan.keys.push_back(key);
        }
        plan.fields.push_back(std::move(field));
    }
    return plan;
}

// Each class's properties with their kinds and JSON keys, worked out once: mapping thousands
// of rows then costs no hook look-ups and no type tests.
const ClassPlan &sharedPlanFor(const QMetaObject *meta)
{
    PlanCache &cache = planCache();
    {
        QReadLocker reader(&cache.lock);
        auto found = cache.plans.find(meta);
        if (found != cache.plans.end())
            return found->second;
    }
    ClassPlan plan = makePlan(meta);
    QWriteLocker writer(&cache.lock);
    auto rows = cache.rows.find(meta);
    if (rows != cache.rows.end())
        plan.rows = &rows->second;
    auto afterRead = cache.afterReads.find(meta);
    if (afterRead != cache.afterReads.end())
        plan.afterRead = &afterRead->second;
    return cache.plans.try_emplace(meta, std::move(plan)).first->second;
}

// Plans live as long as the process, so each thread keeps the last few it used without a lock:
// a reply's rows and their nested records ask for the same two or three classes in turn.
const ClassPlan &planFor(const QMetaObject *meta)
{
    struct RecentPlan
    {
        const QMetaObject *meta = nullptr;
        const ClassPlan *plan = nullptr;
    };
    constexpr int recentCount = 4;
    thread_local RecentPlan recent[recentCount];
    thread_local int next = 0;
    for (const RecentPlan &entry : recent) {
        if (entry.meta == meta)
            return *entry.plan;
    }
    const ClassPlan &plan = sharedPlanFor(meta);
    // A rows codec registered later updates the shared plan in place; the pointer stays good.
    recent[next] = {meta, &plan};
    next = (next + 1) % recentCount;
    return plan;
}

// List codecs by the list type's name, which another module's copy of the same type shares,
// and by the type itself once seen. Looking a type up by its interface, not its id, leaves it
// unregistered: registering a list type with Qt (its name and container converters) costs tens of
// microseconds, which every record class paid before the application's first frame. Qt
// registers a type itself on its first use that needs an id.
struct CodecRegistry
{
    std::map<std::string, ListCodec, std::less<>> byName;
    std::unordered_map<const QtPrivate::QMetaTypeInterface *, const ListCodec *> byType;
};

CodecRegistry &codecs()
{
    static CodecRegistry registry;
    return registry;
}

QReadWriteLock &codecLock()
{
    static QReadWriteLock lock;
    return lock;
}

// --- numbers -------------------------------------------------------------------------------

// The value as a whole 64-bit number when it is one exactly: integers the parser kept as such
// (ids above 2^53 included) and doubles without a fraction that fit.
template<class JsonValue>
std::optional<qint64> exactWholeNumber(const JsonValue &value)
{
    // toInteger answers its default when the value has a fraction or does not fit: two
    // different defaults tell that apart from a value equal to one of them.
    const qint64 number = value.toInteger(0);
    if (number != value.toInteger(1))
        return std::nullopt;
    return number;
}

template<class Int>
std::optional<Int> fittedReal(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    const double whole = std::trunc(number);
    // Both bounds are powers of two, so exact as doubles; the upper one is just beyond the range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double beyond = 2.0 * static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1);
    if (whole < lowest || whole >= beyond)
        return std::nullopt;
    return static_cast<Int>(whole);
}

template<class Int, class Wide>
std::optional<Int> fittedWhole(Wide number)
{
    if (!std::in_range<Int>(number))
        return std::nullopt;
    return static_cast<Int>(number);
}

// A whole-number field from a JSON value: numbers drop their fraction (the server's 12.0
// means 12), flags 1 or 0, texts are read as numbers (an unreadable text is 0). None for other
// shapes and for numbers the field cannot hold.
template<class Int, class JsonValue>
std::optional<Int> wholeOf(const JsonValue &value)
{
    if (value.isDouble()) {
        if (const auto exact = exactWholeNumber(value))
            return fittedWhole<Int>(*exact);
        return fittedReal<Int>(value.toDouble());
    }
    if (value.isBool())
        return static_cast<Int>(value.toBool() ? 1 : 0);
    if (value.isString()) {
        const QString whole = value.toString();
        const QStringView text = QStringView(whole).trimmed();
        bool ok = false;
        if constexpr (std::is_signed_v<Int>) {
            const qint64 number = text.toLongLong(&ok);
            if (ok)
                return fittedWhole<Int>(number);
        } else {
            const quint64 number = text.toULongLong(&ok);
            if (ok)
                return fittedWhole<Int>(number);
        }
        const double number = text.toDouble(&ok);
        return ok ? fittedReal<Int>(number) : std::optional<Int>(Int(0));
    }
    return std::nullopt;
}

template<class Real, class JsonValue>
std::optional<Real> realOf(const JsonValue &value)
{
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
        return std::nullopt;
    }
    if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<Real>::max()))
        return std::nullopt;
    return static_cast<Real>(number);
}

template<class JsonValue>
QString numberText(const JsonValue &value)
{
    if (const auto exact = exactWholeNumber(value))
        return QString::number(*exact);
    return QString::number(value.toDouble(), 'g', 15);
}

// --- texts and flags -----------------------------------------------------------------------

template<class JsonValue>
std::optional<QString> textOf(const JsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return numberText(value);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return std::nullopt;
}

bool textToBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("y"))
        return true;
    bool ok = false;
    const double number = t.toDouble(&ok);
    return ok && std::isfinite(number) && number != 0;
}

template<class JsonValue>
std::optional<bool> flagOf(const JsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString())
        return textToBool(value.toString());
    return std::nullopt;
}

std::optional<QStringList> textListOf(const QJsonValue &value)
{
    if (value.isArray()) {
        QStringList list;
        const QJsonArray array = value.toArray();
        list.reserve(array.size());
        for (const QJsonValue &element : array)
            list.append(element.isString() ? element.toString() : numberText(element));
        return list;
    }
    if (value.isString())
        return QStringList{value.toString()};
    return std::nullopt;
}

template<class T>
QVariant boxed(std::optional<T> &&value)
{
    return value ? QVariant::fromValue(std::move(*value)) : QVariant();
}

void fromJsonPlanned(const ClassPlan &plan, void *gadget, const QJsonObject &object);

// One JSON value as a value of the field's own type; invalid when it does not convert.
QVariant converted(FieldKind kind, QMetaType type, const QJsonValue &value)
{
    switch (kind) {
    case FieldKind::Text: return boxed(textOf(value));
    case FieldKind::Flag: return boxed(flagOf(value));
    case FieldKind::Int: return boxed(wholeOf<int>(value));
    case FieldKind::UInt: return boxed(wholeOf<uint>(value));
    case FieldKind::Long: return boxed(wholeOf<long>(value));
    case FieldKind::ULong: return boxed(wholeOf<ulong>(value));
    case FieldKind::LongLong: return boxed(wholeOf<qlonglong>(value));
    case FieldKind::ULongLong: return boxed(wholeOf<qulonglong>(value));
    case FieldKind::Short: return boxed(wholeOf<short>(value));
    case FieldKind::UShort: return boxed(wholeOf<ushort>(value));
    case FieldKind::Double: return boxed(realOf<double>(value));
    case FieldKind::Float: return boxed(realOf<float>(value));
    case FieldKind::TextList: return boxed(textListOf(value));
    case FieldKind::JsonValue: return QVariant::fromValue(value);
    case FieldKind::JsonObject: return value.isObject() ? QVariant::fromValue(value.toObject()) : QVariant();
    case FieldKind::JsonArray: return value.isArray() ? QVariant::fromValue(value.toArray()) : QVariant();
    case FieldKind::VariantMap: return value.isObject() ? QVariant(value.toObject().toVariantMap()) : QVariant();
    case FieldKind::VariantList: return value.isArray() ? QVariant(value.toArray().toVariantList()) : QVariant();
    case FieldKind::Variant: return value.toVariant();
    case FieldKind::Record: {
        if (!value.isObject())
            return {};
        QVariant nested(type);
        fromJsonPlanned(planFor(type.metaObject()), nested.data(), value.toObject());
        return nested;
    }
    case FieldKind::RecordList:
    case FieldKind::Other:
        break;
    }
    // A list codec may have been registered after the plan was made.
    if (const ListCodec *codec = listCodec(type))
        return value.isArray() ? codec->fromJson(value.toArray()) : QVariant();
    // Types with a converter from text (dates, for instance) take the text form.
    QVariant text = value.isString() ? QVariant(value.toString())
                                     : (value.isDouble() ? QVariant(numberText(value)) : QVariant());
    if (text.isValid() && QMetaType::canConvert(text.metaType(), type) && text.convert(type))
        return text;
    return {};
}

// A MEMBER property skips a write that compares equal, and a null text equals the empty one:
// an empty text passes through a one-space text so that "" is kept apart from "absent".
void writeProperty(const QMetaProperty &property, void *gadget, const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString && value.toString().isEmpty() && !value.toString().isNull())
        property.writeOnGadget(gadget, QStringLiteral(" "));
    property.writeOnGadget(gadget, value);
}

// Hands `value`, an object of exactly the field's type, to the record's moc code: the call
// QMetaProperty::writeOnGadget ends in once it has unboxed its QVariant. Mapping a reply row
// by row then boxes nothing.
void writeExact(const FieldPlan &field, void *gadget, void *value)
{
    const auto metacall = field.owner->d.static_metacall;
    if (!metacall) {
        field.property.writeOnGadget(gadget, QVariant(field.type, value));
        return;
    }
    int status = -1;
    int flags = 0;
    void *arguments[] = {value, nullptr, &status, &flags};
    metacall(reinterpret_cast<QObject *>(gadget), QMetaObject::WriteProperty, field.ownerIndex, arguments);
}

// The field's value into `value`, an object of exactly the field's type.
template<class T>
void readExact(const FieldPlan &field, const void *gadget, T *value)
{
    const auto metacall = field.owner->d.static_metacall;
    if (!metacall) {
        *value = field.property.readOnGadget(gadget).template value<T>();
        return;
    }
    void *arguments[] = {value, nullptr};
    metacall(reinterpret_cast<QObject *>(const_cast<void *>(gadget)), QMetaObject::ReadProperty, field.ownerIndex,
             arguments);
}

template<class T>
bool sameValue(const FieldPlan &field, const void *gadget, const void *other)
{
    T left{};
    T right{};
    readExact(field, gadget, &left);
    readExact(field, other, &right);
    return left == right;
}

bool sameText(const FieldPlan &field, const void *gadget, const void *other)
{
    QString left;
    QString right;
    readExact(field, gadget, &left);
    readExact(field, other, &right);
    return left.isNull() == right.isNull() && left == right;
}

void writeText(const FieldPlan &field, void *gadget, QString &text)
{
    if (text.isEmpty() && !text.isNull()) {
        QString space(QLatin1Char(' '));
        writeExact(field, gadget, &space);
    }
    writeExact(field, gadget, &text);
}

template<class T>
void writeIfAny(const FieldPlan &field, void *gadget, std::optional<T> value)
{
    if (value)
        writeExact(field, gadget, &*value);
}

// A value of the field's own type (or, for a QVariant field, the QVariant itself).
void writeBoxed(const FieldPlan &field, void *gadget, QVariant &value)
{
    if (!value.isValid())
        return;
    if (field.kind == FieldKind::Variant)
        writeExact(field, gadget, &value);
    else if (value.metaType() == field.type)
        writeExact(field, gadget, value.data());
}

// A number from an archive: whatever form it was stored in (an integer, a double, a text), it
// is checked to fit before it is written.
template<class Int>
std::optional<Int> wholeFromArchive(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fittedReal<Int>(value.toDouble());
    case QMetaType::Bool:
        return static_cast<Int>(value.toBool() ? 1 : 0);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return fittedWhole<Int>(value.toULongLong());
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return fittedWhole<Int>(value.toLongLong());
    case QMetaType::QString:
        return wholeOf<Int>(QJsonValue(value.toString()));
    default:
        return std::nullopt;
    }
}

template<class Real>
std::optional<Real> realFromArchive(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return realOf<Real>(QJsonValue(value.toString()));
    case QMetaType::Bool:
        return static_cast<Real>(value.toBool() ? 1 : 0);
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return realOf<Real>(QJsonValue(number));
    }
    }
}

// True when the field is a number field, which this has then read.
bool readArchivedNumber(const FieldPlan &field, void *gadget, const QVariant &value)
{
    switch (field.kind) {
    case FieldKind::Int: writeIfAny(field, gadget, wholeFromArchive<int>(value)); return true;
    case FieldKind::UInt: writeIfAny(field, gadget, wholeFromArchive<uint>(value)); return true;
    case FieldKind::Long: writeIfAny(field, gadget, wholeFromArchive<long>(value)); return true;
    case FieldKind::ULong: writeIfAny(field, gadget, wholeFromArchive<ulong>(value)); return true;
    case FieldKind::LongLong: writeIfAny(field, gadget, wholeFromArchive<qlonglong>(value)); return true;
    case FieldKind::ULongLong: writeIfAny(field, gadget, wholeFromArchive<qulonglong>(value)); return true;
    case FieldKind::Short: writeIfAny(field, gadget, wholeFromArchive<short>(value)); return true;
    case FieldKind::UShort: writeIfAny(field, gadget, wholeFromArchive<ushort>(value)); return true;
    case FieldKind::Double: writeIfAny(field, gadget, realFromArchive<double>(value)); return true;
    case FieldKind::Float: writeIfAny(field, gadget, realFromArchive<float>(value)); return true;
    default: return false;
    }
}

// The list codec of a field that may hold a list of records.
const ListCodec *maybeListCodec(const FieldPlan &field)
{
    if (field.kind != FieldKind::RecordList && field.kind != FieldKind::Other)
        return nullptr;
    return listCodec(field.type);
}

// A nested record built on the stack when it is small, which most are: `fill` reads it, given
// the record and its class's plan, before it is written to the field.
template<class Fill>
void readNestedRecordWith(const FieldPlan &field, void *gadget, Fill &&fill)
{
    const QMetaType type = field.type;
    const ClassPlan &nestedPlan = planFor(type.metaObject());
    constexpr qsizetype inlineBytes = 512;
    alignas(std::max_align_t) std::byte storage[inlineBytes];
    if (type.sizeOf() <= inlineBytes && type.alignOf() <= qsizetype(alignof(std::max_align_t))) {
        void *nested = type.construct(storage);
        fill(nestedPlan, nested);
        writeExact(field, gadget, nested);
        type.destruct(nested);
        return;
    }
    QVariant nested(type);
    fill(nestedPlan, nested.data());
    writeExact(field, gadget, nested.data());
}

void readNestedRecord(const FieldPlan &field, void *gadget, const QJsonObject &object)
{
    readNestedRecordWith(field, gadget, [&object](const ClassPlan &plan, void *nested) { fromJsonPlanned(plan, nested, object); });
}

// Rows of a reply repeat many texts (a department, a city, a date): a text equal to the one the
// same field read last is written from that one, so the rows share one copy and a long reply
// frees one. A setter that maps JSON itself while the shared text is handed to it gets its own.
struct LastText
{
    const FieldPlan *field = nullptr;
    QString text;
    std::string written; // the text as the reply wrote it, when it was read from the reply's text
};

struct SharedTexts
{
    static constexpr quintptr slotCount = 64;
    LastText last[slotCount];
    bool writing = false;

    LastText &slotFor(const FieldPlan &field) { return last[(quintptr(&field) / sizeof(FieldPlan)) % slotCount]; }
};

// Per thread: a reply is read on whichever thread asked for it.
SharedTexts &sharedTextsOfThisThread()
{
    static RQThreadLocal<SharedTexts> perThread;
    return perThread.local();
}

void writeSlotText(const FieldPlan &field, void *gadget, LastText &slot)
{
    struct Writing
    {
        explicit Writing(bool &flag) : flag(flag) { flag = true; }
        ~Writing() { flag = false; }
        bool &flag;
    } guard(sharedTextsOfThisThread().writing);
    writeExact(field, gadget, &slot.text);
}

void writeSharedText(const FieldPlan &field, void *gadget, QString &text)
{
    SharedTexts &sharedTexts = sharedTextsOfThisThread();
    if (sharedTexts.writing || text.isEmpty()) {
        writeText(field, gadget, text);
        return;
    }
    LastText &slot = sharedTexts.slotFor(field);
    if (slot.field != &field || slot.text != text) {
        slot.field = &field;
        slot.text = std::move(text);
        slot.written.clear();
    }
    writeSlotText(field, gadget, slot);
}

// The same for a text still as the reply wrote it (between its quotes): one written as the last
// was is not decoded again.
void writeSharedText(const FieldPlan &field, void *gadget, QByteArrayView written, bool escaped)
{
    SharedTexts &sharedTexts = sharedTextsOfThisThread();
    if (sharedTexts.writing || written.isEmpty()) {
        QString text = RQJsonScanner::decodeText(written, escaped);
        writeText(field, gadget, text);
        return;
    }
    LastText &slot = sharedTexts.slotFor(field);
    if (slot.field != &field || slot.written.empty() || std::string_view(slot.written) != std::string_view(written.data(), std::size_t(written.size()))) {
        slot.field = &field;
        slot.text = RQJsonScanner::decodeText(written, escaped);
        slot.written.assign(written.data(), std::size_t(written.size()));
    }
    writeSlotText(field, gadget, slot);
}

// A record read from an object, even an empty one, says so through its given flag.
void markGiven(const ClassPlan &plan, void *gadget)
{
    if (plan.givenField < 0)
        return;
    bool given = true;
    writeExact(plan.fields[std::size_t(plan.givenField)], gadget, &given);
}

bool isGiven(const ClassPlan &plan, const void *gadget)
{
    if (plan.givenField < 0)
        return false;
    bool given = false;
    readExact(plan.fields[std::size_t(plan.givenField)], gadget, &given);
    return given;
}

// An object or array as compact JSON text: what the server sends as text when it does not
// decode it first.
template<class JsonValue>
QString compactJsonText(const JsonValue &value)
{
    const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// `value` is a reference into the row's object (scalars are read from it without a copy), or a
// value read from the reply's text.
template<class JsonValue>
void readField(const FieldPlan &field, void *gadget, const JsonValue &value, QJsonValue::Type type)
{
    switch (field.kind) {
    case FieldKind::Text:
        if (type == QJsonValue::String) {
            QString text = value.toString();
            writeSharedText(field, gadget, text);
        } else if (auto text = textOf(value)) {
            writeText(field, gadget, *text);
        } else if (field.jsonText && (type == QJsonValue::Object || type == QJsonValue::Array)) {
            QString json = compactJsonText(value);
            writeText(field, gadget, json);
        }
        return;
    case FieldKind::Flag: return writeIfAny(field, gadget, flagOf(value));
    case FieldKind::Int: return writeIfAny(field, gadget, wholeOf<int>(value));
    case FieldKind::UInt: return writeIfAny(field, gadget, wholeOf<uint>(value));
    case FieldKind::Long: return writeIfAny(field, gadget, wholeOf<long>(value));
    case FieldKind::ULong: return writeIfAny(field, gadget, wholeOf<ulong>(value));
    case FieldKind::LongLong: return writeIfAny(field, gadget, wholeOf<qlonglong>(value));
    case FieldKind::ULongLong: return writeIfAny(field, gadget, wholeOf<qulonglong>(value));
    case FieldKind::Short: return writeIfAny(field, gadget, wholeOf<short>(value));
    case FieldKind::UShort: return writeIfAny(field, gadget, wholeOf<ushort>(value));
    case FieldKind::Double: return writeIfAny(field, gadget, realOf<double>(value));
    case FieldKind::Float: return writeIfAny(field, gadget, realOf<float>(value));
    case FieldKind::Record:
        if (value.isObject())
            readNestedRecord(field, gadget, value.toObject());
        return;
    default: {
        QVariant result = converted(field.kind, field.type, QJsonValue(value));
        writeBoxed(field, gadget, result);
        return;
    }
    }
}

// The members of the object that the class's after-read step asks for.
QJsonObject afterReadMembers(const AfterRead &step, const QJsonObject &object)
{
    QJsonObject members;
    for (const QByteArray &key : step.keys) {
        const QString name = QString::fromUtf8(key);
        const auto found = object.constFind(name);
        if (found != object.constEnd())
            members.insert(name, *found);
    }
    return members;
}

void fromJsonPlanned(const ClassPlan &plan, void *gadget, const QJsonObject &object)
{
    // A JSON object keeps its keys sorted; a QJsonObject search compares in sort order, which
    // costs a decoding comparison at each step. The same entries seen as a CBOR map (shared, not
    // copied) are searched by plain equality, which rejects most keys on their length alone:
    // quicker for the ten or twenty keys of a typical row, the sorted search wins beyond that.
    constexpr qsizetype scanLimit = 24;
    const QCborMap entries = QCborMap::fromJsonObject(object);
    const bool scan = entries.size() <= scanLimit;
    const auto entriesBegin = entries.constBegin();
    const auto entriesEnd = entries.constEnd();
    const auto begin = object.constBegin();
    const auto end = object.constEnd();
    for (const FieldPlan &field : plan.fields) {
        if (field.ignored || !field.writable)
            continue;
        qsizetype at = -1;
        if (scan) {
            const auto found = field.latinKey.isNull() ? entries.constFind(field.key)
                                                       : entries.constFind(QLatin1StringView(field.latinKey));
            if (found != entriesEnd)
                at = found - entriesBegin;
        } else {
            const auto found = object.constFind(field.key);
            if (found != end)
                at = found - begin;
        }
        if (at < 0)
            continue;
        const QJsonValueConstRef value = *(begin + at);
        const QJsonValue::Type type = value.type();
        if (type != QJsonValue::Null && type != QJsonValue::Undefined)
            readField(field, gadget, value, type);
    }
    if (plan.rows) {
        const auto found = object.constFind(QLatin1StringView(rowsKey));
        if (found != end && (*found).isArray())
            plan.rows->fromJson(gadget, (*found).toArray());
    }
    markGiven(plan, gadget);
    if (plan.afterRead)
        plan.afterRead->apply(gadget, afterReadMembers(*plan.afterRead, object));
}

// --- reading from the reply's text ---------------------------------------------------------

qsizetype fromTextPlanned(const ClassPlan &plan, void *gadget, QByteArrayView text, const RQJsonScanner::Value &object);

void readNestedRecord(const FieldPlan &field, void *gadget, QByteArrayView text, const RQJsonScanner::Value &object)
{
    readNestedRecordWith(field, gadget, [&](const ClassPlan &plan, void *nested) { fromTextPlanned(plan, nested, text, object); });
}

// Texts and nested records are read where they lie; every other value as Qt's parser gives it,
// then as readField reads a parsed value.
void readField(const FieldPlan &field, void *gadget, QByteArrayView text, const RQJsonScanner::Value &value)
{
    using Kind = RQJsonScanner::Kind;
    if (field.kind == FieldKind::Text && value.kind == Kind::String) {
        writeSharedText(field, gadget, text.sliced(value.begin + 1, value.end - value.begin - 2), value.escaped);
        return;
    }
    if (field.kind == FieldKind::Record) {
        if (value.kind == Kind::Object)
            readNestedRecord(field, gadget, text, value);
        return;
    }
    if (const ListCodec *codec = maybeListCodec(field); codec && codec->fromJsonText && value.kind == Kind::Array) {
        QVariant records = codec->fromJsonText(text, value);
        writeBoxed(field, gadget, records);
        return;
    }
    // Texts, flags and numbers take no object or array (but a JSON text does): no need to parse one.
    const bool scalarField = field.kind <= FieldKind::Float && !field.jsonText;
    if (scalarField && (value.kind == Kind::Object || value.kind == Kind::Array))
        return;
    const QJsonValue parsed = RQJsonScanner::parsed(text, value);
    readField(field, gadget, parsed, parsed.type());
}

// The plan's key slot of a member's key; -1 for a key no field reads.
int keySlotOf(const ClassPlan &plan, const RQJsonScanner::Member &member)
{
    if (member.keyEscaped) {
        const QByteArray key = RQJsonScanner::keyText(member).toUtf8();
        const auto found = std::find(plan.keys.cbegin(), plan.keys.cend(), key);
        return found == plan.keys.cend() ? -1 : int(found - plan.keys.cbegin());
    }
    for (std::size_t i = 0; i < plan.keys.size(); ++i) {
        if (plan.keys[i].size() == member.key.size() && QByteArrayView(plan.keys[i]) == member.key)
            return int(i);
    }
    return -1;
}

qsizetype fromTextPlanned(const ClassPlan &plan, void *gadget, QByteArrayView text, const RQJsonScanner::Value &object)
{
    // Each key's value, the last one written winning as in a parsed object; the fields are then
    // written in their declared order, as fromJsonPlanned writes them.
    constexpr std::size_t inlineSlots = 48;
    RQJsonScanner::Value inlineFound[inlineSlots];
    std::vector<RQJsonScanner::Value> heapFound;
    RQJsonScanner::Value *found = inlineFound;
    if (plan.keys.size() > inlineSlots) {
        heapFound.resize(plan.keys.size());
        found = heapFound.data();
    }
    RQJsonScanner::Value rows;
    // The members the after-read step asks for, the last one written winning.
    std::vector<RQJsonScanner::Value> stepMembers(plan.afterRead ? plan.afterRead->keys.size() : 0);
    const auto take = [&](const RQJsonScanner::Member &member, const RQJsonScanner::Value &value) {
        const int slot = keySlotOf(plan, member);
        if (slot >= 0)
            found[slot] = value;
        if (plan.rows && RQJsonScanner::keyIs(member, QByteArrayView(rowsKey)))
            rows = value;
        for (std::size_t i = 0; i < stepMembers.size(); ++i) {
            if (RQJsonScanner::keyIs(member, QByteArrayView(plan.afterRead->keys[i])))
                stepMembers[i] = value;
        }
    };
    qsizetype end = -1;
    if (object.kind != RQJsonScanner::Kind::Object) {
        return -1;
    } else if (object.checked) {
        end = RQJsonScanner::readMembers(text, object.begin, [&](const RQJsonScanner::Member &member) -> qsizetype {
            const RQJsonScanner::Value value = RQJsonScanner::checkedAt(text, member.value.begin);
            if (!value.isValid())
                return -1;
            take(member, value);
            return value.end;
        });
    } else {
        end = RQJsonScanner::forEachMember(text, object, [&](const RQJsonScanner::Member &member) { take(member, member.value); });
    }
    for (const FieldPlan &field : plan.fields) {
        if (field.keySlot < 0)
            continue;
        const RQJsonScanner::Value &value = found[field.keySlot];
        if (value.isValid() && value.kind != RQJsonScanner::Kind::Null)
            readField(field, gadget, text, value);
    }
    if (plan.rows && rows.kind == RQJsonScanner::Kind::Array) {
        if (plan.rows->fromJsonText)
            plan.rows->fromJsonText(gadget, text, rows);
        else
            plan.rows->fromJson(gadget, RQJsonScanner::parsed(text, rows).toArray());
    }
    if (end >= 0)
        markGiven(plan, gadget);
    if (end >= 0 && plan.afterRead) {
        QJsonObject members;
        for (std::size_t i = 0; i < stepMembers.size(); ++i) {
            if (stepMembers[i].isValid())
                members.insert(QString::fromUtf8(plan.afterRead->keys[i]), RQJsonScanner::parsed(text, stepMembers[i]));
        }
        plan.afterRead->apply(gadget, members);
    }
    return end;
}

} // namespace

std::optional<qint64> wholeNumber(double number)
{
    return fittedReal<qint64>(number);
}

void writeEmptyTextAware(const QMetaProperty &property, void *gadget, const QVariant &value)
{
    writeProperty(property, gadget, value);
}

qsizetype fromJsonText(const QMetaObject *meta, void *gadget, QByteArrayView text, const RQJsonScanner::Value &object)
{
    if (!meta || !gadget)
        return -1;
    return fromTextPlanned(planFor(meta), gadget, text, object);
}

void registerListCodec(QMetaType listType, const ListCodec &codec)
{
    if (!listType.isValid())
        return;
    QWriteLocker writer(&codecLock());
    CodecRegistry &registry = codecs();
    registry.byName[listType.name()] = codec;
    // A type seen before without a codec is looked up again.
    registry.byType.clear();
}

const ListCodec *listCodec(QMetaType listType)
{
    const QtPrivate::QMetaTypeInterface *type = listType.iface();
    if (!type)
        return nullptr;
    CodecRegistry &registry = codecs();
    {
        QReadLocker reader(&codecLock());
        const auto seen = registry.byType.find(type);
        if (seen != registry.byType.end())
            return seen->second;
    }
    QWriteLocker writer(&codecLock());
    const auto named = registry.byName.find(std::string_view(listType.name()));
    const ListCodec *codec = named == registry.byName.end() ? nullptr : &named->second;
    registry.byType[type] = codec;
    return codec;
}

void registerRowsCodec(const QMetaObject *listMeta, const RowsCodec &codec)
{
    PlanCache &cache = planCache();
    QWriteLocker writer(&cache.lock);
    RowsCodec &stored = cache.rows[listMeta];
    stored = codec;
    auto plan = cache.plans.find(listMeta);
    if (plan != cache.plans.end())
        plan->second.rows = &stored;
}

void registerAfterRead(const QMetaObject *meta, const AfterRead &step)
{
    PlanCache &cache = planCache();
    QWriteLocker writer(&cache.lock);
    AfterRead &stored = cache.afterReads[meta];
    stored = step;
    auto plan = cache.plans.find(meta);
    if (plan != cache.plans.end())
        plan->second.afterRead = &stored;
}

const RowsCodec *rowsCodec(const QMetaObject *listMeta)
{
    return planFor(listMeta).rows;
}

QString jsonKey(const QMetaObject *meta, const QByteArray &propertyName)
{
    const MapperClassHooks &hooks = planFor(meta).hooks;
    auto found = hooks.renames.constFind(propertyName);
    return found == hooks.renames.constEnd() ? QString::fromUtf8(propertyName) : *found;
}

bool isIgnored(const QMetaObject *meta, const QByteArray &propertyName)
{
    return planFor(meta).hooks.ignored.contains(propertyName);
}

QVariant convertJsonValue(const QJsonValue &value, QMetaType type)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return converted(kindOf(type), type, value);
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
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort: {
        // beyond 2^63 only a double can carry it
        const qulonglong number = value.toULongLong();
        if (std::in_range<qint64>(number))
            return static_cast<qint64>(number);
        return static_cast<double>(number);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        return std::isfinite(number) ? QJsonValue(number) : QJsonValue(QJsonValue::Undefined);
    }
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
        if (object.isEmpty() && !isGiven(planFor(type.metaObject()), value.constData()))
            return QJsonValue::Undefined;
        return object;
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
    fromJsonPlanned(planFor(meta), gadget, object);
}

bool equal(const QMetaObject *meta, const void *gadget, const void *other)
{
    const ClassPlan &plan = planFor(meta);
    for (const FieldPlan &field : plan.fields) {
        bool same = true;
        switch (field.kind) {
        case FieldKind::Text: same = sameText(field, gadget, other); break;
        case FieldKind::Flag: same = sameValue<bool>(field, gadget, other); break;
        case FieldKind::Int: same = sameValue<int>(field, gadget, other); break;
        case FieldKind::UInt: same = sameValue<uint>(field, gadget, other); break;
        case FieldKind::Long: same = sameValue<long>(field, gadget, other); break;
        case FieldKind::ULong: same = sameValue<ulong>(field, gadget, other); break;
        case FieldKind::LongLong: same = sameValue<qlonglong>(field, gadget, other); break;
        case FieldKind::ULongLong: same = sameValue<qulonglong>(field, gadget, other); break;
        case FieldKind::Short: same = sameValue<short>(field, gadget, other); break;
        case FieldKind::UShort: same = sameValue<ushort>(field, gadget, other); break;
        case FieldKind::Double: same = sameValue<double>(field, gadget, other); break;
        case FieldKind::Float: same = sameValue<float>(field, gadget, other); break;
        default: {
            const QVariant left = field.property.readOnGadget(gadget);
            const QVariant right = field.property.readOnGadget(other);
            if (field.kind == FieldKind::Record)
                same = equal(field.type.metaObject(), left.constData(), right.constData());
            else if (const ListCodec *codec = maybeListCodec(field); codec && codec->equal)
                same = codec->equal(left, right);
            else
                same = left == right;
            break;
        }
        }
        if (!same)
            return false;
    }
    return !plan.rows || plan.rows->equal(gadget, other);
}

QJsonObject toJson(const QMetaObject *meta, const void *gadget)
{
    QJsonObject object;
    if (!meta || !gadget)
        return object;
    const ClassPlan &plan = planFor(meta);
    for (const FieldPlan &field : plan.fields) {
        if (field.ignored)
            continue;
        const QJsonValue value = toJsonValue(field.property.readOnGadget(gadget));
        if (!value.isUndefined())
            object.insert(field.key, value);
    }
    if (plan.rows) {
        const QJsonArray rows = plan.rows->toJson(gadget);
        if (!rows.isEmpty())
            object.insert(QString::fromLatin1(rowsKey), rows);
    }
    return object;
}

QVariantMap toArchive(const QMetaObject *meta, const void *gadget)
{
    QVariantMap archive;
    const ClassPlan &plan = planFor(meta);
    for (const FieldPlan &field : plan.fields) {
        QVariant value = field.property.readOnGadget(gadget);
        if (field.kind == FieldKind::Record)
            value = toArchive(field.type.metaObject(), value.constData());
        else if (const ListCodec *codec = maybeListCodec(field))
            value = codec->toArchive(value);
        else if (field.kind == FieldKind::Text && value.toString().isNull())
            continue;
        else if ((field.kind == FieldKind::ULongLong || field.kind == FieldKind::ULong)
                 && !std::in_range<qint64>(value.toULongLong()))
            value = QString::number(value.toULongLong()); // the stored form keeps no integer above 2^63
        archive.insert(QString::fromLatin1(field.name), value);
    }
    if (plan.rows)
        archive.insert(QString::fromLatin1(rowsKey), plan.rows->toArchive(gadget));
    return archive;
}

void fromArchive(const QMetaObject *meta, void *gadget, const QVariantMap &archive)
{
    const ClassPlan &plan = planFor(meta);
    for (const FieldPlan &field : plan.fields) {
        auto found = archive.constFind(QString::fromLatin1(field.name));
        if (found == archive.constEnd() || !field.writable)
            continue;
        QVariant value = *found;
        if (readArchivedNumber(field, gadget, value))
            continue;
        if (field.kind == FieldKind::Record) {
            QVariant nested(field.type);
            fromArchive(field.type.metaObject(), nested.data(), value.toMap());
            value = nested;
        } else if (const ListCodec *codec = maybeListCodec(field)) {
            value = codec->fromArchive(value.toList());
        } else if (field.kind == FieldKind::Text && value.typeId() == QMetaType::QString && value.toString().isNull()) {
            // Null texts are never archived; the stored form reads an empty one back as null.
            value = QString(QLatin1String(""));
        } else if (value.metaType() != field.type && !value.convert(field.type)) {
            continue;
        }
        writeProperty(field.property, gadget, value);
    }
    if (plan.rows) {
        auto found = archive.constFind(QString::fromLatin1(rowsKey));
        if (found != archive.constEnd())
            plan.rows->fromArchive(gadget, found->toList());
    }
}

} // namespace RQEntityMapper
