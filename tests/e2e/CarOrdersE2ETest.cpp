// Car orders in the running application: the demo employee opens "我的订单", its "租车" page,
// the finished ride's page and its settlement, then cancels the driver-confirmed car after the
// fee question; back on the list the car reads cancelled.

#include "E2EApplication.h"

#include "AlertViewController.h"
#include "DemoBackend.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "RQBaseButton.h"
#include "RQCarDetailListController.h"
#include "RQCarDetailListHeadView.h"
#include "RQMyCarCell.h"
#include "RQMyCarViewController.h"
#include "RQMyOrderViewController.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQTableView.h"
#include "RQTripDetailCarView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class CarOrdersE2E : public E2EApplication
{
protected:
    RQTripDetailCarView *carPage(int index)
    {
        auto *detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen());
        if (!detail || !detail->pageViewAtPageIndex(quint64(index)))
            return nullptr;
        return qobject_cast<RQTripDetailCarView *>(detail->pageViewAtPageIndex(quint64(index))->detailView());
    }
};

TEST_F(CarOrdersE2E, MyCarOrdersARideItsSettlementAndACancellation)
{
    signInAndReturnHome(QStringLiteral("demo"));
    openMyOrders();
    auto *orders = qobject_cast<RQMyOrderViewController *>(topScreen());
    ASSERT_TRUE(orders);
    tap(orders->headerView()->viewList().at(2));
    auto *cars = qobject_cast<RQMyCarViewController *>(orders->viewControllers().at(2));
    ASSERT_TRUE(cars);
    ASSERT_TRUE(waitUntil([&] { return !cars->isRefreshingOrLoadingState() && cars->dataSource().dataList.size() == 4; }));
    ASSERT_EQ(cars->dataSource().dataList.at(3).entity.orderid, "CAR20240603001");

    // The finished ride: its route, then its settlement.
    tapRow(cars, 3);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    RQTripDetailCarView *ride = carPage(3);
    ASSERT_TRUE(ride);
    ASSERT_TRUE(waitUntil([&] { return !ride->mapBgView()->findChildren<RQRouteMapView *>().isEmpty(); }));
    EXPECT_FALSE(ride->bottomBar()->isVisible());
    ASSERT_TRUE(ride->detailButton()->isVisible());
    tap(ride->detailButton());
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("carSettlementScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    auto *settlement = qobject_cast<RQCarDetailListController *>(topScreen());
    ASSERT_TRUE(settlement && settlement->headView());
    ASSERT_TRUE(waitUntil([&] { return settlement->headView()->isVisible(); }));
    EXPECT_EQ(settlement->headView()->headLabel()->text(), "行驶18.6公里,用时35分钟");
    EXPECT_EQ(settlement->headView()->centerPriceLabel()->text(), "86.5");
    EXPECT_EQ(settlement->headView()->rightLabel(1)->text(), "14.0元");
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    // The page takes its map back.
    ASSERT_TRUE(waitUntil([&] { return !ride->mapBgView()->findChildren<RQRouteMapView *>().isEmpty(); }));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();

    // The driver-confirmed car: fold the details, cancel, accept the fee.
    tapRow(cars, 0);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    RQTripDetailCarView *confirmed = carPage(0);
    ASSERT_TRUE(confirmed);
    ASSERT_TRUE(confirmed->bottomBar()->isVisible());
    EXPECT_EQ(confirmed->bottomButton()->currentTitle(), "取消订单");
    // The cancel button is whole under the unfolded details, without a scroll.
    QTest::qWait(300);
    EXPECT_EQ(tvx::test::visibleRect(confirmed->bottomButton()), tvx::test::windowRect(confirmed->bottomButton()));
    tvx::test::saveScreenshot(window(), QStringLiteral("car-node-page-cancel.png"));
    tap(confirmed->showDetailButton());
    tap(confirmed->bottomButton());
    AlertViewController *question = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("carCancelFeeQuestion") && widget->isVisible())
                question = qobject_cast<AlertViewController *>(widget);
        }
        return question != nullptr;
    }));
    EXPECT_EQ(question->titleLabel()->text(), "取消提示");
    EXPECT_EQ(question->messageLabel()->text(), "司机已接单，现在取消将收取20元取消费。 本次是否还要取消?");
    QAbstractButton *yes = nullptr;
    for (QAbstractButton *each : question->buttons())
        yes = each->text() == QStringLiteral("是") ? each : yes;
    tap(yes);
    ASSERT_TRUE(waitUntil([&] {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() && hud->text() == QStringLiteral("取消订单成功");
    }));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("cancelOrder")).field(QStringLiteral("confirm")), "1");
    // The list reads its orders again: the car is cancelled, with its fee.
    ASSERT_TRUE(waitUntil([&] { return !cars->dataSource().dataList.isEmpty() && cars->dataSource().dataList.first().entity.status == 8; }));
    EXPECT_EQ(cars->dataSource().dataList.first().entity.cancelfee, "20");
}

} // namespace
