#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Reads and writes dates with the standard date-pattern letters the server and the screens use
// (yyyy MM dd HH hh mm ss SSS a EEE), always in the device's time zone. Qt spells some of those
// fields differently, so patterns are translated here once for every caller.
class RQDateFormatter
{
public:
    // "en_US", the locale dates are read with.
    static QLocale parsingLocale();
    // "zh_CN", the locale dates are written with.
    static QLocale formattingLocale();

    // The moment the whole text gives under the pattern, or an invalid QDateTime when the
    // pattern does not consume the whole text. Fields the pattern lacks come from the
    // reference day 2000-01-01 00:00.
    static QDateTime parse(const QString &text, const QString &pattern, const QLocale &locale = parsingLocale());
    // The moment written with the pattern; the empty text for an invalid moment.
    static QString format(const QDateTime &moment, const QString &pattern, const QLocale &locale = formattingLocale());

    // The Qt spelling of a standard date pattern.
    static QString qtPattern(const QString &pattern);
    // Whether the pattern has a field of one of the letters outside quoted text.
    static bool hasField(const QString &pattern, QLatin1StringView letters);
};
