/*
 * Exercises panels that slide up from the bottom edge over a background, and the list sheet built
 * on them. Showing one adds a panel and a background to the window as tagged children, which the
 * tests count. Dismissing takes the background away at once but leaves the panel until the event
 * loop runs, so flush() comes before the checks on deletion. A tapped row closes the sheet and
 * then informs the delegate.
 */
#include "BaseTableViewCell.h"
#include "PanelTestSupport.h"
#include "RQActionSheet.h"
#include "RQActionSheetDelegate.h"
#include "RQColor.h"
#include "RQTableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using PresentViewTest = PanelWindowTest;

namespace {
// One reported choice. The sheet's shown state is stored with it because it has to be read during
// the call; afterwards the sheet may already be deleted.
struct Choice
{
    qint64 index;
    QString title;
    bool sheetStillShown;
};

// Appends every report instead of keeping the latest, so a double report shows up as a second
// element.
struct RecordingDelegate : RQActionSheetDelegate
{
    QList<Choice> choices;
    void actionSheetDidClickIndex(RQActionSheet *sheet, qint64 index, const QString &title) override
    {
        choices.append({index, title, sheet->isShown()});
    }
};

// Numbering starts at 0, so the number in a title equals its row: items(3) ends with 选项2.
QStringList items(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("选项%1").arg(i));
    return list;
}

BaseTableViewCell *rowCell(RQActionSheet *sheet, int row)
{
    return sheet->tableView()->cellForRowAtIndexPath({0, row});
}
} // namespace

TEST_F(PresentViewTest, ListSheetHeightFollowsTitleAndRowsUpToHalfTheScreen)
{
    struct Case { QString title; int rows; double height; bool scrolls; bool header; };
    // Each row and the title take 40, so three rows give 160 with a title and 120 with a null one.
    // An empty title that isn't null still takes its 40, but gets no header view. Thirty rows and
    // a title would need 1240, so the height stops at half the screen, 667 / 2 = 333.5, and
    // scrolling is on.
    const QList<Case> cases{{QStringLiteral("出行方式"), 3, 160, false, true},
                            {QString(), 3, 120, false, false},
                            {QStringLiteral(""), 3, 160, false, false},
                            {QStringLiteral("城市"), 30, 333.5, true, true},
                            {QString(), 0, 0, false, false}};
    for (const Case &c : cases) {
        RQActionSheet sheet(c.title, items(c.rows));
        EXPECT_DOUBLE_EQ(RQActionSheet::sheetHeight(c.title, c.rows), c.height) << c.rows;
        // A widget's height is a whole number, so 333.5 can be met only to within half a unit.
        EXPECT_NEAR(sheet.height(), c.height, 0.5) << c.rows;
        EXPECT_EQ(sheet.width(), 375);
        EXPECT_EQ(sheet.tableView()->isScrollEnabled(), c.scrolls) << c.rows;
        EXPECT_EQ(sheet.tableView()->tableHeaderView() != nullptr, c.header) << c.rows;
    }
}

TEST_F(PresentViewTest, MarkedRowIsBlueWithACheckmark)
{
    RQActionSheet sheet(QStringLiteral("标题"), items(3));
    EXPECT_EQ(sheet.titleLabel()->text(), QStringLiteral("标题"));
    // The label starts 15 in and runs to the right edge, 15 + 360 = 375.
    EXPECT_EQ(sheet.titleLabel()->geometry(), QRect(15, 0, 360, 40));
    // Row 0 is marked from the start, before any call to setSelectIndex().
    EXPECT_EQ(sheet.content(), QStringLiteral("选项0"));
    EXPECT_NE(rowCell(&sheet, 0)->accessoryView(), nullptr);
    EXPECT_EQ(rowCell(&sheet, 0)->textLabel()->palette().color(QPalette::WindowText), RQColor::blueFillColor());
    EXPECT_EQ(rowCell(&sheet, 1)->accessoryView(), nullptr);
    sheet.setSelectIndex(2);
    EXPECT_EQ(sheet.content(), QStringLiteral("选项2"));
    EXPECT_EQ(rowCell(&sheet, 0)->accessoryView(), nullptr);
    EXPECT_EQ(rowCell(&sheet, 0)->textLabel()->palette().color(QPalette::WindowText), RQColor::blackColor());
    EXPECT_NE(rowCell(&sheet, 2)->accessoryView(), nullptr);
    // Beyond the rows: nothing marked, no content.
    sheet.setSelectIndex(5);
    EXPECT_TRUE(sheet.content().isNull());
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rowCell(&sheet, row)->accessoryView(), nullptr);
}

TEST_F(PresentViewTest, TappedRowClosesTheSheetThenIsReportedOnce)
{
    RecordingDelegate delegate;
    QPointer<RQActionSheet> sheet = new RQActionSheet(QStringLiteral("审批结果"), items(3));
    sheet->setDelegate(&delegate);
    auto *field = new QLineEdit(window.get());
    field->show();
    // The field takes the focus first, so that the check after show() proves the sheet took it
    // away from a text input.
    field->setFocus();
    sheet->show();
    EXPECT_NE(window->focusWidget(), field);
    ASSERT_EQ(tagged(PresentView::kTag).size(), 1);
    ASSERT_EQ(tagged(PresentView::kBackgroundTag).size(), 1);
    EXPECT_EQ(sheet->geometry(), QRect(0, 667 - 160, 375, 160));
    EXPECT_EQ(sheet->backgroundView()->geometry(), window->rect());

    QTest::mouseClick(rowCell(sheet, 1), Qt::LeftButton);
    // The closing sheet still exists until flush(), so this second tap does reach a row and has to
    // be ignored.
    QTest::mouseClick(rowCell(sheet, 2), Qt::LeftButton);
    ASSERT_EQ(delegate.choices.size(), 1);
    EXPECT_EQ(delegate.choices[0].index, 1);
    EXPECT_EQ(delegate.choices[0].title, QStringLiteral("选项1"));
    // Read inside the callback: the sheet already counts as closed when the delegate hears of the
    // choice.
    EXPECT_FALSE(delegate.choices[0].sheetStillShown);
    flush();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(tagged(PresentView::kTag).isEmpty());
}

TEST_F(PresentViewTest, DelegateWithoutTheAnswerIsNotCalled)
{
    // Two cases share this test: a delegate that keeps the base class's version of the callback,
    // and no delegate set. The sheet has to close in both.
    RQActionSheetDelegate silent;
    auto *sheet = new RQActionSheet(QString(), items(2));
    sheet->setDelegate(&silent);
    sheet->show();
    QTest::mouseClick(rowCell(sheet, 0), Qt::LeftButton);
    EXPECT_FALSE(sheet->isShown());
    auto *unset = new RQActionSheet(QString(), items(2));
    unset->show();
    QTest::mouseClick(rowCell(unset, 1), Qt::LeftButton);
    EXPECT_FALSE(unset->isShown());
}

TEST_F(PresentViewTest, BackgroundTapRemovesTheBackgroundAtOnceAndThePanelAfterTheSlide)
{
    QPointer<RQActionSheet> sheet = new RQActionSheet(QString(), items(2));
    sheet->show();
    QPointer<QWidget> background = sheet->backgroundView();
    // Two rows without a title make the panel 80 high, from y = 587 down, so (10, 10) lies clear
    // of it.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(tagged(PresentView::kBackgroundTag).isEmpty());
    // The panel is still there until the slide's 0.3 s have run on the alerts' timing.
    EXPECT_EQ(tagged(PresentView::kTag).size(), 1);
    flush();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(background.isNull());
}

TEST_F(PresentViewTest, SecondShowIsRefusedAndAKeptPanelShowsAgain)
{
    auto *panel = new PresentView(QRect(0, 0, 375, 200));
    // Without this attribute the panel survives its removal, so the test can show it again and has
    // to delete it itself.
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    panel->show();
    panel->show();
    EXPECT_EQ(tagged(PresentView::kTag).size(), 1);
    EXPECT_EQ(tagged(PresentView::kBackgroundTag).size(), 1);
    EXPECT_EQ(panel->y(), 467);

    // Shown again before the removal ran: the removal no longer applies.
    panel->disMiss();
    // A repeated dismissal must not leave a second removal waiting that would take down the panel
    // shown next.
    panel->disMiss();
    panel->show();
    flush();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(tagged(PresentView::kBackgroundTag).size(), 1);

    panel->disMiss();
    flush();
    EXPECT_FALSE(panel->isVisible());
    panel->show();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(tagged(PresentView::kBackgroundTag).size(), 1);
    // Deleting a shown panel has to take its background along, or that would stay behind and cover
    // the window.
    delete panel;
    EXPECT_TRUE(tagged(PresentView::kBackgroundTag).isEmpty());
}

TEST_F(PresentViewTest, EmptySheetShowsAndLeavesWithoutHarm)
{
    RecordingDelegate delegate;
    QPointer<RQActionSheet> sheet = new RQActionSheet(QString(), {});
    sheet->setDelegate(&delegate);
    sheet->show();
    EXPECT_EQ(sheet->height(), 0);
    EXPECT_TRUE(sheet->content().isNull());
    // An empty sheet has no cell to click, so the handler is called directly. Row 0 is already out
    // of range here and must not be reported.
    sheet->tableViewDidSelectRowAtIndexPath(sheet->tableView(), {0, 0});
    EXPECT_TRUE(delegate.choices.isEmpty());
    QTest::mouseClick(sheet->backgroundView(), Qt::LeftButton);
    flush();
    EXPECT_TRUE(sheet.isNull());
}
