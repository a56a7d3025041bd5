/*
 * Checks list rows that slide sideways to uncover buttons. A model feeds a table with such rows
 * and a shared recorder notes their delegate calls, so tests can compare both a row's state and
 * the order of what it reported. Most gestures are real mouse events sent to the shown window,
 * which is why the list must be exposed before any drag. The snapping decision and the button
 * factories are tested without a window. Animation speed is a global setting that the fixture
 * switches off and restores.
 */
#include "NqButton.h"
#include "NqTableViewCell.h"
#include "NqTableViewCellDelegate.h"
#include "NqUtilityButtonView.h"
#include "NqUtilityButtons.h"
#include "RQAlertAnimation.h"
#include "RQHorizontalScrollView.h"
#include "RQTableView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "SWTableViewCell.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what a swipe row tells its delegate, in order.
class SwipeRecorder : public NqTableViewCellDelegate
{
public:
    // The row argument is ignored in all three callbacks, so events from different rows land in
    // one list and can be told apart only by their order.
    void swippableTableViewCellDidTriggerLeftUtilityButtonWithIndex(NqTableViewCell *, qint64 index) override
    {
        events << QStringLiteral("left %1").arg(index);
    }
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *, qint64 index) override
    {
        events << QStringLiteral("right %1").arg(index);
    }
    void swippableTableViewCellScrollingToState(NqTableViewCell *, int state) override
    {
        events << QStringLiteral("state %1").arg(state);
    }
    // Shared by the rows of a list. Tests clear it after a preparatory gesture so that the next
    // comparison covers just the step under test.
    QStringList events;
};

// A list of swipe rows with right buttons [A, B] (and left buttons [C, D] when asked).
class SwipeListModel : public RQTableViewDataSource, public RQTableViewDelegate
{
public:
    // Set this and the two button flags before the table loads; the flags are read when a row is
    // built and do not change rows that already exist.
    int rows = 5;
    bool leftButtons = false;
    bool rightButtons = true;
    SwipeRecorder recorder;
    // Row numbers in the order of selection. An empty list is how tests show that a tap or drag
    // was not taken as a selection.
    QList<int> selectedRows;

    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return rows; }
    // Prefers a row the table can reuse. Such a row gets its delegate again but keeps the object
    // name and label from its first use, which is what lets the long list test tell a reused row
    // from a new one.
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath) override
    {
        if (auto *reused = qobject_cast<NqTableViewCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("row")))) {
            reused->setDelegate(&recorder);
            return reused;
        }
        QList<RQBaseButton *> left;
        QList<RQBaseButton *> right;
        if (leftButtons) {
            NqUtilityButtons::addUtilityButtonWithColor(left, Qt::blue, QStringLiteral("C"));
            NqUtilityButtons::addUtilityButtonWithColor(left, Qt::green, QStringLiteral("D"));
        }
        if (rightButtons) {
            NqUtilityButtons::addUtilityButtonWithColor(right, Qt::gray, QStringLiteral("A"));
            NqUtilityButtons::addUtilityButtonWithColor(right, Qt::red, QStringLiteral("B"));
        }
        // The buttons are handed over in list order: with both sides on, C and D on the left, A
        // and B on the right.
        auto *cell = new NqTableViewCell(QStringLiteral("row"), table, left, right);
        cell->setObjectName(QStringLiteral("row%1").arg(indexPath.row));
        cell->setDelegate(&recorder);
        // Placed in the sliding content and not on the row itself, so that the text moves with the
        // row when it is swiped.
        auto *label = new QLabel(QStringLiteral("第%1行").arg(indexPath.row), cell->scrollViewContentView());
        label->setGeometry(15, 0, 200, 44);
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        selectedRows << indexPath.row;
    }
};

// Shows a list in a real window and provides the finger gestures. The table belongs to the window,
// so resetting the window removes table and rows together.
class SwipeCellTest : public ::testing::Test
{
protected:
    // With a scale of 0 a row reaches its resting place at once, so tests can read the offset
    // right after the finger lifts.
    void SetUp() override { RQAlertAnimation::setDurationScale(0); }
    // The window goes first, so its rows are destroyed while animations are still switched off;
    // then the global scale is put back for other tests.
    void TearDown() override
    {
        m_window.reset();
        RQAlertAnimation::setDurationScale(1);
    }

    // Loads the table after the window is exposed, when its size is settled and a native window
    // handle exists for the drag helper. The model is passed by address and stays the caller's.
    RQTableView *showList(SwipeListModel &model)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        auto *table = new RQTableView(m_window.get());
        table->setGeometry(0, 0, 375, 667);
        table->setDataSource(&model);
        table->setDelegate(&model);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        table->reloadData();
        return table;
    }

    // Gives null when the table has no row there, for instance one far outside the screen, so
    // tests check it where that could happen.
    NqTableViewCell *row(RQTableView *table, int index)
    {
        return qobject_cast<NqTableViewCell *>(table->cellForRowAtIndexPath({0, index}));
    }

    // A finger drag along the row: `dx` points in steps `stepMs` apart, lifted `liftMs` after the
    // last step (a finger that rests before lifting has no speed).
    void drag(QWidget *widget, QPoint from, int dx, int dy, int steps, int stepMs, int liftMs)
    {
        QWidget *top = widget->window();
        QWindow *handle = top->windowHandle();
        // Events go to the native window, so the point is converted from the widget's coordinates
        // to the window's.
        const QPoint start = widget->mapTo(top, from);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        QPoint at = start;
        for (int i = 1; i <= steps; ++i) {
            // Computed from the start and not added up, so integer rounding does not build up and
            // the last step lands exactly on the full distance. A drag of -40 in 4 steps visits
            // -10, -20, -30 and -40.
            at = start + QPoint(dx * i / steps, dy * i / steps);
            QTest::mouseMove(handle, at, stepMs);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at, liftMs);
    }
    // About 40 points in 20 ms, lifted 5 ms later, so the finger still has speed. The start at y
    // 22 is the middle of a 44 high row.
    void flick(QWidget *widget, int dx) { drag(widget, QPoint(180, 22), dx, 0, 4, 5, 5); }
    // The 300 ms rest before lifting removes the speed, so the distance alone decides where the
    // row settles.
    void slowDrag(QWidget *widget, int dx) { drag(widget, QPoint(180, 22), dx, 0, 4, 150, 300); }

    // Where the widget shows in the window, clipped by what holds it.
    static QRect visibleRect(QWidget *widget)
    {
        QRect shown = widget->rect();
        for (QWidget *w = widget; w->parentWidget(); w = w->parentWidget()) {
            shown = shown.translated(w->pos()).intersected(w->parentWidget()->rect());
        }
        return shown;
    }

    std::unique_ptr<QWidget> m_window;
};

// Scrolls through 2000 rows to show that the number of row widgets stays bounded and that a reused
// row carries over neither an open position nor an old index.
TEST_F(SwipeCellTest, LongListMakesOnlyTheRowsNearTheScreenAndReusesThem)
{
    SwipeListModel model;
    model.rows = 2000;
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *table = new RQTableView(m_window.get());
    table->setGeometry(0, 0, 375, 667);
    // The list is built by hand because reuse has to be on before the first load, and showList
    // loads at once.
    table->setReusesRows(true);
    table->setDataSource(&model);
    table->setDelegate(&model);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    table->reloadData();
    EXPECT_EQ(table->contentHeight(), 2000 * 44);
    const int made = int(table->contentView()->findChildren<NqTableViewCell *>().size());
    // Three screens of rows plus a small margin: 3 * 667 / 44 is 45 in integer arithmetic, so at
    // most 48.
    EXPECT_LE(made, 3 * 667 / 44 + 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1500}), nullptr);

    // An open row that leaves the screen comes back closed wherever it is reused.
    NqTableViewCell *first = row(table, 0);
    flick(first, -40);
    ASSERT_EQ(first->cellState(), NqTableViewCell::kCellStateRight);
    // Steps of 600 are smaller than the 667 high view, so no row is jumped over. 1500 * 44 = 66000
    // is a multiple of 600, so the last step puts row 1500 exactly at the top.
    for (int y = 0; y <= 1500 * 44; y += 600)
        table->setContentOffsetY(y);
    // Three screens' worth of rows at most, however far the list went.
    EXPECT_LE(int(table->contentView()->findChildren<NqTableViewCell *>().size()), 3 * 667 / 44 + 3);
    NqTableViewCell *far = row(table, 1500);
    ASSERT_NE(far, nullptr);
    // The object name is set when a row is created. A name other than row1500 therefore proves
    // that the widget was made for another index.
    EXPECT_NE(far->objectName(), QStringLiteral("row1500")) << "a reused row, not a new one";
    // Without left buttons the closed position is offset 0.
    for (BaseTableViewCell *shown : table->visibleCells())
        EXPECT_DOUBLE_EQ(qobject_cast<NqTableViewCell *>(shown)->cellScrollView()->contentOffsetX(), 0);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1500}), QRect(0, 1500 * 44, table->viewport()->width(), 44));
    ASSERT_TRUE(tvx::test::tapOnWindow(far, QPoint(60, 22)));
    // The tap must report the index the row stands for now, not the one it was created with.
    EXPECT_EQ(model.selectedRows, QList<int>{1500});
}

// A button is 70 wide until the side would pass 260; from then on the 260 is shared. Three buttons
// take 210 and keep 70, four get 65 and five get 52. A side with no buttons still answers 70 for
// one button, but its total is 0.
TEST(SwipeButtons, ButtonWidthsBySideCount)
{
    const struct
    {
        int count;
        double width;
    } rows[] = {{0, 70}, {1, 70}, {2, 70}, {3, 70}, {4, 65}, {5, 52}};
    for (const auto &row : rows) {
        QList<RQBaseButton *> buttons;
        for (int i = 0; i < row.count; ++i)
            NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("%1").arg(i), Qt::red);
        NqUtilityButtonView view(buttons, nullptr, &NqTableViewCell::rightUtilityButtonHandler);
        EXPECT_DOUBLE_EQ(view.calculateUtilityButtonWidth(), row.width) << row.count << " buttons";
        EXPECT_DOUBLE_EQ(view.utilityButtonsWidth(), row.count * row.width) << row.count << " buttons";
        // A QObject that is deleted leaves its parent's child list, so buttons the view may have
        // adopted are not deleted a second time when the view goes out of scope.
        qDeleteAll(buttons);
    }
}

// The last argument picks the overload: a pixmap gives a button with code 0, a number gives a
// button with that code. The test owns what the factories return and deletes it.
TEST(SwipeButtons, FactoriesCarryCodesAndLooks)
{
    NqButton *plain = NqButton::buttonWithTitle(QString(), Qt::red, QPixmap());
    EXPECT_EQ(plain->tagTag(), 0);
    EXPECT_TRUE(plain->titleForState(RQBaseButton::Normal).isEmpty());
    EXPECT_TRUE(plain->imageForState(RQBaseButton::Normal).isNull());
    EXPECT_EQ(plain->fillColor(), QColor(Qt::red));
    EXPECT_EQ(plain->titleColorForState(RQBaseButton::Normal), QColor(Qt::white));

    NqButton *transfer = NqButton::buttonWithTitle(QStringLiteral("转交"), Qt::blue, 7);
    NqButton *again = NqButton::buttonWithImageName(QStringLiteral("delete02"), 7);
    EXPECT_EQ(transfer->tagTag(), 7);
    EXPECT_EQ(again->tagTag(), 7);
    EXPECT_EQ(again->fillColor(), QColor(219, 219, 219));

    // No names gives no value at all, as opposed to an empty list, so callers must check before
    // reading the result.
    EXPECT_FALSE(NqButton::buttonsWithImageNames({}).has_value());
    const auto grey = NqButton::buttonsWithImageNames({QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(grey.has_value());
    ASSERT_EQ(grey->size(), 2);
    for (RQBaseButton *button : *grey) {
        EXPECT_EQ(qobject_cast<NqButton *>(button)->tagTag(), 0);
        EXPECT_EQ(button->fillColor(), QColor(219, 219, 219));
    }
    qDeleteAll(*grey);
    delete plain;
    delete transfer;
    delete again;

    // Colour first in the first two, text first in the third.
    QList<RQBaseButton *> list;
    NqUtilityButtons::addUtilityButtonWithColor(list, Qt::red, QStringLiteral("删除"));
    NqUtilityButtons::addUtilityButtonWithText(list, QStringLiteral("标记\n已读"), QColor(251, 154, 46));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0)->titleForState(RQBaseButton::Normal), QStringLiteral("删除"));
    EXPECT_EQ(list.at(1)->fillColor(), QColor(251, 154, 46));
    qDeleteAll(list);
}

// Calls the end-of-drag decision directly, with the speed and the offset where the drag would
// stop. A fast lift goes by direction alone; a slow one compares the offset with the points half
// way across each side's buttons, 70 and 210.
TEST(SwipeSnapping, DecisionsWhenTheFingerLifts)
{
    // Left buttons 140 wide, right buttons 140 wide: closed offset 140, open right 280.
    const struct
    {
        const char *name;
        // State before the drag, in the row's own codes: 0 closed, 1 left buttons open, 2 right
        // buttons open.
        int start;
        // Positive means towards larger offsets, a finger moving left. The rows show that 0.5 in
        // either direction already counts as a flick.
        double velocity;
        // Offset where the scroll would stop if left alone. In the first two rows it is a single
        // point from closed, which shows that a flick ignores the distance.
        double target;
        int state;
        // Offset the row chooses instead, written back through the same pointer.
        double resting;
        // False when a flick pushes further towards the side that is already open: state and
        // target stay as they were and the delegate hears nothing. Settling slowly in the same
        // state is still reported.
        bool told;
    } rows[] = {
        {"closed, quick flick left", 0, 0.6, 141, 2, 280, true},
        {"closed, quick flick right", 0, -0.5, 139, 1, 0, true},
        {"closed, slow past half the right buttons", 0, 0, 211, 2, 280, true},
        {"closed, slow short of half the right buttons", 0, 0, 209, 0, 140, true},
        {"closed, slow past half the left buttons", 0, 0, 69, 1, 0, true},
        {"open right, further flick left", 2, 0.9, 250, 2, 250, false},
        {"open right, flick back", 2, -0.9, 250, 0, 140, true},
        {"open right, slow to the left side", 2, 0, 70, 1, 0, true},
        {"open right, slow back short", 2, 0, 200, 0, 140, true},
        {"open right, slow stays", 2, 0, 210, 2, 280, true},
        {"open left, further flick right", 1, -0.9, 30, 1, 30, false},
        {"open left, flick back", 1, 0.9, 30, 0, 140, true},
        {"open left, slow far to the right", 1, 0, 210, 2, 280, true},
        {"open left, slow stays", 1, 0, 70, 1, 0, true},
        {"open left, slow back", 1, 0, 100, 0, 140, true},
    };
    for (const auto &row : rows) {
        SwipeRecorder recorder;
        QList<RQBaseButton *> left;
        QList<RQBaseButton *> right;
        NqUtilityButtons::addUtilityButtonWithColor(left, Qt::blue, QStringLiteral("C"));
        NqUtilityButtons::addUtilityButtonWithColor(left, Qt::green, QStringLiteral("D"));
        NqUtilityButtons::addUtilityButtonWithColor(right, Qt::gray, QStringLiteral("A"));
        NqUtilityButtons::addUtilityButtonWithColor(right, Qt::red, QStringLiteral("B"));
        NqTableViewCell cell(QStringLiteral("row"), nullptr, left, right);
        cell.resize(375, 44);
        double start = 140;
        // Opens the row before the recorder is attached, so that this preparation does not show up
        // among the recorded events.
        if (row.start == 2)
            cell.scrollToRight(&start);
        else if (row.start == 1)
            cell.scrollToLeft(&start);
        cell.setDelegate(&recorder);
        double target = row.target;
        // The target is both input and output. From closed, 211 is past 280 - 70 = 210 and becomes
        // 280, while 209 falls short and becomes 140.
        cell.scrollViewWillEndDragging(cell.cellScrollView(), row.velocity, &target);
        EXPECT_EQ(cell.cellState(), row.state) << row.name;
        EXPECT_DOUBLE_EQ(target, row.resting) << row.name;
        EXPECT_EQ(recorder.events, row.told ? QStringList{QStringLiteral("state %1").arg(row.state)} : QStringList())
            << row.name;
    }
}

// Opening a second row must close the first, so that one row at a time stays open in a list.
TEST_F(SwipeCellTest, FlickShowsTheButtonsAndAnotherFlickClosesTheFirstRow)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *first = row(table, 0);
    NqTableViewCell *second = row(table, 1);
    ASSERT_TRUE(first && second);

    flick(first, -40);
    EXPECT_EQ(first->cellState(), NqTableViewCell::kCellStateRight);
    // Two buttons of 70 with none on the left: closed is 0 and open is 140.
    EXPECT_DOUBLE_EQ(first->cellScrollView()->contentOffsetX(), 140);
    // Both buttons show at the row's right edge: B rightmost.
    RQBaseButton *a = first->rightUtilityButtons().at(0);
    RQBaseButton *b = first->rightUtilityButtons().at(1);
    // The buttons fill the last 140 points of the 375 wide row, so A starts at 235 and B at 305.
    // Comparing the clipped rectangles shows that they are really uncovered and not merely
    // positioned there.
    EXPECT_EQ(visibleRect(a), QRect(first->mapTo(m_window.get(), QPoint(235, 0)), QSize(70, 44)));
    EXPECT_EQ(visibleRect(b), QRect(first->mapTo(m_window.get(), QPoint(305, 0)), QSize(70, 44)));
    EXPECT_EQ(model.recorder.events, QStringList{QStringLiteral("state 2")});
    EXPECT_TRUE(model.selectedRows.isEmpty());

    model.recorder.events.clear();
    flick(second, -40);
    EXPECT_EQ(second->cellState(), NqTableViewCell::kCellStateRight);
    EXPECT_EQ(first->cellState(), NqTableViewCell::kCellStateCenter);
    EXPECT_DOUBLE_EQ(first->cellScrollView()->contentOffsetX(), 0);
    // The swiped row decides first, then the open one closes.
    EXPECT_EQ(model.recorder.events, (QStringList{QStringLiteral("state 2"), QStringLiteral("state 0")}));
}

// The buttons are 140 wide, so the turning point is 70. A slow drag of 60 falls back and one of 80
// opens; the rest before lifting keeps speed out of the decision.
TEST_F(SwipeCellTest, SlowDragOpensOnlyPastHalfTheButtons)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 0);
    slowDrag(cell, -60);
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateCenter);
    EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffsetX(), 0);
    slowDrag(cell, -80);
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateRight);
    EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffsetX(), 140);
}

TEST_F(SwipeCellTest, TapOnAnOpenRowOnlyClosesIt)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 2);
    flick(cell, -40);
    model.recorder.events.clear();
    // The x of 60 is well clear of the buttons, which start at 235 on an open row, so the tap
    // reaches the row's content.
    ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 22)));
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateCenter);
    EXPECT_TRUE(model.selectedRows.isEmpty());
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_EQ(model.recorder.events, QStringList{QStringLiteral("state 0")});
}

TEST_F(SwipeCellTest, TapOnAClosedRowSelectsItAndFlashesTheHighlight)
{
    // Undoes the scale set by SetUp, because the highlight has to last long enough to be seen.
    // TearDown sets the same value, so nothing more needs restoring.
    RQAlertAnimation::setDurationScale(1);
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 3);
    ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 22)));
    EXPECT_EQ(model.selectedRows, QList<int>{3});
    EXPECT_TRUE(model.recorder.events.isEmpty());
    EXPECT_TRUE(cell->isHighlighted());
    // The buttons lie behind the sliding content and are hidden during the flash; they must come
    // back once it ends, or the next swipe would uncover nothing.
    EXPECT_TRUE(cell->scrollViewButtonViewRight()->isHidden());
    EXPECT_TRUE(tvx::test::waitUntil([&] { return !cell->isHighlighted(); }, 2000));
    EXPECT_FALSE(cell->scrollViewButtonViewRight()->isHidden());
}

// The highlighted state is set for both selection styles and only the drawn colour differs, so the
// test checks the two separately.
TEST_F(SwipeCellTest, TheFlashIsDrawnOnlyOnRowsThatShowTheirSelection)
{
    RQAlertAnimation::setDurationScale(1);
    SwipeListModel model;
    RQTableView *table = showList(model);
    const struct
    {
        int row;
        BaseTableViewCell::SelectionStyle style;
        bool drawn;
    } cases[] = {
        {1, BaseTableViewCell::SelectionStyleDefault, true},
        {2, BaseTableViewCell::SelectionStyleNone, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        NqTableViewCell *cell = row(table, c.row);
        cell->setSelectionStyle(c.style);
        // A known starting colour, so that any other colour during the flash means the highlight
        // was drawn.
        cell->setBackgroundColor(Qt::white);
        ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 22)));
        ASSERT_TRUE(cell->isHighlighted());
        const QColor shown = cell->scrollViewContentView()->palette().color(QPalette::Window);
        EXPECT_EQ(shown != QColor(Qt::white), c.drawn) << shown.name().toStdString();
        // Waits for the flash to end before the next case, and then checks that the row's own
        // colour has returned.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return !cell->isHighlighted(); }, 2000));
        EXPECT_EQ(cell->scrollViewContentView()->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

// Covers when a button reports and how it is numbered. Numbers count inwards from the row's edge,
// so on the right they run against the order of the list.
TEST_F(SwipeCellTest, ButtonsReportOnReleaseInsideCountedFromTheirEdge)
{
    SwipeListModel model;
    // Must precede showList, which builds the rows.
    model.leftButtons = true;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 0);
    flick(cell, -40);
    ASSERT_EQ(cell->cellState(), NqTableViewCell::kCellStateRight);
    model.recorder.events.clear();

    RQBaseButton *a = cell->rightUtilityButtons().at(0);
    QWindow *handle = m_window->windowHandle();
    const QPoint onA = a->mapTo(m_window.get(), a->rect().center());
    // Touch-down alone reports nothing; lifting outside the button reports nothing either.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, onA);
    EXPECT_TRUE(model.recorder.events.isEmpty());
    // 200 points further down is below the last of the five rows, which end at 220, so the finger
    // lifts outside the button and outside the list's rows.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, onA + QPoint(0, 200));
    EXPECT_TRUE(model.recorder.events.isEmpty());

    ASSERT_TRUE(tvx::test::tapOnWindow(a));
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->rightUtilityButtons().at(1)));
    // A is first in the list but second from the right edge, so it reports 1; B, at the edge,
    // reports 0. On the left side C and D report 0 and 1, in list order.
    EXPECT_EQ(model.recorder.events, (QStringList{QStringLiteral("right 1"), QStringLiteral("right 0")}));
    // Pressing a button leaves the row open.
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateRight);

    model.recorder.events.clear();
    // A flick moves the row by one state. From open right the first flick only closes it, and it
    // takes a second to show the left buttons.
    flick(cell, 60);
    ASSERT_EQ(cell->cellState(), NqTableViewCell::kCellStateCenter);
    flick(cell, 60);
    ASSERT_EQ(cell->cellState(), NqTableViewCell::kCellStateLeft);
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->leftUtilityButtons().at(0)));
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->leftUtilityButtons().at(1)));
    EXPECT_EQ(model.recorder.events,
              (QStringList{QStringLiteral("state 0"), QStringLiteral("state 1"), QStringLiteral("left 0"),
                           QStringLiteral("left 1")}));
}

// The state can change although there is nothing to uncover: the offset stays 0 while the row
// counts as open left. The next tap is therefore spent on closing it and selects nothing.
TEST_F(SwipeCellTest, FlickTowardsASideWithoutButtonsSetsItsStateWithNothingShown)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 0);
    flick(cell, 40);
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateLeft);
    EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffsetX(), 0);
    model.recorder.events.clear();
    ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 22)));
    EXPECT_EQ(model.recorder.events, QStringList{QStringLiteral("state 0")});
    EXPECT_TRUE(model.selectedRows.isEmpty());
}

// A new layout moves the content back to the closed offset but leaves the state open. Position and
// state can thus disagree, and a tap goes by the state.
TEST_F(SwipeCellTest, LayoutPassShowsAnOpenRowClosedAndKeepsItsState)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 1);
    flick(cell, -40);
    // The change of height from 44 to 50 is what triggers the layout.
    cell->resize(cell->width(), 50);
    EXPECT_DOUBLE_EQ(cell->cellScrollView()->contentOffsetX(), 0);
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateRight);
    model.recorder.events.clear();
    ASSERT_TRUE(tvx::test::tapOnWindow(cell, QPoint(60, 22)));
    EXPECT_EQ(model.recorder.events, QStringList{QStringLiteral("state 0")});
    EXPECT_TRUE(model.selectedRows.isEmpty());
}

TEST_F(SwipeCellTest, OnlyRowsOfTheSameListClose)
{
    SwipeListModel model;
    RQTableView *table = showList(model);
    NqTableViewCell *listed = row(table, 0);
    flick(listed, -40);

    // A row of another list, open, hears the end of a swipe in this list and stays open.
    QList<RQBaseButton *> right;
    NqUtilityButtons::addUtilityButtonWithColor(right, Qt::red, QStringLiteral("删除"));
    // Declared before the row built on it, so that it outlives that row.
    RQTableView other;
    NqTableViewCell outsider(QStringLiteral("row"), &other, {}, right);
    outsider.resize(375, 44);
    double target = 0;
    // Opens the row without a gesture; the call needs somewhere to write the resting offset, which
    // the test does not use.
    outsider.scrollToRight(&target);
    // Ending this swipe closes the open row in the same list, so both effects come from one
    // gesture: the listed row closes and the outside row does not.
    flick(row(table, 1), -40);
    EXPECT_EQ(outsider.cellState(), NqTableViewCell::kCellStateRight);
    EXPECT_EQ(listed->cellState(), NqTableViewCell::kCellStateCenter);
    EXPECT_EQ(row(table, 1)->cellState(), NqTableViewCell::kCellStateRight);
}

// The small sideways part of 4 points against 120 upwards must not start a swipe, and the finger
// coming up again over the list must not count as a tap.
TEST_F(SwipeCellTest, VerticalDragScrollsTheListAndNeitherSwipesNorSelects)
{
    SwipeListModel model;
    // 30 rows of 44 make 1320 points, more than the 667 high view; the default of 5 would leave
    // nothing to scroll.
    model.rows = 30;
    RQTableView *table = showList(model);
    NqTableViewCell *cell = row(table, 5);
    drag(cell, QPoint(100, 22), 4, -120, 6, 5, 5);
    EXPECT_GT(table->contentOffsetY(), 0);
    EXPECT_EQ(cell->cellState(), NqTableViewCell::kCellStateCenter);
    EXPECT_TRUE(model.selectedRows.isEmpty());
    EXPECT_TRUE(model.recorder.events.isEmpty());
}

// A row that builds its own children first, as from its layout.
class SwipeLayoutRow : public NqTableViewCell
{
public:
    // Uses the constructor meant for rows that bring their own children. The label is added to the
    // row itself, which gives the later setup something to move.
    SwipeLayoutRow() : NqTableViewCell(LayoutResource())
    {
        tall = new QLabel(QStringLiteral("高"), this);
        tall->setGeometry(0, 0, 100, 100);
    }
    // 100 high on purpose, taller than the 60 high row it is tested in, so that the cut can be
    // seen.
    QLabel *tall = nullptr;
};

// Children added by the row's constructor must end up in the sliding content, or they would stay
// still during a swipe. Their height is limited to the list's row height: 100 becomes 60.
TEST(SwipeRowBuilding, LayoutChildrenMoveIntoTheSlidingContentCutToTheRowHeight)
{
    RQTableView table;
    table.setRowHeight(60);
    QList<RQBaseButton *> right;
    NqUtilityButtons::addUtilityButtonWithColor(right, Qt::red, QStringLiteral("删除"));
    // The factory creates the row, moves its children and adds the buttons. It returns a row the
    // caller owns, hence the unique_ptr, declared after the table so that it is destroyed first.
    std::unique_ptr<SwipeLayoutRow> cell(
        NqTableViewCell::xibWithStyle<SwipeLayoutRow>(QStringLiteral("row"), &table, {}, right));
    EXPECT_EQ(cell->tall->parentWidget(), cell->scrollViewContentView());
    EXPECT_EQ(cell->tall->height(), 60);
    EXPECT_DOUBLE_EQ(cell->rowHeight(), 60);
    EXPECT_EQ(cell->rightUtilityButtons().size(), 1);

    // A list without a row height gives the default row, not a row of no height.
    RQTableView flat;
    // A height of 0 is taken as not set, and the row falls back to 44 both in its stored row
    // height and in its actual size.
    flat.setRowHeight(0);
    NqTableViewCell plain(QStringLiteral("row"), &flat, {}, right);
    EXPECT_DOUBLE_EQ(plain.rowHeight(), 44);
    EXPECT_EQ(plain.height(), 44);
}

TEST(SwipeRowBuilding, BackgroundColourGoesToTheSlidingContent)
{
    NqTableViewCell cell;
    EXPECT_EQ(cell.scrollViewContentView()->palette().color(QPalette::Window), QColor(Qt::white));
    // Kept to show that setting the background leaves the row's own palette alone; the sliding
    // content covers the buttons and is what carries the colour.
    const QColor rowColour = cell.palette().color(QPalette::Window);
    cell.setBackgroundColor(QColor(237, 237, 237));
    EXPECT_EQ(cell.scrollViewContentView()->palette().color(QPalette::Window), QColor(237, 237, 237));
    EXPECT_EQ(cell.palette().color(QPalette::Window), rowColour);
}

TEST(SwipeRowBuilding, AliasesNameTheSameRow)
{
    // Checked at compile time: the aliases must be the very same types and not subclasses, so that
    // pointers and casts work under either name.
    static_assert(std::is_same_v<SWTableViewCell, NqTableViewCell>);
    static_assert(std::is_same_v<SWButton, NqButton>);
    SWTableViewCell cell;
    EXPECT_EQ(cell.cellState(), NqTableViewCell::kCellStateCenter);
}

} // namespace
