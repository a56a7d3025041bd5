#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// Small text services: byte-size and distance texts, identifiers, Base64, image-cache keys,
// URL making and escaping, line-end trimming.
class RQString
{
public:
    // "512 B", "1.46K", "1.91M" … for a byte count and a divisor (1000 or 1024).
    static QString spaceSizeWithByte(quint64 bytes, quint64 divisor);
    // "8米", "120米" (whole tens from 11 m), "1公里", "20公里" (whole tens of km from 11 km).
    static QString meterStringWithCGFloatMeter(double meters);
    // "F" when a code is "F", else "C" when one is "C", else "Y".
    static QString findMaxCabinInArray(const QStringList &cabins);

    // Percent-encoded UTF-8 in which only letters, digits and "-._~" stand as they are.
    static QString stringByAddingNetworkPercentEncoding(const QString &text);
    // A new random UUID: 36 upper-case characters in groups 8-4-4-4-12.
    static QString stringWithUUID();
    static QString base64StringFromData(const QByteArray &data);
    // Lenient Base64 reading: characters outside the alphabet are skipped, reading stops at the
    // first "=", and an incomplete last group without "=" is dropped.
    static QByteArray base64DataFromString(const QString &text);
    // The key an image address is cached under, the same whatever access token it carries:
    // an address without "token=" is its own key; otherwise the decimal hash of its part with
    // "fileCode=" (or of the whole address), stable between runs. "0" for a null address.
    static QString deleteTokenWithString(const QString &address);

    // The text without the "\r" and "\n" at its end.
    static QString stringByRemoveNewLineEndChar(const QString &text);
    // Every "\r" and "\n" replaced by a blank.
    static QString stringByReplaceWrapToSpace(const QString &text);

    // The address of the base text followed by the relative text.
    static QUrl URLWithBaseURLString(const QString &base, const QString &relative);
    // The address of the base text, "?method=" and the method, then "&" and the value of each
    // parameter in the map's order (the values alone, without their keys).
    static QUrl URLWithBaseURLString(const QString &base, const QString &method, const QVariantMap &parameters);
    // The address the text holds; an invalid QUrl when it holds none.
    static QUrl URLWithURLString(const QString &text);

    // A value's text whatever the server sent: a text as it is, a number as its own text ("12",
    // "1.5"; a flag "1" or "0"); a null text for anything else.
    static QString stringValue(const QVariant &value);
    // The format with each "%n" (1 to 99) replaced by the text of the n-th argument (stringValue);
    // one beyond the arguments stays as written. An argument that holds nothing, and any "(null)",
    // leave no trace; an empty or null format is returned as it is.
    static QString stringWithNilFormat(const QString &format, const QVariantList &arguments);
    // The text followed by the other; a null other appends nothing.
    static QString stringByAppendingStringOrNilString(const QString &text, const QString &other);

    // The fixed text "匿名用户".
    static QString usernameOfComputer();
    // n random common Chinese characters (the GB2312 area); a null text when n is below 1.
    static QString randomStringWithLength(int length);

    // The code point of the well-formed UTF-8 sequence of two to four bytes at `at` (before
    // `end`), its length in `length`; 0 for anything else: a single byte, a truncated or overlong
    // sequence, a surrogate or a code beyond U+10FFFF.
    static char32_t utf8MultiByteCharacter(const char *at, const char *end, int &length);
};
