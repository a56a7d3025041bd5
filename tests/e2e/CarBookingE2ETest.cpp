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
#include "RQCarRecentViewController.h"
#include "RQLocationSetting.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "YbPopMenuView.h"
#include "YbPopMenuItemButton.h"

#include <QApplication>
#include <QPushButton>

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
}

} // namespace
