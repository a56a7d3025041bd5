/*
 * Checks that money counted in whole cents keeps its exact value through parsing, formatting and
 * arithmetic. Amounts enter as text, JSON, a double or raw cents, pass through an operation, and
 * are compared as cents or as written text. Operations that can refuse return an optional, so the
 * tables mark a refusal with nullopt, and the loops compare presence before value. The tests share
 * constants and row types but no mutable state, so their order does not matter.
 */
#include "RQMoney.h"

#include <QJsonValue>
#include <QList>
#include <limits>
#include <gtest/gtest.h>

namespace {

// An absent cents value means the text must be refused, which differs from 0: "0.004" is a
// readable amount that rounds to zero.
struct MoneyTextCase {
    const char *text;
    std::optional<qint64> cents;
};

} // namespace

TEST(RQMoneyTest, ReadsTextsDigitByDigit)
{
    // Halves round away from zero on both sides, so "1.005" gives 101 and "-1.005" gives -101.
    // Commas are accepted between digits but not in front. The last row is 10^16 yuan, ten times
    // the cap, and is refused although its digits are well formed.
    const MoneyTextCase cases[] = {
        {"1234.5", 123450},    {"-0.01", -1},        {"1,234,567.50", 123456750}, {" 12 ", 1200},
        {"+3", 300},           {"1.005", 101},       {"-1.005", -101},            {"0.004", 0},
        {".5", 50},            {"", std::nullopt},   {"abc", std::nullopt},       {"1e5", std::nullopt},
        {"12a34", std::nullopt}, {"1.2.3", std::nullopt}, {",12", std::nullopt},  {"-", std::nullopt},
        {"10000000000000000", std::nullopt},
    };
    for (const MoneyTextCase &item : cases) {
        const std::optional<RQMoney> money = RQMoney::fromText(QString::fromUtf8(item.text));
        // ASSERT leaves the test on a mismatch, so the dereference of item.cents below cannot
        // reach an empty optional.
        ASSERT_EQ(money.has_value(), item.cents.has_value()) << item.text;
        if (money) {
            EXPECT_EQ(money->cents(), *item.cents) << item.text;
        }
    }
}

TEST(RQMoneyTest, NumbersTakeTheirShortestDecimalForm)
{
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(0.1))->cents(), 10);
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(1.005))->cents(), 101); // binary 1.00499… would give 1.00
    // A JSON string follows the same half-cent rule: 267.5 cents become 268.
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(QStringLiteral("2.675")))->cents(), 268);
    EXPECT_FALSE(RQMoney::fromJson(QJsonValue(true)).has_value());
    // The double sum is 0.30000000000000004; its excess is far below half a cent.
    EXPECT_EQ(RQMoney::fromDouble(0.1 + 0.2).cents(), 30);
}

TEST(RQMoneyTest, WritesPlainAndGroupedTexts)
{
    EXPECT_EQ(RQMoney::fromCents(123456750).groupedText(), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(RQMoney::fromCents(-100).groupedText(), QStringLiteral("-1.00"));
    // Integer division of -5 by 100 gives 0 and drops the sign, so the minus must be taken from
    // the cents, not from the yuan part.
    EXPECT_EQ(RQMoney::fromCents(-5).toText(), QStringLiteral("-0.05"));
    EXPECT_EQ(RQMoney::fromCents(0).toText(), QStringLiteral("0.00"));
    EXPECT_EQ(RQMoney::fromCents(99999).groupedText(), QStringLiteral("999.99"));
}

TEST(RQMoneyTest, TaxAndSplitsRoundHalfAwayFromZero)
{
    const RQMoney hundred = RQMoney::fromCents(10000);
    EXPECT_EQ(hundred.multipliedBy(u"0.06")->toText(), QStringLiteral("6.00"));
    EXPECT_EQ(hundred.multipliedBy(u"1.06")->toText(), QStringLiteral("106.00"));
    EXPECT_EQ(RQMoney::fromCents(10600).dividedBy(u"1.06")->toText(), QStringLiteral("100.00"));
    EXPECT_EQ(RQMoney::fromCents(1).multipliedBy(u"0.5")->cents(), 1);
    EXPECT_EQ(RQMoney::fromCents(-1).multipliedBy(u"0.5")->cents(), -1);
    EXPECT_EQ(RQMoney::fromCents(1000).dividedBy(u"3")->cents(), 333);
    EXPECT_FALSE(hundred.dividedBy(u"0").has_value());
    EXPECT_FALSE(hundred.multipliedBy(u"x").has_value());
    // A rate in percent is rounded once: 0.05 × 10% is 0.005, so one cent.
    EXPECT_EQ(RQMoney::fromCents(5).multipliedByPercent(u"10")->cents(), 1);
    // 1132.08 × 6% is 67.9248, which rounds down to 67.92.
    EXPECT_EQ(RQMoney::fromCents(113208).multipliedByPercent(u"6")->toText(), QStringLiteral("67.92"));
    EXPECT_EQ(RQMoney::fromCents(-125).multipliedByPercent(u"10")->cents(), -13);
    EXPECT_EQ(RQMoney::fromCents(1).multipliedByPercent(u"0.000000000000000000000000000001")->cents(), 0);
    // Rates no decimal text carries, and taxes past the cap, are refused rather than wrapped.
    for (const char16_t *rate : {u"1e300", u"1e+300", u"inf", u"nan", u"", u"13%"})
        EXPECT_FALSE(hundred.multipliedByPercent(rate).has_value()) << QString::fromUtf16(rate).toStdString();
    // The cap is inclusive: 100% returns it whole, while 100.01% would exceed it by 10^13 cents.
    EXPECT_FALSE(RQMoney::fromCents(RQMoney::kLimitCents).multipliedByPercent(u"100.01").has_value());
    EXPECT_EQ(RQMoney::fromCents(RQMoney::kLimitCents).multipliedByPercent(u"100")->cents(), RQMoney::kLimitCents);
    EXPECT_FALSE(RQMoney::fromCents(RQMoney::kLimitCents).multipliedByPercent(u"99999999999999999999999999999").has_value());
    EXPECT_EQ(RQMoney::fromCents(10000).minus(RQMoney::fromCents(12000))->toText(), QStringLiteral("-20.00"));
    EXPECT_LT(RQMoney::fromCents(1), RQMoney::fromCents(2));
}

namespace {

// In cents this is 10^17, so a qint64 can hold 92 such amounts added together but not 93.
constexpr qint64 kCap = RQMoney::kLimitCents; // 10^15 yuan

// One factor drives both operations, because it may fit as a multiplier and not as a divisor, or
// the reverse.
struct MoneyFactorCase {
    const char *label;
    qint64 cents;
    const char *factor;
    std::optional<qint64> product;  // nothing: refused
    std::optional<qint64> quotient; // nothing: refused
};

} // namespace

// Amounts at the cap times or divided by the longest factors a reply or the tax-rate field can
// hold: exact where the result fits, refused (never wrapped) where it does not.
TEST(RQMoneyTest, FactorsOfAnyLengthGiveTheExactResultOrNone)
{
    // The cap limits the result, not the operand: the most negative cents times a tiny rate gives
    // 0, yet the most positive cents times one is refused. The cap divided by 1.01 is
    // 99009900990099009.9 cents, so the last digits round up to 010.
    const MoneyFactorCase cases[] = {
        {"cap times a 31-digit rate", kCap, "1234567890123456789012345678901", std::nullopt, 0},
        {"cap times a long fraction", kCap, "0.123456789012345678901234567890", 12345678901234568, std::nullopt},
        {"cap times one", kCap, "1", kCap, kCap},
        {"cap times 1.01", kCap, "1.01", std::nullopt, 99009900990099010},
        {"cap times 0.06", kCap, "0.06", 6000000000000000, std::nullopt},
        {"minus cap times 1.13", -kCap, "1.13", std::nullopt, -88495575221238938},
        {"cap times a tiny rate", kCap, "0.000000000000000000000000000001", 0, std::nullopt},
        {"cent times a huge rate", 1, "9999999999999999999999999999", std::nullopt, 0},
        {"half a cent rounds away from zero", -1, "-0.5", 1, 2},
        {"zero by a huge rate", 0, "1234567890123456789012345678901", 0, 0},
        {"most negative cents", std::numeric_limits<qint64>::min(), "0.000000000000000000000000000001", 0, std::nullopt},
        {"most positive cents", std::numeric_limits<qint64>::max(), "1", std::nullopt, std::nullopt},
    };
    for (const MoneyFactorCase &item : cases) {
        // Adds the row's label to a failure, which the bare has_value comparisons would not
        // identify.
        SCOPED_TRACE(item.label);
        const RQMoney money = RQMoney::fromCents(item.cents);
        const QString factor = QString::fromUtf8(item.factor);
        const std::optional<RQMoney> product = money.multipliedBy(factor);
        ASSERT_EQ(product.has_value(), item.product.has_value());
        if (product) {
            EXPECT_EQ(product->cents(), *item.product);
        }
        const std::optional<RQMoney> quotient = money.dividedBy(factor);
        ASSERT_EQ(quotient.has_value(), item.quotient.has_value());
        if (quotient) {
            EXPECT_EQ(quotient->cents(), *item.quotient);
        }
    }
}

TEST(RQMoneyTest, SumsAndDifferencesStopAtTheCap)
{
    const RQMoney cap = RQMoney::fromCents(kCap);
    EXPECT_EQ(cap.plus(RQMoney())->cents(), kCap);
    EXPECT_FALSE(cap.plus(RQMoney::fromCents(1)));
    EXPECT_FALSE(RQMoney::fromCents(-kCap).minus(RQMoney::fromCents(1)));
    EXPECT_EQ(cap.minus(cap)->cents(), 0);
    // Adding these operands directly would overflow a signed 64-bit integer, which is undefined in
    // C++, so the refusal cannot depend on inspecting a wrapped sum.
    EXPECT_FALSE(RQMoney::fromCents(std::numeric_limits<qint64>::max()).plus(RQMoney::fromCents(1)));
    EXPECT_FALSE(RQMoney::fromCents(std::numeric_limits<qint64>::min()).minus(RQMoney::fromCents(1)));

    // 93 rows at the cap once wrapped a 64-bit total round to a negative number.
    const QList<RQMoney> rows(93, cap);
    EXPECT_FALSE(RQMoney::sum(rows));
    EXPECT_EQ(RQMoney::sum(QList<RQMoney>{cap, RQMoney::fromCents(-kCap), cap})->cents(), kCap);
    // An empty list is a valid total of zero, not a refusal.
    EXPECT_EQ(RQMoney::sum(QList<RQMoney>())->cents(), 0);
    EXPECT_EQ(RQMoney::overLimitMessage(), QStringLiteral("金额超出上限"));
}

TEST(RQMoneyTest, TheMostNegativeCentsWriteTheirTrueValue)
{
    // The magnitude of this value has no positive qint64 counterpart, so plain negation before
    // formatting would overflow. Its text ends in .08, the positive extreme in .07.
    const RQMoney lowest = RQMoney::fromCents(std::numeric_limits<qint64>::min());
    EXPECT_EQ(lowest.toText(), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ(lowest.groupedText(), QStringLiteral("-92,233,720,368,547,758.08"));
    EXPECT_EQ(RQMoney::fromCents(std::numeric_limits<qint64>::max()).toText(), QStringLiteral("92233720368547758.07"));
}

// Running totals that must go on stop one cent past the cap, so they still compare above any
// amount within it and report themselves as past it.
TEST(RQMoneyClamped, StopsOneCentPastTheCapEitherWay)
{
    const RQMoney cap = RQMoney::fromCents(RQMoney::kLimitCents);
    EXPECT_FALSE(cap.isOverLimit());
    // The first addition would reach twice the cap and stops at cap + 1; the second stays there.
    const RQMoney past = cap.clampedPlus(cap).clampedPlus(cap);
    EXPECT_EQ(past.cents(), RQMoney::kLimitCents + 1);
    EXPECT_TRUE(past.isOverLimit());
    EXPECT_GT(past, cap);
    EXPECT_EQ(RQMoney().clampedMinus(past).clampedMinus(cap).cents(), -RQMoney::kLimitCents - 1);
    EXPECT_EQ(RQMoney::fromCents(150).clampedMinus(RQMoney::fromCents(50)).cents(), 100);
}
