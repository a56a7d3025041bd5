#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

// One JSON value of a reply: either a parsed QJsonValue or the bytes of the value inside the
// reply body, parsed by Qt only when first read as JSON. Rows can then be mapped straight from
// the bytes without building the whole tree first. A value type: the body and the parse are
// implicitly shared, so copies are cheap.
//
// A const read may fill the parse cache, which copies share, so one payload and its copies must
// not be read from two threads at once; a payload is read on the thread that owns its reply.
class RQReplyPayload
{
public:
    RQReplyPayload() = default;
    // Anything a QJsonValue is made from (objects, arrays, texts, numbers, flags).
    template<class T>
        requires(!std::same_as<std::remove_cvref_t<T>, RQReplyPayload> && std::constructible_from<QJsonValue, T &&>)
    RQReplyPayload(T &&value)
        : m_value(std::forward<T>(value))
    {
    }

    // Bytes [begin, end) of `document`: one JSON value the caller has already checked is
    // valid, from its first byte to its last. The document is kept, not copied.
    static RQReplyPayload fromText(const QByteArray &document, qsizetype begin, qsizetype end);

    // The held bytes; an empty view when the payload holds a QJsonValue.
    bool hasText() const { return m_hasText; }
    QByteArrayView text() const;
    const QByteArray &document() const { return m_document; }
    qsizetype textBegin() const { return m_begin; }
    qsizetype textEnd() const { return m_end; }

    // The value as JSON; a text form is parsed here on first use.
    const QJsonValue &value() const;
    operator QJsonValue() const { return value(); }

    // The type of a text form comes from its first byte, without parsing.
    QJsonValue::Type type() const;
    bool isNull() const { return type() == QJsonValue::Null; }
    bool isBool() const { return type() == QJsonValue::Bool; }
    bool isDouble() const { return type() == QJsonValue::Double; }
    bool isString() const { return type() == QJsonValue::String; }
    bool isArray() const { return type() == QJsonValue::Array; }
    bool isObject() const { return type() == QJsonValue::Object; }
    bool isUndefined() const { return type() == QJsonValue::Undefined; }

    QJsonObject toObject() const { return value().toObject(); }
    QJsonObject toObject(const QJsonObject &defaultValue) const { return value().toObject(defaultValue); }
    QJsonArray toArray() const { return value().toArray(); }
    QJsonArray toArray(const QJsonArray &defaultValue) const { return value().toArray(defaultValue); }
    QString toString() const { return value().toString(); }
    QString toString(const QString &defaultValue) const { return value().toString(defaultValue); }
    double toDouble(double defaultValue = 0) const { return value().toDouble(defaultValue); }
    int toInt(int defaultValue = 0) const { return value().toInt(defaultValue); }
    qint64 toInteger(qint64 defaultValue = 0) const { return value().toInteger(defaultValue); }
    bool toBool(bool defaultValue = false) const { return value().toBool(defaultValue); }
    QVariant toVariant() const { return value().toVariant(); }

    const QJsonValue operator[](const QString &key) const { return value()[key]; }
    const QJsonValue operator[](QStringView key) const { return value()[key]; }
    const QJsonValue operator[](QLatin1StringView key) const { return value()[key]; }
    const QJsonValue operator[](qsizetype i) const { return value()[i]; }

    friend bool operator==(const RQReplyPayload &left, const RQReplyPayload &right);
    friend bool operator==(const RQReplyPayload &left, const QJsonValue &right) { return left.value() == right; }

private:
    QByteArray m_document;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_hasText = false;
    QJsonValue m_value; // the value itself, when held parsed
    // The text form's parse, made by the first read of any copy.
    struct Parse
    {
        QJsonValue value;
        bool done = false;
    };
    std::shared_ptr<Parse> m_parse;
};
