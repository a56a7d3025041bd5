#include "RQMoney.h"

#include <QJsonValue>
#include <gtest/gtest.h>

namespace {

struct MoneyTextCase {
    const char *text;
    std::optional<qint64> cents;
};

} // namespace

TEST(RQMoneyTest, ReadsTextsDigitByDigit)
{
    const MoneyTextCase cases[] = {
        {"1234.5", 123450},    {"-0.01", -1},        {"1,234,567.50", 123456750}, {" 12 ", 1200},
        {"+3", 300},           {"1.005", 101},       {"-1.005", -101},            {"0.004", 0},
        {".5", 50},            {"", std::nullopt},   {"abc", std::nullopt},       {"1e5", std::nullopt},
        {"12a34", std::nullopt}, {"1.2.3", std::nullopt}, {",12", std::nullopt},  {"-", std::nullopt},
        {"10000000000000000", std::nullopt},
    };
    for (const MoneyTextCase &item : cases) {
        const std::optional<RQMoney> money = RQMoney::fromText(QString::fromUtf8(item.text));
        ASSERT_EQ(money.has_value(), item.cents.has_value()) << item.text;
        if (money)
            EXPECT_EQ(money->cents(), *item.cents) << item.text;
    }
}

TEST(RQMoneyTest, NumbersTakeTheirShortestDecimalForm)
{
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(0.1))->cents(), 10);
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(1.005))->cents(), 101); // binary 1.00499… would give 1.00
    EXPECT_EQ(RQMoney::fromJson(QJsonValue(QStringLiteral("2.675")))->cents(), 268);
    EXPECT_FALSE(RQMoney::fromJson(QJsonValue(true)).has_value());
    EXPECT_EQ(RQMoney::fromDouble(0.1 + 0.2).cents(), 30);
}

TEST(RQMoneyTest, WritesPlainAndGroupedTexts)
{
    EXPECT_EQ(RQMoney::fromCents(123456750).groupedText(), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(RQMoney::fromCents(-100).groupedText(), QStringLiteral("-1.00"));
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
    EXPECT_EQ((RQMoney::fromCents(10000) - RQMoney::fromCents(12000)).toText(), QStringLiteral("-20.00"));
    EXPECT_LT(RQMoney::fromCents(1), RQMoney::fromCents(2));
}
