#include "RQPropertyList.h"

#include "RQPlistDocument.h"
#include "RQString.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Deeper nesting is refused by both readers: no city list comes near it, and a hostile file
// must not exhaust the stack.
constexpr int kPlistMaxDepth = 256;

// The general reader, for any well-formed property list.
std::optional<QJsonValue> readPlistValue(QXmlStreamReader &xml, int depth);

// Reads the children of <dict> up to its end tag.
std::optional<QJsonValue> readPlistDictionary(QXmlStreamReader &xml, int depth)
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
        std::optional<QJsonValue> value = readPlistValue(xml, depth);
        if (!value)
            return std::nullopt;
        object.insert(key, *value);
        haveKey = false;
    }
    if (xml.hasError())
        return std::nullopt;
    return QJsonValue(object);
}

std::optional<QJsonValue> readPlistArray(QXmlStreamReader &xml, int depth)
{
    QJsonArray array;
    while (xml.readNextStartElement()) {
        std::optional<QJsonValue> value = readPlistValue(xml, depth);
        if (!value)
            return std::nullopt;
        array.append(*value);
    }
    if (xml.hasError())
        return std::nullopt;
    return QJsonValue(array);
}

// Reads the element the reader stands on, up to its end tag.
std::optional<QJsonValue> readPlistValue(QXmlStreamReader &xml, int depth)
{
    const QStringView name = xml.name();
    if (name == QLatin1String("dict") || name == QLatin1String("array")) {
        if (depth >= kPlistMaxDepth)
            return std::nullopt;
        return name == QLatin1String("dict") ? readPlistDictionary(xml, depth + 1) : readPlistArray(xml, depth + 1);
    }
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

// The quick reader. The property lists this application writes, and its default city list,
// hold nothing but elements, whitespace and texts with the predefined or numeric references, in
// UTF-8. The quick reader turns those bytes straight into the same document as JSON text and
// lets the JSON parser build it: several times faster than the stream reader, whose values are
// inserted one by one. Anything else it meets (comments, CDATA, other encodings, a mistake)
// makes it give up, and the stream reader decides.
class PlistQuickReader
{
public:
    explicit PlistQuickReader(const QByteArray &data)
        : m_at(data.constData())
        , m_end(data.constData() + data.size())
    {
        m_json.resize(data.size() + 64);
    }

    std::optional<QJsonObject> read()
    {
        if (m_end - m_at >= 3 && uchar(m_at[0]) == 0xEF && uchar(m_at[1]) == 0xBB && uchar(m_at[2]) == 0xBF)
            m_at += 3;
        if (startsWith("<?xml") && m_end - m_at > 5 && isSpace(m_at[5])) {
            m_at += 5;
            if (!readDeclaration())
                return std::nullopt;
        }
        skipSpace();
        if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype())
                return std::nullopt;
            skipSpace();
        }
        Tag plist;
        if (!readStartTag(plist, true) || plist.name != "plist" || plist.selfClosing)
            return std::nullopt;
        skipSpace();
        Tag top;
        if (!readStartTag(top, false) || top.name != "dict" || !readValue(top, 0))
            return std::nullopt;
        m_json.truncate(m_size);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(m_json, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        return document.object();
    }

private:
    struct Tag
    {
        std::string_view name;
        bool selfClosing = false;
    };


    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
    static bool isNameStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }
    static bool isNameChar(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    bool startsWith(std::string_view text) const
    {
        return size_t(m_end - m_at) >= text.size() && std::string_view(m_at, text.size()) == text;
    }

    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }

    // Steps over `c` when it comes next.
    bool take(char c)
    {
        if (m_at >= m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    std::string_view readName()
    {
        const char *start = m_at;
        if (m_at < m_end && isNameStart(*m_at)) {
            ++m_at;
            while (m_at < m_end && isNameChar(*m_at))
                ++m_at;
        }
        return std::string_view(start, m_at - start);
    }

    // name = "value" or 'value', the value plain ASCII without markup or references.
    bool readAttribute(std::string_view &name, std::string_view &value)
    {
        name = readName();
        if (name.empty())
            return false;
        skipSpace();
        if (!take('='))
            return false;
        skipSpace();
        if (m_at >= m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        const char quote = *m_at++;
        const char *start = m_at;
        while (m_at < m_end && *m_at != quote) {
            if (*m_at == '<' || *m_at == '&' || uchar(*m_at) < 0x20 || uchar(*m_at) >= 0x80)
                return false;
            ++m_at;
        }
        if (m_at >= m_end)
            return false;
        value = std::string_view(start, m_at - start);
        ++m_at;
        return true;
    }

    // After "<?xml": version 1.0 and, when named, the encoding UTF-8.
    bool readDeclaration()
    {
        bool sawVersion = false;
        bool sawEncoding = false;
        bool sawStandalone = false;
        for (;;) {
            const char *before = m_at;
            skipSpace();
            if (startsWith("?>")) {
                m_at += 2;
                return sawVersion;
            }
            if (m_at == before)
                return false;
            std::string_view name;
            std::string_view value;
            if (!readAttribute(name, value))
                return false;
            if (name == "version" && !sawVersion && value == "1.0") {
                sawVersion = true;
            } else if (name == "encoding" && sawVersion && !sawEncoding && !sawStandalone
                       && QByteArrayView(value.data(), qsizetype(value.size())).compare("utf-8", Qt::CaseInsensitive) == 0) {
                sawEncoding = true;
            } else if (name == "standalone" && sawVersion && !sawStandalone && (value == "yes" || value == "no")) {
                sawStandalone = true;
            } else {
                return false;
            }
        }
    }

    // An external document type only (an internal subset may declare entities), in XML's own
    // form: <!DOCTYPE name>, <!DOCTYPE name SYSTEM "uri"> or <!DOCTYPE name PUBLIC "id" "uri">.
    bool skipDoctype()
    {
        m_at += 9;
        if (m_at >= m_end || !isSpace(*m_at))
            return false;
        skipSpace();
        if (readName().empty())
            return false;
        const char *afterName = m_at;
        skipSpace();
        if (m_at != afterName && (startsWith("SYSTEM") || startsWith("PUBLIC"))) {
            const bool isPublic = *m_at == 'P';
            m_at += 6;
            if (isPublic && !readDoctypeLiteral(true))
                return false;
            if (!readDoctypeLiteral(false))
                return false;
            skipSpace();
        }
        return take('>');
    }

    // Blank, then a quoted literal; a public id holds only the characters XML allows there.
    bool readDoctypeLiteral(bool publicId)
    {
        const char *before = m_at;
        skipSpace();
        if (m_at == before || m_at >= m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        const char quote = *m_at++;
        for (; m_at < m_end && *m_at != quote; ++m_at) {
            const char c = *m_at;
            if (publicId && !(c == ' ' || c == '\r' || c == '\n' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                              || (c >= '0' && c <= '9') || (c != 0 && std::strchr("-'()+,./:=?;!*#@$_%", c))))
                return false;
            // Anything else is left to the stream reader, which checks every character.
            if (!publicId && (uchar(c) < 0x20 || uchar(c) >= 0x80))
                return false;
        }
        if (m_at >= m_end)
            return false;
        ++m_at;
        return true;
    }

    // "<name>" or "<name/>"; attributes only where allowed (the <plist> element).
    bool readStartTag(Tag &tag, bool attributesAllowed)
    {
        if (!take('<'))
            return false;
        tag.name = readName();
        if (tag.name.empty())
            return false;
        std::array<std::string_view, 4> seen;
        size_t seenCount = 0;
        for (;;) {
            const char *before = m_at;
            skipSpace();
            if (m_at >= m_end)
                return false;
            if (*m_at == '>') {
                ++m_at;
                tag.selfClosing = false;
                return true;
            }
            if (*m_at == '/') {
                if (m_end - m_at < 2 || m_at[1] != '>')
                    return false;
                m_at += 2;
                tag.selfClosing = true;
                return true;
            }
            if (!attributesAllowed || m_at == before || seenCount == seen.size())
                return false;
            std::string_view name;
            std::string_view value;
            if (!readAttribute(name, value))
                return false;
            for (size_t i = 0; i < seenCount; ++i) {
                if (seen[i] == name)
                    return false;
            }
            seen[seenCount++] = name;
        }
    }

    bool readEndTag(std::string_view name)
    {
        if (!startsWith("</"))
            return false;
        m_at += 2;
        const std::string_view found = readName();
        if (found.size() != name.size() || memcmp(found.data(), name.data(), name.size()) != 0)
            return false;
        skipSpace();
        return take('>');
    }

    // The code of one well-formed UTF-8 sequence of an XML character, at least two bytes long;
    // 0 when there is none.
    static char32_t multiByteCharacter(const char *at, const char *end, int &length)
    {
        const char32_t code = RQString::utf8MultiByteCharacter(at, end, length);
        return code == 0xFFFE || code == 0xFFFF ? 0 : code;
    }

    // The character a reference names ("lt", "#38", "#x26"); 0 when it is none of XML's.
    static char32_t referencedCharacter(std::string_view name)
    {
        if (name == "lt")
            return '<';
        if (name == "gt")
            return '>';
        if (name == "amp")
            return '&';
        if (name == "quot")
            return '"';
        if (name == "apos")
            return '\'';
        if (name.size() < 2 || name[0] != '#')
            return 0;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        char32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return 0;
            code = code * (hex ? 16 : 10) + char32_t(digit);
            if (code > 0x10FFFF)
                return 0;
        }
        const bool character = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
                               || (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
        return character ? code : 0;
    }

    // Room for `count` more bytes of JSON; the write position.
    char *reserveJson(qsizetype count)
    {
        if (m_size + count > m_json.size())
            m_json.resize(std::max(m_json.size() * 2, m_size + count));
        return m_json.data() + m_size;
    }

    void appendJson(char c) { *reserveJson(1) = c; ++m_size; }
    void appendJson(std::string_view text)
    {
        memcpy(reserveJson(qsizetype(text.size())), text.data(), text.size());
        m_size += qsizetype(text.size());
    }

    // One character of a JSON string, escaped where JSON wants it.
    static char *writeJsonCharacter(char *out, char32_t code)
    {
        switch (code) {
        case '"': *out++ = '\\'; *out++ = '"'; return out;
        case '\\': *out++ = '\\'; *out++ = '\\'; return out;
        case '\t': *out++ = '\\'; *out++ = 't'; return out;
        case '\n': *out++ = '\\'; *out++ = 'n'; return out;
        case '\r': *out++ = '\\'; *out++ = 'r'; return out;
        default: break;
        }
        if (code < 0x80) {
            *out++ = char(code);
        } else if (code < 0x800) {
            *out++ = char(0xC0 | (code >> 6));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
        return out;
    }

    // The text of an element whose start tag was just read, up to and with its end tag (no child
    // elements), as a quoted JSON string. No character takes more than twice its bytes.
    bool readTextAsJson(const Tag &tag)
    {
        if (tag.selfClosing) {
            appendJson(std::string_view("\"\""));
            return true;
        }
        const char *start = m_at;
        const char *text = static_cast<const char *>(memchr(m_at, '<', size_t(m_end - m_at)));
        if (!text)
            return false;
        const char *stop = text;
        char *out = reserveJson(2 * (stop - start) + 2);
        *out++ = '"';
        const char *at = start;
        while (at < stop) {
            const uchar c = uchar(*at);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '&' && c != ']') {
                *out++ = char(c);
                ++at;
                continue;
            }
            if (c >= 0x80) {
                int length = 0;
                if (!multiByteCharacter(at, stop, length))
                    return false;
                memcpy(out, at, size_t(length));
                out += length;
                at += length;
                continue;
            }
            if (c == '&') {
                const char *semicolon = static_cast<const char *>(memchr(at, ';', size_t(std::min<qsizetype>(stop - at, 12))));
                const char32_t code = semicolon ? referencedCharacter(std::string_view(at + 1, size_t(semicolon - at - 1))) : 0;
                if (!code)
                    return false;
                out = writeJsonCharacter(out, code);
                at = semicolon + 1;
                continue;
            }
            // Line ends are normalised and "]]>" is refused in XML text: the stream reader's work.
            if ((c < 0x20 && c != '\t' && c != '\n') || (c == ']' && stop - at >= 3 && at[1] == ']' && at[2] == '>'))
                return false;
            out = writeJsonCharacter(out, c);
            ++at;
        }
        *out++ = '"';
        m_size = out - m_json.data();
        m_at = stop;
        return readEndTag(tag.name);
    }

    // An <integer> or <real>: its text, trimmed, read as the stream reader's value is.
    bool readNumberAsJson(const Tag &tag, bool integer)
    {
        QString text;
        if (!tag.selfClosing) {
            const char *start = m_at;
            const char *stop = static_cast<const char *>(memchr(m_at, '<', size_t(m_end - m_at)));
            if (!stop)
                return false;
            for (const char *at = start; at < stop; ++at) {
                const uchar c = uchar(*at);
                if ((c < 0x20 && c != '\t' && c != '\n') || c >= 0x80 || c == '&')
                    return false;
            }
            text = QString::fromLatin1(start, stop - start);
            m_at = stop;
            if (!readEndTag(tag.name))
                return false;
        }
        bool ok = false;
        QByteArray number;
        if (integer) {
            const qint64 value = text.trimmed().toLongLong(&ok);
            number = QByteArray::number(value);
        } else {
            const double value = text.trimmed().toDouble(&ok);
            if (!std::isfinite(value))
                return false;
            number = QByteArray::number(value, 'g', 17);
            // Kept a real, not read back as an integer.
            if (!number.contains('.') && !number.contains('e'))
                number.append(".0");
        }
        if (!ok)
            return false;
        appendJson(std::string_view(number.constData(), size_t(number.size())));
        return true;
    }

    enum class Element { Other, Key, Dict, Array, Text, True, False, Integer, Real };

    // One comparison per element: the names differ in length or in their first letter.
    static Element elementOf(std::string_view name)
    {
        const auto is = [name](std::string_view known) { return memcmp(name.data(), known.data(), known.size()) == 0; };
        switch (name.size()) {
        case 3:
            return is("key") ? Element::Key : Element::Other;
        case 4:
            switch (name[0]) {
            case 'd':
                return is("dict") ? Element::Dict : (is("date") || is("data")) ? Element::Text : Element::Other;
            case 't':
                return is("true") ? Element::True : Element::Other;
            case 'r':
                return is("real") ? Element::Real : Element::Other;
            default:
                return Element::Other;
            }
        case 5:
            return is("array") ? Element::Array : is("false") ? Element::False : Element::Other;
        case 6:
            return is("string") ? Element::Text : Element::Other;
        case 7:
            return is("integer") ? Element::Integer : Element::Other;
        default:
            return Element::Other;
        }
    }

    bool readValue(const Tag &tag, int depth)
    {
        switch (elementOf(tag.name)) {
        case Element::Text:
            return readTextAsJson(tag);
        case Element::Dict:
        case Element::Array: {
            if (depth >= kPlistMaxDepth)
                return false;
            const bool dictionary = tag.name.size() == 4;
            appendJson(dictionary ? '{' : '[');
            if (!tag.selfClosing && !(dictionary ? readDictionary(depth + 1) : readArray(depth + 1)))
                return false;
            appendJson(dictionary ? '}' : ']');
            return true;
        }
        case Element::True:
        case Element::False:
            if (!tag.selfClosing && !readEndTag(tag.name))
                return false;
            appendJson(tag.name);
            return true;
        case Element::Integer:
            return readNumberAsJson(tag, true);
        case Element::Real:
            return readNumberAsJson(tag, false);
        case Element::Key:
        case Element::Other:
            break;
        }
        return false;
    }

    // The children of <dict> up to its end tag: pairs of a <key> and a value. A key without a
    // value is dropped, as the stream reader drops it.
    bool readDictionary(int depth)
    {
        const qsizetype empty = m_size;
        qsizetype keyStart = -1;
        for (;;) {
            skipSpace();
            if (startsWith("</")) {
                if (keyStart >= 0)
                    m_size = keyStart;
                return readEndTag("dict");
            }
            Tag tag;
            if (!readStartTag(tag, false))
                return false;
            if (elementOf(tag.name) == Element::Key) {
                if (keyStart >= 0)
                    m_size = keyStart;
                keyStart = m_size;
                if (m_size != empty)
                    appendJson(',');
                if (!readTextAsJson(tag))
                    return false;
                appendJson(':');
                continue;
            }
            if (keyStart < 0 || !readValue(tag, depth))
                return false;
            keyStart = -1;
        }
    }

    bool readArray(int depth)
    {
        const qsizetype empty = m_size;
        for (;;) {
            skipSpace();
            if (startsWith("</"))
                return readEndTag("array");
            Tag tag;
            if (!readStartTag(tag, false))
                return false;
            if (m_size != empty)
                appendJson(',');
            if (!readValue(tag, depth))
                return false;
        }
    }

    const char *m_at;
    const char *m_end;
    QByteArray m_json;
    qsizetype m_size = 0;
};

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
        // In range first: converting a number beyond 64 bits is undefined.
        if (qAbs(number) < 9e15 && number == double(qint64(number)))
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
    if (std::optional<QJsonObject> quick = PlistQuickReader(data).read())
        return quick;
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return std::nullopt;
    std::optional<QJsonValue> top = readPlistDictionary(xml, 1);
    if (!top || xml.hasError())
        return std::nullopt;
    return top->toObject();
}

QByteArray RQPropertyList::dataWithDictionary(const QJsonObject &dictionary)
{
    return RQPlistDocument::write([&](QXmlStreamWriter &xml) { writePlistValue(xml, QJsonValue(dictionary)); }, false);
}
