/*
 * Checks the flight-order list, which sorts tickets into an unused group and a group of others and
 * gives a section only to a group that has tickets. Tests read the demo backend's own tickets or
 * queue a reply before opening the screen, then mostly wait through a helper that takes an
 * advanced page number as the sign of a successful load. Taps on rows lead to the detail screen,
 * whose pages are compared with the group that was tapped. Notifications and refused replies are
 * used to check when the list reloads and what it keeps.
 */
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "FlightOrderScreens.h"
#include "RQColorLabel.h"
#include "RQLabelLayoutView.h"
#include "RQMyFlightCell.h"
#include "RQMyFlightViewController.h"
#include "RQMyOrderViewController.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQSectionView.h"
#include "RQTableView.h"
#include "RQTripDetailHeaderView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailPlainView.h"
#include "RQWarningView.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The id joins plan and flight, so two tickets of one plan stay distinct. The times are digits run
// together: 20261220080000 is 08:00 on 20 December 2026.
QJsonObject order(const QString &billNumber, int status, const QString &flight = QStringLiteral("MU5101"))
{
    return {{QStringLiteral("billnumber"), billNumber}, {QStringLiteral("finishflag"), 2}, {QStringLiteral("loginname"), QStringLiteral("demo")},
            {QStringLiteral("flightnum"), flight},      {QStringLiteral("airline"), QStringLiteral("MU")},
            {QStringLiteral("airlinename"), QStringLiteral("东方航空")},
            {QStringLiteral("fromcityname"), QStringLiteral("北京")}, {QStringLiteral("tocityname"), QStringLiteral("上海")},
            {QStringLiteral("takeofftime"), QStringLiteral("20261220080000")},
            {QStringLiteral("landingtime"), QStringLiteral("20261220101500")},
            {QStringLiteral("passengername"), QStringLiteral("张伟")}, {QStringLiteral("status"), status},
            {QStringLiteral("id"), billNumber + flight}};
}

class MyFlightOrdersTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        FlightOrderScreens::registerScreens();
        // A fatal failure during set-up makes the test framework skip the test body, so no test
        // runs without a signed-in user.
        ASSERT_FALSE(m_session.signIn().isEmpty());
    }

    // Opens the list on its own, so a queued reply is not taken by a request from another page of
    // my orders.
    RQMyFlightViewController *openOrders()
    {
        auto *screen = new RQMyFlightViewController();
        show(screen);
        return screen;
    }

    // "我的订单" opens on its flight page, as the user sees it.
    RQMyFlightViewController *openFlightPage()
    {
        // The flight page is child 0. The cast gives null if another type sits there, so the
        // caller asserts the result.
        RQMyOrderViewController *orders = RQMyOrderViewController::defaultViewController();
        show(orders);
        return qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0));
    }

    // pageNum is 1 until a page has loaded and then becomes 2, even when that page was empty.
    // Being idle would not be enough, as it also holds after a refusal. On a screen already past
    // page 1 this can return at once, so it cannot be used to wait for a further page.
    bool loaded(RQMyFlightViewController *screen)
    {
        return waitUntil([&] { return !screen->isRefreshingOrLoadingState() && screen->pageNum() > 1; });
    }

    static QString sectionTitle(RQMyFlightViewController *screen, int section)
    {
        // The header is owned here and deleted on return, so its title is handed back as a string
        // of its own. A header of another type gives an empty title.
        std::unique_ptr<QWidget> header(screen->tableViewViewForHeaderInSection(screen->tableView(), section));
        auto *view = qobject_cast<RQSectionView *>(header.get());
        return view ? view->textLabel()->text() : QString();
    }
};

TEST_F(MyFlightOrdersTest, TheEmployeesTicketsAreGroupedIntoUnusedAndOthersAndPageByFifteen)
{
    RQMyFlightViewController *screen = openFlightPage();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(loaded(screen));
    // The demo plans' tickets first (issued, booking, waiting, refunded, used abroad), then the older ones.
    EXPECT_EQ(screen->unUseDataSource().dataList.size() + screen->otherDataSource().dataList.size(), 15);
    // With 15 tickets on the page, 3 unused ones leave 12 for the other group.
    EXPECT_EQ(screen->unUseDataSource().dataList.size(), 3);
    EXPECT_EQ(screen->dataSourceType(), RQMyFlightViewController::Both);
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(sectionTitle(screen, 0), "未使用");
    EXPECT_EQ(sectionTitle(screen, 1), "其他");
    // My orders asks for every kind at once; the flight page asks for kind 1.
    QStringList kinds;
    // Other kinds use the same call name and may be sent before or after this one, so the check is
    // that kind 1 is among them, not that it came last.
    for (const DemoRequestRecord &asked : m_session.backend().requests(QStringLiteral("queryOrderListApp")))
        kinds << asked.field(QStringLiteral("querytype"));
    EXPECT_TRUE(kinds.contains(QStringLiteral("1"))) << kinds.join(',').toStdString();
    auto *first = qobject_cast<RQMyFlightCell *>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->airLineDescLabel()->text(), "东方航空MU5101 | 大型机");
    EXPECT_EQ(first->statusLabel()->text(), " 已出票 ");
    EXPECT_EQ(first->statusLabel()->cornerRadius(), 2.5);
    EXPECT_EQ(first->takeoffTimeLabel()->text(), "08:00");
    EXPECT_EQ(first->startDateLabel()->text(), "2024-06-03");
    EXPECT_EQ(first->fromCityLabel()->text(), "北京");
    EXPECT_EQ(first->passengerLabel()->text(), "张伟");
    // This ticket shows neither a duration nor a tag.
    EXPECT_TRUE(first->timeCostLabel()->text().isEmpty());
    EXPECT_FALSE(first->typeView()->isVisible());
    screenshot(QStringLiteral("my-flight-orders.png"));

    // The next page joins the groups its tickets belong to.
    screen->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    // The wait is on the group that grows: 13 more tickets take it from 12 to 25, while the unused
    // group stays at 3.
    ASSERT_TRUE(waitUntil([&] { return screen->otherDataSource().dataList.size() == 25; }));
    EXPECT_EQ(screen->unUseDataSource().dataList.size(), 3);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "2");
}

TEST_F(MyFlightOrdersTest, GroupsAndSectionsFollowTheStatusesOfAPage)
{
    // One page of orders given by status, with the grouping expected from it. The sections are
    // listed from top to bottom.
    struct Case {
        const char *name;
        QList<int> statuses;
        QList<int> unused; // indexes of the page's orders under "未使用"
        QStringList sections;
    };
    // In the first case 10000 and 40100 count as unused and 30000 does not, so the unused indexes
    // are 0 and 2. The last case is an empty page, which must give no section at all.
    const QList<Case> cases = {
        {"booking, cancelled, ticketing", {10000, 30000, 40100}, {0, 2}, {QStringLiteral("未使用"), QStringLiteral("其他")}},
        {"only refunded", {50202}, {}, {QStringLiteral("其他")}},
        {"only booked and issued", {20000, 20200, 40000}, {0, 1, 2}, {QStringLiteral("未使用")}},
        {"none", {}, {}, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QJsonArray page;
        // The flight number carries the index, so the order at index 2 is MU5102 and can be
        // recognised after grouping.
        for (qsizetype i = 0; i < each.statuses.size(); ++i)
            page.append(order(QStringLiteral("A%1").arg(i), each.statuses.at(i), QStringLiteral("MU%1").arg(5100 + i)));
        m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(page), 1);
        // Each case opens a new screen, so its groups start out empty. The reply has to be queued
        // first.
        RQMyFlightViewController *screen = openOrders();
        ASSERT_TRUE(loaded(screen));
        QStringList unusedFlights;
        for (const RQOrderFlightEntity &o : screen->unUseDataSource().dataList)
            unusedFlights << o.entity.flightnum;
        QStringList expected;
        for (int index : each.unused)
            expected << QStringLiteral("MU%1").arg(5100 + index);
        EXPECT_EQ(unusedFlights, expected);
        // Fatal on purpose: the loop below asks for headers by section number and must not ask for
        // a section that is not there. The numbers follow the groups present, so with only
        // refunded tickets section 0 is "其他".
        ASSERT_EQ(screen->tableView()->numberOfSections(), each.sections.size());
        for (int s = 0; s < each.sections.size(); ++s)
            EXPECT_EQ(sectionTitle(screen, s), each.sections.at(s));
        // A screen without a warning view counts as hidden. The no-data state must appear for the
        // empty page and for no other case.
        const qint64 state = screen->warningView() ? screen->warningView()->currentLoadingState() : qint64(RQWarningView::Hidden);
        EXPECT_EQ(state == RQWarningView::NoData, each.statuses.isEmpty());
    }
}

TEST_F(MyFlightOrdersTest, ARowOpensTheFlightNodePagesOfItsGroupAtThatOrder)
{
    RQMyFlightViewController *screen = openOrders();
    ASSERT_TRUE(loaded(screen));
    ASSERT_GE(screen->otherDataSource().dataList.size(), 2);
    // The tap lands at a place in the window, so the row is first scrolled into view with 100
    // pixels left above it. The offset is held at 0 for a row near the top, and the events are
    // processed before the cell is looked up.
    const QRect row = screen->tableView()->rectForRowAtIndexPath({1, 1});
    screen->tableView()->setContentOffsetY(std::max(0, row.y() - 100));
    QCoreApplication::processEvents();
    BaseTableViewCell *cell = screen->tableView()->cellForRowAtIndexPath({1, 1});
    ASSERT_TRUE(cell && tapOnWindow(cell));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(m_navigation->viewControllers().last());
    ASSERT_TRUE(detail);
    // The pages cover only the tapped group. Row 1 of the others is page 1 counted from 0, and its
    // title counts from one, as in "2/12" for twelve tickets.
    EXPECT_EQ(detail->nodeCount(), screen->otherDataSource().dataList.size());
    EXPECT_EQ(detail->selectedPage(), 1u);
    EXPECT_EQ(detail->title(), QStringLiteral("2/%1").arg(detail->nodeCount()));
    RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(1);
    ASSERT_TRUE(page);
    auto *view = qobject_cast<RQTripDetailPlainView *>(page->detailView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->flightEntity()->flightnum, screen->otherDataSource().dataList.at(1).entity.flightnum);
}

TEST_F(MyFlightOrdersTest, EachPageJudgesItsTicketByItsOwnPlan)
{
    RQMyFlightViewController *screen = openOrders();
    ASSERT_TRUE(loaded(screen));
    // The third unused ticket's plan is still in approval; the first one's plan is approved.
    ASSERT_EQ(screen->unUseDataSource().dataList.size(), 3);
    ASSERT_EQ(screen->unUseDataSource().dataList.at(2).itineraryEntity.finishflag, 1);
    ASSERT_EQ(screen->unUseDataSource().dataList.at(0).itineraryEntity.finishflag, 2);
    BaseTableViewCell *cell = screen->tableView()->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(cell && tapOnWindow(cell));
    RQTripDetailInfoViewController *detail = nullptr;
    // The condition also stores the controller it finds, so detail is set once the wait succeeds.
    // Until then the cast gives null and the wait goes on.
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(m_navigation->viewControllers().last())) != nullptr; }));
    auto *pending = qobject_cast<RQTripDetailPlainView *>(detail->pageViewAtPageIndex(2)->detailView());
    ASSERT_TRUE(pending);
    // The button is off for the ticket of the pending plan and on further down for that of the
    // approved one, though both pages belong to the same detail screen.
    EXPECT_FALSE(pending->tuipiaoButton()->isEnabled());
    // The first page is two away from the one that was opened, so it is scrolled into view before
    // its view is asked for.
    detail->scrollView()->setContentOffset(0);
    RQTripDetailInfoPageView *first = detail->pageViewAtPageIndex(0);
    ASSERT_TRUE(first);
    auto *issued = qobject_cast<RQTripDetailPlainView *>(first->detailView());
    ASSERT_TRUE(issued);
    EXPECT_TRUE(issued->tuipiaoButton()->isEnabled());
}

TEST_F(MyFlightOrdersTest, AChangedPlanReloadsTheListOnlyWhenOneOfItsOrdersIsListed)
{
    RQMyFlightViewController *screen = openOrders();
    ASSERT_TRUE(loaded(screen));
    const int before = m_session.backend().requestCount(QStringLiteral("queryOrderListApp"));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), QStringLiteral("TA0000"));
    // Handles events already pending, so that a reload queued by the notification has its chance
    // before the requests are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryOrderListApp")), before);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), QStringLiteral("A202406000118"));
    // Exactly one more request is expected, and it must start from page 1 rather than from the
    // next page.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryOrderListApp")) == before + 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), "1");
}

// A refused page while nothing is shown reads as no data (the list reports an empty page as a
// failure too); over the orders already shown a notice says why, and they stay; the next page
// asked for stays the same.
TEST_F(MyFlightOrdersTest, ARefusedPageSaysWhyAndKeepsTheOrdersShown)
{
    const QJsonObject busy = DemoEnvelope::failure(QStringLiteral("SYS0001"), QStringLiteral("系统繁忙"));
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), busy, 1);
    RQMyFlightViewController *screen = openOrders();
    // The usual wait for a load would never end here, because a refusal leaves pageNum at 1. The
    // warning is awaited instead.
    ASSERT_TRUE(waitUntil([&] {
        return !screen->isRefreshingOrLoadingState() && screen->warningView() && screen->warningView()->isVisible()
               && screen->warningView()->currentLoadingState() == RQWarningView::NoData;
    }));
    EXPECT_EQ(screen->pageNum(), 1);

    // The refusal was queued for one request only, so this refresh gets the demo tickets.
    screen->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(loaded(screen));
    const qsizetype shown = screen->unUseDataSource().dataList.size() + screen->otherDataSource().dataList.size();
    ASSERT_GT(shown, 0);
    const qint64 next = screen->pageNum();
    for (const auto action : {BaseTableViewController::RefreshHeader, BaseTableViewController::RefreshFooter}) {
        SCOPED_TRACE(action);
        // The notice of the previous round has the same text. Left up, it would satisfy the wait
        // below before the new refusal had arrived.
        RQProgressHUB::dismiss();
        m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), busy, 1);
        screen->beginRefreshing(action);
        ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("系统繁忙"); })) << hudText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !screen->isRefreshingOrLoadingState(); }));
        EXPECT_EQ(screen->unUseDataSource().dataList.size() + screen->otherDataSource().dataList.size(), shown);
        EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
        // A refresh goes back to page 1 and stays there when refused. A refused request for more
        // leaves the number where it was, so the same page is asked for again.
        EXPECT_EQ(screen->pageNum(), action == BaseTableViewController::RefreshHeader ? 1 : next);
        // A good reload moves pageNum from 1 back to 2, so the footer round starts from the same
        // state as the header round did.
        if (action == BaseTableViewController::RefreshHeader) {
            screen->beginRefreshing(BaseTableViewController::RefreshHeader);
            ASSERT_TRUE(loaded(screen));
        }
    }
}

TEST_F(MyFlightOrdersTest, ADelegatedOrderShowsItsTagOnATallerRow)
{
    // Creator and requester differ in this order, which is what brings up the tag.
    QJsonObject delegated = order(QStringLiteral("A1"), 40000);
    delegated.insert(QStringLiteral("createrId"), QStringLiteral("TVX-E0001"));
    delegated.insert(QStringLiteral("reqUserId"), QStringLiteral("TVX-E0002"));
    // This order has no creator or requester and so no tag, but it carries a duration, which fills
    // the label left blank on the first demo ticket.
    QJsonObject international = order(QStringLiteral("A2"), 40000, QStringLiteral("CA981"));
    international.insert(QStringLiteral("orderchannel"), 6);
    international.insert(QStringLiteral("duration"), QStringLiteral("13小时5分"));
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray{delegated, international}), 1);
    RQMyFlightViewController *screen = openOrders();
    ASSERT_TRUE(loaded(screen));
    // The tag adds 20 to the plain height of 100.
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(screen->tableView(), {0, 0}), 120);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(screen->tableView(), {0, 1}), 100);
    auto *cell = qobject_cast<RQMyFlightCell *>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->typeView()->isVisible());
    auto *intl = qobject_cast<RQMyFlightCell *>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(intl);
    // Only the presence of a duration is checked, not its wording.
    EXPECT_FALSE(intl->timeCostLabel()->text().isEmpty());
}

} // namespace
