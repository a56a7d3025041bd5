#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

// An amount of money in whole cents. Bills add, compare and split amounts with it, never with
// floating point: texts are read digit by digit and every rounding is half away from zero at
// two places, the same rule RQDecimalNumber shows amounts with.
class RQMoney
{
public:
    constexpr RQMoney() = default;
    static constexpr RQMoney fromCents(qint64 cents) { return RQMoney(cents); }
    // "1234.5", "-0.01", "1,234.50", "+3", " 12 " (more places are rounded); nothing for an
    // empty or non-numeric text, an exponent or a value beyond ±10^15.
    static std::optional<RQMoney> fromText(QStringView text);
    // A number at its shortest decimal form (0.1 is ten cents), or a numeric text.
    static std::optional<RQMoney> fromJson(const QJsonValue &value);
    static RQMoney fromDouble(double value);

    constexpr qint64 cents() const { return m_cents; }
    double toDouble() const { return double(m_cents) / 100.0; }
    // "-1234.50"
    QString toText() const;
    // "-1,234,567.50"
    QString groupedText() const;

    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }

    // The amount times (or divided by) a decimal factor given as text ("0.06", "1.13", "13"),
    // rounded to cents; nothing when the factor is not a number or the divisor is zero.
    std::optional<RQMoney> multipliedBy(QStringView factor) const;
    // Whether the text is a decimal number those two can take as a factor.
    static bool isDecimalText(QStringView text);
    std::optional<RQMoney> dividedBy(QStringView factor) const;
    // The amount times a rate in percent ("13" is 13%), rounded once to cents; nothing when the
    // rate is not a decimal text or the result lies past the amount cap.
    std::optional<RQMoney> multipliedByPercent(QStringView rate) const;

    // Sums and differences are checked: nothing when the result lies past the amount cap
    // (±10^15 yuan), so a total of many rows can never wrap around into a wrong number.
    std::optional<RQMoney> plus(RQMoney other) const;
    std::optional<RQMoney> minus(RQMoney other) const;
    template<typename Range>
    static std::optional<RQMoney> sum(const Range &amounts)
    {
        RQMoney total;
        for (const RQMoney &amount : amounts) {
            const std::optional<RQMoney> next = total.plus(amount);
            if (!next)
                return std::nullopt;
            total = *next;
        }
        return total;
    }
    // For running totals and checks that must go on: a result past the cap stays one cent past
    // it, so it still compares above any amount within the cap and isOverLimit() reports it.
    RQMoney clampedPlus(RQMoney other) const;
    RQMoney clampedMinus(RQMoney other) const;
    constexpr bool isOverLimit() const { return m_cents > kLimitCents || m_cents < -kLimitCents; }
    // The largest amount in cents either way; a result past it is refused.
    static constexpr qint64 kLimitCents = 100000000000000000LL;
    // The message that refusal shows.
    static QString overLimitMessage();
    friend constexpr auto operator<=>(RQMoney a, RQMoney b) = default;

private:
    constexpr explicit RQMoney(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};
