// A paged list screen driven offscreen: its states, pull-to-refresh and load-more.
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BottomButtonView.h"
#include "HxLogoCircleFooterView.h"
#include "HxLogoCircleHeaderView.h"
#include "RQProgressHUB.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "SeparatorLineView.h"
#include "TestListScreen.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

ResponseData pageReply(const QStringList &names)
{
    QJsonArray rows;
    for (const QString &name : names)
        rows.append(QJsonObject{{QStringLiteral("name"), name}});
    ResponseData reply = ResponseData::dataWithJsonError(ResponseData::CodeSuccess);
    reply.rspData = rows;
    return reply;
}

QStringList namesFrom(int first, int count)
{
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names.append(QStringLiteral("差旅报销单 %1").arg(i));
    return names;
}

class ListScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BaseNavigationController::setTransitionDuration(0);
        screen = new TestListScreen([this](int page, TestListScreen::Completion completion) {
            requestedPages.append(page);
            pending.append(completion);
        });
        nav = new BaseNavigationController(screen);
        nav->show();
    }
    void TearDown() override { delete nav; }

    void answer(bool success, const ResponseData &reply, const RQError &error = {})
    {
        ASSERT_FALSE(pending.isEmpty());
        pending.takeFirst()(success, reply, error);
    }
    RQWarningView *stateView() const { return screen->warningView(); }
    bool stateShown() const { return stateView() && stateView()->isVisible(); }

    TestListScreen *screen = nullptr;
    BaseNavigationController *nav = nullptr;
    QList<int> requestedPages;
    QList<TestListScreen::Completion> pending;
};

TEST_F(ListScreenTest, FirstLoadShowsSpinnerThenRowsOrNoData)
{
    screen->startFirstLoad();
    ASSERT_TRUE(stateShown());
    EXPECT_EQ(stateView()->currentLoadingState(), RQWarningView::Loading);
    EXPECT_TRUE(stateView()->activityIndicatorView()->isAnimating());
    EXPECT_FALSE(stateView()->errorView()->isVisible());
    EXPECT_FALSE(screen->tableView()->isScrollEnabled());

    answer(true, pageReply({}));
    ASSERT_TRUE(stateShown());
    EXPECT_EQ(stateView()->currentLoadingState(), RQWarningView::NoData);
    EXPECT_EQ(stateView()->errorImageView()->imageName(), QStringLiteral("nodata_1"));
    EXPECT_TRUE(stateView()->errorImageView()->hasImage());
    EXPECT_FALSE(stateView()->button()->isVisible());
    EXPECT_TRUE(screen->tableView()->isScrollEnabled());

    // A pull now reloads, and rows remove the state view.
    screen->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    answer(true, pageReply(namesFrom(1, 3)));
    EXPECT_EQ(stateView(), nullptr);
    ASSERT_EQ(screen->tableView()->visibleCells().size(), 3);
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 2})->textLabel()->text(), QStringLiteral("差旅报销单 3"));
    EXPECT_FALSE(screen->isRefreshing());
}

// The line under a plain list's last row, and the top line of its footer button, keep 15
// points off both ends as every separator of the application's lists does.
TEST_F(ListScreenTest, TheLastRowLineKeepsOffBothEnds)
{
    screen->setNeedCellLastLineOnPlainTableView(true);
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 2)));
    QCoreApplication::processEvents();
    auto *line = qobject_cast<SeparatorLineView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->separatorInset(), QMarginsF(15, 0, 15, 0));

    screen->setTableFooterViewButtonWithTitle(QStringLiteral("新增"), screen, [] {}, QString());
    auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->lineView()->separatorInset(), QMarginsF(15, 0, 15, 0));
}

struct FailureCase
{
    int code;
    QString message;
    qint64 state;
    QString picture;
    QString stateText; // empty: no text (a fresh view in a state without one)
    bool retry;
};

class ListFailureTest : public ListScreenTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A failed request shows its state's one picture and one fixed text: the request's own message
// is the caller's to say (in the HUD), never a line of the state view. Failures offer a retry
// 40 points under the text; a server's answer (code -1) reads as no data.
TEST_P(ListFailureTest, FailedRequestShowsItsStateAndRetry)
{
    const FailureCase c = GetParam();
    screen->startFirstLoad();
    answer(false, ResponseData::dataWithJsonError(ResponseData::CodeNetworkError), RQError::errorWithCode(c.code, c.message));
    ASSERT_TRUE(stateShown());
    EXPECT_EQ(stateView()->currentLoadingState(), c.state);
    EXPECT_EQ(BaseTableViewController::loadingStateForError(RQError::errorWithCode(c.code, c.message)), c.state);
    EXPECT_EQ(stateView()->errorImageView()->imageName(), c.picture);
    EXPECT_EQ(stateView()->errorLabel()->text(), c.stateText);
    QStringList texts;
    for (QLabel *label : stateView()->findChildren<QLabel *>()) {
        if (label->isVisibleTo(stateView()) && !label->text().isEmpty() && !stateView()->button()->isAncestorOf(label))
            texts.append(label->text());
    }
    EXPECT_EQ(texts, c.stateText.isEmpty() ? QStringList() : QStringList{c.stateText});
    ASSERT_EQ(stateView()->button()->isVisible(), c.retry);
    if (!c.retry)
        return;
    EXPECT_EQ(stateView()->button()->title(), QStringLiteral("再刷新试试"));
    EXPECT_EQ(stateView()->button()->y(), stateView()->errorLabel()->geometry().bottom() + 1 + 40);

    // Retry reloads the first page behind the spinner.
    QTest::mouseClick(stateView()->button(), Qt::LeftButton);
    ASSERT_EQ(requestedPages, (QList<int>{1, 1}));
    EXPECT_EQ(stateView()->currentLoadingState(), RQWarningView::Loading);
    answer(true, pageReply(namesFrom(1, 2)));
    EXPECT_EQ(stateView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ListFailureTest,
    ::testing::Values(
        FailureCase{-1009, QStringLiteral("当前网络状况不佳，请检查网络设置"), RQWarningView::NetworkFailure, QStringLiteral("NoData"),
                    QStringLiteral("我们已经很努力了~~~但是网络穿越啦"), true},
        FailureCase{-1001, QStringLiteral("请求超时，请检查网络设置"), RQWarningView::ServerFailure, QStringLiteral("NoData"),
                    QStringLiteral("我们已经很努力了~~~服务器穿越啦"), true},
        FailureCase{-1011, QStringLiteral("请求服务器失败, 请重试"), RQWarningView::RequestFailure, QStringLiteral("NoData"),
                    QStringLiteral("我们已经很努力了~~~请求服务器失败"), true},
        FailureCase{0, QString(), RQWarningView::RequestFailure, QStringLiteral("NoData"),
                    QStringLiteral("我们已经很努力了~~~请求服务器失败"), true},
        FailureCase{-1, QStringLiteral("单据状态已变更"), RQWarningView::NoData, QStringLiteral("nodata_1"), QString(), false},
        FailureCase{-1, QStringLiteral("java.lang.NullPointerException at com.x"), RQWarningView::NoData,
                    QStringLiteral("nodata_1"), QString(), false}));

TEST_F(ListScreenTest, PullDuringFirstLoadStartsNoReload)
{
    screen->startFirstLoad();
    ASSERT_EQ(requestedPages, QList<int>{1});
    screen->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(screen->isRefreshing());
    // The control stops at once and no second request goes out.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !screen->isRefreshing(); }));
    QTest::qWait(20);
    EXPECT_EQ(requestedPages, QList<int>{1});
    EXPECT_EQ(stateView()->currentLoadingState(), RQWarningView::Loading);
}

TEST_F(ListScreenTest, LoadMoreAppendsTheNextPage)
{
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 10)));
    screen->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    EXPECT_EQ(requestedPages, (QList<int>{1, 2}));
    answer(true, pageReply(namesFrom(11, 5)));
    EXPECT_EQ(screen->names().size(), 15);
    EXPECT_EQ(screen->tableView()->visibleCells().size(), 15);
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath({0, 10})->textLabel()->text(), QStringLiteral("差旅报销单 11"));
    EXPECT_FALSE(screen->isRefreshing(BaseTableViewController::RefreshFooter));

    // A failed next page keeps the rows: a list with rows never shows a state.
    screen->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    EXPECT_EQ(requestedPages.last(), 3);
    answer(false, ResponseData(), RQError::errorWithNetworkErrorCode(-1001));
    EXPECT_EQ(stateView(), nullptr);
    EXPECT_EQ(screen->tableView()->visibleCells().size(), 15);
}

// A mouse wheel turned down to the end of a paged list asks for the next page, as a drag let go
// past the end does: once while the page loads, and again at the new end once its rows came.
TEST_F(ListScreenTest, AWheelTurnedToTheEndLoadsTheNextPage)
{
    nav->resize(375, 667);
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 15)));
    RQTableView *table = screen->tableView();
    QWidget *viewport = table->viewport();
    ASSERT_GT(table->contentHeight(), viewport->height());
    const auto notchDown = [viewport] {
        const QPointF at = viewport->rect().center();
        QWheelEvent notch(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &notch);
    };
    const auto atEnd = [table] { return table->contentOffsetY() >= table->contentHeight() - table->viewport()->height(); };
    for (int notch = 0; notch < 100 && !atEnd(); ++notch) {
        EXPECT_EQ(requestedPages, QList<int>{1});
        notchDown();
    }
    ASSERT_TRUE(atEnd());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    EXPECT_EQ(requestedPages, (QList<int>{1, 2}));
    auto *footer = qobject_cast<HxLogoCircleFooterView *>(table->refreshFooter());
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->label()->text(), QStringLiteral("努力加载中..."));
    // More notches while it loads ask for nothing more.
    for (int notch = 0; notch < 3; ++notch)
        notchDown();
    QCoreApplication::processEvents();
    EXPECT_EQ(requestedPages, (QList<int>{1, 2}));

    // The next page comes in under the rows read so far: the list does not jump to its new end.
    const int readTo = table->contentOffsetY();
    answer(true, pageReply(namesFrom(16, 15)));
    ASSERT_EQ(screen->names().size(), 30);
    ASSERT_FALSE(atEnd());
    EXPECT_LE(table->contentOffsetY(), readTo);
    for (int notch = 0; notch < 100 && !atEnd(); ++notch)
        notchDown();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    EXPECT_EQ(requestedPages, (QList<int>{1, 2, 3}));
}

TEST_F(ListScreenTest, MouseDragPastTheTopPullsToRefresh)
{
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 3)));
    RQTableView *table = screen->tableView();
    auto *header = qobject_cast<HxLogoCircleHeaderView *>(table->refreshHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->label()->text(), QStringLiteral("下拉可以刷新"));

    QWidget *cell = table->cellForRowAtIndexPath({0, 0});
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(cell, QPoint(50, 40));
    EXPECT_EQ(header->state(), RQRefreshComponent::Idle);
    QTest::mouseMove(cell, QPoint(50, 80));
    EXPECT_EQ(header->state(), RQRefreshComponent::Pulling);
    EXPECT_EQ(header->label()->text(), QStringLiteral("松开即可刷新"));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(50, 80));
    EXPECT_EQ(header->state(), RQRefreshComponent::Refreshing);
    EXPECT_EQ(header->label()->text(), QStringLiteral("努力加载中..."));
    EXPECT_TRUE(header->logoImageView()->isAnimating());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    answer(true, pageReply(namesFrom(1, 4)));
    EXPECT_EQ(header->state(), RQRefreshComponent::Idle);
    EXPECT_EQ(table->visibleCells().size(), 4);
}

// A list that shows a state (nothing to show, or its request failed) is pulled like one with
// rows: the finger starts on the state's picture, the header shows, and the first page is asked
// again on release.
struct PulledStateCase
{
    const char *name;
    bool success;
    int errorCode;
    qint64 state;
};

void PrintTo(const PulledStateCase &c, std::ostream *os)
{
    *os << c.name;
}

class PulledStateTest : public ListScreenTest, public ::testing::WithParamInterface<PulledStateCase>
{
};

TEST_P(PulledStateTest, AnEmptyOrFailedListIsPulledToRefreshFromItsStateView)
{
    const PulledStateCase c = GetParam();
    nav->resize(375, 667);
    screen->startFirstLoad();
    if (c.success)
        answer(true, pageReply({}));
    else
        answer(false, ResponseData::dataWithJsonError(ResponseData::CodeNetworkError),
               RQError::errorWithCode(c.errorCode, QStringLiteral("请求服务器失败, 请重试")));
    ASSERT_TRUE(stateShown());
    ASSERT_EQ(stateView()->currentLoadingState(), c.state);
    QCoreApplication::processEvents();
    auto *header = qobject_cast<HxLogoCircleHeaderView *>(screen->tableView()->refreshHeader());
    ASSERT_NE(header, nullptr);

    // Through the window, on the state view's picture (not its retry button).
    QWidget *window = nav->window();
    QWidget *picture = stateView()->errorImageView();
    const QPoint start = picture->mapTo(window, picture->rect().center());
    QWidget *under = window->childAt(start);
    ASSERT_TRUE(under == stateView() || stateView()->isAncestorOf(under));
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, start);
    for (int dy = 20; dy <= 120; dy += 20)
        tvx::test::fingerOnWindow(window, QEvent::MouseMove, start + QPoint(0, dy));
    EXPECT_EQ(header->state(), RQRefreshComponent::Pulling);
    EXPECT_EQ(header->label()->text(), QStringLiteral("松开即可刷新"));
    EXPECT_TRUE(header->isVisible());
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, start + QPoint(0, 120));
    EXPECT_EQ(header->state(), RQRefreshComponent::Refreshing);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return pending.size() == 1; }));
    EXPECT_EQ(requestedPages, (QList<int>{1, 1}));
    answer(true, pageReply(namesFrom(1, 2)));
    EXPECT_EQ(stateView(), nullptr);
    EXPECT_EQ(screen->tableView()->visibleCells().size(), 2);
    EXPECT_EQ(header->state(), RQRefreshComponent::Idle);
}

INSTANTIATE_TEST_SUITE_P(States, PulledStateTest,
                         ::testing::Values(PulledStateCase{"NoData", true, 0, RQWarningView::NoData},
                                           PulledStateCase{"NetworkFailure", false, -1009, RQWarningView::NetworkFailure},
                                           PulledStateCase{"RequestFailure", false, -1011, RQWarningView::RequestFailure}),
                         [](const auto &info) { return std::string(info.param.name); });

// A finger that moves before it lifts scrolls the list and taps nothing, whether its moves
// arrive one by one or the flick is so quick that only its press and release do. A sideways drag
// across a row neither scrolls nor taps it; a finger held still and lifted taps it.
TEST_F(ListScreenTest, AFlickScrollsWithoutTappingTheRowItLiftsOver)
{
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 20)));
    RQTableView *table = screen->tableView();
    struct Gesture {
        const char *label;
        QList<QPoint> moves; // in the cell, between press (50, 40) and release
        QPoint release;
        bool scrolls;
        bool taps;
        int holdMs = 0; // before the release
    };
    const Gesture gestures[] = {
        {"drag with moves", {QPoint(50, 20), QPoint(50, -60)}, QPoint(50, -100), true, false},
        {"flick without moves", {}, QPoint(50, -100), true, false},
        {"tap", {}, QPoint(50, 40), false, true},
        {"tap with a tremble", {QPoint(52, 42)}, QPoint(51, 43), false, true},
        {"long press", {}, QPoint(50, 40), false, true, 700},
        {"sideways drag ending on the row", {QPoint(90, 41), QPoint(160, 42)}, QPoint(200, 42), false, false},
        {"sideways drag back to where it began", {QPoint(120, 40), QPoint(70, 40)}, QPoint(52, 40), false, false},
        {"sideways flick without moves", {}, QPoint(220, 41), false, false},
    };
    for (const Gesture &gesture : gestures) {
        SCOPED_TRACE(gesture.label);
        table->setContentOffsetY(0);
        QCoreApplication::processEvents();
        BaseTableViewCell *cell = table->cellForRowAtIndexPath({0, 3});
        ASSERT_NE(cell, nullptr);
        int taps = 0;
        QList<QMetaObject::Connection> connections;
        for (BaseTableViewCell *shown : table->visibleCells())
            connections.append(QObject::connect(shown, &BaseTableViewCell::tapped, [&taps] { ++taps; }));
        QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(50, 40));
        for (const QPoint &move : gesture.moves)
            QTest::mouseMove(cell, move);
        QTest::mouseRelease(cell, Qt::LeftButton, {}, gesture.release, gesture.holdMs);
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
        EXPECT_EQ(taps, gesture.taps ? 1 : 0);
        EXPECT_EQ(table->contentOffsetY() > 0, gesture.scrolls);
    }
}

// What moves with a sideways drag itself keeps it inside a list: a switch in a row flips when its
// thumb is slid across, and the row under it is not tapped.
TEST_F(ListScreenTest, ASwitchInARowFlipsWhenSlidAndTheRowStaysUntapped)
{
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 5)));
    RQTableView *table = screen->tableView();
    BaseTableViewCell *cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(cell, nullptr);
    auto *toggle = new RQSwitchControl(cell);
    toggle->move(cell->width() - toggle->width() - 15, (cell->height() - toggle->height()) / 2);
    toggle->show();
    int taps = 0;
    QObject::connect(cell, &BaseTableViewCell::tapped, [&taps] { ++taps; });
    const QPoint start(4, toggle->height() / 2);
    QTest::mousePress(toggle, Qt::LeftButton, {}, start);
    QTest::mouseMove(toggle, start + QPoint(15, 0));
    QTest::mouseMove(toggle, start + QPoint(toggle->width() - 8, 1));
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, start + QPoint(toggle->width() - 8, 1));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(taps, 0);
    delete toggle;
}

// A strip kept free at the list's bottom (for a window floating there): a list scrolled to its end
// stays at its end, its last row whole above the strip; any other list keeps its place.
TEST_F(ListScreenTest, AStripAtTheBottomKeepsAListAtItsEndAtItsEnd)
{
    nav->resize(375, 667);
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 30)));
    RQTableView *table = screen->tableView();
    const auto end = [table] { return table->contentHeight() - table->viewport()->height(); };
    ASSERT_GT(end(), 200);
    struct Case
    {
        const char *name;
        int offsetBefore; // -1: the end
        bool atEnd;
    };
    const Case cases[] = {{"at its end", -1, true}, {"at its top", 0, false}, {"in between", 120, false}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        table->setBottomBand(0);
        const int before = each.offsetBefore < 0 ? end() : each.offsetBefore;
        table->setContentOffsetY(before);
        table->setBottomBand(60);
        EXPECT_EQ(table->bottomBand(), 60);
        EXPECT_EQ(table->contentOffsetY(), each.atEnd ? end() : before);
    }
}

TEST(ListStates, StateMachineOfTheBaseListScreen)
{
    BaseTableViewController screen;
    screen.loadViewIfNeeded();
    screen.resize(375, 603);
    screen.setRefreshingEnabled(true, BaseTableViewController::RefreshHeader);

    // Loading while the header refreshes changes nothing.
    screen.beginRefreshing(BaseTableViewController::RefreshHeader);
    screen.setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    EXPECT_EQ(screen.warningView(), nullptr);
    screen.endRefreshing();

    // The state of a failed request by the error's code; no error at all is a request failure.
    const struct {
        int code;
        qint64 state;
    } byCode[] = {{-1009, RQWarningView::NetworkFailure}, {-1001, RQWarningView::ServerFailure}, {-1, RQWarningView::NoData},
                  {0, RQWarningView::RequestFailure}, {-1011, RQWarningView::RequestFailure}, {-999, RQWarningView::RequestFailure}};
    for (const auto &each : byCode)
        EXPECT_EQ(BaseTableViewController::loadingStateForError(RQError::errorWithCode(each.code, QString())), each.state) << each.code;
    EXPECT_EQ(BaseTableViewController::loadingStateForError(RQError()), RQWarningView::RequestFailure);
    EXPECT_EQ(screen.refreshViewWithRefreshAction(2), nullptr);
    screen.beginRefreshing(2); // names no control: nothing happens
    EXPECT_FALSE(screen.isRefreshing(2));

    // State 10 hides and drops the view.
    screen.setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    ASSERT_NE(screen.warningView(), nullptr);
    screen.setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
    EXPECT_EQ(screen.warningView(), nullptr);

    // The base defaults: one section, no rows, and the 2-point footer of hidden plain lines.
    EXPECT_NEAR(screen.tableViewDisplayHeight(), 2.11, 1e-9);
}

// With auto-scroll on, typing into a field that is not in the list (an alert's input box) leaves
// the list where it is instead of mapping a point across unrelated widgets.
TEST_F(ListScreenTest, TypingOutsideTheListDoesNotScrollIt)
{
    screen->setAutoScrollToTextViewWhenInput(true);
    QLineEdit outside;
    outside.show();
    outside.activateWindow();
    outside.setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(&outside, QStringLiteral("abc"));
    EXPECT_EQ(outside.text(), QStringLiteral("abc"));
    EXPECT_EQ(screen->tableView()->contentOffsetY(), 0);
}

// Keeps a picture of the list in each of its states for the documentation.
TEST_F(ListScreenTest, ScreenshotsOfEveryState)
{
    RQProgressHUB::share()->initTorvexEffect();
    const auto shoot = [this](const char *name) {
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(nav, QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    screen->startFirstLoad();
    shoot("list-state-loading");
    answer(true, pageReply({}));
    shoot("list-state-no-data");
    {
        // The empty list says so in words under its picture ("暂无数据" is part of the picture).
        ASSERT_NE(screen->warningView(), nullptr);
        const QImage picture = screen->warningView()->errorImageView()->grab().toImage();
        const int wordsTop = picture.height() * 9 / 10;
        int greyPixels = 0;
        for (int y = wordsTop; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                greyPixels += c.lightness() < 190 && std::abs(c.red() - c.blue()) < 12;
            }
        }
        EXPECT_GT(greyPixels, 40);
    }
    const struct {
        int code;
        const char *file;
    } failures[] = {{-1001, "list-state-failure-timeout"}, {-1009, "list-state-failure-network"}, {-1011, "list-state-failure-request"}};
    for (const auto &failure : failures) {
        screen->startFirstLoad();
        answer(false, ResponseData(), RQError::errorWithNetworkErrorCode(failure.code));
        shoot(failure.file);
    }
    screen->startFirstLoad();
    answer(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("单据状态已变更，请刷新后重试")));
    shoot("list-state-failure-server-reply");
    screen->startFirstLoad();
    answer(true, pageReply(namesFrom(1, 10)));
    shoot("list-state-rows");
    screen->beginRefreshing(BaseTableViewController::RefreshHeader);
    shoot("list-pull-to-refresh");
    answer(true, pageReply(namesFrom(1, 10)));
    RQProgressHUB::showWithText(QStringLiteral("java.lang.NullPointerException"));
    shoot("hud-server-exception");
    RQProgressHUB::dismiss();
}

} // namespace
