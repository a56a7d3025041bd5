#include "RQPropertyList.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

std::optional<QJsonValue> readPlistValue(QXmlStreamReader &xml);

// Reads the children of <dict> up to its end tag.
std::optional<QJsonValue> readPlistDictionary(QXmlStreamReader &xml)
{
    QJsonObject object;
    QString key;
    bool haveKey = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
            haveKey = true;
            continue;
        }
        if (!haveKey)
            return std::nullopt;
        std::optional<QJsonValue> value = readPlistValue(xml);
        if (!value)
            return std::nullopt;
        object.insert(key, *value);
        haveKey = false;
    }
    if (xml.hasError())
        return std::nullopt;
    return QJsonValue(object);
}

std::optional<QJsonValue> readPlistArray(QXmlStreamReader &xml)
{
    QJsonArray array;
    while (xml.readNextStartElement()) {
        std::optional<QJsonValue> value = readPlistValue(xml);
        if (!value)
            return std::nullopt;
        array.append(*value);
    }
    if (xml.hasError())
        return std::nullopt;
    return QJsonValue(array);
}

// Reads the element the reader stands on, up to its end tag.
std::optional<QJsonValue> readPlistValue(QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (name == QLatin1String("dict"))
        return readPlistDictionary(xml);
    if (name == QLatin1String("array"))
        return readPlistArray(xml);
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool flag = name == QLatin1String("true");
        xml.skipCurrentElement();
        return QJsonValue(flag);
    }
    if (name == QLatin1String("integer")) {
        bool ok = false;
        const qint64 number = xml.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QJsonValue>(QJsonValue(number)) : std::nullopt;
    }
    if (name == QLatin1String("real")) {
        bool ok = false;
        const double number = xml.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QJsonValue>(QJsonValue(number)) : std::nullopt;
    }
    if (name == QLatin1String("string") || name == QLatin1String("date") || name == QLatin1String("data"))
        return QJsonValue(xml.readElementText());
    return std::nullopt;
}

void writePlistValue(QXmlStreamWriter &xml, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        xml.writeStartElement(QStringLiteral("dict"));
        for (auto it = object.begin(); it != object.end(); ++it) {
            xml.writeTextElement(QStringLiteral("key"), it.key());
            writePlistValue(xml, it.value());
        }
        xml.writeEndElement();
        break;
    }
    case QJsonValue::Array:
        xml.writeStartElement(QStringLiteral("array"));
        for (const QJsonValue &element : value.toArray())
            writePlistValue(xml, element);
        xml.writeEndElement();
        break;
    case QJsonValue::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (number == double(qint64(number)) && qAbs(number) < 9e15)
            xml.writeTextElement(QStringLiteral("integer"), QString::number(qint64(number)));
        else
            xml.writeTextElement(QStringLiteral("real"), QString::number(number, 'g', 17));
        break;
    }
    case QJsonValue::String:
        xml.writeTextElement(QStringLiteral("string"), value.toString());
        break;
    default:
        xml.writeTextElement(QStringLiteral("string"), QString());
        break;
    }
}

} // namespace

std::optional<QJsonObject> RQPropertyList::dictionaryWithData(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return std::nullopt;
    std::optional<QJsonValue> top = readPlistDictionary(xml);
    if (!top || xml.hasError())
        return std::nullopt;
    return top->toObject();
}

QByteArray RQPropertyList::dataWithDictionary(const QJsonObject &dictionary)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writePlistValue(xml, QJsonValue(dictionary));
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}
