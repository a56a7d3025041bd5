/*
 * Tests the date wheel on its own, without the sheet around it. The display format decides which
 * part wheels are shown. Taps and drags turn one part wheel, and the date wheel works the new row
 * into its date, keeps the result within the limits and signals the change. The date in turn
 * shapes the part wheels: the number of day rows and the rows within reach follow from it.
 */
#include "RQDateWheel.h"
#include "RQPickerWheel.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QDateTime moment(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// value() gives an empty string for an index outside the list, so a wheel without a current row
// fails the comparison instead of crashing.
QString shown(RQPickerWheel *wheel)
{
    return wheel->items().value(wheel->currentIndex());
}

// A user's tap on the row `rows` below (negative: above) the selection band.
void tapRow(RQPickerWheel *wheel, int rows)
{
    // The tapped point has to lie inside the wheel, so the tests go at most two rows from the
    // band.
    const QPoint point = wheel->selectionBand().center() + QPoint(0, rows * RQPickerWheel::kRowHeight);
    QTest::mouseClick(wheel, Qt::LeftButton, {}, point);
}

// The wheel is shown in SetUp() because isVisible() is false for children of a hidden parent. It
// starts with the date alone; tests that need hours or minutes set a longer format.
class DateWheelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wheel.resize(355, 185);
        wheel.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        wheel.show();
    }
    RQDateWheel wheel;
};

TEST_F(DateWheelTest, FormatDecidesTheWheelsShown)
{
    using S = RQDateWheel::Section;
    const struct {
        const char *format;
        std::vector<S> shown;
    } rows[] = {
        {"yyyy-MM-dd", {S::Year, S::Month, S::Day}},
        {"HH:mm", {S::Hour, S::Minute}},
        {"yyyy-MM-dd HH:mm", {S::Year, S::Month, S::Day, S::Hour, S::Minute}},
    };
    for (const auto &row : rows) {
        wheel.setDisplayFormat(QString::fromLatin1(row.format));
        // Holds the x at which the next visible wheel has to begin. Hidden wheels are passed over
        // and must leave no gap.
        int right = 0;
        for (S section : {S::Year, S::Month, S::Day, S::Hour, S::Minute}) {
            const bool expected = std::find(row.shown.begin(), row.shown.end(), section) != row.shown.end();
            EXPECT_EQ(wheel.wheel(section)->isVisible(), expected) << row.format << " section " << section;
            if (expected) {
                // Side by side from the left, filling the width.
                EXPECT_EQ(wheel.wheel(section)->x(), right) << row.format;
                // right() is the last column inside the rectangle, hence the + 1. After the last
                // wheel the sum has to equal the full width of 355, with nothing lost to rounding.
                right = wheel.wheel(section)->geometry().right() + 1;
            }
        }
        EXPECT_EQ(right, wheel.width()) << row.format;
    }
}

TEST_F(DateWheelTest, TurningAWheelMovesThatPartOfTheDate)
{
    // Rows below the band hold later values: +1 takes the 10th to the 11th, and -2 takes 2026 to
    // 2024.
    const struct {
        QDateTime from;
        RQDateWheel::Section section;
        int rows;
        QDateTime expected;
    } cases[] = {
        {moment(2026, 3, 10), RQDateWheel::Day, 1, moment(2026, 3, 11)},
        {moment(2026, 3, 10), RQDateWheel::Year, -2, moment(2024, 3, 10)},
        // A day past the end of a shorter month becomes its last day.
        {moment(2026, 1, 31), RQDateWheel::Month, 1, moment(2026, 2, 28)},
        {moment(2024, 1, 31), RQDateWheel::Month, 1, moment(2024, 2, 29)},
        {moment(2024, 2, 29), RQDateWheel::Year, 1, moment(2025, 2, 28)},
        {moment(2026, 3, 10, 9, 30), RQDateWheel::Hour, 2, moment(2026, 3, 10, 11, 30)},
        {moment(2026, 3, 10, 9, 30), RQDateWheel::Minute, -1, moment(2026, 3, 10, 9, 29)},
    };
    wheel.setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    for (const auto &c : cases) {
        wheel.setDateTime(c.from);
        // Created after setDateTime(), so that only signals caused by the tap are counted.
        QSignalSpy changed(&wheel, &RQDateWheel::dateTimeChanged);
        tapRow(wheel.wheel(c.section), c.rows);
        EXPECT_EQ(wheel.dateTime(), c.expected) << c.from.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.first().first().toDateTime(), c.expected);
    }
    // The day wheel follows the month: 29 rows in a leap February, 28 in another.
    wheel.setDateTime(moment(2024, 2, 10));
    EXPECT_EQ(wheel.wheel(RQDateWheel::Day)->items().size(), 29);
    EXPECT_EQ(shown(wheel.wheel(RQDateWheel::Month)), QStringLiteral("2月"));
    // Two years on from February 2024 is February 2026, which has 28 days.
    tapRow(wheel.wheel(RQDateWheel::Year), 2);
    EXPECT_EQ(wheel.wheel(RQDateWheel::Day)->items().size(), 28);
}

TEST_F(DateWheelTest, RowsPastTheLimitsAreOutOfReach)
{
    wheel.setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    wheel.setMinimumDateTime(moment(2026, 3, 10, 9, 30));
    wheel.setMaximumDateTime(moment(2026, 12, 31, 18, 0));
    wheel.setDateTime(moment(2020, 1, 1));
    EXPECT_EQ(wheel.dateTime(), moment(2026, 3, 10, 9, 30)) << "a date before the earliest is brought in";

    // On the earliest day the earlier months, days and hours are faint.
    RQPickerWheel *month = wheel.wheel(RQDateWheel::Month);
    RQPickerWheel *hour = wheel.wheel(RQDateWheel::Hour);
    // Indexes count from 0, so month 2 is March and day 9 is the 10th, while hours begin at 00 and
    // index 9 is 09.
    EXPECT_EQ(month->firstEnabled(), 2);
    EXPECT_EQ(month->lastEnabled(), 11);
    EXPECT_EQ(wheel.wheel(RQDateWheel::Day)->firstEnabled(), 9);
    EXPECT_EQ(hour->firstEnabled(), 9);

    // Turning towards them springs back; the value never leaves the range.
    tapRow(month, -1);
    EXPECT_EQ(shown(month), QStringLiteral("3月"));
    EXPECT_EQ(wheel.dateTime(), moment(2026, 3, 10, 9, 30));
    // Two rows up would be 07:30, before the earliest moment of 09:30.
    tapRow(hour, -2);
    EXPECT_EQ(shown(hour), QStringLiteral("09"));

    // A later day frees the hours; the latest month then limits the days.
    tapRow(wheel.wheel(RQDateWheel::Day), 1);
    // All of 11 March lies after the earliest moment, so the hours are open from 00.
    EXPECT_EQ(hour->firstEnabled(), 0);
    wheel.setDateTime(moment(2026, 12, 31, 20, 0));
    // On the last day 20:00 is past the limit and comes down to 18:00, and the list of years ends
    // with the limit's year.
    EXPECT_EQ(wheel.dateTime(), moment(2026, 12, 31, 18, 0));
    EXPECT_EQ(hour->lastEnabled(), 18);
    EXPECT_EQ(wheel.wheel(RQDateWheel::Year)->items().last(), QStringLiteral("2026年"));
}

TEST_F(DateWheelTest, DraggingSettlesOnTheNearestRow)
{
    wheel.setDateTime(moment(2026, 3, 10));
    RQPickerWheel *day = wheel.wheel(RQDateWheel::Day);
    const QPoint band = day->selectionBand().center();
    // Two and a half rows up lands three rows on (rounded to the nearest), a short drag nowhere.
    const struct {
        // A negative distance drags the drum up, towards later days.
        int dy;
        int expectedDay;
    } drags[] = {{-int(2.6 * RQPickerWheel::kRowHeight), 13}, {RQPickerWheel::kRowHeight / 3, 13}, {3 * RQPickerWheel::kRowHeight, 10}};
    // The drags build on each other: the 10th moves 2.6 rows, rounded to three, to the 13th; a
    // third of a row rounds to none; three rows down lead back to the 10th.
    for (const auto &drag : drags) {
        QTest::mousePress(day, Qt::LeftButton, {}, band);
        QTest::mouseMove(day, band + QPoint(0, drag.dy / 2));
        QTest::mouseMove(day, band + QPoint(0, drag.dy));
        QTest::mouseRelease(day, Qt::LeftButton, {}, band + QPoint(0, drag.dy));
        EXPECT_EQ(wheel.dateTime().date().day(), drag.expectedDay) << drag.dy;
    }
    // The drum stops at its first row.
    QTest::mousePress(day, Qt::LeftButton, {}, band);
    // Only nine rows precede the 10th, so a drag of twenty ends on the 1st and doesn't run on into
    // February.
    QTest::mouseMove(day, band + QPoint(0, 20 * RQPickerWheel::kRowHeight));
    QTest::mouseRelease(day, Qt::LeftButton, {}, band + QPoint(0, 20 * RQPickerWheel::kRowHeight));
    EXPECT_EQ(wheel.dateTime().date(), QDate(2026, 3, 1));
}

} // namespace
