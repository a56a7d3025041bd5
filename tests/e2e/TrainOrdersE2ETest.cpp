// A train ticket refunded from my orders, in the running application: the demo employee opens
// "我的订单", its "火车" page, the ticket leaving in three days, and refunds it on its page with
// the reason "行程取消"; back on the list the ticket reads "退票中".

#include "E2EApplication.h"

#include "DemoBackend.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQBaseButton.h"
#include "RQColorLabel.h"
#include "RQCustomAlertView.h"
#include "RQMyOrderViewController.h"
#include "RQMyTrainCell.h"
#include "RQMyTrainViewController.h"
#include "RQTableView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailTrainView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class TrainOrdersE2E : public E2EApplication
{
protected:
    // "我的订单" from the home page, or from 首页管理 when the home page does not show it.
    void openMyOrders()
    {
        bool onHome = false;
        for (HomePageCell *cell : home()->cells())
            onHome = onHome || (cell->information() && cell->information()->type == 3);
        if (onHome)
            tapHomeModule(3);
        else
            tapManagedModule(3);
        ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();
    }
};

TEST_F(TrainOrdersE2E, MyOrdersTrainPageARowItsPageAndARefund)
{
    signInAndReturnHome(QStringLiteral("demo"));
    openMyOrders();
    auto *orders = qobject_cast<RQMyOrderViewController *>(topScreen());
    ASSERT_TRUE(orders);
    tap(orders->headerView()->viewList().at(3));
    auto *trains = qobject_cast<RQMyTrainViewController *>(orders->viewControllers().at(3));
    ASSERT_TRUE(trains);
    ASSERT_TRUE(waitUntil([&] { return !trains->isRefreshingOrLoadingState() && !trains->dataSource().dataList.isEmpty(); }));
    ASSERT_EQ(trains->dataSource().dataList.first().entity.trainnumber, "G101");

    tapRow(trains, 0);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen());
    ASSERT_TRUE(detail && detail->pageViewAtPageIndex(0));
    auto *page = qobject_cast<RQTripDetailTrainView *>(detail->pageViewAtPageIndex(0)->detailView());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fromStationLabel()->text(), "北京南");
    ASSERT_TRUE(page->tuipiaoButton()->isEnabled());

    tap(page->tuipiaoButton());
    RQCustomAlertView *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("trainRefundReason") && widget->isVisible())
                reason = qobject_cast<RQCustomAlertView *>(widget);
        }
        return reason != nullptr;
    }));
    tapAndType(reason->textView(), QStringLiteral("行程取消"));
    tap(reason->content()->okButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("trainRefundApplyApp")) == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("trainRefundApplyApp")).field(QStringLiteral("explain")), "行程取消");

    // The page leaves; the list reads the ticket again.
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return !trains->dataSource().dataList.isEmpty() && trains->dataSource().dataList.first().entity.orderstatus == 12;
    }));
    trains->tableView()->reloadData();
    auto *row = qobject_cast<RQMyTrainCell *>(trains->tableView()->cellForRowAtIndexPath(RQIndexPath{0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->statusLabel()->text(), " 退票中 ");
}

} // namespace
