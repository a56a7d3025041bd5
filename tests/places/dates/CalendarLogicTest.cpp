/*
 * Checks how the month grids are built, styled and selected, without any screen. The fixture pins
 * the clock, and reloadCalendarView builds the grids around a window of days and marks the day or
 * range already chosen. The selection tests then set the number of days to pick and send taps
 * through selectLogic, whose callback tells whether the choice is complete. Days are held by
 * reference, so a test keeps one from the grids and looks at its style and annotation again after
 * later taps.
 */
#include "CalendarLogic.h"
#include "RQClock.h"

#include <QDate>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class CalendarLogicTest : public ::testing::Test
{
protected:
    // Today's label follows this clock, so the expected texts hold on whatever date the tests run.
    // The clock is static and outlives the fixture, hence the reset in TearDown.
    void SetUp() override { RQClock::setFixedNow(QDateTime(QDate(2024, 3, 13), QTime(9, 0), QTimeZone("Asia/Shanghai"))); }
    void TearDown() override { RQClock::reset(); }

    // The grids' own day of that date (not a filler), null when not shown.
    static CalendarDayRef dayOf(const QList<CalendarMonth> &months, const QDate &date)
    {
        // A date near a month's edge can stand in two grids, once as itself and once as a filler
        // of the neighbouring month, so the style is checked before the date. Callers use the
        // result directly; ask only for dates in the shown months.
        for (const CalendarMonth &month : months) {
            for (const CalendarDayRef &day : month) {
                if (day->style != CalendarDay::StyleFiller && day->qdate() == date)
                    return day;
            }
        }
        return nullptr;
    }

    // Taps the day and answers whether the selection finished.
    bool tap(const CalendarDayRef &day)
    {
        int calls = 0;
        bool finished = false;
        // The callback must run exactly once and before selectLogic returns: it writes to locals
        // of this method, and they are read on the next lines.
        m_logic.selectLogic(day, [&](bool done) {
            ++calls;
            finished = done;
        });
        EXPECT_EQ(calls, 1);
        return finished;
    }

    CalendarLogic m_logic;
};

struct GridSizeRow
{
    QDate first;
    // The grids run through the month of first + needDays, the day after the window's last. That
    // is why 30 April with one day also brings May, while 20 March with -2 stays in March.
    int needDays;
    QList<int> sizes;
};

TEST_F(CalendarLogicTest, GridsHoldWholeWeeksSundayFirst)
{
    // A grid's size is its leading fillers plus its days, rounded up to whole weeks. For the
    // 91-day row that is 1+31, 4+29, 5+31, 1+30 and 3+31 cells, giving 35, 35, 42, 35 and 35.
    const GridSizeRow rows[] = {
        // February 2015 begins on a Sunday and ends on a Saturday.
        {QDate(2015, 2, 1), 20, {28}},
        // August 2026 begins on a Saturday and has 31 days.
        {QDate(2026, 8, 1), 10, {42}},
        // March 2024 begins on a Friday: 5 leading days, 31 days, 6 trailing.
        {QDate(2024, 3, 13), 5, {42}},
        // 91 days from 2024-01-31 end before 2024-05-01: January to May.
        {QDate(2024, 1, 31), 91, {35, 35, 42, 35, 35}},
        // One day on the last of a month still shows the next month.
        {QDate(2024, 4, 30), 1, {35, 35}},
        // A window ending before it begins: its own month while the end stays in it, else none.
        {QDate(2024, 3, 20), -2, {42}},
        {QDate(2024, 3, 2), -5, {}},
    };
    // The rows share one CalendarLogic, so the table also shows that a reload replaces the earlier
    // grids instead of adding to them.
    for (const GridSizeRow &row : rows) {
        const QList<CalendarMonth> months = m_logic.reloadCalendarView(row.first, QDate(), row.needDays);
        QList<int> sizes;
        for (const CalendarMonth &month : months) {
            sizes.append(int(month.size()));
            EXPECT_EQ(month.size() % 7, 0);
        }
        EXPECT_EQ(sizes, row.sizes) << row.first.toString(Qt::ISODate).toStdString();
    }
    // This month has no fillers, so its first and last cells are the 1st and the 28th, and Week is
    // seen to run from 1 for Sunday to 7 for Saturday.
    const QList<CalendarMonth> february = m_logic.reloadCalendarView(QDate(2015, 2, 1), QDate(), 20);
    EXPECT_EQ(february[0].first()->Week, 1u);
    EXPECT_EQ(february[0].last()->Week, 7u);
}

TEST_F(CalendarLogicTest, StylesFollowTheWindowAndTheWeekday)
{
    // Without a date to select, the window's first day becomes the begin day. The 91 days run from
    // 31 January to 30 April, so all of May lies outside.
    const QList<CalendarMonth> months = m_logic.reloadCalendarView(QDate(2024, 1, 31), QDate(), 91);
    // January: leading fillers from December, 1-30 outside, 31 selected (the first day).
    EXPECT_EQ(months[0][0]->style, CalendarDay::StyleFiller);
    // January 2024 begins on a Monday, so its one leading filler is 31 December. A filler keeps
    // its own month number but carries no lunar text.
    EXPECT_EQ(months[0][0]->Month, 12u);
    EXPECT_TRUE(months[0][0]->LunarCalendar.isEmpty());
    EXPECT_EQ(dayOf(months, QDate(2024, 1, 30))->style, CalendarDay::StyleOutside);
    EXPECT_EQ(dayOf(months, QDate(2024, 1, 31))->style, CalendarDay::StyleSelected);
    EXPECT_EQ(m_logic.calendarBeginDay(), dayOf(months, QDate(2024, 1, 31)));
    EXPECT_EQ(dayOf(months, QDate(2024, 2, 1))->style, CalendarDay::StyleWeekday);
    EXPECT_EQ(dayOf(months, QDate(2024, 2, 3))->style, CalendarDay::StyleWeekend);
    EXPECT_EQ(dayOf(months, QDate(2024, 4, 30))->style, CalendarDay::StyleWeekday);
    // May's grid also holds fillers from April and June; the month check keeps them out, as they
    // have a style of their own.
    for (const CalendarDayRef &day : months[4]) {
        if (day->Month == 5) {
            EXPECT_EQ(day->style, CalendarDay::StyleOutside) << day->Day;
        }
    }
    // Today (pinned 2024-03-13) and its next two days, and a festival.
    EXPECT_EQ(dayOf(months, QDate(2024, 3, 13))->Holidays, QStringLiteral("今天"));
    EXPECT_EQ(dayOf(months, QDate(2024, 3, 14))->Holidays, QStringLiteral("明天"));
    EXPECT_EQ(dayOf(months, QDate(2024, 3, 15))->Holidays, QStringLiteral("后天"));
    EXPECT_EQ(dayOf(months, QDate(2024, 2, 14))->Holidays, QStringLiteral("情人节"));
    // Unlike the fixed 14 February, this festival follows the lunar calendar and falls on 10
    // February in 2024.
    EXPECT_EQ(dayOf(months, QDate(2024, 2, 10))->Holidays, QStringLiteral("春节"));
}

TEST_F(CalendarLogicTest, OneDaySelection)
{
    // Set before the reload, because the reload itself already writes the annotation on the begin
    // day.
    m_logic.setCalendarBeginDayAnnotation(QStringLiteral("出发"));
    const QList<CalendarMonth> months = m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(2024, 3, 20), 30);
    m_logic.setOptionDayNumber(1);
    const CalendarDayRef first = dayOf(months, QDate(2024, 3, 20));
    EXPECT_EQ(first->Annotation, QStringLiteral("出发"));
    const CalendarDayRef later = dayOf(months, QDate(2024, 3, 28));
    // With one day to pick, each tap on an allowed day completes the choice, and both the style
    // and the annotation move from the old day to the new one.
    EXPECT_TRUE(tap(later));
    EXPECT_EQ(later->style, CalendarDay::StyleSelected);
    EXPECT_EQ(later->Annotation, QStringLiteral("出发"));
    EXPECT_TRUE(first->Annotation.isEmpty());
    EXPECT_EQ(first->style, CalendarDay::StyleWeekday);
    EXPECT_EQ(m_logic.calendarBeginDay(), later);
    // Tapping the chosen day again confirms it.
    EXPECT_TRUE(tap(later));
    EXPECT_EQ(m_logic.calendarBeginDay(), later);
}

TEST_F(CalendarLogicTest, SelectedDayBeforeTheWindowIsDrawnButCannotBeConfirmed)
{
    // 5 March precedes the window, which starts on the 13th, but lies in the same month and so has
    // a cell of its own.
    const QList<CalendarMonth> months = m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(2024, 3, 5), 30);
    m_logic.setOptionDayNumber(1);
    const CalendarDayRef early = dayOf(months, QDate(2024, 3, 5));
    EXPECT_EQ(early->style, CalendarDay::StyleSelected);
    EXPECT_FALSE(tap(early));
    EXPECT_EQ(early->style, CalendarDay::StyleSelected);
    // Once another day is picked the early day is restyled by its weekday like any other.
    EXPECT_TRUE(tap(dayOf(months, QDate(2024, 3, 16))));
    EXPECT_EQ(early->style, CalendarDay::StyleWeekday);
}

TEST_F(CalendarLogicTest, RangeSelectionStartsAgainThenFinishesOnALaterDay)
{
    m_logic.setCalendarBeginDayAnnotation(QStringLiteral("入住"));
    m_logic.setCalendarEndDayAnnotation(QStringLiteral("离店"));
    const QList<CalendarMonth> months =
        m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(2024, 3, 15), QDate(2024, 3, 17), 90);
    m_logic.setOptionDayNumber(2);
    EXPECT_EQ(m_logic.calendarBeginDay()->Annotation, QStringLiteral("入住"));
    EXPECT_EQ(m_logic.calendarEndDay()->Annotation, QStringLiteral("离店"));

    // Complete: any tap starts a new range.
    const CalendarDayRef begin = dayOf(months, QDate(2024, 3, 20));
    // The reload gave a whole range, so this tap clears both ends and sets only the begin; the
    // choice is unfinished until a later day is tapped.
    EXPECT_FALSE(tap(begin));
    EXPECT_EQ(m_logic.calendarBeginDay(), begin);
    EXPECT_FALSE(m_logic.calendarEndDay());
    EXPECT_EQ(begin->Annotation, QStringLiteral("入住"));
    EXPECT_TRUE(dayOf(months, QDate(2024, 3, 15))->Annotation.isEmpty());
    EXPECT_TRUE(dayOf(months, QDate(2024, 3, 17))->Annotation.isEmpty());
    EXPECT_EQ(dayOf(months, QDate(2024, 3, 17))->style, CalendarDay::StyleWeekend);

    // An earlier day, or the begin day itself, only moves the begin.
    const CalendarDayRef earlier = dayOf(months, QDate(2024, 3, 18));
    EXPECT_FALSE(tap(earlier));
    EXPECT_EQ(m_logic.calendarBeginDay(), earlier);
    EXPECT_EQ(begin->style, CalendarDay::StyleWeekday);
    // A range needs two different days: tapping the begin day again neither finishes nor clears
    // it.
    EXPECT_FALSE(tap(earlier));
    EXPECT_EQ(m_logic.calendarBeginDay(), earlier);

    // A later day ends it.
    const CalendarDayRef end = dayOf(months, QDate(2024, 3, 22));
    EXPECT_TRUE(tap(end));
    EXPECT_EQ(m_logic.calendarBeginDay(), earlier);
    EXPECT_EQ(m_logic.calendarEndDay(), end);
    EXPECT_EQ(earlier->style, CalendarDay::StyleSelected);
    EXPECT_EQ(end->style, CalendarDay::StyleSelected);
    EXPECT_EQ(end->Annotation, QStringLiteral("离店"));
    EXPECT_EQ(earlier->Annotation, QStringLiteral("入住"));
}

TEST_F(CalendarLogicTest, RangeWithItsEndBeyondTheGridsFinishesOnTheFirstLaterTap)
{
    // Thirty days from 13 March reach 12 April, so 1 September has no cell. The begin is kept, the
    // end is empty, and the range waits for its second tap.
    const QList<CalendarMonth> months =
        m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(2024, 3, 15), QDate(2024, 9, 1), 30);
    m_logic.setOptionDayNumber(2);
    EXPECT_FALSE(m_logic.calendarEndDay());
    EXPECT_TRUE(tap(dayOf(months, QDate(2024, 3, 19))));
    EXPECT_EQ(m_logic.calendarBeginDay()->qdate(), QDate(2024, 3, 15));
    EXPECT_EQ(m_logic.calendarEndDay()->qdate(), QDate(2024, 3, 19));
}

TEST_F(CalendarLogicTest, TwoDaysWithoutAnEndDateNeverFinish)
{
    // This overload takes no end date. Even with two days to pick, a second tap on a later day
    // then moves the begin instead of closing a range, unlike the test above, where an end was
    // given but not shown.
    const QList<CalendarMonth> months = m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(), 30);
    m_logic.setOptionDayNumber(2);
    EXPECT_FALSE(tap(dayOf(months, QDate(2024, 3, 20))));
    EXPECT_FALSE(tap(dayOf(months, QDate(2024, 3, 25))));
    EXPECT_EQ(m_logic.calendarBeginDay()->qdate(), QDate(2024, 3, 25));
}

TEST_F(CalendarLogicTest, RangeWhoseBeginIsNotShownStartsAtTheTap)
{
    const QList<CalendarMonth> months =
        m_logic.reloadCalendarView(QDate(2024, 3, 13), QDate(2024, 1, 5), QDate(2024, 3, 20), 30);
    m_logic.setOptionDayNumber(2);
    EXPECT_FALSE(m_logic.calendarBeginDay());
    // The end of 20 March is shown but has no begin to go with it, so the first tap sets the begin
    // and drops that end, even though the tapped day is the earlier one.
    EXPECT_FALSE(tap(dayOf(months, QDate(2024, 3, 14))));
    EXPECT_EQ(m_logic.calendarBeginDay()->qdate(), QDate(2024, 3, 14));
    EXPECT_FALSE(m_logic.calendarEndDay());
    EXPECT_TRUE(tap(dayOf(months, QDate(2024, 3, 16))));
    EXPECT_EQ(m_logic.calendarEndDay()->qdate(), QDate(2024, 3, 16));
}

} // namespace
