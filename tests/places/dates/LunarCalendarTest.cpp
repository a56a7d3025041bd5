/*
 * Checks how Gregorian dates become Chinese lunar text and day labels, using tables of dates run
 * through loops. One form of the conversion returns the month and day joined by a hyphen, and the
 * other fills a CalendarDay with the day's name and a label. The packed month lengths are checked
 * too, by walking from the first lunar new year to the one after the last entry. The relative
 * labels take today as an argument, so these checks do not depend on the clock.
 */
#include "CalendarDay.h"
#include "CalendarLogic.h"
#include "CalendarLunarYears.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct LunarConversionRow
{
    QDate date;
    // Month and day joined by a hyphen, with 闰 in front of a leap month, as in 闰四-初一 for
    // 2020-05-23. The bytes are read as UTF-8 when compared.
    const char *lunar;
};

// The conversion of the table's published examples, the first and last days it covers, and
// days past the old end of the table.
TEST(LunarCalendar, ConvertsGregorianDates)
{
    const LunarConversionRow rows[] = {
        {QDate(1921, 2, 8), "正-初一"},   {QDate(2020, 1, 25), "正-初一"}, {QDate(2020, 5, 23), "闰四-初一"},
        {QDate(2020, 6, 21), "五-初一"},  {QDate(2016, 2, 7), "腊-廿九"},  {QDate(2021, 2, 11), "腊-三十"},
        {QDate(2014, 10, 24), "闰九-初一"}, {QDate(2021, 2, 12), "正-初一"}, {QDate(2023, 3, 22), "闰二-初一"},
        {QDate(2024, 2, 10), "正-初一"},  {QDate(2026, 2, 17), "正-初一"}, {QDate(2018, 11, 8), "十-初一"},
        {QDate(2050, 1, 23), "正-初一"},  {QDate(2100, 2, 9), "正-初一"},  {QDate(2100, 12, 31), "腊-初一"},
        {QDate(2020, 1, 1), "腊-初七"},
    };
    for (const LunarConversionRow &row : rows) {
        EXPECT_EQ(CalendarLogic::LunarForSolarYear(row.date.year(), row.date.month(), row.date.day()),
                  QString::fromUtf8(row.lunar))
            << row.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(LunarCalendar, DatesOutsideTheTableHaveNoLunarText)
{
    // The table starts on 1921-02-08, so this is the last day before it.
    EXPECT_TRUE(CalendarLogic::LunarForSolarYear(1921, 2, 7).isEmpty());
    EXPECT_TRUE(CalendarLogic::LunarForSolarYear(2101, 6, 1).isEmpty());
    // The year is covered, but February 2020 ends on the 29th, so a date that does not exist must
    // give empty text as well.
    EXPECT_TRUE(CalendarLogic::LunarForSolarYear(2020, 2, 30).isEmpty());
    CalendarDay day;
    day.Year = 2101;
    day.Month = 6;
    day.Day = 1;
    CalendarLogic::LunarForSolarYear(day);
    EXPECT_TRUE(day.LunarCalendar.isEmpty());
    EXPECT_TRUE(day.Holidays.isEmpty());
}

// The rows the calendar has always had, kept as they were, and the table running to 2100.
TEST(LunarCalendar, TableKeepsTheKnownRowsAndReaches2100)
{
    const std::pair<int, qint32> rows[] = {
        {1921, 0xA4B}, {1922, 0x5164B}, {1923, 0x6A5}, {1924, 0x6D4}, {1925, 0x415B5},
        {2017, 0x60A57}, {2018, 0x52B}, {2019, 0xA93}, {2020, 0x40E95},
    };
    // The table is indexed from its first year, so 1921 is entry 0 and 2020 is entry 99.
    for (const auto &[year, value] : rows)
        EXPECT_EQ(CalendarLunarYears::kTable[year - CalendarLunarYears::kFirstYear], value) << year;
    EXPECT_EQ(CalendarLunarYears::kFirstYear + CalendarLunarYears::kCount - 1, 2100);
    // Every lunar year of the table starts with 正-初一 on the day after a 除夕.
    QDate day(1921, 2, 8);
    for (int index = 0; index < CalendarLunarYears::kCount; ++index) {
        // A wrong month length would shift every later new year, so the walk stops at the first
        // mismatch, which points at the entry just before it.
        ASSERT_EQ(CalendarLogic::LunarForSolarYear(day.year(), day.month(), day.day()), QStringLiteral("正-初一"))
            << day.toString(Qt::ISODate).toStdString();
        const qint32 entry = CalendarLunarYears::kTable[index];
        // Each low bit adds a day to a month of 29, and a leap year has a thirteenth bit to read.
        // For 2020, 0x40E95 is above 0xFFF, so 13 months are read: 13 × 29 is 377, and the seven
        // bits set make 384 days, which leads from 2020-01-25 to 2021-02-12.
        const int months = entry >= 0xFFF ? 13 : 12;
        for (int n = 0; n < months; ++n)
            day = day.addDays(29 + ((entry >> n) & 1));
    }
    EXPECT_EQ(day, QDate(2101, 1, 29));
}

struct DayLabelRow
{
    QDate date;
    const char *lunarText;
    const char *label;
};

// Lunar text and the labels set from it: festivals, New Year's Eve (derived, also when the
// twelfth month has 29 days) and Qingming. Gregorian festivals are added later (changStyle).
TEST(LunarCalendar, LabelsDaysFromTheirLunarDate)
{
    const DayLabelRow rows[] = {
        {QDate(1921, 2, 8), "初一", "春节"},   {QDate(2020, 1, 25), "初一", "春节"}, {QDate(2020, 5, 23), "初一", ""},
        {QDate(2021, 2, 11), "三十", "除夕"},  {QDate(2016, 2, 7), "廿九", "除夕"},  {QDate(2017, 1, 27), "三十", "除夕"},
        {QDate(2018, 2, 15), "三十", "除夕"},  {QDate(2019, 2, 4), "三十", "除夕"},  {QDate(2020, 1, 24), "三十", "除夕"},
        {QDate(2022, 1, 31), "廿九", "除夕"},  {QDate(2026, 2, 16), "廿九", "除夕"}, {QDate(2026, 2, 17), "初一", "春节"},
        {QDate(2020, 4, 4), "十二", "清明"},   {QDate(2024, 4, 4), "廿六", "清明"},  {QDate(1999, 4, 5), "十九", "清明"},
        {QDate(2020, 10, 1), "十五", "中秋"},  {QDate(2020, 1, 17), "廿三", ""},     {QDate(2020, 1, 18), "廿四", "小年"},
        {QDate(2020, 2, 8), "十五", "元宵"},   {QDate(2020, 6, 25), "初五", "端午"}, {QDate(2020, 1, 2), "初八", "腊八"},
    };
    for (const DayLabelRow &row : rows) {
        CalendarDay day;
        day.Year = quint64(row.date.year());
        day.Month = quint64(row.date.month());
        day.Day = quint64(row.date.day());
        // This form keeps only the day's name in LunarCalendar, without the month, and puts the
        // festival in Holidays. A leap month's first day, such as 2020-05-23, gets no label.
        CalendarLogic::LunarForSolarYear(day);
        EXPECT_EQ(day.LunarCalendar, QString::fromUtf8(row.lunarText)) << row.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(day.Holidays, QString::fromUtf8(row.label)) << row.date.toString(Qt::ISODate).toStdString();
    }
}

struct RelativeLabelRow
{
    QDate day;
    const char *label;
};

// Relative days compare within today's month only; Gregorian festivals otherwise.
TEST(LunarCalendar, RelativeAndGregorianLabels)
{
    // The last day of a month, so that 2024-02-01 is tomorrow and yet must get no label.
    const QDate today(2024, 1, 31);
    const RelativeLabelRow rows[] = {
        {QDate(2024, 1, 31), "今天"}, {QDate(2024, 2, 1), ""},      {QDate(2024, 2, 14), "情人节"},
        {QDate(2020, 10, 1), "国庆节"}, {QDate(2024, 1, 1), "元旦"}, {QDate(2024, 12, 25), "圣诞节"},
        {QDate(2024, 1, 30), ""},
    };
    for (const RelativeLabelRow &row : rows) {
        CalendarDay day;
        day.Year = quint64(row.day.year());
        day.Month = quint64(row.day.month());
        day.Day = quint64(row.day.day());
        EXPECT_EQ(CalendarLogic::relativeOrFestivalLabel(day, today), QString::fromUtf8(row.label))
            << row.day.toString(Qt::ISODate).toStdString();
    }
    CalendarDay tomorrow;
    tomorrow.Year = 2024;
    tomorrow.Month = 3;
    tomorrow.Day = 14;
    EXPECT_EQ(CalendarLogic::relativeOrFestivalLabel(tomorrow, QDate(2024, 3, 13)), QStringLiteral("明天"));
    // Only the day changes, since year and month are still set from the check before.
    tomorrow.Day = 15;
    EXPECT_EQ(CalendarLogic::relativeOrFestivalLabel(tomorrow, QDate(2024, 3, 13)), QStringLiteral("后天"));
}

} // namespace
