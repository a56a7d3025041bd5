// My orders' flight, hotel, car and train pages as the demo employee pages them, by taps from the
// home page: "我的订单" → each kind's segment. The finger pulls at the end of the list again and again:
// a page shorter than a full one is no sign of the end, every pull asks for the next page number
// (the demo back end's request log shows it), and a page without orders changes nothing, so the
// pull after it asks for the same page again.

#include "E2EApplication.h"

#include "DemoBackend.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "RQMyFlightViewController.h"
#include "RQMyOrderViewController.h"
#include "RQOrderPageViewController.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>

using tvx::test::waitUntil;

namespace {

class MyOrdersLoadMoreE2E : public E2EApplication
{
protected:
    int orderRequests() { return backend().requestCount(QStringLiteral("queryOrderListApp")); }



    // The page to ask for next, for either kind of order page.
    static qint64 nextPage(BaseTableViewController *page)
    {
        if (auto *flights = qobject_cast<RQMyFlightViewController *>(page))
            return flights->pageNum();
        auto *orders = qobject_cast<RQOrderPageViewController *>(page);
        return orders ? orders->pageNum() : 0;
    }
    // Every row shown, over all sections (flights are grouped by use).
    static int shownRows(BaseTableViewController *page)
    {
        int rows = 0;
        for (int section = 0; section < page->tableView()->numberOfSections(); ++section)
            rows += page->tableView()->numberOfRowsInSection(section);
        return rows;
    }

    // Pulls at the end until the page asks for one more page, and waits for its answer.
    bool pullForNextPage(BaseTableViewController *page)
    {
        const int before = orderRequests();
        for (int tries = 0; tries < 20 && orderRequests() == before; ++tries) {
            dragListUp(page->tableView());
            waitUntil([&] { return orderRequests() > before; }, 300);
        }
        return orderRequests() == before + 1
               && waitUntil([&] { return !page->isRefreshing(BaseTableViewController::RefreshFooter) && !page->isRefreshingOrLoadingState(); });
    }
};

TEST_F(MyOrdersLoadMoreE2E, EveryPullAtTheEndAsksForTheNextPage)
{
    signInAndReturnHome(QStringLiteral("demo"));
    openMyOrders();
    auto *orders = qobject_cast<RQMyOrderViewController *>(topScreen());
    ASSERT_TRUE(orders);

    const struct
    {
        int segment;
        const char *queryType;
    } kinds[] = {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.queryType);
        tap(orders->headerView()->viewList().at(kind.segment));
        auto *page = qobject_cast<BaseTableViewController *>(orders->viewControllers().at(kind.segment));
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitUntil([&] { return page->isVisible() && nextPage(page) >= 2 && !page->isRefreshingOrLoadingState(); }, 10000));

        // The pages up to the first empty one, then two pulls more: each asks for the page number
        // that follows what has come, and the list keeps what it has.
        int emptyPulls = 0;
        for (int pull = 0; pull < 8 && emptyPulls < 3; ++pull) {
            SCOPED_TRACE(pull);
            const qint64 asked = nextPage(page);
            const int rows = shownRows(page);
            ASSERT_TRUE(pullForNextPage(page));
            const DemoRequestRecord request = backend().lastRequest(QStringLiteral("queryOrderListApp"));
            EXPECT_EQ(request.field(QStringLiteral("querytype")), QString::fromLatin1(kind.queryType));
            EXPECT_EQ(request.field(QStringLiteral("pageNum")), QString::number(asked));
            const int now = shownRows(page);
            EXPECT_GE(now, rows);
            if (now == rows) {
                ++emptyPulls;
                EXPECT_EQ(nextPage(page), asked);
            } else {
                EXPECT_EQ(nextPage(page), asked + 1);
            }
        }
        EXPECT_EQ(emptyPulls, 3);
        EXPECT_GT(shownRows(page), 0);
    }
}

} // namespace
