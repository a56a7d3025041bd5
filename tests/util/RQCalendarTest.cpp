/*
 * Checks calendar arithmetic and date text against fixed expected values, under a pinned clock so
 * that answers depending on today do not change between runs. Inputs built by localTime go through
 * RQCalendar or RQDateText and come back as dates, numbers or text to compare. Month pages and
 * relative day names run from row tables. Where another present moment is needed,
 * RQClock::setFixedNow comes first, because the expectations after it are measured from the new
 * moment.
 */
#include "RQCalendar.h"
#include "RQDateText.h"
#include "UtilTestClock.h"

#include <gtest/gtest.h>

namespace {

QDateTime localTime(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

class RQCalendarTest : public PinnedClockTest
{
};

TEST_F(RQCalendarTest, MonthPages)
{
    struct Row {
        QDateTime day;
        uint days;
        uint weeks;
        uint firstColumn;
    };
    // The week count includes the blank cells before day 1: (firstColumn - 1 + days) / 7, rounded
    // up, with Sunday as column 1. February 2024 gives (4 + 29) / 7, so 5 rows; February 2015
    // gives exactly 28 / 7 = 4; March 2025 gives (6 + 31) / 7, so 6.
    const Row rows[] = {
        {localTime(2024, 2, 10), 29, 5, 5},  // February 2024 begins on a Thursday
        {localTime(2023, 2, 28), 28, 5, 4},
        {localTime(2015, 2, 1), 28, 4, 1},   // 28 days from the first column
        {localTime(2021, 2, 14), 28, 5, 2},  // 28 days from the second column
        {localTime(2023, 12, 31), 31, 6, 6}, // December 2023 begins on a Friday
        {localTime(2024, 3, 31), 31, 6, 6},
        {localTime(2020, 3, 1), 31, 5, 1},   // 31 days from the first column
        {localTime(2025, 3, 15), 31, 6, 7},  // 31 days from the last column
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(RQCalendar::numberOfDaysInCurrentMonth(row.day), row.days);
        EXPECT_EQ(RQCalendar::numberOfWeeksInCurrentMonth(row.day), row.weeks);
        EXPECT_EQ(RQCalendar::weeklyOrdinality(RQCalendar::firstDayOfCurrentMonth(row.day)), row.firstColumn);
        EXPECT_EQ(RQCalendar::firstDayOfCurrentMonth(row.day), localTime(row.day.date().year(), row.day.date().month(), 1));
        EXPECT_EQ(RQCalendar::lastDayOfCurrentMonth(row.day),
                  localTime(row.day.date().year(), row.day.date().month(), int(row.days)));
    }
}

TEST_F(RQCalendarTest, MonthAndDaySteps)
{
    // The day is clamped to the length of the target month and the time of day is kept, so 31
    // March becomes 28 February at 09:15.
    EXPECT_EQ(RQCalendar::dayInThePreviousMonth(localTime(2023, 3, 31, 9, 15)), localTime(2023, 2, 28, 9, 15));
    EXPECT_EQ(RQCalendar::dayInTheFollowingMonth(localTime(2024, 1, 31)), localTime(2024, 2, 29));
    EXPECT_EQ(RQCalendar::dayInTheFollowingMonth(localTime(2024, 1, 15), -13), localTime(2022, 12, 15));
    EXPECT_EQ(RQCalendar::dayInTheFollowingDay(localTime(2024, 3, 1, 8, 0), -1), localTime(2024, 2, 29, 8, 0));
    EXPECT_EQ(RQCalendar::dayInTheFollowingDay(localTime(2024, 12, 31), 1), localTime(2025, 1, 1));
    EXPECT_FALSE(RQCalendar::dayInTheFollowingDay(QDateTime(), 1).isValid());

    const RQCalendar::YMDComponents parts = RQCalendar::ymdComponents(localTime(2024, 1, 21));
    EXPECT_EQ(parts.year, 2024);
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 21);
    EXPECT_EQ(parts.weekday, 1); // a Sunday
    EXPECT_EQ(RQCalendar::getWeekIntValueWithDate(localTime(2024, 1, 20)), 7);

    // 16 days remain in January after the 15th, then 29 in February and 1 in March, so 46;
    // swapping the arguments only changes the sign.
    EXPECT_EQ(RQCalendar::getDayNumbertoDay(localTime(2024, 1, 15), localTime(2024, 3, 1)), 46);
    EXPECT_EQ(RQCalendar::getDayNumbertoDay(localTime(2024, 3, 1), localTime(2024, 1, 15)), -46);
}

TEST_F(RQCalendarTest, RelativeDayNames)
{
    // "now" is Monday 2024-01-15 10:30
    struct Row {
        QDateTime date;
        const char *name;
    };
    // Yesterday, the 14th, gets no word of its own and falls back to its weekday name. The 17th at
    // 23:59 is more than 48 hours away yet still 后天, so calendar days count, not elapsed hours.
    const Row rows[] = {
        {localTime(2024, 1, 15, 10, 30), "今天"}, {localTime(2024, 1, 15, 0, 0), "今天"}, {localTime(2024, 1, 16, 10, 30), "明天"},
        {localTime(2024, 1, 17, 23, 59), "后天"}, {localTime(2024, 1, 21), "周日"}, {localTime(2024, 1, 20), "周六"},
        {localTime(2024, 1, 14), "周日"},         {localTime(2024, 1, 22), "周一"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RQCalendar::compareIfTodayWithDate(row.date), QString::fromUtf8(row.name)) << row.name;

    // tomorrow in the next month (and the next lunar month) is still tomorrow
    RQClock::setFixedNow(localTime(2024, 2, 9, 12, 0)); // the last day of a lunar year
    EXPECT_EQ(RQCalendar::compareIfTodayWithDate(localTime(2024, 2, 10, 8, 0)), QStringLiteral("明天"));
    RQClock::setFixedNow(localTime(2024, 1, 31, 12, 0));
    EXPECT_EQ(RQCalendar::compareIfTodayWithDate(localTime(2024, 2, 2, 8, 0)), QStringLiteral("后天"));

    // Here Sunday is 0, unlike the 1 that ymdComponents gives it. 14 January 2024 is a Sunday, so
    // 14 + i walks from Sunday to Saturday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(RQCalendar::getWeekStringFromInteger(i), RQDate(localTime(2024, 1, 14 + i)).weekday());
    EXPECT_EQ(RQCalendar::getWeekStringFromInteger(7), QStringLiteral(""));
    EXPECT_EQ(RQCalendar::getWeekStringFromInteger(-1), QStringLiteral(""));
}

TEST_F(RQCalendarTest, TextsAndLocalTime)
{
    // The instant itself moves forward by eight hours, 28,800,000 ms, so the result is not the
    // same moment in another zone and must not be mixed with unshifted times.
    EXPECT_EQ(RQCalendar::localeDate().toMSecsSinceEpoch() - pinnedNow().toMSecsSinceEpoch(), 8 * 3600 * 1000);
    EXPECT_EQ(RQCalendar::stringFromDate(localTime(2024, 1, 5)), QStringLiteral("2024-01-05"));
    EXPECT_EQ(RQCalendar::dateFromString(QStringLiteral("2024-01-05")), localTime(2024, 1, 5));
    EXPECT_FALSE(RQCalendar::dateFromString(QStringLiteral("2024/01/05")).isValid());
    EXPECT_EQ(RQCalendar::toStringFormat(localTime(2024, 1, 5, 9, 7), QStringLiteral("yyyy/MM/dd HH:mm")),
              QStringLiteral("2024/01/05 09:07"));

    EXPECT_EQ(RQDateText::dateString(QStringLiteral("2024-01-15 10:30")), QStringLiteral("2024-01-15"));
    // Unreadable text falls back to the pinned today, so the result alone cannot show that parsing
    // failed.
    EXPECT_EQ(RQDateText::dateString(QStringLiteral("not a date")), QStringLiteral("2024-01-15")); // today
    EXPECT_EQ(RQDateText::dateStringWithDateFormat(QStringLiteral("20240115103000"), QStringLiteral("MM月dd日 HH:mm")),
              QStringLiteral("01月15日 10:30"));
    EXPECT_EQ(RQDateText::formatDateStringFromFormat(QStringLiteral("2024-01-15"), QStringLiteral("yyyy-MM-dd"),
                                                     QStringLiteral("yyyyMMdd")),
              QStringLiteral("20240115"));
    // Unlike dateString, a mismatch with the input format gives a null string, which a caller can
    // detect.
    EXPECT_TRUE(RQDateText::formatDateStringFromFormat(QStringLiteral("15/01/2024"), QStringLiteral("yyyy-MM-dd"),
                                                       QStringLiteral("yyyyMMdd")).isNull());
    EXPECT_EQ(RQDateText::stringOfChineseWeekdayWithDate(localTime(2024, 1, 19)), QStringLiteral("周五"));
    EXPECT_EQ(RQDateText::stringOfChineseWeekdayWithDate(QDateTime()), QStringLiteral(""));
}
