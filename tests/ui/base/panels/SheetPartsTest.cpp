/*
 * Tests three building blocks of sheets: a selectable row, a date picker that doesn't go below the
 * current time, and a sheet wrapped around a given widget. The picker test pins the shared clock
 * and has to release it, while the sheet test needs flush() to carry out the deletion.
 */
#include "CustomActionSheetCell.h"
#include "PanelTestSupport.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQUIActionSheet.h"
#include "YbDatePicker.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using SheetPartsTest = PanelWindowTest;

TEST_F(SheetPartsTest, CustomCellLaysOutAndShowsItsSelection)
{
    CustomActionSheetCell cell(QStringLiteral("Cell"));
    cell.resize(375, 44);
    cell.show(); // a hidden widget lays out when first shown
    cell.setData({QStringLiteral("icon"), QStringLiteral("icon_on"), QStringLiteral("支付宝")});
    EXPECT_EQ(cell.InfoLeftLabel()->text(), QStringLiteral("支付宝"));
    // Both parts are centred in the 44 high row: (44 - 20) / 2 = 12.
    EXPECT_EQ(cell.InfoLeftLabel()->geometry(), QRect(20, 12, 140, 20));
    EXPECT_EQ(cell.RightView()->geometry(), QRect(319, 12, 20, 20));
    EXPECT_FALSE(cell.RightView()->pixmap().isNull());
    EXPECT_EQ(cell.selectionStyle(), BaseTableViewCell::SelectionStyleNone);

    cell.setSelected(true);
    EXPECT_FALSE(cell.RightView()->isHidden());
    EXPECT_EQ(cell.InfoLeftLabel()->palette().color(QPalette::WindowText), QColor(37, 169, 255));
    cell.setSelected(false);
    EXPECT_TRUE(cell.RightView()->isHidden());
    EXPECT_EQ(cell.InfoLeftLabel()->palette().color(QPalette::WindowText), RQColor::blackColor());
    EXPECT_EQ(cell.palette().color(QPalette::Window), RQColor::whiteColor());

    // The title row keeps its unselected look.
    cell.setTag(CustomActionSheetCell::kTitleRowTag);
    cell.setSelected(true);
    EXPECT_TRUE(cell.RightView()->isHidden());
    EXPECT_EQ(cell.InfoLeftLabel()->palette().color(QPalette::WindowText), RQColor::blackColor());
}

TEST_F(SheetPartsTest, DatePickerRefusesThePast)
{
    const QDateTime made(QDate(2026, 12, 13), QTime(9, 30));
    // Pinned before the picker is built, because the picker takes its minimum from the clock at
    // that point.
    RQClock::setFixedNow(made);
    YbDatePicker picker;
    EXPECT_EQ(picker.minimumDateTime(), made);
    picker.setDateTime(made.addDays(-1));
    EXPECT_EQ(picker.dateTime(), made);
    picker.setDateTime(made.addDays(3));
    EXPECT_EQ(picker.dateTime(), made.addDays(3));

    // Shanghai is 8 hours ahead: the UTC reading shows the local wall-clock time.
    const QDateTime local = YbDatePicker::getLocale();
    // Without the shift, 09:30 in Shanghai would read 01:30 in UTC.
    EXPECT_EQ(local.timeSpec(), Qt::UTC);
    EXPECT_EQ(local.time(), QTime(9, 30));
    EXPECT_EQ(local.date(), QDate(2026, 12, 13));
    RQClock::reset();
}

TEST_F(SheetPartsTest, ContentSheetSitsAboveTheBottomAndReportsOnce)
{
    auto *content = new QWidget();
    content->resize(300, 120);
    QPointer<RQUIActionSheet> sheet = new RQUIActionSheet(content);
    QSignalSpy clicked(sheet.data(), &RQUIActionSheet::clickedButtonAtIndex);
    // With a null view the sheet falls back to the fixture's window.
    sheet->showInView(nullptr);
    EXPECT_EQ(sheet->parentWidget(), window.get());
    // The sheet takes the window's width, not the content's 300, and leaves 50 free below: y =
    // 497.
    EXPECT_EQ(sheet->geometry(), QRect(0, 667 - 120 - 50, 375, 120));
    EXPECT_EQ(sheet->SheetBg(), content);
    sheet->hide(2);
    // The sheet is already closing, so this index is dropped.
    sheet->hide(3);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toLongLong(), 2);
    flush();
    EXPECT_TRUE(sheet.isNull());
}
