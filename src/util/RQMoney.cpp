#include "RQMoney.h"

#include <QLocale>
#include <cmath>

namespace {

// A decimal text as digits × 10^-places; commas between digits are grouping.
struct MoneyDecimal {
    bool negative = false;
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
        if (c.isDigit() && c.unicode() < 128) {
            if (result.digits > (__int128(1) << 100))
                return std::nullopt;
            result.digits = result.digits * 10 + (c.unicode() - '0');
            seenDigit = true;
            if (seenPoint)
                ++result.places;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (c == u',' && !seenPoint && seenDigit && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            continue;
        } else {
            return std::nullopt;
        }
    }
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
    if ((magnitude % denominator) * 2 >= denominator)
        ++quotient;
    return negative ? -quotient : quotient;
}

constexpr __int128 moneyLimit = __int128(100000000000000000LL); // 10^15 yuan in cents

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
    __int128 cents = decimal->places <= 2 ? decimal->digits * moneyPower10(2 - decimal->places)
                                          : roundedQuotient(decimal->digits, moneyPower10(decimal->places - 2));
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
        return fromText(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    }
    if (value.isString())
        return fromText(value.toString());
    return std::nullopt;
}

RQMoney RQMoney::fromDouble(double value)
{
    return fromJson(QJsonValue(value)).value_or(RQMoney());
}

QString RQMoney::toText() const
{
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString RQMoney::groupedText() const
{
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<RQMoney> RQMoney::multipliedBy(QStringView factor) const
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(factor);
    if (!decimal)
        return std::nullopt;
    __int128 cents = roundedQuotient(__int128(m_cents) * decimal->digits, moneyPower10(decimal->places));
    if (decimal->negative)
        cents = -cents;
    const std::optional<qint64> checked = checkedCents(cents);
    return checked ? std::optional<RQMoney>(RQMoney(*checked)) : std::nullopt;
}

std::optional<RQMoney> RQMoney::dividedBy(QStringView factor) const
{
    const std::optional<MoneyDecimal> decimal = parseMoneyDecimal(factor);
    if (!decimal || decimal->digits == 0)
        return std::nullopt;
    __int128 cents = roundedQuotient(__int128(m_cents) * moneyPower10(decimal->places), decimal->digits);
    if (decimal->negative)
        cents = -cents;
    const std::optional<qint64> checked = checkedCents(cents);
    return checked ? std::optional<RQMoney>(RQMoney(*checked)) : std::nullopt;
}
