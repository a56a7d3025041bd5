#include "RQDecimalNumber.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// A decimal held as an integer count of 10^-20: amounts up to 10^17 are exact, far beyond
// any bill.
using Fixed = __int128;
constexpr int fixedScale = 20;

Fixed power10(int exponent)
{
    Fixed result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

std::optional<Fixed> toFixed(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e17)
        return std::nullopt;
    // the shortest text that reads back as the same double is the decimal the user meant
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    QString digits = text.left(e);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    digits.remove(QLatin1Char('.'));
    // value = digits × 10^(exponent - (digits - 1))
    const int shift = exponent - int(digits.size() - 1) + fixedScale;
    Fixed mantissa = 0;
    for (QChar c : std::as_const(digits))
        mantissa = mantissa * 10 + (c.unicode() - '0');
    // At most 17 digits: a shift down by 17 places or more leaves nothing, and 10^39 would not
    // fit the integer (a reply's 1e-59 reached it).
    if (shift >= 0) {
        mantissa *= power10(shift);
    } else if (-shift < int(digits.size())) {
        mantissa /= power10(-shift); // digits below 10^-20 cannot change a rounding at 2 places
    } else {
        mantissa = 0;
    }
    return negative ? -mantissa : mantissa;
}

Fixed roundFixed(Fixed value, int scale)
{
    const Fixed unit = power10(fixedScale - scale);
    const Fixed remainder = value % unit; // same sign as value
    Fixed rounded = value - remainder;
    const Fixed twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    if (twice >= unit)
        rounded += value < 0 ? -unit : unit;
    return rounded;
}

// Exactly `decimals` places of a fixed value already rounded at that scale.
QString fixedText(Fixed value, int decimals)
{
    const bool negative = value < 0;
    Fixed magnitude = negative ? -value : value;
    magnitude /= power10(fixedScale - decimals);
    QString digits;
    do {
        digits.prepend(QChar(char16_t('0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude > 0);
    while (digits.size() <= decimals)
        digits.prepend(QLatin1Char('0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    bool zero = true;
    for (QChar c : std::as_const(digits))
        zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
    return (negative && !zero) ? QLatin1Char('-') + digits : digits;
}

double fixedToDouble(Fixed value)
{
    return fixedText(value, fixedScale).toDouble();
}

// Scales below 0 round to tens, hundreds…; below -17 every amount this type holds is 0.
constexpr int lowestScale = -17;

int clampedScale(int scale)
{
    return qBound(lowestScale, scale, fixedScale);
}

} // namespace

double RQDecimalNumber::roundedAmount(double value, int scale)
{
    if (scale < lowestScale && std::isfinite(value) && std::fabs(value) < 1e17)
        return 0;
    scale = clampedScale(scale);
    const std::optional<Fixed> fixed = toFixed(value);
    if (!fixed) {
        if (!std::isfinite(value))
            return value;
        // From 10^17 on a double holds no fraction at all: nothing to round, and multiplying
        // by the scale could overflow to infinity.
        return value;
    }
    return fixedToDouble(roundFixed(*fixed, scale));
}

QString RQDecimalNumber::roundedText(double value, int scale)
{
    scale = qBound(0, scale, fixedScale);
    const std::optional<Fixed> fixed = toFixed(value);
    if (!fixed) {
        if (!std::isfinite(value))
            return QString::number(0.0, 'f', scale);
        return QString::number(roundedAmount(value, scale), 'f', scale);
    }
    return fixedText(roundFixed(*fixed, scale), scale);
}

double RQDecimalNumber::resultWithAmountByAdding(double amount, double adding)
{
    const std::optional<Fixed> a = toFixed(amount);
    const std::optional<Fixed> b = toFixed(adding);
    if (!a || !b)
        return roundedAmount(roundedAmount(amount) + adding);
    return fixedToDouble(roundFixed(roundFixed(*a, 2) + *b, 2));
}

double RQDecimalNumber::resultWithAmountBySubtracting(double amount, double subtracting)
{
    const std::optional<Fixed> a = toFixed(amount);
    const std::optional<Fixed> b = toFixed(subtracting);
    if (!a || !b)
        return roundedAmount(roundedAmount(amount) - subtracting);
    return fixedToDouble(roundFixed(roundFixed(*a, 2) - *b, 2));
}

int RQDecimalNumber::compareAmount(double amount, double otherAmount)
{
    const double a = roundedAmount(amount);
    const double b = roundedAmount(otherAmount);
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool RQDecimalNumber::isSameAmount(double amount, double otherAmount)
{
    return compareAmount(amount, otherAmount) == 0;
}

bool RQDecimalNumber::isAscendingAmount(double amount, double otherAmount)
{
    return compareAmount(amount, otherAmount) == -1;
}

bool RQDecimalNumber::isDescendingAmount(double amount, double otherAmount)
{
    return compareAmount(amount, otherAmount) == 1;
}
