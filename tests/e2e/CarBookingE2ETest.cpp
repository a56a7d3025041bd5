// A reserved car from the home page: the travel button opens the booking container, its floating
// menu the car form, which locates the pickup; the drop-off is picked on the map; the time and
// the estimate make the booking ready to confirm.
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LocationServices.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "PlaceholderTextView.h"
#include "RQCarRecentViewController.h"
#include "RQCarTripOrderViewController.h"
#include "RQProgressHUB.h"
#include "RQReasonTextViewCell.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"
#include "RQLocationSetting.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "YbPopMenuView.h"
#include "YbPopMenuItemButton.h"

#include <QApplication>
#include <QPushButton>

using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

class CarBookingE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        BaiduMapManager::resetShare();
        LocationServices::setSourceFactory({});
        E2EApplication::TearDown();
    }
};

TEST_F(CarBookingE2E, ACarFromTheHomePageWithTheDropOffPickedOnTheMap)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (container = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())); }));
    ASSERT_TRUE(waitUntil([&] { return container->floatingView() && container->floatingView()->isVisible(); }));
    // The floating window settles at its side first; a tap before that moves it instead.
    const auto menuShown = [&] { return container->popView() && container->popView()->isShown(); };
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(container->floatingView());
        waitUntil(menuShown, 2000);
    }
    ASSERT_TRUE(menuShown());
    QTest::qWait(600);
    tap(container->popView()->buttons().at(2));

    RQCarRecentViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (form = qobject_cast<RQCarRecentViewController *>(container->viewControllerWithType(BusinessTravelBookingBaseViewController::Car)));
    }));
    // The demo position is on the Bund: the pickup and the city's classes follow.
    ASSERT_TRUE(waitUntil([&] { return form->dataSource().carSelectType == 1; }, 15000));
    EXPECT_EQ(form->dataSource().carEntity.city, QStringLiteral("上海"));
    EXPECT_TRUE(form->dataSource().carEntity.fromaddr.startsWith(QStringLiteral("上海市黄浦区")));
    EXPECT_FALSE(form->confirmButton()->isEnabled());

    tapRow(form, RQCarRecentViewController::DropOff);
    RQCarAddressViewController *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQCarAddressViewController *>(topScreen())); }));
    ASSERT_TRUE(waitUntil([&] { return picker->placeList()->numberOfRowsInSection(0) > 3; }, 15000));
    tap(picker->placeList()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(3, 0)));
    const QString chosen = picker->dataSouce().poiList.at(3).name;
    tap(picker->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return form->dataSource().carEntity.toaddr == chosen; }));

    // The time picker starts an hour from now; its first offer is taken.
    tapRow(form, RQCarRecentViewController::Time);
    QrnSelectDatePicker *timePicker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QStringLiteral("carTimePicker") && widget->isVisible())
                timePicker = qobject_cast<QrnSelectDatePicker *>(widget);
        }
        return timePicker && timePicker->pickerView()->confirmBtn()->isVisible();
    }));
    tap(timePicker->pickerView()->confirmBtn());
    ASSERT_TRUE(waitUntil([&] { return !form->dataSource().carEntity.gettime.isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return form->isCostEstimate(); }));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    EXPECT_GE(form->dataSource().carEntity.amount.toDouble(), 1.0);
    const QString amount = form->dataSource().carEntity.amount;

    // "确定" asks for the trip reason of a new plan.
    RQProgressHUB::dismiss();
    tap(form->confirmButton());
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(topScreen())) && trip->isRequestOver(); }, 10000))
        << hudText().toStdString();
    EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
    tap(trip->confirmButton());
    EXPECT_EQ(hudText(), QStringLiteral("请填写出差事由"));
    RQProgressHUB::dismiss();
    RQReasonTextViewCell *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQReasonTextViewCell *cell : trip->findChildren<RQReasonTextViewCell *>(QStringLiteral("carTripReason")))
            if (cell->textView()->isVisible())
                reason = cell;
        return reason != nullptr;
    }));
    tap(reason->textView());
    ASSERT_TRUE(typeIntoFocus(QStringLiteral("客户拜访")));
    tap(reason->leftLabel());
    // Two taps on the same spot within the double-click time count as one.
    QTest::qWait(500);
    tap(trip->confirmButton());

    // Back to the home page and the new plan with its car, ready to submit.
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())); }, 10000)) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    EXPECT_EQ(plan->bottomBar()->firstButton()->title(), QStringLiteral("提交审批"));
    ItineraryEntity saved = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan->billNumber()).value_or(ItineraryEntity());
    EXPECT_EQ(saved.memo, QStringLiteral("客户拜访"));
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(saved);
    ASSERT_EQ(saved.carinfoList.size(), 1);
    EXPECT_EQ(saved.carinfoList.first().cartypeid, QStringLiteral("1"));
    EXPECT_EQ(saved.carinfoList.first().amount, amount);
    EXPECT_EQ(saved.tbegindateValue().left(10), saved.carinfoList.first().gettime.left(10));
    EXPECT_EQ(saved.carinfoList.first().statusNameDescription(), QStringLiteral("未提交"));

    RQProgressHUB::dismiss();
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    EXPECT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000)) << hudText().toStdString();
}

} // namespace
