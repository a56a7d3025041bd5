/*
 * Turns decimal texts and JSON numbers into whole cents and calculates on them with integers.
 * parseMoneyDecimal splits a text into sign, digits and places; fromText scales that to cents,
 * while the factor methods pass it to scaledQuotient and get the sign back through signedMoney.
 * Intermediate values are 128 bits wide and are held to the cap before they are narrowed to 64.
 * Refusals travel as an empty optional, whereas the clamped sums always return an amount.
 */
#include "RQMoney.h"

#include <QLocale>
#include <cmath>
#include <vector>

namespace {

// A decimal text as digits × 10^-places; commas between digits are grouping.
struct MoneyDecimal {
    bool negative = false;
    // Holds the magnitude only: "-12.50" is negative, 1250 and 2 places.
    __int128 digits = 0;
    int places = 0;
};

std::optional<MoneyDecimal> parseMoneyDecimal(QStringView text)
{
    text = text.trimmed();
    MoneyDecimal result;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        result.negative = text.front() == u'-';
        text = text.mid(1);
    }
    bool seenDigit = false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            // Checked before the multiplication, so digits stays below 2^104 and the later scaling
            // by 100 still fits in 128 bits.
            if (result.digits > (__int128(1) << 100))
                return std::nullopt;
            result.digits = result.digits * 10 + (c.unicode() - '0');
            seenDigit = true;
            if (seenPoint)
                ++result.places;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (c == u',' && !seenPoint && seenDigit && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            // A comma needs a digit on both sides and must come before the point. Group length is
            // not checked, so "12,34" reads as 1234.
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Refuses texts such as "", "-" and "."; the bound on places keeps the powers of ten at 10^32
    // or less.
    if (!seenDigit || result.places > 30)
        return std::nullopt;
    return result;
}

__int128 moneyPower10(int exponent)
{
    __int128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// numerator / denominator rounded half away from zero (denominator > 0).
__int128 roundedQuotient(__int128 numerator, __int128 denominator)
{
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    // Doubling the remainder tests for a half without fractions: 12345 / 10 leaves 5, and 5 × 2
    // reaches 10, so 1234 becomes 1235.
    if ((magnitude % denominator) * 2 >= denominator)
        ++quotient;
    return negative ? -quotient : quotient;
}

constexpr __int128 moneyLimit = RQMoney::kLimitCents;

std::optional<qint64> checkedCents(__int128 cents)
{
    if (cents > moneyLimit || cents < -moneyLimit)
        return std::nullopt;
    return qint64(cents);
}

} // namespace

std::optional<RQMoney> RQMoney::fromText(QStringView text)
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(text);
    if (!decimal)
        return std::nullopt;
    // "1234.5" has one place, so 12345 × 10 gives 123450 cents. "12.345" has three, so 12345 / 10
    // rounds to 1235 cents.
    __int128 cents = decimal->places <= 2 ? decimal->digits * moneyPower10(2 - decimal->places)
                                          : roundedQuotient(decimal->digits, moneyPower10(decimal->places - 2));
    // The sign comes after rounding, so "-12.345" gives -12.35, the mirror of the positive case.
    if (decimal->negative)
        cents = -cents;
    const std::optional<qint64> checked = checkedCents(cents);
    return checked ? std::optional<RQMoney>(RQMoney(*checked)) : std::nullopt;
}

std::optional<RQMoney> RQMoney::fromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        // The 'f' format avoids an exponent, which the parser would refuse.
        return fromText(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    }
    if (value.isString())
        return fromText(value.toString());
    return std::nullopt;
}

RQMoney RQMoney::fromDouble(double value)
{
    // A value that is not finite or lies past the cap becomes zero here, so a caller who must
    // notice it uses fromJson.
    return fromJson(QJsonValue(value)).value_or(RQMoney());
}

namespace {

// |cents| without overflow, also for the most negative value.
quint64 magnitudeOf(qint64 cents)
{
    // Unsigned subtraction wraps modulo 2^64, whereas negating the smallest qint64 directly would
    // overflow.
    return cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
}

} // namespace

QString RQMoney::toText() const
{
    // The sign is written separately because whole yuan can be zero: -5 cents splits into 0 and 05
    // and prints as "-0.05".
    const quint64 magnitude = magnitudeOf(m_cents);
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString RQMoney::groupedText() const
{
    const quint64 magnitude = magnitudeOf(m_cents);
    QString whole = QString::number(magnitude / 100);
    // Working from the right keeps the remaining positions valid: "1234567" becomes "1234,567",
    // then "1,234,567". Stopping at 0 avoids a leading comma in "123".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// round(a × b / c) half away from zero for magnitudes a < 2^64, b < 2^104 and 0 < c ≤ 10^32; nothing
// when it exceeds the amount cap. The product may need 168 bits, more than any built-in type:
// it is formed as decimal digits and divided one digit at a time, so every remainder stays
// below 10c and fits in 128 bits.
std::optional<__int128> scaledQuotient(unsigned __int128 a, unsigned __int128 b, unsigned __int128 c)
{
    const auto digitsOf = [](unsigned __int128 value) {
        std::vector<int> digits; // least significant first
        do {
            digits.push_back(int(value % 10));
            value /= 10;
        } while (value != 0);
        return digits;
    };
    const std::vector<int> x = digitsOf(a);
    const std::vector<int> y = digitsOf(b);
    // A product never has more digits than its two factors together, so the carry loop below stays
    // inside the vector.
    std::vector<int> product(x.size() + y.size(), 0);
    for (size_t i = 0; i < x.size(); ++i) {
        int carry = 0;
        for (size_t j = 0; j < y.size(); ++j) {
            const int digit = product[i + j] + x[i] * y[j] + carry;
            product[i + j] = digit % 10;
            carry = digit / 10;
        }
        for (size_t k = i + y.size(); carry != 0; ++k) {
            const int digit = product[k] + carry;
            product[k] = digit % 10;
            carry = digit / 10;
        }
    }
    unsigned __int128 quotient = 0;
    unsigned __int128 remainder = 0;
    // Long division from the most significant digit. For 25 × 1 / 10 the digits 0, 2, 5 give
    // quotient 2 and remainder 5, which rounds up to 3.
    for (auto it = product.rbegin(); it != product.rend(); ++it) {
        remainder = remainder * 10 + unsigned(*it);
        quotient = quotient * 10 + remainder / c;
        remainder %= c;
        // The quotient only grows from here on.
        if (quotient > static_cast<unsigned __int128>(moneyLimit))
            return std::nullopt;
    }
    if (remainder * 2 >= c)
        ++quotient;
    // Tested again because rounding up can lift a quotient that equals the cap to one past it.
    if (quotient > static_cast<unsigned __int128>(moneyLimit))
        return std::nullopt;
    return __int128(quotient);
}

std::optional<RQMoney> signedMoney(std::optional<__int128> magnitude, bool negative)
{
    if (!magnitude)
        return std::nullopt;
    // The magnitude is already within the cap, so the cast to 64 bits loses nothing.
    return RQMoney::fromCents(qint64(negative ? -*magnitude : *magnitude));
}

} // namespace

std::optional<RQMoney> RQMoney::multipliedBy(QStringView factor) const
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(factor);
    if (!decimal)
        return std::nullopt;
    const bool negative = (m_cents < 0) != decimal->negative && m_cents != 0;
    // The factor is digits / 10^places: 10.00 times "0.06" is 1000 × 6 / 100 = 60 cents.
    return signedMoney(scaledQuotient(magnitudeOf(m_cents), decimal->digits, moneyPower10(decimal->places)), negative);
}

std::optional<RQMoney> RQMoney::dividedBy(QStringView factor) const
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(factor);
    // Testing the digits catches every spelling of zero, such as "0.00", before they become the
    // divisor.
    if (!decimal || decimal->digits == 0)
        return std::nullopt;
    const bool negative = (m_cents < 0) != decimal->negative && m_cents != 0;
    // Dividing swaps the two parts of the factor: 10.00 by "1.13" is 1000 × 100 / 113, rounded to
    // 885 cents.
    return signedMoney(scaledQuotient(magnitudeOf(m_cents), moneyPower10(decimal->places), decimal->digits), negative);
}

std::optional<RQMoney> RQMoney::multipliedByPercent(QStringView rate) const
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(rate);
    if (!decimal)
        return std::nullopt;
    const bool negative = (m_cents < 0) != decimal->negative && m_cents != 0;
    // The two extra places turn percent into a fraction within the same division, so rounding
    // happens once: 10.05 at "13" is 1005 × 13 / 100 = 130.65, giving 131 cents.
    return signedMoney(scaledQuotient(magnitudeOf(m_cents), decimal->digits, moneyPower10(decimal->places + 2)), negative);
}

bool RQMoney::isDecimalText(QStringView text)
{
    return parseMoneyDecimal(text).has_value();
}

std::optional<RQMoney> RQMoney::plus(RQMoney other) const
{
    // fromCents accepts any 64-bit value, so the sum is formed in 128 bits and cannot wrap before
    // the cap is tested.
    const std::optional<qint64> cents = checkedCents(__int128(m_cents) + other.m_cents);
    return cents ? std::optional<RQMoney>(RQMoney(*cents)) : std::nullopt;
}

std::optional<RQMoney> RQMoney::minus(RQMoney other) const
{
    const std::optional<qint64> cents = checkedCents(__int128(m_cents) - other.m_cents);
    return cents ? std::optional<RQMoney>(RQMoney(*cents)) : std::nullopt;
}

static RQMoney clampedCents(__int128 cents)
{
    // One cent past the cap still fits in 64 bits and is the nearest value that isOverLimit
    // reports; the cap itself counts as allowed.
    const __int128 bound = __int128(RQMoney::kLimitCents) + 1;
    return RQMoney::fromCents(qint64(cents > bound ? bound : cents < -bound ? -bound : cents));
}

RQMoney RQMoney::clampedPlus(RQMoney other) const
{
    return clampedCents(__int128(m_cents) + other.m_cents);
}

RQMoney RQMoney::clampedMinus(RQMoney other) const
{
    return clampedCents(__int128(m_cents) - other.m_cents);
}

QString RQMoney::overLimitMessage()
{
    return QStringLiteral("金额超出上限");
}
