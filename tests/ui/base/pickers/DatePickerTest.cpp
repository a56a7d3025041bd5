/*
 * Drives the date picker sheet through its setters and its buttons. A picker attaches itself to
 * the host window and slides in when constructed; limits and preset are set afterwards, and the
 * confirm button passes the resulting date to the callback given to didFinishSelectedDate(). The
 * present is pinned, since the default preset and some limits derive from it. A picker that was
 * closed is deleted when the event queue is flushed, while tests that leave one open release it
 * with deleteLater().
 */
#include "TestScreenshot.h"
#include "QrnDimButton.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQClock.h"
#include "RQDateWheel.h"
#include "RQPickerWheel.h"
#include "RQScreen.h"
#include "SheetTestWindow.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The present for these tests. One hour ahead is 10:30 on the same day, so the default preset
// doesn't cross midnight.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30, 0));

// Pins the clock before a test builds its picker, which reads the time on construction, and
// releases it afterwards so that no later test inherits it. The host window is a member, so each
// test gets a new one.
class DatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override { RQClock::setFixedNow(kNow); }
    void TearDown() override { RQClock::reset(); }
    SheetTestWindow host;
};

// Hour and minute default to midnight, so a limit such as at(2026, 3, 12) admits no later time on
// that day.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST_F(DatePickerTest, UntouchedPickerOffersOneHourAheadInDateAndTimeMode)
{
    auto *picker = new QrnSelectDatePicker;
    EXPECT_EQ(picker->parentWidget(), host.window());
    EXPECT_EQ(picker->tag(), 10009);
    EXPECT_EQ(picker->datePickerMode(), 2);
    // The earliest date starts out equal to the preset, 10:30. An invalid latest date means there
    // is no upper limit.
    EXPECT_EQ(picker->earliestDate(), kNow.addSecs(3600));
    EXPECT_FALSE(picker->latestDate().isValid());
    EXPECT_EQ(picker->pickerView()->datePicker()->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm"));
    // Slid in at once with animations at zero: 230 high on a 667 screen, dimmed at 0.2.
    EXPECT_EQ(picker->pickerView()->geometry(), QRect(0, 667 - 230, 375, 230));
    EXPECT_DOUBLE_EQ(picker->bgButton()->alpha(), 0.2);

    std::vector<QDateTime> got;
    // Collecting the dates in a vector shows both the value and the number of calls.
    picker->didFinishSelectedDate([&](const QDateTime &date) { got.push_back(date); });
    QTest::mouseClick(picker->pickerView()->confirmBtn(), Qt::LeftButton);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], kNow.addSecs(3600));
}

TEST_F(DatePickerTest, ConfirmedDateAlwaysLiesWithinTheLimits)
{
    // One case of the table. setUp applies its setters in the written order, which matters because
    // a later limit can override an earlier one. An invalid expected date means that the callback
    // still runs but receives no date.
    struct Row
    {
        const char *name;
        std::function<void(QrnSelectDatePicker *)> setUp;
        QDateTime expected;
    };
    const QDateTime min1900 = at(1900, 1, 1);
    const std::vector<Row> rows = {
        // The birthday field: latest now, earliest 1900; the one-hour-ahead preset is too late.
        {"latest now excludes the preset",
         [&](QrnSelectDatePicker *p) {
             // The preset of 10:30 exceeds the latest moment, 09:30, and is pulled back to it; the
             // earliest date of 1900 changes nothing further.
             p->setDatePickerMode(1);
             p->setMaxSelectDate(kNow);
             p->setMinSelectDate(min1900);
         },
         kNow},
        {"preset before the earliest",
         [&](QrnSelectDatePicker *p) {
             // 20 March lies before the earliest date, so the answer is raised to 1 April at
             // 00:00.
             p->setMinSelectDate(at(2026, 4, 1));
             p->setSelectDate(at(2026, 3, 20));
         },
         at(2026, 4, 1)},
        {"preset after the latest",
         [&](QrnSelectDatePicker *p) {
             // Allowing past dates moves the earliest back to 1970, so a latest date of 1 March
             // can lie before the present without a conflict. 1 May is then brought down to it.
             p->setIsBeforeTime(true);
             p->setMaxSelectDate(at(2026, 3, 1));
             p->setSelectDate(at(2026, 5, 1));
         },
         at(2026, 3, 1)},
        {"preset inside the limits is kept",
         [&](QrnSelectDatePicker *p) {
             p->setIsBeforeTime(true);
             p->setMaxSelectDate(at(2026, 12, 31));
             p->setSelectDate(at(2026, 5, 1, 8, 15));
         },
         at(2026, 5, 1, 8, 15)},
        // A preset taken away hands back no date, whatever the limits, until the wheel turns.
        {"no preset hands back no date",
         [&](QrnSelectDatePicker *p) { p->setSelectDate(QDateTime()); },
         QDateTime()},
        {"no preset and a latest date before the wheel's",
         [&](QrnSelectDatePicker *p) {
             // The latest date is earlier than the one the wheel shows. Bringing the wheel back to
             // 2025 must not count as a choice by the user.
             p->setIsBeforeTime(true);
             p->setSelectDate(QDateTime());
             p->setMaxSelectDate(at(2025, 1, 1));
         },
         QDateTime()},
        {"latest set below the earliest wins",
         [&](QrnSelectDatePicker *p) {
             // The two limits contradict each other, and the one set last holds: 1 May here, 1
             // June in the next case, where the order is swapped.
             p->setMinSelectDate(at(2026, 6, 1));
             p->setMaxSelectDate(at(2026, 5, 1));
         },
         at(2026, 5, 1)},
        {"earliest set above the latest wins",
         [&](QrnSelectDatePicker *p) {
             p->setMaxSelectDate(at(2026, 5, 1));
             p->setMinSelectDate(at(2026, 6, 1));
         },
         at(2026, 6, 1)},
        {"past dates off: earliest is the moment of the call",
         [&](QrnSelectDatePicker *p) {
             // The earliest becomes 09:30 itself, without the extra hour of the default, and the
             // preset from 2020 is raised to it.
             p->setIsBeforeTime(false);
             p->setSelectDate(at(2020, 1, 1));
         },
         kNow},
    };
    for (const Row &row : rows) {
        auto *picker = new QrnSelectDatePicker;
        row.setUp(picker);
        // An optional tells a callback that never ran from one that ran with an invalid date.
        std::optional<QDateTime> got;
        picker->didFinishSelectedDate([&](const QDateTime &date) { got = date; });
        QTest::mouseClick(picker->pickerView()->confirmBtn(), Qt::LeftButton);
        ASSERT_TRUE(got.has_value()) << row.name;
        EXPECT_EQ(got->isValid(), row.expected.isValid()) << row.name;
        EXPECT_EQ(*got, row.expected) << row.name;
        // An invalid date can't be compared with the limits, but the picker still has to be
        // flushed away before the next case.
        if (!got->isValid()) {
            SheetTestWindow::flush();
            continue;
        }
        // Limits that are not set are invalid and are skipped. In the cases with contradicting
        // limits, this also proves that the overridden limit has given way and no longer excludes
        // the answer.
        if (picker->earliestDate().isValid()) {
            EXPECT_GE(*got, picker->earliestDate()) << row.name;
        }
        if (picker->latestDate().isValid()) {
            EXPECT_LE(*got, picker->latestDate()) << row.name;
        }
        SheetTestWindow::flush();
    }
}

TEST_F(DatePickerTest, EarliestComesFromWhicheverSettingCameLast)
{
    auto *picker = new QrnSelectDatePicker;
    const QDateTime chosen = at(2026, 4, 1);
    picker->setMinSelectDate(chosen);
    picker->setIsBeforeTime(true);
    // Allowing past dates overrides the limit in force, yet minSelectDate() goes on returning the
    // stored 1 April.
    EXPECT_EQ(picker->earliestDate(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(picker->minSelectDate(), chosen);
    picker->setMinSelectDate(QDateTime()); // ignored
    EXPECT_EQ(picker->minSelectDate(), chosen);
    picker->setIsBeforeTime(false);
    EXPECT_EQ(picker->earliestDate(), kNow);
    // Nothing was confirmed or cancelled, so the picker doesn't close by itself.
    picker->deleteLater();
}

TEST_F(DatePickerTest, TurningTheWheelStopsAtTheLatestDate)
{
    auto *picker = new QrnSelectDatePicker;
    picker->setDatePickerMode(1);
    picker->setIsBeforeTime(true);
    picker->setMaxSelectDate(at(2026, 3, 12));
    picker->setSelectDate(at(2026, 3, 11));
    // Taken away, the wheel still shows the 11th; a turn of the wheel gives the date back.
    picker->setSelectDate(QDateTime());
    EXPECT_FALSE(picker->selectDate().isValid());
    RQPickerWheel *days = picker->pickerView()->datePicker()->wheel(RQDateWheel::Day);
    EXPECT_EQ(days->items().value(days->currentIndex()), QStringLiteral("11日"));
    // Dragging the day wheel five rows up passes the latest day: it springs back to it.
    const QPoint band = days->selectionBand().center();
    // Five rows up from the 11th would be the 16th, four days past the latest date.
    const QPoint up = band - QPoint(0, 5 * RQPickerWheel::kRowHeight);
    QTest::mousePress(days, Qt::LeftButton, {}, band);
    // The drag arrives in two steps, and the release at the last point adds no further distance.
    QTest::mouseMove(days, band - QPoint(0, 20));
    QTest::mouseMove(days, up);
    QTest::mouseRelease(days, Qt::LeftButton, {}, up);
    EXPECT_EQ(picker->selectDate().date(), QDate(2026, 3, 12));
    EXPECT_EQ(days->items().value(days->currentIndex()), QStringLiteral("12日"));
    QDateTime got;
    picker->didFinishSelectedDate([&](const QDateTime &date) { got = date; });
    QTest::mouseClick(picker->pickerView()->confirmBtn(), Qt::LeftButton);
    // The latest moment is 12 March at 00:00. Checking the day alone would let a later hour on the
    // 12th pass, so the whole moment is compared too.
    EXPECT_LE(got, at(2026, 3, 12));
    EXPECT_EQ(got.date(), QDate(2026, 3, 12));
}

TEST_F(DatePickerTest, ReportsOnceAndOnlyOnConfirm)
{
    for (const char *how : {"confirm", "cancel", "background"}) {
        auto *picker = new QrnSelectDatePicker;
        // Turns null when the picker is deleted, which proves that each of the three ways out
        // frees it.
        QPointer<QrnSelectDatePicker> guard(picker);
        int calls = 0;
        bool stillShownWhenCalled = false;
        picker->didFinishSelectedDate([&](const QDateTime &) {
            ++calls;
            // 437 is the panel's resting position, so the callback has to run before the panel
            // slides out. Reading the picker here is possible because its deletion waits for the
            // flush.
            stillShownWhenCalled = picker->pickerView()->y() == 667 - 230;
        });
        QWidget *target = QString::fromLatin1(how) == QStringLiteral("confirm")  ? picker->pickerView()->confirmBtn()
                          : QString::fromLatin1(how) == QStringLiteral("cancel") ? picker->pickerView()->cancleBtn()
                                                                                  : static_cast<QWidget *>(picker->bgButton());
        // For the dimmed area, (5, 5) lies far above the panel, which begins at y = 437.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        // A second tap and a tap on the dimmed area after the choice bring nothing more.
        QTest::mouseClick(picker->pickerView()->confirmBtn(), Qt::LeftButton);
        QTest::mouseClick(picker->bgButton(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(calls, QString::fromLatin1(how) == QStringLiteral("confirm") ? 1 : 0) << how;
        if (calls) {
            EXPECT_TRUE(stillShownWhenCalled) << how;
        }
        // A top edge at 667 equals the screen's height, so the panel is just out of view.
        EXPECT_EQ(picker->pickerView()->y(), 667) << how;
        EXPECT_DOUBLE_EQ(picker->bgButton()->alpha(), 0.0) << how;
        SheetTestWindow::flush();
        EXPECT_TRUE(guard.isNull()) << how;
    }
}

TEST_F(DatePickerTest, ConfirmWithoutBlockOnlyCloses)
{
    auto *picker = new QrnSelectDatePicker;
    QPointer<QrnSelectDatePicker> guard(picker);
    picker->pushDatePicker(); // a second slide-in changes nothing
    EXPECT_EQ(picker->pickerView()->geometry(), QRect(0, 437, 375, 230));
    QTest::mouseClick(picker->pickerView()->confirmBtn(), Qt::LeftButton);
    SheetTestWindow::flush();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(DatePickerTest, SheetHeightFollowsScreenHeight)
{
    // The values fit 35 % of the screen height, held between 200 and 230: 600 gives 210 and 640
    // gives 224, while 568 would give 198.8 and is raised to 200, and 667 would give 233.45 and is
    // cut to 230.
    const std::vector<std::pair<double, int>> table = {{480, 200}, {568, 200}, {600, 210}, {640, 224}, {667, 230}, {812, 230}};
    for (const auto &[height, expected] : table)
        EXPECT_EQ(QrnSelectDatePicker::sheetHeight(height), expected) << height;
    // The screen size is shared by the whole program. It is set before the picker is built, which
    // lays itself out at once, and put back at the end for later tests.
    RQScreen::setMainScreenSize(QSizeF(320, 568));
    auto *picker = new QrnSelectDatePicker;
    EXPECT_EQ(picker->pickerView()->geometry(), QRect(0, 368, 320, 200));
    picker->deleteLater();
    RQScreen::setMainScreenSize(QSizeF(375, 667));
}

TEST_F(DatePickerTest, CentreTitleShowsOnlyWithType1)
{
    auto *picker = new QrnSelectDatePicker;
    picker->setDatePickerMode(1);
    picker->setCenterTitle(QStringLiteral("自定义凭证日期"));
    EXPECT_TRUE(picker->pickerView()->centerLabel()->isHidden());
    EXPECT_EQ(picker->pickerView()->cancleTitleInsets().left, -40);
    // A hairline under the buttons across the panel, and a vertical line 1 point wide between
    // them while no title stands there.
    QrnSelectPickerView *panel = picker->pickerView();
    // A known width makes the line positions checkable: half of 375 is 187.5.
    panel->resize(375, 230);
    EXPECT_EQ(panel->horizontalLineRect(), QRectF(0, QrnSelectPickerView::kBarHeight, 375, 0.5));
    EXPECT_EQ(panel->verticalLineRect().width(), 1.0);
    EXPECT_NEAR(panel->verticalLineRect().center().x(), 187.5, 0.01);
    EXPECT_LE(panel->verticalLineRect().bottom(), QrnSelectPickerView::kBarHeight);
    picker->setType(1);
    EXPECT_TRUE(panel->verticalLineRect().isEmpty());
    EXPECT_FALSE(picker->pickerView()->centerLabel()->isHidden());
    EXPECT_EQ(picker->pickerView()->centerLabel()->text(), QStringLiteral("自定义凭证日期"));
    // To make room for the title, the cancel text's inset doubles from -40 to -80, and the confirm
    // text's mirrors it with 80.
    EXPECT_EQ(picker->pickerView()->cancleTitleInsets().left, -80);
    EXPECT_EQ(picker->pickerView()->confirmTitleInsets().left, 80);
    // Another type hides the title again, although its text is still set.
    picker->setType(2);
    EXPECT_TRUE(picker->pickerView()->centerLabel()->isHidden());
    EXPECT_EQ(picker->pickerView()->datePicker()->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    picker->deleteLater();
}

// Keeps a picture of the voucher-date picker for the documentation.
TEST_F(DatePickerTest, SavesTheVoucherDatePicker)
{
    // An opaque white window gives the dimming something to act on: white under it turns grey,
    // which the last check relies on.
    QPalette palette = host.window()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    host.window()->setPalette(palette);
    host.window()->setAutoFillBackground(true);
    auto *picker = new QrnSelectDatePicker;
    picker->setDatePickerMode(1);
    picker->setIsBeforeTime(true);
    picker->setType(1);
    picker->setCenterTitle(QStringLiteral("自定义凭证日期"));
    picker->setSelectDate(kNow);
    const QImage image = host.window()->grab().toImage();
    // The checks below address pixels by window coordinates, so image and window must have the
    // same size.
    ASSERT_EQ(image.size(), QSize(375, 667));
    tvx::test::saveScreenshot(host.window(), image, QStringLiteral("date-picker.png"));
    // The sheet is white below the dimmed screen.
    EXPECT_EQ(image.pixelColor(5, 667 - 5).rgb(), QColor(Qt::white).rgb());
    // y = 100 is above the sheet, whose top edge is at 437.
    EXPECT_LT(qGray(image.pixelColor(5, 100).rgb()), 255);
    picker->deleteLater();
}

} // namespace
