// Booked flights in the running application: the demo employee opens my orders from the home
// page, its flight page lists the issued tickets of the approved plan under "未使用", a row
// opens the flight node page, and the ticket is refunded with a reason typed into the reason
// input; the page closes and the ticket reads "退票中". The same page opens from the plan's
// flight row in "我的行程". A finger dragging a ticket's page to the left shows the next ticket.

#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "HomePageController.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQMyFlightCell.h"
#include "RQMyFlightViewController.h"
#include "RQMyOrderViewController.h"
#include "RQTableView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailPlainView.h"
#include "TestScreenshot.h"
#include "TripPlanBaseCell.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class FlightOrdersE2E : public E2EApplication
{
protected:
    // Signed in as "demo": "我的订单" (from the home page, or from 首页管理 when the home page does
    // not show it) and its flight page, the first of my orders.
    RQMyFlightViewController *openFlightOrders()
    {
        startApplication();
        signInAndReturnHome();
        openMyOrders();
        RQMyOrderViewController *orders = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (orders = qobject_cast<RQMyOrderViewController *>(topScreen())) != nullptr; }));
        return orders ? qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0)) : nullptr;
    }
};

TEST_F(FlightOrdersE2E, AnIssuedTicketIsFoundInMyOrdersAndRefundedFromItsPage)
{
    RQMyFlightViewController *flights = openFlightOrders();
    ASSERT_TRUE(flights);
    ASSERT_TRUE(waitUntil([&] { return !flights->unUseDataSource().dataList.isEmpty(); }));
    ASSERT_EQ(flights->unUseDataSource().dataList.first().entity.flightnum, QStringLiteral("MU5101"));
    tapRow(flights, 0, 0);
    RQTripDetailInfoViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen())) != nullptr; }));
    RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(0);
    ASSERT_TRUE(page);
    auto *view = qobject_cast<RQTripDetailPlainView *>(page->detailView());
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->tuipiaoButton()->isEnabled());
    tap(view->tuipiaoButton());
    RQCustomAlertView *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *alert = qobject_cast<RQCustomAlertView *>(widget); alert && alert->isVisible())
                reason = alert;
        }
        return reason != nullptr;
    }));
    tapAndType(reason->textView(), QStringLiteral("客户会议取消"));
    tap(reason->content()->okButton());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQMyOrderViewController *>(topScreen()) != nullptr; }));
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("flightRefundApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("explain")), QStringLiteral("客户会议取消"));
    EXPECT_EQ(sent.field(QStringLiteral("billNum")), QStringLiteral("FB0005101"));
    // The list heard of the changed plan and reads the ticket again: no longer to be used.
    ASSERT_TRUE(waitUntil([&] {
        for (const RQOrderFlightEntity &order : flights->otherDataSource().dataList) {
            if (order.entity.flightnum == QLatin1String("MU5101") && order.entity.status == 50201)
                return true;
        }
        return false;
    }));
}

TEST_F(FlightOrdersE2E, APlansFlightRowOpensTheFlightNodePage)
{
    startApplication();
    signInAndReturnHome();
    tapHomeModule(2);
    TripPlanListViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<TripPlanListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
    int approved = -1;
    for (qsizetype i = 0; i < list->dataSource().dataList.size(); ++i) {
        if (list->dataSource().dataList.at(i).itineraryEntity.billnumber == QLatin1String("A202406000118"))
            approved = int(i);
    }
    ASSERT_GE(approved, 0);
    tapRow(list, 0, approved);
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        plan = qobject_cast<TripPlanViewController *>(topScreen());
        return plan && plan->dataSource() && !plan->dataSource()->flightinfoList.isEmpty();
    }));
    // The plan's row of the issued MU5101, scrolled into sight.
    RQTableView *table = plan->tableView();
    TripPlanBaseCell *flightRow = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (int section = 0; section < table->numberOfSections() && !flightRow; ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section) && !flightRow; ++row) {
                table->scrollRectToVisible(table->rectForRowAtIndexPath({section, row}));
                QCoreApplication::processEvents();
                auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath({section, row}));
                const BaseTripEntity *node = cell ? cell->dataSource() : nullptr;
                if (node && node->tripType() == 1 && static_cast<const FlightsEntity *>(node)->flightnum == QLatin1String("MU5101"))
                    flightRow = cell;
            }
        }
        return flightRow != nullptr;
    }));
    ASSERT_TRUE(flightRow);
    tap(flightRow);
    RQTripDetailInfoViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen())) != nullptr; }));
    RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(detail->selectedPage());
    ASSERT_TRUE(page);
    auto *view = qobject_cast<RQTripDetailPlainView *>(page->detailView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->flightEntity()->flightnum, QStringLiteral("MU5101"));
    EXPECT_TRUE(view->tuipiaoButton()->isEnabled());
}

TEST_F(FlightOrdersE2E, ADragToTheLeftShowsTheNextTicketsPage)
{
    RQMyFlightViewController *flights = openFlightOrders();
    ASSERT_TRUE(flights);
    ASSERT_TRUE(waitUntil([&] { return flights->unUseDataSource().dataList.size() >= 2; }));
    const QString second = flights->unUseDataSource().dataList.at(1).entity.flightnum;
    tapRow(flights, 0, 0);
    RQTripDetailInfoViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen())) != nullptr; }));
    const qsizetype count = detail->nodeCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(detail->title(), QStringLiteral("1/%1").arg(count));
    RQTripDetailInfoPageView *first = detail->pageViewAtPageIndex(0);
    ASSERT_TRUE(first);

    // A finger drags the page to the left: the next ticket's page settles in the middle.
    ASSERT_TRUE(tvx::test::swipeLeftOnWindow(first));
    ASSERT_TRUE(waitUntil([&] { return detail->selectedPage() == 1 && !detail->scrollView()->isAnimating(); }));
    EXPECT_EQ(detail->title(), QStringLiteral("2/%1").arg(count));
    EXPECT_DOUBLE_EQ(detail->scrollView()->contentOffsetX(), double(detail->scrollView()->width()));
    RQTripDetailInfoPageView *next = detail->pageViewAtPageIndex(1);
    ASSERT_TRUE(next);
    auto *view = qobject_cast<RQTripDetailPlainView *>(next->detailView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->flightEntity()->flightnum, second);
    EXPECT_TRUE(next->visibleRegion().boundingRect().width() > next->width() / 2);
}

} // namespace
