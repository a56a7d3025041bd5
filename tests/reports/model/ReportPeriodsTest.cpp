#include "AnalysisPeriodRule.h"
#include "RQClock.h"
#include "TimeInformation.h"

#include <gtest/gtest.h>

namespace {

class ReportPeriodsTest : public ::testing::Test
{
protected:
    void pin(int year, int month, int day) { RQClock::setFixedNow(QDateTime(QDate(year, month, day), QTime(10, 0))); }
    void TearDown() override { RQClock::reset(); }
};

TEST_F(ReportPeriodsTest, PeriodsBecomeHalfOpenDateRanges)
{
    struct Case {
        YQMInformation period;
        const char *from;
        const char *to;
    } cases[] = {
        {YQMInformation::yearPeriod("2024"), "2024-01-01", "2025-01-01"},
        {YQMInformation::quarterPeriod("2024", "1"), "2024-01-01", "2024-04-01"},
        {YQMInformation::quarterPeriod("2024", "4"), "2024-10-01", "2025-01-01"},
        {YQMInformation::monthPeriod("2024", "9"), "2024-09-01", "2024-10-01"},
        {YQMInformation::monthPeriod("2024", "12"), "2024-12-01", "2025-01-01"},
        {YQMInformation::monthPeriod("2024", "03"), "2024-03-01", "2024-04-01"},
        {YQMInformation::monthPeriod("2024", "3"), "2024-03-01", "2024-04-01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.period.fromDateWithInfo(), c.from) << c.period.jsonString().toStdString();
        EXPECT_EQ(c.period.toDateWithInfo(), c.to) << c.period.jsonString().toStdString();
    }
    // The period boxes read the month as held: from today with its leading zero ("05"), from
    // the picker without ("5").
    const struct {
        const char *month;
        const char *title;
    } titles[] = {{"05", "2026年05月"}, {"5", "2026年5月"}, {"01", "2026年01月"}, {"12", "2026年12月"}};
    for (const auto &t : titles)
        EXPECT_EQ(YQMInformation::monthPeriod("2026", t.month).monthTitle(), t.title) << t.month;
    // A month wins over a quarter held alongside it.
    YQMInformation both = YQMInformation::monthPeriod("2024", "5");
    both.quarter = "3";
    EXPECT_EQ(both.fromDateWithInfo(), "2024-05-01");
    EXPECT_EQ(both.toDateWithInfo(), "2024-06-01");
}

TEST_F(ReportPeriodsTest, FreshPeriodsStartAtTodayAndCopiesAreIndependent)
{
    pin(2024, 3, 15);
    TimeInformation time;
    EXPECT_EQ(time.yearInfo().year, "2024");
    EXPECT_EQ(time.quarterInfo().quarter, "1");
    EXPECT_EQ(time.startMonthInfo().month, "1");
    EXPECT_EQ(time.endMonthInfo().month, "03");
    TimeInformation copy = time;
    copy.setYearInfo(YQMInformation::yearPeriod("2022"));
    EXPECT_EQ(time.yearInfo().year, "2024");
    // Periods keep the values they were made with when the clock moves on.
    pin(2025, 1, 2);
    EXPECT_EQ(time.yearInfo().year, "2024");
    EXPECT_EQ(TimeInformation::currentYear(), 2025);
}

TEST_F(ReportPeriodsTest, MonthRangeRuleAdjustsTheOtherEnd)
{
    pin(2026, 5, 20);
    struct Case {
        const char *startYear, *startMonth, *endYear, *endMonth;
        bool startChanged;
        QString message;
        const char *wantStartYear, *wantStartMonth, *wantEndYear, *wantEndMonth;
    } cases[] = {
        {"2026", "8", "2026", "05", true, AnalysisPeriodRule::startAfterEndText(), "2026", "8", "2026", "12"},
        {"2026", "3", "2026", "02", true, AnalysisPeriodRule::startAfterEndText(), "2026", "3", "2026", "5"},
        {"2025", "3", "2026", "05", true, AnalysisPeriodRule::yearMismatchText(), "2025", "3", "2025", "12"},
        {"2026", "3", "2025", "05", true, AnalysisPeriodRule::yearMismatchText(), "2026", "3", "2026", "5"},
        {"2026", "6", "2026", "03", false, AnalysisPeriodRule::endBeforeStartText(), "2026", "1", "2026", "03"},
        {"2026", "2", "2025", "03", false, AnalysisPeriodRule::yearMismatchText(), "2025", "1", "2025", "03"},
        {"2026", "2", "2026", "04", true, QString(), "2026", "2", "2026", "04"},
        {"2026", "2", "2026", "04", false, QString(), "2026", "2", "2026", "04"},
    };
    for (const Case &c : cases) {
        TimeInformation time;
        time.setStartMonthInfo(YQMInformation::monthPeriod(c.startYear, c.startMonth));
        time.setEndMonthInfo(YQMInformation::monthPeriod(c.endYear, c.endMonth));
        const QString message = AnalysisPeriodRule::canCommitTimeInfo(0, time, c.startChanged);
        const std::string label = std::string(c.startYear) + "-" + c.startMonth + " .. " + c.endYear + "-" + c.endMonth;
        EXPECT_EQ(message, c.message) << label;
        EXPECT_EQ(time.startMonthInfo().year, c.wantStartYear) << label;
        EXPECT_EQ(time.startMonthInfo().month, c.wantStartMonth) << label;
        EXPECT_EQ(time.endMonthInfo().year, c.wantEndYear) << label;
        EXPECT_EQ(time.endMonthInfo().month, c.wantEndMonth) << label;
    }
    TimeInformation other;
    EXPECT_TRUE(AnalysisPeriodRule::canCommitTimeInfo(1, other, true).isEmpty());
}

} // namespace
