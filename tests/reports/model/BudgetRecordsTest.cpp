#include "ComposingInformation.h"
#include "ExecutiveInformation.h"
#include "PersonalBudgeInformation.h"
#include "RQClock.h"
#include "ReportUnit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QJsonObject yearRow(int year, const QJsonObject &amounts = {})
{
    QJsonObject row = amounts;
    row.insert("YEARNAME", QString::number(year));
    return row;
}

QStringList yearsOf(const ExecutiveInformation &info)
{
    QStringList years;
    for (const YearAnalysisInformation &r : info.yearsArray())
        years << r.YEARNAME;
    return years;
}

class BudgetRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override { RQClock::setFixedNow(QDateTime(QDate(2026, 5, 20), QTime(9, 0))); }
    void TearDown() override { RQClock::reset(); }
};

// The missing years of the last three go to the places 0, 1 and 2; the server's own years keep
// the order they came in.
TEST_F(BudgetRecordsTest, MissingYearsGoToTheirFixedPlaces)
{
    struct Case {
        QList<int> stored;
        QStringList want;
    } cases[] = {
        {{2026}, {"2024", "2025", "2026"}},
        {{2026, 2025}, {"2024", "2026", "2025"}},
        {{2025, 2026}, {"2024", "2025", "2026"}},
        {{2023, 2024, 2025, 2026}, {"2023", "2024", "2025", "2026"}},
        {{2024, 2027}, {"2024", "2025", "2026", "2027"}},
        {{2023}, {"2024", "2025", "2026", "2023"}},
        {{2026, 2025, 2024}, {"2026", "2025", "2024"}},
    };
    for (const Case &c : cases) {
        QJsonArray rows;
        for (int y : c.stored)
            rows.append(yearRow(y));
        const ExecutiveInformation info = ExecutiveInformation::fromJson(QJsonObject{{"arrData", rows}});
        EXPECT_EQ(yearsOf(info), c.want);
    }
    const ExecutiveInformation empty = ExecutiveInformation::fromJson(QJsonObject{});
    EXPECT_TRUE(empty.yearsArray().isEmpty());
    EXPECT_EQ(empty.maxYear(), 2026);
    EXPECT_EQ(empty.minYear(), 2024);
    const ExecutiveInformation later = ExecutiveInformation::fromJson(QJsonObject{{"arrData", QJsonArray{yearRow(2027)}}});
    EXPECT_EQ(later.maxYear(), 2027);
}

TEST_F(BudgetRecordsTest, RatesAndTotalsCountTheFourActualParts)
{
    QJsonObject amounts{{"AM1", 123456}, {"BM1", 200000}, {"CM1", "1000"}, {"AM5", 10}, {"BM5", 0}, {"BM6", -100}, {"AM6", 50}};
    for (int q = 1; q <= 4; ++q) {
        amounts.insert(QString("AQ%1").arg(q), 20);
        amounts.insert(QString("CQ%1").arg(q), 10);
        amounts.insert(QString("DQ%1").arg(q), 10);
        amounts.insert(QString("EQ%1").arg(q), 10);
        amounts.insert(QString("BQ%1").arg(q), 200);
    }
    const YearAnalysisInformation year = YearAnalysisInformation::fromJson(yearRow(2026, amounts));
    EXPECT_DOUBLE_EQ(year.RM(1), (123456.0 + 1000.0) / 200000.0);
    EXPECT_DOUBLE_EQ(year.RM(5), 0.0);
    EXPECT_DOUBLE_EQ(year.RM(6), -0.5);
    EXPECT_DOUBLE_EQ(year.yearActual(), 200);
    EXPECT_DOUBLE_EQ(year.yearBudge(), 800);
    EXPECT_DOUBLE_EQ(year.yearRate(), 0.25);
    EXPECT_DOUBLE_EQ(year.amArray().at(0), 123456);
    EXPECT_DOUBLE_EQ(year.actualMonthArray().at(0), 124456);
    EXPECT_DOUBLE_EQ(year.actualQuarterArray().at(2), 50);
    EXPECT_DOUBLE_EQ(year.rqArray().at(3), 0.25);
    const YearAnalysisInformation placeholder = YearAnalysisInformation::placeholder(2024);
    EXPECT_DOUBLE_EQ(placeholder.yearRate(), 0);
    EXPECT_DOUBLE_EQ(placeholder.rmArray().at(11), 0);
}

ComposingInformation composition(const QList<double> &amounts, double total, bool actual = true)
{
    QJsonArray list;
    int i = 0;
    for (double a : amounts) {
        ++i;
        list.append(QJsonObject{{"asum", a}, {"bsum", a}, {"dimaccountid", QString("s%1").arg(i)}, {"dimaccountname", QString("科目%1").arg(i)}});
    }
    ComposingInformation info;
    info.mapJsonDictionary(QJsonObject{{"topA", list}, {"topB", list}, {"sum", QJsonObject{{"asum", total}, {"bsum", total}}}, {"minYear", 2022}});
    info.showActual = actual;
    return info;
}

TEST_F(BudgetRecordsTest, CompositionGathersTheRestOfFiveSubjectsIntoOthers)
{
    const ComposingInformation info = composition({300, 200, 150, 100, 50}, 1000);
    const auto slices = info.uiDataArray();
    ASSERT_EQ(slices.size(), 6);
    EXPECT_EQ(slices.last().dimaccountname, "其它");
    EXPECT_EQ(slices.last().dimaccountid, "0");
    EXPECT_DOUBLE_EQ(slices.last().uiSum, 200);
    EXPECT_EQ(info.uiSum(), "1000.00元");
    EXPECT_EQ(info.subjectids(), "s1,s2,s3,s4,s5");
    EXPECT_EQ(info.minYear, 2022);
    EXPECT_EQ(info.dimaccountArray().first(), "科目1");

    EXPECT_EQ(composition({300, 200, 150, 100}, 1000).uiDataArray().size(), 4);
    // Small shares go to the additional rows; zero and 0.01 to neither list.
    const ComposingInformation small = composition({900, 5, 0, 0.01}, 1000);
    EXPECT_EQ(small.uiDataArray().size(), 1);
    ASSERT_EQ(small.uiDataArrayAddition().size(), 1);
    EXPECT_DOUBLE_EQ(small.uiDataArrayAddition().first().uiSum, 5);
}

TEST_F(BudgetRecordsTest, UnitsSwitchAboveTheirLimits)
{
    EXPECT_EQ(composition({10000}, 10000).uiSum(), "10000.00元");
    EXPECT_EQ(composition({10000.01}, 10000.01).uiSum(), "1.00万元");
    EXPECT_EQ(ReportUnit::forValue(100000000).name, "万元");
    EXPECT_EQ(ReportUnit::forValue(100000000.5).name, "亿元");
    EXPECT_EQ(ReportUnit::listAmountText(100000000), "1.00亿元");
    EXPECT_EQ(ReportUnit::listAmountText(10000), "10000.00元");
    EXPECT_EQ(ReportUnit::listAmountText(10000.5), "1.00万元");
}

// Every figure a chart prints: the bars and their balloon grouped with two decimals, the rate
// points with two decimals, a zero as "0".
TEST_F(BudgetRecordsTest, ChartFiguresReadWithTwoDecimals)
{
    const struct {
        double value;
        const char *amount;
        const char *rate;
    } cases[] = {
        {12.345600000000001, "12.35", "12.35"}, {20, "20.00", "20.00"},     {1234.5, "1,234.50", "1234.50"},
        {1234567.891, "1,234,567.89", "1234567.89"}, {0, "0", "0"},        {0.004, "0", "0"},
        {0.005, "0.01", "0.01"},                     {61.7284, "61.73", "61.73"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReportUnit::chartAmountText(c.value), c.amount) << c.value;
        EXPECT_EQ(ReportUnit::rateText(c.value), c.rate) << c.value;
    }
}

PersonalBudgeInformation personal(const char *key, const QList<double> &amounts, qint64 type)
{
    QJsonArray list;
    int i = 0;
    for (double a : amounts) {
        ++i;
        list.append(QJsonObject{{"asum", a}, {"dimaccountid", QString("p%1").arg(i)}, {"dimaccountname", QString("项目%1").arg(i)}});
    }
    PersonalBudgeInformation info;
    info.mapJsonDictionary(QJsonObject{{key, list}});
    info.type = type;
    return info;
}

TEST_F(BudgetRecordsTest, PersonalBudgetShowsFiveSubjectsAndTheRest)
{
    const PersonalBudgeInformation info = personal("TOP_C", {20, 300, 500, 100, 50, 30}, 0);
    const auto slices = info.uiDataArray();
    ASSERT_EQ(slices.size(), 6);
    EXPECT_EQ(slices.first().dimaccountname, "项目3");
    EXPECT_EQ(slices.last().dimaccountname, "其它");
    EXPECT_DOUBLE_EQ(slices.last().asum, 20);
    EXPECT_EQ(slices.last().dimaccountid, "p3,p2,p4,p5,p6");
    EXPECT_DOUBLE_EQ(info.total(), 1000);

    const PersonalBudgeInformation tiny = personal("TOP_C", {1000, 5}, 0);
    EXPECT_EQ(tiny.uiDataArray().size(), 1);
    EXPECT_EQ(tiny.uiSum(), "1000.00元");

    EXPECT_EQ(personal("TOP_A", {10}, 1).uiDataArray().size(), 1);
    EXPECT_EQ(personal("TOP_B", {10}, 2).uiDataArray().size(), 1);
    EXPECT_TRUE(personal("TOP_A", {10}, 2).uiDataArray().isEmpty());
    const PersonalBudgeInformation none = personal("TOP_C", {}, 0);
    EXPECT_TRUE(none.uiDataArray().isEmpty());
    EXPECT_EQ(none.uiSum(), "0.00元");
}

} // namespace
