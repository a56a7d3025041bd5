/*
 * Checks the car-order list inside the phone window: what it asks the backend for, what its rows
 * draw and where a tap leads. The first test goes through my orders and reads the demo backend's
 * own data; the others queue a reply for queryOrderListApp and then show the car page alone,
 * because showing it sets off its first load. Each test then waits for the list to reach a known
 * size before it looks at cells, request fields or the detail screen. The session and navigation
 * stack come from the base fixture, which is set up first and torn down last.
 */
#include "BaseNavigationController.h"
#include "CarOrderScreens.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "RQColorLabel.h"
#include "RQLabelLayoutView.h"
#include "RQMyCarCell.h"
#include "RQMyCarViewController.h"
#include "RQMyOrderViewController.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTripDetailCarView.h"
#include "RQTripDetailHeaderView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQWarningView.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::pullForMore;
using tvx::test::pullToRefresh;
using tvx::test::waitUntil;

namespace {

// "我的订单" → "租车": the demo employee's car orders in the phone window.
class MyCarOrdersTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        CarOrderScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    // Undoes the set-up in reverse. The progress notice is reached through a static call and so is
    // not tied to one fixture; dismissing it keeps a notice raised by one test from still being up
    // in the next.
    void TearDown() override
    {
        CarOrderScreens::unregisterScreens();
        RQProgressHUB::dismiss();
        DemoScreenTest::TearDown();
    }

    // Header entry 2 and child controller 2 both stand for cars, so the two indexes have to change
    // together. A failed tap is only an EXPECT and the cast may give null, so the caller asserts
    // the result.
    RQMyCarViewController *openCarPage()
    {
        RQMyOrderViewController *orders = RQMyOrderViewController::defaultViewController();
        show(orders);
        EXPECT_TRUE(tvx::test::tapOnWindow(orders->headerView()->viewList().at(2)));
        return qobject_cast<RQMyCarViewController *>(orders->viewControllers().at(2));
    }
    // The car page alone, for replies scripted for it (my orders asks for every kind at once).
    RQMyCarViewController *showCarPage()
    {
        // A reply meant for the page's first load has to be queued before this call.
        auto *page = new RQMyCarViewController();
        show(page);
        return page;
    }
    // A null page counts as not loaded, so a wait on it runs out instead of crashing. Being idle
    // does not prove that data has arrived, which is why callers also test the size of the list.
    static bool loaded(RQMyCarViewController *page) { return page && !page->isRefreshingOrLoadingState(); }

    // An order of the trip plan "TC<n>" with its car, picked up hours from now.
    static QJsonObject order(int n, qint64 status = 4, int hoursAhead = 24)
    {
        // The number n runs through plan, id, order and address, so order(3) gives TC3, CN3 and
        // CO3 and a row can be traced to its plan. The pickup is reckoned from now, which keeps
        // "ahead" and "passed" true on whatever day the test runs: 24 hours adds 86400 seconds,
        // and -2 takes 7200 away.
        return QJsonObject{{QStringLiteral("billnumber"), QStringLiteral("TC%1").arg(n)},
                           {QStringLiteral("finishflag"), 2},
                           {QStringLiteral("loginname"), QStringLiteral("demo")},
                           {QStringLiteral("memo"), QStringLiteral("客户拜访")},
                           {QStringLiteral("tripType"), 8},
                           {QStringLiteral("id"), QStringLiteral("CN%1").arg(n)},
                           {QStringLiteral("gettime"),
                            QDateTime::currentDateTime().addSecs(hoursAhead * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                           {QStringLiteral("fromaddr"), QStringLiteral("上海市静安区延安中路1218号")},
                           {QStringLiteral("toaddr"), QStringLiteral("虹桥国际机场T2航站楼")},
                           {QStringLiteral("enddetailaddr"), QStringLiteral("虹桥国际机场T2航站楼%1").arg(n)},
                           {QStringLiteral("cartype"), QStringLiteral("经济车型")},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("orderid"), QStringLiteral("CO%1").arg(n)},
                           {QStringLiteral("rflag"), QStringLiteral("N")},
                           {QStringLiteral("useflag"), QStringLiteral("0")}};
    }
    // The range excludes its end: orders(15, 3) holds numbers 15, 16 and 17.
    static QJsonArray orders(int from, int count)
    {
        QJsonArray page;
        for (int i = from; i < from + count; ++i)
            page.append(order(i));
        return page;
    }
    RQMyCarCell *cellAt(RQMyCarViewController *page, int row)
    {
        // The list has one section, so only the row varies. The result is null when the table
        // gives no cell of this type, and callers assert it before use.
        return qobject_cast<RQMyCarCell *>(page->tableView()->cellForRowAtIndexPath(RQIndexPath{0, row}));
    }
};

TEST_F(MyCarOrdersTest, TheEmployeesCarsNewestTripFirst)
{
    RQMyCarViewController *page = openCarPage();
    ASSERT_TRUE(page);
    // The list must also be non-empty, since the page may be idle before its first request has
    // gone out.
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && !page->dataSource().dataList.isEmpty(); }));
    // My orders asks for every kind; this page's request is the one of query type 3.
    DemoRequestRecord asked;
    // The last request by this name could belong to another kind, so the records are searched, and
    // the latest match is kept.
    for (const DemoRequestRecord &each : m_session.backend().requests(QStringLiteral("queryOrderListApp"))) {
        if (each.field(QStringLiteral("querytype")) == QLatin1String("3"))
            asked = each;
    }
    EXPECT_EQ(asked.field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(asked.field(QStringLiteral("pageSize")), "15");
    // Joining plan and order checks the pairing and the sequence in one comparison. Two cars share
    // a plan and so take two rows, and the entry ending in a slash is an order with an empty
    // orderid.
    QStringList plans;
    for (const RQOrderCarEntity &each : page->dataSource().dataList)
        plans << each.itineraryEntity.billnumber + QLatin1Char('/') + each.entity.orderid;
    EXPECT_EQ(plans, (QStringList{"A202406000305/CAR20240620001", "A202406000305/CAR20240622002", "A202406000231/",
                                  "A202406000118/CAR20240603001"}));
    RQMyCarCell *first = cellAt(page, 0);
    ASSERT_TRUE(first);
    // The spaces around the status are part of the label's text.
    EXPECT_EQ(first->statusLabel()->text(), " 司机已确认 ");
    EXPECT_EQ(first->fromAddrLabel()->text(), "虹桥国际机场T2航站楼");
    EXPECT_EQ(first->dateTimeLabel()->text(), "2024-06-20 07:30");
    EXPECT_EQ(first->carLabel()->text(), "经济车型");
    EXPECT_FALSE(first->tryLabel()->isVisible());
    EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(page->tableView(), RQIndexPath{0, 0}), 65);
    screenshot(QStringLiteral("my-car-orders.png"));
}

TEST_F(MyCarOrdersTest, RowsShowTagsHeightsAndTheRetryMark)
{
    // These two orders swap creator and requester: E0001 creating for E0107 is tagged 代办, and the
    // reverse is tagged 委托.
    QJsonObject forColleague = order(2);
    forColleague.insert(QStringLiteral("createrId"), QStringLiteral("TVX-E0001"));
    forColleague.insert(QStringLiteral("reqUserId"), QStringLiteral("TVX-E0107"));
    QJsonObject byColleague = order(3);
    byColleague.insert(QStringLiteral("createrId"), QStringLiteral("TVX-E0107"));
    byColleague.insert(QStringLiteral("reqUserId"), QStringLiteral("TVX-E0001"));
    // Only enddetailaddr goes, while toaddr and fromaddr stay. The empty address expected at the
    // end therefore shows that the label does not fall back on either of them.
    QJsonObject noTime = order(6);
    noTime.remove(QStringLiteral("gettime"));
    noTime.remove(QStringLiteral("enddetailaddr"));
    // Orders 4 and 5 share status 9 and differ only in pickup time, 24 hours ahead against 2 hours
    // past, so the retry mark can depend on nothing else here.
    m_session.backend().scriptReply(
        QStringLiteral("queryOrderListApp"),
        DemoEnvelope::success(QJsonArray{order(1), forColleague, byColleague, order(4, 9, 24), order(5, 9, -2), noTime}), 1);
    RQMyCarViewController *page = showCarPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 6; }));
    struct Row {
        QString tag;
        double height;
        bool retry;
        bool timeShown;
    };
    // Entries stand in the order of the scripted reply. A tag adds 20 to the plain height of 65.
    const Row rows[] = {
        {QString(), 65, false, true},
        {QStringLiteral("代办"), 85, false, true},
        {QStringLiteral("委托"), 85, false, true},
        {QString(), 65, true, true},   // failed, pickup ahead
        {QString(), 65, false, true},  // failed, pickup passed
        {QString(), 65, false, false}, // no pickup time, no address
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        RQMyCarCell *cell = cellAt(page, i);
        ASSERT_TRUE(cell);
        const QList<QLabel *> tags = cell->typeView()->labelArray();
        // Labels inside a hidden tag view count as no tag, and the empty check keeps first() from
        // being called on an empty list.
        EXPECT_EQ(cell->typeView()->isVisible() && !tags.isEmpty() ? tags.first()->text() : QString(), rows[i].tag);
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(page->tableView(), RQIndexPath{0, i}), rows[i].height);
        // isVisible() is true only while the ancestors are visible too, so these checks need the
        // page to be on show.
        EXPECT_EQ(cell->tryLabel()->isVisible(), rows[i].retry);
        EXPECT_EQ(!cell->dateTimeLabel()->text().isEmpty(), rows[i].timeShown);
    }
    EXPECT_EQ(cellAt(page, 5)->fromAddrLabel()->text(), "");
}

TEST_F(MyCarOrdersTest, PagesOfFifteenAndPullToRefreshFromTheFirst)
{
    DemoBackend &backend = m_session.backend();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(0, 15)), 1);
    RQMyCarViewController *page = showCarPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 15; }));
    // pageNum is the page to ask for next, not the one last loaded: 2 after the first page, 3
    // after the second.
    EXPECT_EQ(page->pageNum(), 2);

    // Three further orders are appended to the fifteen, giving 18.
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(15, 3)), 1);
    pullForMore(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 18; }));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "2");
    EXPECT_EQ(page->pageNum(), 3);

    // A refresh replaces the list, so two new orders leave 2 rows and not 20, and the count starts
    // again from page 1.
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(100, 2)), 1);
    pullToRefresh(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 2; }));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "1");
    EXPECT_EQ(page->pageNum(), 2);

    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray()), 1);
    pullToRefresh(page->tableView());
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.isEmpty(); }));
    // The warning view is a pointer that may be null, hence the assert before its state is read.
    ASSERT_TRUE(page->warningView());
    EXPECT_EQ(page->warningView()->currentLoadingState(), RQWarningView::NoData);
}

TEST_F(MyCarOrdersTest, AChangedPlanReloadsOnlyWhenOneOfItsOrdersIsListed)
{
    DemoBackend &backend = m_session.backend();
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(1, 3)), 1);
    RQMyCarViewController *page = showCarPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 3; }));
    const int before = backend.requestCount(QStringLiteral("queryOrderListApp"));

    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), QStringLiteral("TX999"));
    // A request that must not happen gives no condition to wait for, so the event loop gets 100 ms
    // in which a wrong one could show up.
    QTest::qWait(100);
    EXPECT_EQ(backend.requestCount(QStringLiteral("queryOrderListApp")), before);

    // Queued before the notification, which sets off the request. The reply holds one order
    // instead of three, so the shrinking list proves that the reload took place.
    backend.scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(1, 1)), 1);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), QStringLiteral("TC2"));
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 1; }));
    EXPECT_EQ(backend.lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "1");
}

TEST_F(MyCarOrdersTest, ARowOpensEveryLoadedCarEachInItsOwnPlan)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(1, 4)), 1);
    RQMyCarViewController *page = showCarPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->dataSource().dataList.size() == 4; }));
    RQMyCarCell *third = cellAt(page, 2);
    ASSERT_TRUE(third && tvx::test::tapOnWindow(third));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController()); }));
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController());
    EXPECT_EQ(detail->nodeCount(), 4);
    // The title counts from one: the tapped row 2 of four orders reads "3/4".
    EXPECT_EQ(detail->title(), "3/4");
    // The shown page and its neighbours, each with the plan its order belongs to.
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        RQTripDetailInfoPageView *shown = detail->pageViewAtPageIndex(quint64(index));
        ASSERT_TRUE(shown);
        auto *car = qobject_cast<RQTripDetailCarView *>(shown->detailView());
        ASSERT_TRUE(car);
        // Pages count from 0 and the orders from 1, so page 2 must hold CO3 of plan TC3.
        EXPECT_EQ(car->carEntity()->orderid, QStringLiteral("CO%1").arg(index + 1));
        EXPECT_EQ(car->headerView()->billnumber(), QStringLiteral("TC%1").arg(index + 1));
    }
}

} // namespace
