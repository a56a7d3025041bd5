// A reserved car from the home page: the travel button opens the booking container, its floating
// menu the car form, which locates the pickup; the drop-off is picked on the map; the time and
// the estimate make the booking ready to confirm; the plan's car row changes the class.
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomePageController.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQButton.h"
#include "RQBaseButton.h"
#include "RQCarAddressViewController.h"
#include "RQCarLevelViewCell.h"
#include "PlaceholderTextView.h"
#include "RQCarRecentViewController.h"
#include "RQCarTripOrderViewController.h"
#include "RQProgressHUB.h"
#include "RQReasonTextViewCell.h"
#include "TmvPlacehoderTextView.h"
#include "TripDataBaseManager.h"
#include "TmvAlertInputView.h"
#include "TripPlanBaseCell.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"
#include "RQLocationSetting.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

class CarBookingE2E : public E2EApplication
{
};

TEST_F(CarBookingE2E, ACarFromTheHomePageWithTheDropOffPickedOnTheMap)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("汽车"));
    ASSERT_TRUE(container);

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

    // The car changes from its row: "编辑" opens the form on it, another class replaces the node.
    RQProgressHUB::dismiss();
    TripPlanBaseCell *carRow = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        RQTableView *table = plan->tableView();
        for (int section = 0; section < table->numberOfSections() && !carRow; ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section) && !carRow; ++row) {
                auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
                if (cell && cell->dataSource() && cell->dataSource()->tripType() == 8 && cell->isVisible())
                    carRow = cell;
            }
        }
        return carRow != nullptr;
    }));
    RQBaseButton *editButton = nullptr;
    for (RQBaseButton *button : carRow->rightUtilityButtons())
        if (button->titleForState(RQBaseButton::Normal) == QStringLiteral("编辑"))
            editButton = button;
    ASSERT_TRUE(editButton);
    ASSERT_TRUE(tvx::test::swipeLeftOnWindow(carRow));
    ASSERT_TRUE(waitUntil([&] { return editButton->isVisible() && editButton->mapTo(carRow->window(), QPoint(0, 0)).x() < carRow->window()->width() - 20; }));
    QTest::qWait(400);
    tap(editButton);
    RQCarRecentViewController *edit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (edit = qobject_cast<RQCarRecentViewController *>(topScreen())); }));
    EXPECT_EQ(edit->carRecentEntityType(), quint64(RQCarRecentViewController::EditLocalNode));
    ASSERT_TRUE(waitUntil([&] { return edit->carLevelViewCell() && edit->cancelType() == RQCarRecentViewController::CancelAllowed && !RQProgressHUB::isVisible(); }, 10000));
    QPushButton *otherClass = nullptr;
    for (QPushButton *button : {edit->carLevelViewCell()->commerceCarBtn(), edit->carLevelViewCell()->cosyCarBtn(), edit->carLevelViewCell()->luxuryCarBtn()})
        if (!otherClass && button->isEnabled())
            otherClass = button;
    ASSERT_TRUE(otherClass);
    const int estimates = backend().requestCount(QStringLiteral("getEstimate"));
    tap(otherClass);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("getEstimate")) > estimates && edit->isCostEstimate() && !RQProgressHUB::isVisible(); }, 10000));
    const QString changedClass = edit->dataSource().carEntity.cartypeid;
    EXPECT_NE(changedClass, QStringLiteral("1"));
    QTest::qWait(500);
    tap(edit->confirmButton());
    // A dearer class may go over the travel standard: the reason is typed into the alert.
    TripPlanViewController *changed = nullptr;
    TmvAlertInputView *overReason = nullptr;
    const auto planOrReason = [&] {
        changed = qobject_cast<TripPlanViewController *>(topScreen());
        if (changed == plan)
            changed = nullptr;
        overReason = nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == QStringLiteral("overStandardReasonAlert") && widget->isVisible())
                overReason = qobject_cast<TmvAlertInputView *>(widget);
        return changed || overReason;
    };
    ASSERT_TRUE(waitUntil(planOrReason, 10000)) << hudText().toStdString();
    const bool overStandard = overReason != nullptr;
    if (overReason) {
        tap(overReason->textView());
        ASSERT_TRUE(typeIntoFocus(QStringLiteral("客户指定车型")));
        tap(overReason->okbtn());
        ASSERT_TRUE(waitUntil([&] { return planOrReason() && changed; }, 10000)) << hudText().toStdString();
    }
    plan = changed;
    ItineraryEntity edited = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan->billNumber()).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(edited);
    ASSERT_EQ(edited.carinfoList.size(), 1);
    EXPECT_EQ(edited.carinfoList.first().cartypeid, changedClass);
    if (overStandard)
        EXPECT_EQ(edited.carinfoList.first().overmemo, QStringLiteral("客户指定车型"));
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));

    RQProgressHUB::dismiss();
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    EXPECT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000)) << hudText().toStdString();
}

} // namespace
