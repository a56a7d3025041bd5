/*
 * A collection of helpers that keep no state between calls. Where they build on each other, the
 * shared rule sits in one place: both URLWithBaseURLString forms pass their joined text to the
 * strict check in URLWithURLString, and stringWithNilFormat writes its arguments with stringValue,
 * which calls itself once to unwrap a JSON value.
 */
#include "RQString.h"

#include <QJsonValue>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUuid>
#include <cmath>

QString RQString::spaceSizeWithByte(quint64 bytes, quint64 divisor)
{
    // a divisor below 2 never brings the count down: show plain bytes
    if (bytes == 0 || divisor < 2 || bytes < divisor)
        return QStringLiteral("%1 B").arg(bytes);
    // Counts the digits of the number written in base divisor. The early return above guarantees
    // at least two, so the unit index cannot be negative. For 1500 and 1024 there are 2 steps,
    // hence one division and "1.46K".
    int steps = 0;
    for (quint64 rest = bytes; rest > 0; rest /= divisor)
        ++steps;
    static const char *const units[] = {"K", "M", "G", "T", "P", "E", "Z", "Y"};
    const char *unit = steps <= 9 ? units[steps - 2] : "B";
    double value = double(bytes);
    for (int i = 0; i < steps - 1; ++i)
        value /= double(divisor);
    return QString::asprintf("%.2f%s", value, unit);
}

QString RQString::meterStringWithCGFloatMeter(double meters)
{
    // Negative, infinite and NaN distances count as 0, which also keeps the conversion to an
    // unsigned number defined; fractions are cut off.
    const quint64 m = (std::isfinite(meters) && meters > 0) ? quint64(meters) : 0;
    if (m < 1000) {
        const quint64 shown = m >= 11 ? m / 10 * 10 : m;
        return QStringLiteral("%1米").arg(shown);
    }
    // Rounds down in both ranges: 10999 m gives 10 and 25999 m gives 20.
    const quint64 km = m < 11000 ? m / 1000 : m / 10000 * 10;
    return QStringLiteral("%1公里").arg(km);
}

QString RQString::findMaxCabinInArray(const QStringList &cabins)
{
    // The order of the checks is the ranking. The comparison is exact and case-sensitive, and an
    // empty list ends at "Y".
    if (cabins.contains(QStringLiteral("F")))
        return QStringLiteral("F");
    if (cabins.contains(QStringLiteral("C")))
        return QStringLiteral("C");
    return QStringLiteral("Y");
}

QString RQString::stringByAddingNetworkPercentEncoding(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString RQString::stringWithUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString RQString::base64StringFromData(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

QByteArray RQString::base64DataFromString(const QString &text)
{
    QByteArray data;
    // Up to four 6-bit values waiting to be joined into three bytes.
    int group[4];
    int filled = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        int value = -1;
        if (u >= 'A' && u <= 'Z')
            value = u - 'A';
        else if (u >= 'a' && u <= 'z')
            value = u - 'a' + 26;
        else if (u >= '0' && u <= '9')
            value = u - '0' + 52;
        else if (u == '+')
            value = 62;
        else if (u == '/')
            value = 63;
        else if (u == '=') {
            // Two waiting values carry one full byte and three carry two: "QQ==" gives the single
            // byte "A". Fewer than two hold no complete byte and add nothing.
            if (filled >= 2)
                data.append(char((group[0] << 2) | (group[1] >> 4)));
            if (filled == 3)
                data.append(char(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
            return data;
        }
        // Skipping leaves the group as it is, so line breaks inside a group do no harm.
        if (value < 0)
            continue;
        group[filled++] = value;
        if (filled == 4) {
            // Splits 24 bits into three bytes: "TWFu" holds 19, 22, 5 and 46, which give 77, 97
            // and 110, or "Man".
            data.append(char((group[0] << 2) | (group[1] >> 4)));
            data.append(char(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
            data.append(char(((group[2] & 0x03) << 6) | group[3]));
            filled = 0;
        }
    }
    return data;
}

QString RQString::deleteTokenWithString(const QString &address)
{
    if (address.isNull())
        return QStringLiteral("0");
    // A plain substring test, so a longer name ending in "token=" counts as well.
    if (!address.contains(QLatin1String("token=")))
        return address;
    QString part = address;
    const QStringList parts = address.split(QLatin1Char('&'));
    for (const QString &candidate : parts) {
        // A whole parameter named "fileCode", not one that merely ends in it ("xfileCode=").
        const QString parameter = candidate.mid(candidate.indexOf(QLatin1Char('?')) + 1);
        if (parameter.startsWith(QLatin1String("fileCode="))) {
            // The whole piece between two "&" is hashed. When the parameter comes first, that
            // includes the address before the "?".
            part = candidate;
            break;
        }
    }
    // FNV-1a over the UTF-16 code units: the keys name disk-cache files, so they must not
    // change between runs as a seeded hash would
    quint64 hash = 14695981039346656037ULL;
    for (QChar c : std::as_const(part)) {
        hash ^= c.unicode();
        // The product is meant to wrap at 64 bits; unsigned arithmetic makes that well defined.
        hash *= 1099511628211ULL;
    }
    return QString::number(hash);
}

QString RQString::stringByRemoveNewLineEndChar(const QString &text)
{
    // Only the end is trimmed; line breaks inside the text stay.
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == QLatin1Char('\r') || text.at(end - 1) == QLatin1Char('\n')))
        --end;
    return text.left(end);
}

QString RQString::stringByReplaceWrapToSpace(const QString &text)
{
    QString result = text;
    // Each character is replaced separately, so "\r\n" becomes two blanks and the length stays the
    // same.
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

QUrl RQString::URLWithBaseURLString(const QString &base, const QString &relative)
{
    // Nothing is put between the two texts, so a separating "/" must be in one of them.
    return URLWithURLString(base + relative);
}

QUrl RQString::URLWithBaseURLString(const QString &base, const QString &method, const QVariantMap &parameters)
{
    QString text = base + QStringLiteral("?method=") + method;
    // The values are appended without escaping, so each must already be in URL form; a blank in
    // one makes the strict check answer an invalid QUrl.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        text += QLatin1Char('&') + it.value().toString();
    return URLWithURLString(text);
}

QUrl RQString::URLWithURLString(const QString &text)
{
    // Strict mode refuses malformed text where the default tolerant mode would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    return (url.isValid() && !text.isEmpty()) ? url : QUrl();
}

QString RQString::stringValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    // Unsigned types are handled apart from the signed ones, since a value above the signed 64-bit
    // maximum would otherwise come out negative.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<QJsonValue>()) {
        // toInteger returns its argument when the number is not whole: 1.5 gives 0 and then 1,
        // which differ, while 12 gives 12 both times.
        const QJsonValue json = value.value<QJsonValue>();
        // A whole number the parser kept exactly (an id above 2^53) keeps every digit.
        if (json.isDouble() && json.toInteger(0) == json.toInteger(1))
            return QString::number(json.toInteger());
        // toVariant yields a plain type, so the recursion goes one level deep. JSON null, arrays
        // and objects give a null text.
        return json.isString() || json.isDouble() || json.isBool() ? stringValue(json.toVariant()) : QString();
    }
    return QString();
}

QString RQString::stringWithNilFormat(const QString &format, const QVariantList &arguments)
{
    if (format.isEmpty())
        return format;
    QString text;
    text.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A "%" at the end of the format or before anything but a digit is ordinary text.
        if (c != QLatin1Char('%') || i + 1 >= format.size() || !format.at(i + 1).isDigit()) {
            text.append(c);
            continue;
        }
        // "%n" with one or two digits.
        qsizetype end = i + 1;
        // At most two digits are taken, and the second whenever there is one: "%123" means
        // argument 12 followed by "3".
        int number = format.at(end++).digitValue();
        if (end < format.size() && format.at(end).isDigit())
            number = number * 10 + format.at(end++).digitValue();
        if (number < 1 || number > arguments.size()) {
            // The placeholder is copied as written; "%0" also ends up here, as arguments count
            // from 1.
            text.append(QStringView(format).mid(i, end - i));
        } else {
            // Inserted text is not scanned again, so a "%2" inside an argument stays literal,
            // unlike with chained QString::arg calls.
            text.append(stringValue(arguments.at(number - 1)));
        }
        // Leaves i on the last digit, because the loop's own increment moves past it.
        i = end - 1;
    }
    return text.remove(QStringLiteral("(null)"));
}

QString RQString::stringByAppendingStringOrNilString(const QString &text, const QString &other)
{
    return other.isNull() ? text : text + other;
}

QString RQString::usernameOfComputer()
{
    return QStringLiteral("匿名用户");
}

QString RQString::randomStringWithLength(int length)
{
    if (length < 1)
        return QString();
    QString text;
    QRandomGenerator *random = QRandomGenerator::global();
    for (int i = 0; i < length; ++i) {
        // bounded excludes its limit, so the first byte runs from 0xB0 to 0xF7 and the second from
        // 0xA1 to 0xFE.
        const char bytes[2] = {char(0xB0 + random->bounded(72)), char(0xA1 + random->bounded(94))};
        QStringDecoder decoder("GB18030");
        const QString character = decoder.decode(QByteArrayView(bytes, 2));
        // GB18030 maps the few unassigned codes of the area into the private use area: not Chinese.
        if (!decoder.hasError() && character.size() == 1 && character.at(0).unicode() >= 0x4E00
            && character.at(0).unicode() <= 0x9FA5)
            text += character;
    }
    return text;
}

char32_t RQString::utf8MultiByteCharacter(const char *at, const char *end, int &length)
{
    // Callers must look at the result before using length: it is left untouched for an unsuitable
    // first byte, but already set when a later check fails.
    if (at >= end)
        return 0;
    const uchar lead = uchar(*at);
    char32_t code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so starting at 0xC2 spares two-byte sequences
    // the range check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (end - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(at[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        code = (code << 6) | (next & 0x3F);
    }
    // Catches what the first byte alone cannot rule out, such as E0 80 80, which is overlong, or
    // F4 90 80 80, which lies beyond U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return 0;
    if (code >= 0xD800 && code <= 0xDFFF)
        return 0;
    return code;
}
