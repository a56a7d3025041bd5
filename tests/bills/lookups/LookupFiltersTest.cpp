/*
 * Drives the bill screening screens, their popups and the option lists through a real window, then
 * checks the criteria and request fields that come out. Criteria enter a screen as an
 * RQScreeningEntity, are changed by taps, typing and date picks, and leave through a callback on
 * confirm; leaving by back calls nothing. A record passed by value is edited as a copy, while one
 * passed as a shared pointer is changed in place. Taps start popups and navigation that may finish
 * later, so the tests poll with waitUntil before reading the result. Record-level tests without a
 * window cover joined ids and names, clearing, and the form built for the bill list.
 */
#include "BaseTableViewCell.h"
#include "BottomButtonView.h"
#include "LookupTestFixture.h"
#include "MultipleOptionsView.h"
#include "QrnSelectDatePicker.h"
#include "RQBaseButton.h"
#include "RQBillScreeningCell.h"
#include "RQBillScreeningViewController.h"
#include "RQBillStatusView.h"
#include "RQBillNameEntity.h"
#include "RQLookupScreens.h"
#include "RQQueryMbillParameter.h"
#include "RQScreenRegistry.h"
#include "RQMultipleOptionsController.h"
#include "MultipleOptionsEntityList.h"
#include "RQOptionPanelRows.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTableView.h"
#include "BaseImageView.h"
#include "SeparatorLineView.h"
#include <QScrollArea>
#include "TestScreenshot.h"
#include "TestGeometry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Adds row lookup to the shared lookup fixture, which supplies the window, the navigation stack
// and the session backend used below.
class LookupFiltersTest : public LookupTestFixture
{
protected:
    // Returns the cell of a row in section 0, or null when that row has no cell or a cell of
    // another class. Tests call it again after a change instead of keeping the pointer, because a
    // reload may replace the cells.
    static RQBillScreeningCell *screeningRow(RQTableView *table, int row)
    {
        // Cells released with deleteLater stay alive until this event is delivered, and a plain
        // processEvents call need not deliver it. Flushing first keeps replaced cells from
        // lingering under the table while the row is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<RQBillScreeningCell *>(table->cellForRowAtIndexPath({0, row}));
    }
};

// Checks the records without any window. The number of states depends on the list type: eight for
// type 1, six for type 0 and none for type 2.
TEST(ScreeningRecords, StatesClearAndStatusNames)
{
    RQScreeningEntity plans = RQScreeningEntity::defaultDataWithType(1);
    ASSERT_EQ(plans.entity.dataArray.size(), 8);
    // Ids on a type 1 list start at one, so positions 1 and 4 give "2,5". On a type 0 list they
    // start at zero, where position 1 gives "1"; a position can't be carried from one type to the
    // other.
    plans.entity.updateDataWithSelectedArr({plans.entity.dataArray.at(1), plans.entity.dataArray.at(4)});
    EXPECT_EQ(plans.stateString(), QStringLiteral("2,5"));
    EXPECT_EQ(plans.nameString(), QStringLiteral("行程执行中、已报销"));
    plans.reqUserId = QStringLiteral("U1");
    plans.keyWord = QStringLiteral("TP001");
    plans.startDate = QDate(2026, 5, 1);
    // Clearing drops the choices and the dates but keeps the eight options on offer. reqUserId
    // also survives, so it isn't treated as one of the criteria the user can clear.
    plans.clearData();
    EXPECT_EQ(plans.entity.dataArray.size(), 8);
    EXPECT_TRUE(plans.stateString().isEmpty());
    EXPECT_TRUE(plans.result.IDs.isEmpty());
    EXPECT_FALSE(plans.startDate.isValid());
    EXPECT_EQ(plans.reqUserId, QStringLiteral("U1"));
    EXPECT_EQ(RQScreeningEntity::defaultDataWithType(0).entity.dataArray.size(), 6);
    EXPECT_TRUE(RQScreeningEntity::defaultDataWithType(2).entity.dataArray.isEmpty());

    RQBillStatusEntity status = RQBillStatusEntity::loadInitDatas();
    EXPECT_EQ(status.IDs(), QString());
    // Status ids are one-based as well: ticking positions 0 and 2 yields "1,3", joined by a comma,
    // while the names are joined by "、".
    status.dataSource[0].selected = true;
    status.dataSource[2].selected = true;
    EXPECT_EQ(status.IDs(), QStringLiteral("1,3"));
    EXPECT_EQ(status.names(), QStringLiteral("审批中、已终止"));
    // The rows are 40 high, so three take 120 and the remaining 100 goes to the parts around them.
    EXPECT_EQ(RQBillStatusView::panelHeight(3), 220);

    MultipleOptionsEntity option;
    // An applicant record carries its id under "empid" and its name under "username"; the mapping
    // has to put both into the generic option fields.
    option.mapJsonDictionary(tvx::test::parseJson(R"({"empid":"E7","username":"王芳"})").toObject());
    EXPECT_EQ(option.ID, QStringLiteral("E7"));
    EXPECT_EQ(option.name, QStringLiteral("王芳"));
}

// Walks one trip plan screen through each of its rows and then confirms. The starting record and
// the callback are set before the screen is shown.
TEST_F(LookupFiltersTest, TripPlanScreeningEditsACopyAndConfirmHandsItBack)
{
    RQScreeningEntity listCriteria = RQScreeningEntity::defaultDataWithType(1);
    listCriteria.keyWord = QStringLiteral("上海");
    auto *screen = new RQBillScreeningViewController(1);
    screen->setDataSource(listCriteria);
    // Left empty until the callback runs, so a confirm that never calls it can be told from one
    // that hands back blank criteria.
    std::optional<RQScreeningEntity> confirmed;
    screen->setBlock([&](const RQScreeningEntity &criteria) { confirmed = criteria; });
    showScreen(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("筛选"));
    // The numbers are row kinds in display order: 1 is the state, 3 the start date, 4 the end date
    // and 5 the keyword. Row positions used below, such as 3 for the keyword, depend on this
    // order.
    EXPECT_EQ(screen->dataArray(), (QList<quint32>{1, 3, 4, 5}));
    RQBillScreeningCell *period = screeningRow(screen->tableView(), 1);
    ASSERT_TRUE(period);
    EXPECT_EQ(period->headLabel()->text(), QStringLiteral("行程期间"));

    // The state popup: single choice, confirmed into the criteria.
    ASSERT_TRUE(tapOnWindow(screeningRow(screen->tableView(), 0)));
    // The panel may be created and raised after the tap returns, so the test waits for both the
    // pointer and the shown flag before touching its rows.
    ASSERT_TRUE(waitUntil([&] { return screen->statePanel() && screen->statePanel()->isShown(); }));
    MultipleOptionsView *panel = screen->statePanel();
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(1)));
    // The second tap replaces the first instead of adding to it: one choice is left, position 4,
    // whose id is "5".
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(4)));
    EXPECT_EQ(panel->selectedArray().size(), 1);
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().stateString() == QStringLiteral("5"); }));
    EXPECT_EQ(screeningRow(screen->tableView(), 0)->tailLabel()->text(), QStringLiteral("已报销"));

    // Dates: a start after the end moves the end.
    screen->pickEndDate(QDate(2026, 3, 10));
    // The end stands at 10 March, so picking 20 March as the start pushes the end to 20 March and
    // the range never runs backwards.
    screen->pickStartDate(QDate(2026, 3, 20));
    EXPECT_EQ(screen->dataSource().endDate, QDate(2026, 3, 20));
    ASSERT_TRUE(tapOnWindow(screeningRow(screen->tableView(), 2)));
    ASSERT_TRUE(waitUntil([&] { return screen->datePicker() != nullptr; }));
    // The end date's picker opens with the start date as its lower limit, which stops the user
    // from choosing an end before the start.
    EXPECT_EQ(screen->datePicker()->minSelectDate().date(), QDate(2026, 3, 20));
    screen->datePicker()->dismissDatePicker();
    // Each poll flushes deferred deletions itself, since the dismissed picker may go away only
    // when such an event is delivered.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->datePicker() == nullptr;
    }));

    // The keyword: typed through the window, a 101st character refused, deleting still works.
    QLineEdit *keyword = screeningRow(screen->tableView(), 3)->tailTextField();
    ASSERT_TRUE(tvx::test::tapOnWindow(keyword));
    // The field opens with the two characters of the list's keyword. Selecting them makes the
    // typed text replace them, so that 100 letters land exactly on the limit instead of passing
    // it.
    keyword->selectAll();
    ASSERT_TRUE(tvx::test::typeIntoFocus(QString(100, QLatin1Char('a'))));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("b")));
    EXPECT_EQ(screen->dataSource().keyWord, QString(100, QLatin1Char('a')));
    // A full field must still accept a deletion: 100 characters become 99, and the criteria follow
    // at once without the field losing focus.
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Backspace));
    EXPECT_EQ(screen->dataSource().keyWord.size(), 99);
    tvx::test::replaceText(keyword, QStringLiteral("TP202603"));
    EXPECT_EQ(screen->dataSource().keyWord, QStringLiteral("TP202603"));
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-screening.png"));

    // Nothing reaches the list until confirmed.
    EXPECT_EQ(listCriteria.keyWord, QStringLiteral("上海"));
    // Calls the confirm path directly; the footer button is tapped in the test that opens the
    // screen by name.
    screen->confirm();
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(confirmed->stateString(), QStringLiteral("5"));
    EXPECT_EQ(confirmed->startDate, QDate(2026, 3, 20));
    // The shown screen sits on a root controller, so a stack of one means that the screen has
    // closed itself.
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// A text row refuses any edit past 100 characters, a paste whole (never cut), but takes every
// deletion; the criteria keep what the row shows.
TEST_F(LookupFiltersTest, AnEditPastOneHundredCharactersIsRefusedWhole)
{
    // Each case names the list type, the row that holds the text field and the criterion it
    // writes, so one sequence covers both the keyword and the invoice number.
    const struct
    {
        quint32 listKind;
        int row;
        QString RQScreeningEntity::*field;
    } cases[] = {{0, 3, &RQScreeningEntity::keyWord}, {2, 0, &RQScreeningEntity::invoice_num}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listKind);
        auto *screen = new RQBillScreeningViewController(c.listKind);
        screen->setDataSource(RQScreeningEntity::defaultDataWithType(c.listKind));
        showScreen(screen);
        RQBillScreeningCell *cell = screeningRow(screen->tableView(), c.row);
        ASSERT_TRUE(cell);
        QLineEdit *field = cell->tailTextField();
        ASSERT_TRUE(field->isVisible());
        // Reads the criterion afresh through the member pointer on each call. A value stored once
        // would miss the later edits.
        const auto criterion = [&] { return screen->dataSource().*(c.field); };
        ASSERT_TRUE(tvx::test::tapOnWindow(field));
        ASSERT_TRUE(tvx::test::typeIntoFocus(QString(60, QLatin1Char('a'))));
        EXPECT_EQ(criterion(), QString(60, QLatin1Char('a')));

        // A paste that would pass 100 is refused whole.
        QApplication::clipboard()->setText(QString(60, QLatin1Char('b')));
        // The paste would make 60 + 60 = 120 characters. The field must not take the first 40 of
        // them, so both the text and the criterion stay at 60.
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
        EXPECT_EQ(field->text(), QString(60, QLatin1Char('a')));
        EXPECT_EQ(criterion(), QString(60, QLatin1Char('a')));
        // One that reaches 100 exactly is taken.
        QApplication::clipboard()->setText(QString(40, QLatin1Char('b')));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
        // 60 + 40 = 100, so the limit itself is allowed and refusal starts at 101.
        EXPECT_EQ(criterion().size(), 100);
        // A typed 101st character is refused; so is a paste over a selection that grows the text.
        ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("c")));
        EXPECT_EQ(criterion().size(), 100);
        // The limit applies to the resulting text, not to the pasted piece: 100 − 10 + 12 = 102,
        // so even this short paste is refused.
        field->setSelection(0, 10);
        QApplication::clipboard()->setText(QString(12, QLatin1Char('d')));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
        // A refused paste must leave the selected characters in place too. Comparing the whole
        // text catches a field that removed the selection before turning the paste down.
        EXPECT_EQ(field->text(), QString(60, QLatin1Char('a')) + QString(40, QLatin1Char('b')));
        // Deleting always works, and a shorter paste over a selection too.
        field->end(false);
        // The cursor stands at the end with nothing selected, so this removes one "b" and leaves
        // 39, the number the last check relies on.
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Backspace));
        EXPECT_EQ(criterion().size(), 99);
        field->setSelection(0, 10);
        QApplication::clipboard()->setText(QStringLiteral("eee"));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_V, Qt::ControlModifier));
        // 99 − 10 + 3 = 92 characters: three new ones, the 50 "a" outside the selection and the 39
        // remaining "b".
        EXPECT_EQ(criterion(), QStringLiteral("eee") + QString(50, QLatin1Char('a')) + QString(39, QLatin1Char('b')));
        // Leaves the screen without animation and lets pending events run, so the next case
        // doesn't start on top of this one.
        navigation()->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
}

// The right bar button clears the criteria and the left one goes back. Neither counts as a
// confirmation, so the callback must stay silent through both.
TEST_F(LookupFiltersTest, ClearKeepsTheOptionsAndBackHandsNothing)
{
    RQScreeningEntity criteria = RQScreeningEntity::defaultDataWithType(0);
    criteria.entity.updateDataWithSelectedArr({criteria.entity.dataArray.at(2)});
    criteria.keyWord = QStringLiteral("BX2026");
    auto *screen = new RQBillScreeningViewController(0);
    screen->setDataSource(criteria);
    // A flag is enough here, since what matters is whether the callback ran and not what it
    // carried.
    bool called = false;
    screen->setBlock([&](const RQScreeningEntity &) { called = true; });
    showScreen(screen);
    EXPECT_EQ(screeningRow(screen->tableView(), 1)->headLabel()->text(), QStringLiteral("创建时间"));
    ASSERT_TRUE(tapOnWindow(screen->rightBarButton()));
    EXPECT_TRUE(screen->dataSource().keyWord.isEmpty());
    EXPECT_TRUE(screen->dataSource().stateString().isEmpty());
    // If clearing emptied the option list as well, the state popup would have nothing left to
    // offer, and a popup without options doesn't show.
    EXPECT_EQ(screen->dataSource().entity.dataArray.size(), 6);
    // With no state chosen the row falls back to its prompt text, which shows that the cell was
    // refreshed along with the record.
    EXPECT_EQ(screeningRow(screen->tableView(), 0)->tailLabel()->text(), QStringLiteral("筛选单据状态"));
    ASSERT_TRUE(tapOnWindow(screen->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_FALSE(called);
}

// Each row has its icon; the list draws a separator inset 15 points under every row but the
// start date's (it pairs with the end date as one range), and the end date shows neither icon
// nor name. The same on every list that opens the screen.
TEST_F(LookupFiltersTest, RowsDrawTheirIconAndSeparatorAndADragEndsTyping)
{
    // Lists 0 and 1 share the same rows, while list 2 swaps the state for the invoice number, kind
    // 7, and has no keyword.
    const struct {
        quint32 listKind;
        QList<quint32> rows;
    } kinds[] = {{1, {1, 3, 4, 5}}, {2, {7, 3, 4}}, {0, {1, 3, 4, 5}}};
    for (const auto &kind : kinds) {
        auto *screen = new RQBillScreeningViewController(kind.listKind);
        screen->setDataSource(std::nullopt);
        showScreen(screen);
        // Stops here when the rows differ, because the comparisons below pair each table row with
        // an entry of this list.
        ASSERT_EQ(screen->dataArray(), kind.rows) << kind.listKind;
        QList<int> linesUnder;
        for (const QRect &line : screen->tableView()->separatorRects()) {
            EXPECT_EQ(line.left(), 15) << kind.listKind;
            EXPECT_EQ(line.width(), screen->tableView()->contentView()->width() - 30) << kind.listKind;
            // A separator is identified by its bottom edge, which has to coincide with the bottom
            // of the cell above it.
            linesUnder << line.bottom();
        }
        // For rows 1, 3, 4, 5 this collects two edges, under the state and under the end date; the
        // start date and the last row are skipped. For rows 7, 3, 4 it collects one, under the
        // invoice number.
        QList<int> expected;
        for (int row = 0; row < kind.rows.size(); ++row) {
            RQBillScreeningCell *cell = screeningRow(screen->tableView(), row);
            ASSERT_TRUE(cell) << kind.listKind << " " << row;
            const bool start = cell->type() == 3;
            const bool end = cell->type() == 4;
            // The last row's line is the footer's.
            if (!start && row + 1 < kind.rows.size())
                expected << cell->geometry().bottom();
            // isVisibleTo asks whether the part would show if its cell did, so the answer doesn't
            // depend on scrolling or on the window.
            EXPECT_EQ(cell->headImageView()->isVisibleTo(cell), !end) << row;
            // This holds for the end date as well: its icon is hidden, not left without an image.
            EXPECT_TRUE(cell->headImageView()->hasImage()) << row;
            EXPECT_EQ(cell->headLabel()->isVisibleTo(cell), !end) << row;
        }
        EXPECT_EQ(linesUnder, expected) << kind.listKind;
    }
    // The loop doesn't pop its screens, so the one on top belongs to the last entry, list 0, which
    // has its keyword in row 3.
    auto *screen = qobject_cast<RQBillScreeningViewController *>(navigation()->topViewController());
    ASSERT_TRUE(screen);
    // A drag of the list ends typing in the keyword.
    QLineEdit *keyword = screeningRow(screen->tableView(), 3)->tailTextField();
    ASSERT_TRUE(tvx::test::tapAndType(keyword, QStringLiteral("BX")));
    ASSERT_TRUE(keyword->hasFocus());
    // Plays a whole gesture in order, begin, move, end; a move of ten points is enough to take the
    // focus from the field.
    screen->tableView()->beginDrag();
    screen->tableView()->dragBy(-10);
    screen->tableView()->endDrag();
    EXPECT_FALSE(keyword->hasFocus());
    // Losing focus this way must not discard the text: it reached the criteria while it was typed.
    EXPECT_EQ(screen->dataSource().keyWord, QStringLiteral("BX"));
}

// The popup list: the panel's grey, two buttons (width − 45) / 2 wide with 15 points around
// them, short lists at their own height at the bottom, longer ones at the panel's own height.
TEST_F(LookupFiltersTest, PopupListColourButtonsAndHeight)
{
    // The panels need a window to rise in, and a plain screen provides one without adding rows of
    // its own.
    showScreen(new BaseViewController());
    // Short lists take 100 plus 40 per option: two give 180 and three give 220. From four options
    // on the height is fixed, so twelve options get the same height as four and have to scroll.
    const struct { int options; int height; } rows[] = {{2, 180}, {3, 220}, {4, int(MultipleOptionsView::kLaidOutHeight)},
                                                         {12, int(MultipleOptionsView::kLaidOutHeight)}};
    for (const auto &row : rows) {
        MultipleOptionsViewEntity entity;
        for (int i = 1; i <= row.options; ++i)
            entity.addOptionsEntity(MultipleOptionsEntity::dataWithName(QStringLiteral("选项%1").arg(i), QString::number(i)));
        auto *panel = new MultipleOptionsView(entity);
        panel->show();
        ASSERT_TRUE(waitUntil([&] { return panel->isShown(); })) << row.options;
        EXPECT_EQ(panel->height(), row.height) << row.options;
        EXPECT_TRUE(waitUntil([&] { return panel->y() + panel->height() == panel->window()->height(); })) << row.options;
        // Drawn in the panel's grey around the title and the buttons.
        QCoreApplication::processEvents();
        // The image is taken after pending events have run and the panel has reached the bottom of
        // the window, so it shows the panel at rest.
        const QImage drawn = tvx::test::visibleImage(panel);
        ASSERT_FALSE(drawn.isNull()) << row.options;
        EXPECT_EQ(drawn.pixelColor(4, 4), QColor(QStringLiteral("#F1F2F4"))) << row.options;
        // Both samples lie 4 points from the left edge, within the 15-point margin, so neither can
        // hit a button.
        EXPECT_EQ(drawn.pixelColor(4, drawn.height() - 3), QColor(QStringLiteral("#F1F2F4"))) << row.options;
        RQOptionPanelRows *parts = panel->panelRows();
        // The 45 is three gaps of 15: left, middle and right. On a panel 375 wide each button is
        // 165, cancel starts at 15 and confirm at 195, which leaves 15 at the right.
        const int buttonWidth = (panel->width() - 45) / 2;
        EXPECT_EQ(parts->canceButton()->width(), buttonWidth) << row.options;
        EXPECT_EQ(parts->confirmButton()->width(), buttonWidth) << row.options;
        EXPECT_EQ(parts->canceButton()->x(), 15) << row.options;
        EXPECT_EQ(parts->confirmButton()->x(), 30 + buttonWidth) << row.options;
        // The last option can be reached: the rows scroll when the panel is shorter than they are.
        BaseTableViewCell *last = parts->rows().last();
        // The tap goes to a position in the window, so the row has to be scrolled into view first;
        // with twelve options the last one starts below the visible area.
        parts->rowsArea()->ensureWidgetVisible(last);
        ASSERT_TRUE(tapOnWindow(last)) << row.options;
        EXPECT_EQ(panel->selectedArray().size(), 1) << row.options;
        // Cancel closes the panel even with an option chosen, and waiting for it to go keeps the
        // next panel from opening over it.
        ASSERT_TRUE(tapOnWindow(parts->canceButton())) << row.options;
        ASSERT_TRUE(waitUntil([&] { return !panel->isShown(); })) << row.options;
    }
    // Nothing to choose: nothing shows.
    MultipleOptionsView empty{MultipleOptionsViewEntity()};
    empty.show();
    EXPECT_FALSE(empty.isShown());

    // Confirming tells both delegate calls, in order: the entity, then the first chosen option.
    MultipleOptionsViewEntity three;
    for (int i = 1; i <= 3; ++i)
        three.addOptionsEntity(MultipleOptionsEntity::dataWithName(QStringLiteral("选项%1").arg(i), QString::number(i)));
    // The −1 stands for confirming with nothing tapped. Both calls are still expected then, the
    // first with empty ids and the second with no option.
    for (const int tapped : {1, -1}) {
        QStringList calls;
        // Starts out holding an option, so that finding it empty afterwards proves the delegate
        // passed no option, not merely that it was never called.
        std::optional<MultipleOptionsEntity> single = MultipleOptionsEntity();
        auto *panel = new MultipleOptionsView(three);
        panel->setDelegate([&](const MultipleOptionsViewEntity &entity) { calls << QStringLiteral("view:") + entity.IDs; });
        panel->setSingleEntityDelegate([&](const MultipleOptionsViewEntity &, const std::optional<MultipleOptionsEntity> &option) {
            calls << QStringLiteral("single");
            single = option;
        });
        panel->show();
        ASSERT_TRUE(waitUntil([&] { return panel->isShown(); }));
        if (tapped >= 0) {
            ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(tapped)));
        }
        ASSERT_TRUE(tapOnWindow(panel->panelRows()->confirmButton()));
        // The order is compared as a list right after the tap, without waiting, so both calls must
        // have been made by the time the tap has been handled. Tapping position 1 gives id "2",
        // because these ids start at one.
        EXPECT_EQ(calls, (QStringList{QStringLiteral("view:") + (tapped >= 0 ? QStringLiteral("2") : QString()), QStringLiteral("single")}));
        EXPECT_EQ(single.has_value(), tapped >= 0);
        if (single) {
            EXPECT_EQ(single->ID, QStringLiteral("2"));
        }
        ASSERT_TRUE(waitUntil([&] { return !panel->isShown(); }));
    }
}

// Opened without a record, the invoice list still shows its own rows and captions.
TEST_F(LookupFiltersTest, InvoiceScreeningRows)
{
    auto *screen = new RQBillScreeningViewController(2);
    screen->setDataSource(std::nullopt);
    showScreen(screen);
    EXPECT_EQ(screen->dataArray(), (QList<quint32>{7, 3, 4}));
    EXPECT_EQ(screeningRow(screen->tableView(), 0)->headLabel()->text(), QStringLiteral("发票号码"));
    EXPECT_EQ(screeningRow(screen->tableView(), 1)->headLabel()->text(), QStringLiteral("开票日期"));
    // The end date row hides its name, so with no date chosen the prompt in its tail label is what
    // tells the user which row it is.
    EXPECT_EQ(screeningRow(screen->tableView(), 2)->tailLabel()->text(), QStringLiteral("结束时间"));
    // Fifty is the height for text that fits on one line. Forty wide characters don't fit across
    // 375, so the row has to grow.
    EXPECT_EQ(RQBillScreeningCell::cellHeight(QStringLiteral("短"), 375), 50);
    EXPECT_GT(RQBillScreeningCell::cellHeight(QString(40, QChar(0x5F20)), 375), 50);
}

// The panel ticks rows in its own copy of the record. The caller learns of a choice through the
// delegate on confirm and in no other way.
TEST_F(LookupFiltersTest, StatusPopupIs220HighAndCancelKeepsTheCallersRecord)
{
    showScreen(new BaseViewController());
    RQBillStatusEntity record = RQBillStatusEntity::loadInitDatas();
    std::optional<RQBillStatusEntity> handed;
    auto *panel = new RQBillStatusView(record);
    panel->setTitle(QStringLiteral("单据状态"));
    panel->setDelegate([&](const RQBillStatusEntity &entity) { handed = entity; });
    // The return value tells whether the panel was shown at all; a record without rows gives
    // false, as the end of this test checks.
    ASSERT_TRUE(panel->showPanel());
    EXPECT_EQ(panel->height(), 220);
    // Both halves of the foot are drawn: "确定" white on its blue half beside "取消".
    ASSERT_TRUE(waitUntil([&] { return tvx::test::windowRect(panel->panelRows()->confirmButton()).bottom() < 667; }));
    // Captured only once the button's bottom edge has come inside the window, as a button still
    // sliding in would be partly cut off.
    const QImage confirm = tvx::test::visibleImage(panel->panelRows()->confirmButton());
    ASSERT_FALSE(confirm.isNull());
    // The counts are lower bounds, because the title covers part of the blue and the smoothed
    // edges of its characters match neither colour.
    EXPECT_GT(tvx::test::pixelsNear(confirm, RQColor::blueFillColor(), 8), confirm.width() * confirm.height() / 2);
    EXPECT_GT(tvx::test::pixelsNear(confirm, Qt::white, 8), 20);
    tvx::test::saveScreenshot(panel->window(), QStringLiteral("lookups-status-popup.png"));
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(0)));
    // Plain 40-point rows: the name at the leading edge in the 15-point font; a chosen one in the
    // blue fill colour with the check mark at the trailing edge, the others black without one;
    // a tap leaves no highlight.
    const QList<BaseTableViewCell *> rows = panel->panelRows()->rows();
    // The number of rows must hold before they are indexed below.
    ASSERT_EQ(rows.size(), 3);
    for (int row = 0; row < 3; ++row) {
        BaseTableViewCell *cell = rows.at(row);
        const bool chosen = row == 0;
        EXPECT_EQ(cell->height(), 40) << row;
        EXPECT_EQ(cell->textLabel()->x(), 15) << row;
        EXPECT_EQ(cell->textLabel()->font(), RQFont::UIFontOfSize(15)) << row;
        EXPECT_EQ(cell->textLabel()->palette().color(QPalette::WindowText), chosen ? RQColor::blueFillColor() : QColor(Qt::black)) << row;
        // Stops the test on a mismatch, since the checks for the chosen row go on to use the
        // accessory view.
        ASSERT_EQ(cell->accessoryView() != nullptr, chosen) << row;
        if (chosen) {
            EXPECT_EQ(cell->accessoryView()->objectName(), QStringLiteral("checkmark"));
            EXPECT_GT(cell->accessoryView()->geometry().left(), cell->width() / 2);
        }
        EXPECT_EQ(cell->selectionStyle(), BaseTableViewCell::SelectionStyleNone) << row;
    }
    EXPECT_EQ(panel->panelRows()->rows().at(0)->textLabel()->text(), QStringLiteral("审批中"));
    // Row 0 was ticked earlier, so this tap removes the tick. With row 2 ticked next the result is
    // "3"; if taps only added, it would be "1,3".
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(0)));
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->rows().at(2)));
    ASSERT_TRUE(tapOnWindow(panel->panelRows()->confirmButton()));
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->IDs(), QStringLiteral("3"));
    EXPECT_EQ(record.IDs(), QString());

    // Emptied so that the value from the first panel can't be mistaken for one handed over by the
    // second.
    handed.reset();
    auto *second = new RQBillStatusView(record);
    second->setDelegate([&](const RQBillStatusEntity &entity) { handed = entity; });
    ASSERT_TRUE(second->showPanel());
    ASSERT_TRUE(tapOnWindow(second->panelRows()->rows().at(1)));
    ASSERT_TRUE(tapOnWindow(second->panelRows()->canceButton()));
    EXPECT_FALSE(handed.has_value());
    // A cancelled tick stays out of the caller's record: its row and its filter keep agreeing.
    EXPECT_EQ(record.IDs(), QString());

    RQBillStatusView empty{RQBillStatusEntity()};
    EXPECT_FALSE(empty.showPanel());
}

} // namespace

namespace {

// Builds options named "选项1", "选项2" and so on with ids "o1", "o2". The "全部" entry isn't included;
// callers add it through setIsAllOptions.
MultipleOptionsEntityList optionsOf(int count)
{
    MultipleOptionsEntityList list;
    for (int i = 1; i <= count; ++i)
        list.dataList.append(MultipleOptionsEntity::dataWithName(QStringLiteral("选项%1").arg(i), QStringLiteral("o%1").arg(i)));
    return list;
}

TEST(OptionLists, AllEntryPreselectionAndSummaries)
{
    MultipleOptionsEntityList three = optionsOf(3);
    three.setIsAllOptions(true);
    // The repeated call must not add a second "全部": three options plus one such entry make four.
    three.setIsAllOptions(true);
    ASSERT_EQ(three.dataList.size(), 4);
    EXPECT_TRUE(three.dataList.first().isAll);
    // A preselection names ids; as many ids as the list has options besides "全部" choose every
    // entry, whatever the ids are.
    const struct {
        // Ids "x,y" match nothing, yet they choose everything on a list of two with "全部", because
        // the counts agree. Without "全部" the same ids choose nothing, so the counting rule depends
        // on that entry being there.
        int options;
        bool all;
        const char *ids;   // nullptr: no preselection at all
        QStringList chosen;
    } preselections[] = {
        {3, true, "o1,o3", {"o1", "o3"}},
        {2, true, "o2,o1", {"0", "o1", "o2"}},
        {2, true, "x,y", {"0", "o1", "o2"}},
        {1, true, "", {"0", "o1"}},
        {3, true, "o3", {"o3"}},
        {3, true, nullptr, {}},
        {2, false, "x,y", {}},
        {2, false, "o2", {"o2"}},
    };
    for (const auto &row : preselections) {
        MultipleOptionsEntityList list = optionsOf(row.options);
        list.setIsAllOptions(row.all);
        QStringList chosen;
        // A null string and an empty one differ here. Null chooses nothing, while an empty string
        // counts as one id, which equals the size of a one-option list and therefore chooses all
        // of it.
        for (const MultipleOptionsEntity &entry : list.selectedArrayWithObj(row.ids ? QString::fromLatin1(row.ids) : QString()))
            chosen << entry.ID;
        EXPECT_EQ(chosen, row.chosen) << row.options << " " << (row.ids ? row.ids : "(none)");
    }
    MultipleOptionsEntityList none;
    // With no options there is nothing for "全部" to stand for, so the list stays empty.
    none.setIsAllOptions(true);
    EXPECT_TRUE(none.dataList.isEmpty());

    MultipleOptionsResult result;
    MultipleOptionsEntity a = MultipleOptionsEntity::dataWithName(QStringLiteral("A"), QStringLiteral("a"));
    a.billType = QStringLiteral("1");
    // "全部" is left out of the ids, names and bill types. B has no bill type but keeps its place as
    // an empty part, so "1," still lines up with "a,b".
    result.updateDataWithSelectedArr({MultipleOptionsEntityList::allOptionsEntity(), a,
                                      MultipleOptionsEntity::dataWithName(QStringLiteral("B"), QStringLiteral("b"))});
    EXPECT_EQ(result.IDs, QStringLiteral("a,b"));
    EXPECT_EQ(result.names, QStringLiteral("A、B"));
    EXPECT_EQ(result.billTypes, QStringLiteral("1,"));
    EXPECT_EQ(result.jsonArray_IDsString(), QStringLiteral(R"(["a","b"])"));

    // An option from [name, id]; none from no array, and none is added.
    const std::optional<MultipleOptionsEntity> made = MultipleOptionsEntity::dataWithArray(QStringList{QStringLiteral("名"), QStringLiteral("7")});
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->name, QStringLiteral("名"));
    EXPECT_EQ(made->ID, QStringLiteral("7"));
    EXPECT_FALSE(MultipleOptionsEntity::dataWithArray(std::nullopt).has_value());
    // Recorded first so that the checks measure what each call adds, whatever the list held
    // before.
    const qsizetype offered = result.dataArray.size();
    result.addOptionsEntity(MultipleOptionsEntity::dataWithArray(std::nullopt));
    EXPECT_EQ(result.dataArray.size(), offered);
    result.addOptionsEntity(made);
    ASSERT_EQ(result.dataArray.size(), offered + 1);
    EXPECT_EQ(result.dataArray.last().ID, QStringLiteral("7"));
    EXPECT_EQ(MultipleOptionsEntityList::urlStringWithType(3), QStringLiteral("qryCoditionSelection"));
    EXPECT_TRUE(MultipleOptionsEntityList::urlStringWithType(7).isEmpty());
    EXPECT_TRUE(MultipleOptionsEntityList::urlStringWithType(12).isEmpty());
}

// A department id adds the applicant row, kind 0, above the usual ones. The test follows a choice
// from that row through the chooser and back into the criteria.
TEST_F(LookupFiltersTest, ApplicantsChosenForADepartmentShowInTheirRow)
{
    auto *screen = new RQBillScreeningViewController(0);
    screen->setDeptId(QStringLiteral("TVX-D101"));
    screen->setDataSource(std::nullopt);
    showScreen(screen);
    EXPECT_EQ(screen->dataArray(), (QList<quint32>{0, 1, 3, 4, 5}));
    ASSERT_TRUE(tapOnWindow(screeningRow(screen->tableView(), 0)));
    // Root, screening screen and chooser make three, so a return to two later means that the
    // chooser has closed.
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 3; }));
    auto *chooser = qobject_cast<RQMultipleOptionsController *>(navigation()->topViewController());
    ASSERT_TRUE(chooser);
    // The options come from the backend, so the list fills after the chooser appears. The thirteen
    // entries include "全部" at position 0.
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().dataList.size() == 13; }));
    // The department set on the screening screen has to travel through the chooser into the
    // request, or the applicants wouldn't be limited to it.
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryApplicantApp")).field(QStringLiteral("deptid")), QStringLiteral("TVX-D101"));
    // The confirm button is drawn: its blue strip with the white title on it.
    ASSERT_TRUE(waitUntil([&] { return chooser->confirmButton() && chooser->confirmButton()->isVisible(); }));
    QCoreApplication::processEvents();
    const QImage confirm = tvx::test::visibleImage(chooser->confirmButton());
    ASSERT_FALSE(confirm.isNull());
    EXPECT_EQ(confirm.height(), 49);
    // Three quarters of the strip must be blue, which a title drawn on an unpainted button would
    // fail, and the white count shows that the title is there too.
    EXPECT_GT(tvx::test::pixelsNear(confirm, RQColor::blueFillColor(), 8), confirm.width() * confirm.height() * 3 / 4);
    EXPECT_GT(tvx::test::pixelsNear(confirm, Qt::white, 8), 40);
    tvx::test::saveScreenshot(chooser->window(), QStringLiteral("lookups-multiple-options.png"));
    chooser->selectRow(1);
    chooser->selectRow(2);
    EXPECT_EQ(chooser->selectedArray().size(), 2);
    // Every option ticked ticks "全部"; unticking one unticks it.
    chooser->selectRow(0);
    EXPECT_EQ(chooser->selectedArray().size(), 13);
    // A second tap on "全部" clears the whole selection, not just that entry, which leaves a clean
    // start for the two picks that follow.
    chooser->selectRow(0);
    EXPECT_TRUE(chooser->selectedArray().isEmpty());
    chooser->selectRow(1);
    chooser->selectRow(2);
    // Built from the names that were loaded, so the check doesn't depend on who the backend
    // returns. Positions 1 and 2 are the first two people after "全部".
    const QString expected = chooser->dataSource().dataList.at(1).name + QStringLiteral("、") + chooser->dataSource().dataList.at(2).name;
    ASSERT_TRUE(tapOnWindow(chooser->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 2; }));
    EXPECT_EQ(screen->dataSource().result.names, expected);
    EXPECT_EQ(screeningRow(screen->tableView(), 0)->tailLabel()->text(), expected);
}

} // namespace

namespace {

// What the bill-list request posts for an opener's record and the list's criteria.
TEST(BillListParameter, CriteriaOverwriteTheOpenersRecordOnEveryPage)
{
    // Stands for the record of a report that opens the list with a date and a bill number of its
    // own, so both can be seen to give way to the criteria.
    RQQueryMbillParameter report;
    report.deptid = QStringLiteral("D1001");
    report.year = QStringLiteral("2026");
    report.startTime = QStringLiteral("2026-01-01");
    report.billNo = QStringLiteral("JK");

    RQScreeningEntity noDates = RQScreeningEntity::defaultDataWithType(0);
    noDates.entity.updateDataWithSelectedArr({noDates.entity.dataArray.at(1)});
    RQScreeningEntity full = RQScreeningEntity::defaultDataWithType(0);
    full.startDate = QDate(2026, 12, 6);
    full.endDate = QDate(2026, 12, 8);
    full.keyWord = QStringLiteral("BX2026");
    // Positions 0 and 2 on a type 0 list give "0,2"; the zero is a real state and has to be sent.
    full.entity.updateDataWithSelectedArr({full.entity.dataArray.at(0), full.entity.dataArray.at(2)});
    full.result.updateDataWithSelectedArr({MultipleOptionsEntity::dataWithName(QStringLiteral("王芳"), QStringLiteral("E7")),
                                           MultipleOptionsEntity::dataWithName(QStringLiteral("李雷"), QStringLiteral("E9"))});
    RQScreeningEntity cleared = full;
    // Clears a copy of the full criteria, so the case shows that values once set vanish from the
    // form and don't linger as empty fields.
    cleared.clearData();
    RQScreeningEntity emptied = RQScreeningEntity::defaultDataWithType(0);
    // An empty string is not a null one. The untouched keyword is null and is left out of the
    // form, while this one is sent as an empty "billNo".
    emptied.keyWord = QStringLiteral("");
    RQQueryMbillParameter drillDown;
    drillDown.deptid = QStringLiteral("D1001");
    drillDown.subjectid = QStringLiteral("");
    drillDown.empid = QStringLiteral("");

    // One row of the table: the opener's record and the criteria, either of which may be absent,
    // and the exact fields the form must hold.
    struct Case
    {
        const char *name;
        std::optional<RQQueryMbillParameter> parameter;
        std::optional<RQScreeningEntity> screening;
        QVariantMap expected;
    };
    const QList<Case> cases = {
        {"my bills, never screened", std::nullopt, std::nullopt, {{"pageNum", 1}, {"pageSize", 15}}},
        {"a state and no dates", std::nullopt, noDates, {{"pageNum", 1}, {"pageSize", 15}, {"billStatus", "1"}}},
        {"every criterion", std::nullopt, full,
         {{"pageNum", 1}, {"pageSize", 15}, {"startTime", "2026-12-06"}, {"endTime", "2026-12-08"},
          {"billNo", "BX2026"}, {"billStatus", "0,2"}, {"reqUserId", "E7,E9"}}},
        {"cleared criteria send nothing of theirs", std::nullopt, cleared, {{"pageNum", 1}, {"pageSize", 15}}},
        {"a report's record keeps its own dates unscreened", report, std::nullopt,
         {{"pageNum", 1}, {"pageSize", 15}, {"deptid", "D1001"}, {"year", "2026"}, {"startTime", "2026-01-01"}, {"billNo", "JK"}}},
        {"criteria replace a report's dates and number", report, noDates,
         {{"pageNum", 1}, {"pageSize", 15}, {"deptid", "D1001"}, {"year", "2026"}, {"billStatus", "1"}}},
        {"a report's empty values go out empty", drillDown, std::nullopt,
         {{"pageNum", 1}, {"pageSize", 15}, {"deptid", "D1001"}, {"subjectid", ""}, {"empid", ""}}},
        {"an emptied keyword goes out empty", std::nullopt, emptied, {{"pageNum", 1}, {"pageSize", 15}, {"billNo", ""}}},
    };
    for (const Case &c : cases) {
        // Given criteria replace the report's dates and number even when they hold none: with a
        // state chosen and no dates, the report's startTime and billNo disappear, while its deptid
        // and year stay. Without criteria the report's fields pass unchanged.
        const QVariantMap form = RQQueryMbillParameter::listParameter(c.parameter, 1, 15, c.screening).form();
        // Comparing the keys catches extra fields as well as absent ones. Both maps sort their
        // keys, so the order in the table doesn't matter.
        EXPECT_EQ(form.keys(), c.expected.keys()) << c.name;
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(form.value(it.key()).toString(), it.value().toString()) << c.name << " " << it.key().toStdString();
    }
    // Pages go out as numbers.
    const QVariantMap paged = RQQueryMbillParameter::listParameter(std::nullopt, 3, 15, std::nullopt).form();
    EXPECT_EQ(paged.value(QStringLiteral("pageNum")).toInt(), 3);
    // The comparison above turns values into text, where 1 and "1" look alike; this check is the
    // one that pins the type.
    EXPECT_NE(paged.value(QStringLiteral("pageNum")).typeId(), QMetaType::QString);
}

// The ids and names keep the order in which the items were chosen, and "全部" is skipped wherever
// names are joined.
TEST(BillNames, TheAllItemNeverCounts)
{
    const MultipleOptionsEntity all = MultipleOptionsEntityList::allOptionsEntity();
    const MultipleOptionsEntity travel = MultipleOptionsEntity::dataWithName(QStringLiteral("差旅费报销单"), QStringLiteral("BT-301"));
    const MultipleOptionsEntity loan = MultipleOptionsEntity::dataWithName(QStringLiteral("借款单"), QStringLiteral("BT-401"));
    struct Case
    {
        const char *name;
        QList<MultipleOptionsEntity> chosen;
        const char *ids;
        const char *names;
    };
    const QList<Case> cases = {
        {"all and two names", {all, travel, loan}, "BT-301,BT-401", "差旅费报销单、借款单"},
        {"two names", {loan, travel}, "BT-401,BT-301", "借款单、差旅费报销单"},
        {"only the all item", {all}, "", ""},
        {"nothing", {}, "", ""},
    };
    for (const Case &c : cases) {
        RQBillNameEntity names;
        names.dataSource = c.chosen;
        EXPECT_EQ(names.IDs(), QString::fromUtf8(c.ids)) << c.name;
        EXPECT_EQ(names.names(), QString::fromUtf8(c.names)) << c.name;
        // With nothing to join the ids must be empty but not null, a difference that equality with
        // an empty string doesn't reveal.
        EXPECT_FALSE(names.IDs().isNull()) << c.name;
    }
}

// Opens the screening screen by name through the screen registry instead of constructing it. The
// registry is shared by the whole process, so it is filled before each test and emptied after it.
class ScreeningHandBackTest : public LookupFiltersTest
{
protected:
    void SetUp() override
    {
        LookupFiltersTest::SetUp();
        RQLookupScreens::registerScreens();
    }
    void TearDown() override
    {
        // Emptied before the base fixture is torn down, in the reverse order of SetUp, so no
        // registration outlives the test.
        RQScreenRegistry::clear();
        LookupFiltersTest::TearDown();
    }
    // Pushes the screening screen by its registered name and waits until it is visible. The first
    // call puts a plain screen underneath; later calls reuse that stack, so a size of two means
    // the pushed screen has closed. Returns null when another kind of screen is on top, which is
    // why callers assert the result.
    RQBillScreeningViewController *pushScreening(const QVariantMap &arguments, RQScreenRegistry::ResultHandler handler)
    {
        if (!navigation())
            showScreen(new BaseViewController());
        // EXPECT is used because the ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(RQScreenRegistry::pushScreen(navigation(), RQLookupScreens::kBillScreening, arguments, std::move(handler)));
        auto *screen = qobject_cast<RQBillScreeningViewController *>(navigation()->topViewController());
        EXPECT_TRUE(waitUntil([&] { return screen && screen->isVisible(); }));
        return screen;
    }
};

// Opened by name, as the bill list opens it: the list's criteria come in, "确 定" hands the
// edited criteria back once and closes; back hands nothing.
TEST_F(ScreeningHandBackTest, ConfirmHandsTheCriteriaBackAndBackHandsNothing)
{
    // Passed as a shared pointer, so the screen and the list work on the same record, unlike the
    // by-value tests above.
    auto listCriteria = std::make_shared<RQScreeningEntity>(RQScreeningEntity::defaultDataWithType(0));
    listCriteria->keyWord = QStringLiteral("SQ2026");
    // A list instead of a single value, so that a confirmation handed back twice would be noticed.
    QList<RQScreeningEntity> handed;
    RQBillScreeningViewController *screen = pushScreening(
        {{QStringLiteral("type"), 0}, {QStringLiteral("dataSource"), QVariant::fromValue(listCriteria)}},
        [&](const QVariant &result) { handed.append(result.value<RQScreeningEntity>()); });
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("筛选"));
    EXPECT_EQ(screen->dataArray(), (QList<quint32>{1, 3, 4, 5}));
    EXPECT_EQ(screeningRow(screen->tableView(), 3)->tailTextField()->text(), QStringLiteral("SQ2026"));

    ASSERT_TRUE(tapOnWindow(screeningRow(screen->tableView(), 0)));
    ASSERT_TRUE(waitUntil([&] { return screen->statePanel() && screen->statePanel()->isShown(); }));
    ASSERT_TRUE(tapOnWindow(screen->statePanel()->panelRows()->rows().at(1)));
    ASSERT_TRUE(tapOnWindow(screen->statePanel()->panelRows()->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().stateString() == QStringLiteral("1"); }));
    screen->pickStartDate(QDate(2026, 12, 6));
    screen->pickEndDate(QDate(2026, 12, 8));
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-bill-screening.png"));

    // The confirm button sits in the table's footer and not among the rows, so it is reached
    // through the footer view.
    auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->button()->title(), QStringLiteral("确 定"));
    ASSERT_TRUE(tapOnWindow(footer->button()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 2; }));
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first().stateString(), QStringLiteral("1"));
    EXPECT_EQ(handed.first().nameString(), QStringLiteral("审批中"));
    EXPECT_EQ(handed.first().startDate, QDate(2026, 12, 6));
    EXPECT_EQ(handed.first().endDate, QDate(2026, 12, 8));
    EXPECT_EQ(handed.first().keyWord, QStringLiteral("SQ2026"));
    // The result is a whole record, options included, so the receiver can pass it to the screen
    // again.
    EXPECT_EQ(handed.first().entity.dataArray.size(), 6);

    // The list's own record has changed as well, because it is the one the screen was editing.
    EXPECT_EQ(listCriteria->stateString(), QStringLiteral("1"));

    // A second visit left with the back button: the list's own record keeps what was changed
    // ("清空  " included), but nothing is handed back.
    handed.clear();
    RQBillScreeningViewController *again = pushScreening(
        {{QStringLiteral("type"), 0}, {QStringLiteral("dataSource"), QVariant::fromValue(listCriteria)}},
        [&](const QVariant &result) { handed.append(result.value<RQScreeningEntity>()); });
    ASSERT_TRUE(again);
    // The state chosen on the first visit shows again, since the screen fills its rows from the
    // shared record.
    EXPECT_EQ(screeningRow(again->tableView(), 0)->tailLabel()->text(), QStringLiteral("审批中"));
    ASSERT_TRUE(tapOnWindow(again->rightBarButton()));
    // Picked after the clear, so the start date is the one criterion left. The end date stays
    // invalid: a start moves an existing end but doesn't create one.
    again->pickStartDate(QDate(2026, 1, 1));
    ASSERT_TRUE(tapOnWindow(again->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 2; }));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(listCriteria->stateString().isEmpty());
    EXPECT_TRUE(listCriteria->keyWord.isEmpty());
    EXPECT_FALSE(listCriteria->endDate.isValid());
    EXPECT_EQ(listCriteria->startDate, QDate(2026, 1, 1));
    EXPECT_EQ(listCriteria->entity.dataArray.size(), 6);

    // Opened with no record, the screen makes one of the list kind.
    RQBillScreeningViewController *fresh = pushScreening({{QStringLiteral("type"), 0}}, {});
    ASSERT_TRUE(fresh);
    // Six options show that the new record was made for type 0 and not left blank.
    EXPECT_EQ(fresh->dataSource().entity.dataArray.size(), 6);
    ASSERT_TRUE(tapOnWindow(fresh->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 2; }));
}

} // namespace
