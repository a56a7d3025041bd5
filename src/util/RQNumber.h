#pragma once

#include <QString>
#include <QVariant>

// Amounts as the screens show them: the pattern "###,##0.00;" (groups of three digits and
// exactly two decimals), rounded half away from zero like the amount arithmetic of
// RQDecimalNumber, so a shown amount and a summed amount always agree.
class RQNumber
{
public:
    // 1234.5 gives "1,234.50"; -1234.5 gives "-1,234.50".
    static QString stringFromDouble(double value);
    static QString currencyFormatterToDouble(double value);
    // An amount text ("1,234.5") written again in the amount pattern; a null text stays null.
    static QString currencyFormatterToString(const QString &amount);
    // Any value with a number in it (a text or a number) in the amount pattern.
    static QString numberFormatter(const QVariant &value);
    // The text without its "," and ";"; the empty text for an empty or null text.
    static QString number(const QString &text);
    // A text with "," separators read as a number and written plainly ("1,234.50" gives
    // "1234.5"); a text without "," is returned unchanged.
    static QString nothingFormatterToNumber(const QString &text);
    // The value rounded half away from zero at n decimals and written with n decimals, for n
    // from 0 to 5; any other n counts as 2. (1.25 with 1 gives "1.3", -2.5 with 0 gives "-3".)
    static QString roundingFormatWithFloat(double value, int afterPoint);

    // The number at the start of a text, as the platform reads it: leading blanks skipped, a
    // sign, digits, a point and an exponent; 0 when the text does not begin with a number.
    static double doubleValue(const QString &text);
    // The whole number at the start of a text, as the platform reads it: leading blanks skipped,
    // a sign and digits ("2a" gives 2); 0 when the text does not begin with one.
    static qint64 integerValue(const QString &text);
    // The shortest plain text of a number ("1234.5", "12").
    static QString numberText(double value);
    // The length of a value's text (RQString::stringValue), so a number can be measured like a
    // text: 1234.5 gives 6.
    static qsizetype length(const QVariant &value);
};
