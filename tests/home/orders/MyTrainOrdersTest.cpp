/*
 * Checks the train order list from request to row: the fields it asks with, how pages are joined,
 * what a failed or empty reply does, how each row looks and what a tap opens. One test reaches the
 * list through the order screen and uses the backend's fixtures; the others script replies and
 * show the train page alone. The page counter ties the paging tests together: it moves on after a
 * page with rows, stays after a failed or empty next page, and returns to 1 when a pull starts
 * over.
 */
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "DemoScreenTest.h"
#include "RQColorLabel.h"
#include "RQLabelLayoutView.h"
#include "RQMyOrderViewController.h"
#include "RQMyTrainCell.h"
#include "RQMyTrainViewController.h"
#include "RQOrderTrainEntityList.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailTrainView.h"
#include "RQWarningView.h"
#include "SeparatorLineView.h"
#include "TestSupport.h"
#include "RQNotificationCenter.h"
#include "TrainOrderScreens.h"

#include <QDate>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::pullForMore;
using tvx::test::pullToRefresh;
using tvx::test::waitUntil;

namespace {

// "我的订单" → "火车": the demo employee's train tickets in the phone window.
class MyTrainOrdersTest : public tvx::test::DemoScreenTest
{
protected:
    // The base fixture has to be set up before its session can sign in, and the screens are
    // registered before a test opens a page.
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        TrainOrderScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    // Undone in the reverse sense of SetUp: what this fixture added goes first, the base fixture
    // last. Registration and HUD are both reached by static calls, so neither would end with the
    // page, and a notice left showing would spoil a later check that hudText() is empty.
    void TearDown() override
    {
        TrainOrderScreens::unregisterScreens();
        RQProgressHUB::dismiss();
        DemoScreenTest::TearDown();
    }

    // Goes the way a user does, through the fourth segment of the order screen. The result is null
    // when the page there is not the train list, which loaded() takes as not loaded, so a caller's
    // wait then fails instead of crashing.
    RQMyTrainViewController *openTrainPage()
    {
        RQMyOrderViewController *orders = RQMyOrderViewController::defaultViewController();
        show(orders);
        OrderSegmentHeaderView *header = orders->headerView();
        EXPECT_TRUE(tvx::test::tapOnWindow(header->viewList().at(3)));
        return qobject_cast<RQMyTrainViewController *>(orders->viewControllers().at(3));
    }
    // The train page alone, for replies scripted for it (my orders asks for every kind at once).
    RQMyTrainViewController *showTrainPage()
    {
        auto *page = new RQMyTrainViewController();
        show(page);
        return page;
    }
    // True also after a failed or empty reply, and before a new request has begun, so a test has
    // to pair it with a row count, a state or a request count.
    static bool loaded(RQMyTrainViewController *page) { return page && !page->isRefreshingOrLoadingState(); }

    // An order of the trip plan number n with a ticket of train number `train`.
    static QJsonObject order(int n, const QString &train = QStringLiteral("G101"))
    {
        // The day is n % 28 + 1, padded to two digits, so it stays a real January date for n of 0
        // or more: n = 1 gives 02, n = 27 gives 28, n = 28 wraps to 01 and n = 100 gives 17.
        // createrId and reqUserId are left out here; a test that wants a tag inserts them.
        return QJsonObject{{QStringLiteral("billnumber"), QStringLiteral("TA%1").arg(n)},
                           {QStringLiteral("finishflag"), 2},
                           {QStringLiteral("loginname"), QStringLiteral("demo")},
                           {QStringLiteral("memo"), QStringLiteral("北京—上海")},
                           {QStringLiteral("trainnumber"), train},
                           {QStringLiteral("trainstartdate"), QStringLiteral("2027-01-%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'))},
                           {QStringLiteral("begintime"), QStringLiteral("07:00")},
                           {QStringLiteral("endtime"), QStringLiteral("11:28")},
                           {QStringLiteral("fromstationname"), QStringLiteral("北京南")},
                           {QStringLiteral("tostationname"), QStringLiteral("上海虹桥")},
                           {QStringLiteral("orderstatus"), 4},
                           {QStringLiteral("rflag"), QStringLiteral("N")}};
    }
    // The number is used for the plan and the train alike, so orders(15, 3) gives TA15 with G15 up
    // to TA17 with G17, and a row can be recognised by its train number.
    static QJsonArray orders(int from, int count)
    {
        QJsonArray page;
        for (int i = from; i < from + count; ++i)
            page.append(order(i, QStringLiteral("G%1").arg(i)));
        return page;
    }
    // Null when the table has no RQMyTrainCell to give for the row, so callers assert the result
    // before they read labels.
    RQMyTrainCell *cellAt(RQMyTrainViewController *page, int row)
    {
        return qobject_cast<RQMyTrainCell *>(page->tableView()->cellForRowAtIndexPath(RQIndexPath{0, row}));
    }
};

TEST_F(MyTrainOrdersTest, TheEmployeesTicketsNewestTripFirst)
{
    RQMyTrainViewController *page = openTrainPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && !page->dataSource().dataList.isEmpty(); }));
    const DemoRequestRecord asked = m_session.backend().lastRequest(QStringLiteral("queryOrderListApp"));
    EXPECT_EQ(asked.field(QStringLiteral("querytype")), "4");
    EXPECT_EQ(asked.field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(asked.field(QStringLiteral("pageSize")), "15");
    // The approved plan filed for the demo comes first: its three issued tickets, then the
    // tickets of the fixture plans.
    QStringList trains;
    for (const RQOrderTrainEntity &each : page->dataSource().dataList)
        trains << each.entity.trainnumber;
    // Only the first three are compared, so tickets added behind them in the fixtures don't break
    // this test.
    EXPECT_EQ(trains.mid(0, 3), (QStringList{"G101", "G1", "G103"}));
    // One page has come, so the counter already points to the second.
    EXPECT_EQ(page->pageNum(), 2);
    RQMyTrainCell *first = cellAt(page, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fromTimeLabel()->text(), "07:00");
    EXPECT_EQ(first->endTimeLabel()->text(), "11:28");
    EXPECT_EQ(first->fromStationLabel()->text(), "北京南");
    EXPECT_EQ(first->endStationLabel()->text(), "上海虹桥");
    EXPECT_EQ(first->trainNoLabel()->text(), "G101");
    // The expected date is counted from the day of the run, three days ahead, and not fixed as in
    // the scripted orders.
    EXPECT_EQ(first->dateLabel()->text(), QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(first->statusLabel()->text(), " 已出票 ");
    EXPECT_FALSE(first->typeView()->isVisible());
    EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(page->tableView(), RQIndexPath{0, 0}), 75);
    screenshot(QStringLiteral("my-train-orders.png"));
}

TEST_F(MyTrainOrdersTest, RowsShowTagsHeightsAndStatusColours)
{
    // Five rows, one for each case: no ids at all, own id as creator, own id as the one requested
    // for, a cancelled ticket, and a status the list has no text for. The second and third carry
    // the same two ids, only swapped, and must get different tags.
    QJsonObject mine = order(1);
    QJsonObject forColleague = order(2);
    forColleague.insert(QStringLiteral("createrId"), QStringLiteral("TVX-E0001"));
    forColleague.insert(QStringLiteral("reqUserId"), QStringLiteral("TVX-E0107"));
    QJsonObject byColleague = order(3);
    byColleague.insert(QStringLiteral("createrId"), QStringLiteral("TVX-E0107"));
    byColleague.insert(QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001"));
    QJsonObject cancelled = order(4);
    cancelled.insert(QStringLiteral("useflag"), QStringLiteral("1"));
    cancelled.insert(QStringLiteral("orderstatus"), -2);
    QJsonObject unknown = order(5);
    unknown.insert(QStringLiteral("orderstatus"), 99);
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"),
                                    DemoEnvelope::success(QJsonArray{mine, forColleague, byColleague, cancelled, unknown}), 1);
    RQMyTrainViewController *page = showTrainPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 5; }));
    struct Row {
        QString tag;
        double height;
        QString status;
        quint64 style;
    };
    // Expected results in the order of the scripted rows. A tag makes the row 20 higher, 75 to 95,
    // while a missing status text leaves the height at 75. Only the cancelled row uses style 1.
    const Row rows[] = {
        {QString(), 75, QStringLiteral(" 已出票 "), 0},
        {QStringLiteral("代办"), 95, QStringLiteral(" 已出票 "), 0},
        {QStringLiteral("委托"), 95, QStringLiteral(" 已出票 "), 0},
        {QString(), 75, QStringLiteral(" 已取消 "), 1},
        {QString(), 75, QString(), 0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        RQMyTrainCell *cell = cellAt(page, i);
        ASSERT_TRUE(cell);
        const QList<QLabel *> tags = cell->typeView()->labelArray();
        // A hidden tag view counts as no tag, even if it still holds a label; the emptiness check
        // also keeps first() from being called on an empty list.
        EXPECT_EQ(cell->typeView()->isVisible() && !tags.isEmpty() ? tags.first()->text() : QString(), rows[i].tag);
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(page->tableView(), RQIndexPath{0, i}), rows[i].height);
        EXPECT_EQ(cell->statusLabel()->text(), rows[i].status);
        EXPECT_EQ(cell->statusLabel()->isVisible(), !rows[i].status.isEmpty());
        // With no text the label is hidden, so its style is of no interest and is not compared.
        if (!rows[i].status.isEmpty()) {
            EXPECT_EQ(cell->statusLabel()->style(), rows[i].style);
        }
    }
}

TEST_F(MyTrainOrdersTest, PagesAppendAndAFailedOrEmptyPageKeepsTheRows)
{
    DemoBackend &backend = m_session.backend();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(0, 15)), 1);
    RQMyTrainViewController *page = showTrainPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 15; }));

    // A failed next page: the rows stay, the page to ask for stays, the HUD says why.
    backend.scriptReply(QStringLiteral("queryOrderListApp"),
                        DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查询订单失败")), 1);
    pullForMore(page->tableView());
    // Waiting for the exact text shows that this failure has been handled; the row count alone
    // would not, as it is 15 before and after.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("查询订单失败"); }));
    EXPECT_EQ(page->dataSource().dataList.size(), 15);
    EXPECT_EQ(page->pageNum(), 2);
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "2");

    // The next page is appended.
    RQProgressHUB::dismiss();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(15, 3)), 1);
    pullForMore(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 18; }));
    // Row 15 is the first of the second page. G15 there shows that the rows were added behind the
    // first fifteen, neither replacing them nor repeating the last one.
    EXPECT_EQ(page->dataSource().dataList.at(15).entity.trainnumber, "G15");
    EXPECT_EQ(page->pageNum(), 3);

    // A pull starts again at the first page, also when that page fails: the rows stay.
    backend.scriptReply(QStringLiteral("queryOrderListApp"),
                        DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单暂不可查")), 1);
    pullToRefresh(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("订单暂不可查"); }));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(page->dataSource().dataList.size(), 18);
    // The counter went from 3 to 1 although the reply failed, because the pull itself resets it;
    // the rows are kept since nothing came to replace them.
    EXPECT_EQ(page->pageNum(), 1);
    // Has to be gone before the checks below that expect hudText() to be empty.
    RQProgressHUB::dismiss();

    // Pulled down, the rows stay until the first page has come, which then replaces them.
    backend.injectFault(QStringLiteral("queryOrderListApp"), DemoFault::delay(300), 1);
    // The reply is held back by 300 ms and the rows are looked at after 100 ms, while the request
    // is still open. At that moment all 18 must remain; a list that cleared itself when the pull
    // began would show none.
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(100, 2)), 1);
    pullToRefresh(page->tableView());
    QTest::qWait(100);
    EXPECT_EQ(page->dataSource().dataList.size(), 18);
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 2; }));
    EXPECT_EQ(page->pageNum(), 2);

    // A page without orders fails with nothing to say: the rows and the page to ask for stay,
    // and no notice shows, for a next page as for a pull.
    for (const bool pull : {false, true}) {
        SCOPED_TRACE(pull ? "pull" : "next page");
        const int asked = backend.requestCount(QStringLiteral("queryOrderListApp"));
        backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray()), 1);
        if (pull)
            pullToRefresh(page->tableView());
        else
            pullForMore(page->tableView());
        // The rows don't change here, so the request count is what shows that the empty reply was
        // asked for, and loaded() that it has been dealt with.
        ASSERT_TRUE(waitUntil([&] { return backend.requestCount(QStringLiteral("queryOrderListApp")) == asked + 1 && loaded(page); }));
        // Gives a notice that comes late the time to appear before its absence is checked.
        QTest::qWait(50);
        EXPECT_EQ(page->dataSource().dataList.size(), 2);
        EXPECT_EQ(page->pageNum(), pull ? 1 : 2);
        EXPECT_TRUE(hudText().isEmpty());
        EXPECT_FALSE(page->warningView());
    }
}

// An empty first page is a failed request: the list shows the request-failed state, not the
// empty list's, and asks for the first page again on the next load.
TEST_F(MyTrainOrdersTest, AnEmptyFirstPageShowsTheRequestFailedState)
{
    DemoBackend &backend = m_session.backend();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray()), 1);
    RQMyTrainViewController *page = showTrainPage();
    // Waits for any state but Loading rather than for the expected one, so a wrong state is
    // reported by the comparison below and not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->warningView()
                                       && page->warningView()->currentLoadingState() != RQWarningView::Loading; }));
    EXPECT_EQ(page->warningView()->currentLoadingState(), RQWarningView::RequestFailure);
    EXPECT_EQ(page->warningView()->errorLabel()->text(), QStringLiteral("我们已经很努力了~~~请求服务器失败"));
    EXPECT_TRUE(page->warningView()->errorLabel()->isVisible());
    EXPECT_TRUE(page->dataSource().dataList.isEmpty());
    EXPECT_EQ(page->pageNum(), 1);
    EXPECT_TRUE(hudText().isEmpty());

    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(0, 2)), 1);
    // Even a pull at the end of the list asks for page 1 here, because the counter never moved on;
    // once rows arrive the warning view is taken away.
    pullForMore(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 2; }));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "1");
    EXPECT_FALSE(page->warningView());
}

// A reload after a plan changed, like the first load, shows the empty list's spinner until the
// answer comes.
TEST_F(MyTrainOrdersTest, AReloadAfterAChangeShowsTheSpinnerUntilItsAnswer)
{
    DemoBackend &backend = m_session.backend();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray()), 1);
    RQMyTrainViewController *page = showTrainPage();
    // The failed state is reached first, so that Loading further down is a real change and not
    // left over from the first load.
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->warningView() && page->warningView()->currentLoadingState() == RQWarningView::RequestFailure; }));

    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray{order(1)}), 1);
    // Nothing runs the event loop between this post and the two checks after it, so the page must
    // react within the call itself. The reply is scripted beforehand for the same reason: the
    // reload may ask at once. TA1 is the billnumber of order(1).
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), QStringLiteral("TA1"));
    ASSERT_TRUE(page->warningView());
    EXPECT_EQ(page->warningView()->currentLoadingState(), RQWarningView::Loading);
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 1; }));
    EXPECT_FALSE(page->warningView());
}

TEST_F(MyTrainOrdersTest, ALineClosesTheLastTicket)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(0, 3)), 1);
    RQMyTrainViewController *page = showTrainPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 3; }));
    // Waited for on its own, so the test doesn't rely on the footer being set at the same moment
    // as the rows.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<SeparatorLineView *>(page->tableView()->tableFooterView()) != nullptr; }));
    QWidget *line = page->tableView()->tableFooterView();
    EXPECT_TRUE(line->isVisible());
    const QRect last = page->tableView()->rectForRowAtIndexPath(RQIndexPath{0, 2});
    // bottom() of a QRect is its last row of pixels, so + 1 gives the first one below it. The
    // rectangle is in content coordinates, and taking off the scroll offset turns it into a
    // position inside the table. With three rows of 75 starting at 0 and no scrolling, the last
    // covers 150 to 224 and the line lies at 225.
    EXPECT_EQ(line->mapTo(page->tableView(), QPoint(0, 0)).y(), last.bottom() + 1 - page->tableView()->contentOffsetY());
}

// The detail screen gets the whole loaded list and the tapped position, not just one ticket.
// orders(1, 4) gives G1 to G4, so row 2 is G3: the title counts from 1 and reads 3/4, while the
// page index counts from 0 and is 2.
TEST_F(MyTrainOrdersTest, ARowOpensTheLoadedTicketsOnTheTappedOne)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(1, 4)), 1);
    RQMyTrainViewController *page = showTrainPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 4; }));
    RQMyTrainCell *third = cellAt(page, 2);
    // The null check stands before the tap, since && stops there when the row has no cell.
    ASSERT_TRUE(third && tvx::test::tapOnWindow(third));
    // The tap only starts the navigation, so the top controller is polled until it is the detail
    // screen; the cast gives null for the list itself.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController()); }));
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController());
    EXPECT_EQ(detail->nodeCount(), 4);
    EXPECT_EQ(detail->title(), "3/4");
    RQTripDetailInfoPageView *shown = detail->pageViewAtPageIndex(2);
    ASSERT_TRUE(shown);
    // The cast also checks the kind of view: a ticket from this list has to be shown by the train
    // view.
    auto *train = qobject_cast<RQTripDetailTrainView *>(shown->detailView());
    ASSERT_TRUE(train);
    EXPECT_EQ(train->trainEntity()->trainnumber, "G3");
}

} // namespace
