/*
 * Turns doubles and loosely written texts into grouped two-decimal amounts and back. Texts are
 * read by doubleValue, which stops at the first character that cannot continue a number, so
 * currencyFormatterToString and nothingFormatterToNumber drop the commas beforehand. Rounding is
 * left to RQDecimalNumber, and stringFromDouble groups the digits it returns.
 */
#include "RQNumber.h"

#include "RQDecimalNumber.h"
#include "RQString.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString RQNumber::stringFromDouble(double value)
{
    // NaN and the infinities have no digits to group, so they are shown as zero.
    if (!std::isfinite(value))
        value = 0;
    QString digits = RQDecimalNumber::roundedText(value, 2);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    // The sign comes off before grouping, which counts digits only: with it, "-123.00" would
    // become "-,123.00".
    if (negative)
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = digits.left(point);
    // Working from the right keeps the positions still to come valid: "1234567" gets its commas at
    // 4 and then at 1, giving "1,234,567". Stopping at 0 keeps "123" from starting with a comma.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + digits.mid(point);
}

QString RQNumber::currencyFormatterToDouble(double value)
{
    return stringFromDouble(value);
}

QString RQNumber::currencyFormatterToString(const QString &amount)
{
    if (amount.isNull())
        return QString();
    QString plain = amount;
    plain.remove(QLatin1Char(','));
    return stringFromDouble(doubleValue(plain));
}

QString RQNumber::numberFormatter(const QVariant &value)
{
    double number = 0;
    switch (value.metaType().id()) {
    // Texts go through doubleValue because the variant's own conversion refuses trailing
    // characters: "12 kg" counts as 12 here, not 0.
    case QMetaType::QString:
        number = doubleValue(value.toString());
        break;
    case QMetaType::QByteArray:
        number = doubleValue(QString::fromUtf8(value.toByteArray()));
        break;
    default:
        number = value.toDouble();
        break;
    }
    return stringFromDouble(number);
}

QString RQNumber::number(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    QString plain = text;
    plain.remove(QLatin1Char(','));
    plain.remove(QLatin1Char(';'));
    return plain;
}

QString RQNumber::nothingFormatterToNumber(const QString &text)
{
    if (!text.contains(QLatin1Char(',')))
        return text;
    return numberText(doubleValue(text.split(QLatin1Char(',')).join(QString())));
}

QString RQNumber::roundingFormatWithFloat(double value, int afterPoint)
{
    if (afterPoint >= 0 && afterPoint <= 5)
        return RQDecimalNumber::roundedText(value, afterPoint);
    // Any other count: rounded there, then the double printed with two decimals.
    const double rounded = RQDecimalNumber::roundedAmount(std::isfinite(value) ? value : 0, afterPoint);
    // The comparison is also true for negative zero, so a small negative value never shows as
    // "-0.00".
    return QString::asprintf("%.2f", rounded == 0 ? 0.0 : rounded);
}

double RQNumber::doubleValue(const QString &text)
{
    // The exponent only counts when digits follow it, so "12e" reads as 12.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    // A number too large for a double, such as "1e999", fails the conversion and gives 0, not
    // infinity.
    return ok ? value : 0;
}

qint64 RQNumber::integerValue(const QString &text)
{
    static const QRegularExpression leadingInteger(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch match = leadingInteger.match(text);
    // Digits beyond the 64-bit range make toLongLong fail, which also gives 0.
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QString RQNumber::numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

qsizetype RQNumber::length(const QVariant &value)
{
    return RQString::stringValue(value).size();
}
