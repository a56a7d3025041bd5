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
#include "RQDateWheel.h"
#include "RQPickerWheel.h"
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
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "DemoBackend.h"
#include "desks/DemoBillLedger.h"
#include "TripPlanBaseCell.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"
#include "TripPlanListViewController.h"
#include "MyTripListCell.h"
#include "BottomButtonView.h"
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
protected:
    // From the home page: "差旅", the floating menu's "汽车", the located pickup, the drop-off at
    // that row of the map's places, the time picker's first offer: the form with its estimate,
    // ready to confirm.
    RQCarRecentViewController *fillCarForm(int dropOffRow)
    {
        BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("汽车"));
        if (!container)
            return nullptr;
        RQCarRecentViewController *form = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (form = qobject_cast<RQCarRecentViewController *>(container->viewControllerWithType(BusinessTravelBookingBaseViewController::Car)));
        }));
        if (!form)
            return nullptr;
        // The demo position is on the Bund: the pickup and the city's classes follow.
        EXPECT_TRUE(waitUntil([&] { return form->dataSource().carSelectType == 1; }, 15000));
        EXPECT_EQ(form->dataSource().carEntity.city, QStringLiteral("上海"));
        EXPECT_TRUE(form->dataSource().carEntity.fromaddr.startsWith(QStringLiteral("上海市黄浦区")));
        EXPECT_FALSE(form->confirmButton()->isEnabled());

        tapRow(form, RQCarRecentViewController::DropOff);
        RQCarAddressViewController *picker = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQCarAddressViewController *>(topScreen())); }));
        if (!picker || !waitUntil([&] { return picker->placeList()->numberOfRowsInSection(0) > dropOffRow; }, 15000)) {
            ADD_FAILURE() << "the map offered no places";
            return nullptr;
        }
        tap(picker->placeList()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(dropOffRow, 0)));
        const QString chosen = picker->dataSouce().poiList.at(dropOffRow).name;
        tap(picker->rightBarButton());
        EXPECT_TRUE(waitUntil([&] { return form->dataSource().carEntity.toaddr == chosen; }));

        // The time picker starts an hour from now; its first offer is taken.
        tapRow(form, RQCarRecentViewController::Time);
        QrnSelectDatePicker *timePicker = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QStringLiteral("carTimePicker") && widget->isVisible())
                    timePicker = qobject_cast<QrnSelectDatePicker *>(widget);
            }
            return timePicker && timePicker->pickerView()->confirmBtn()->isVisible();
        }));
        if (!timePicker)
            return nullptr;
        tap(timePicker->pickerView()->confirmBtn());
        EXPECT_TRUE(waitUntil([&] { return !form->dataSource().carEntity.gettime.isEmpty(); }));
        EXPECT_TRUE(waitUntil([&] { return form->isCostEstimate() && form->cancelType() == RQCarRecentViewController::CancelAllowed; }, 10000));
        EXPECT_TRUE(form->confirmButton()->isEnabled());
        return form;
    }

    // The new plan's "确认信息": the reason typed, then "确定"; the plan screen it opens.
    TripPlanViewController *confirmNewPlan(const QString &reasonText)
    {
        RQCarTripOrderViewController *trip = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(topScreen())) && trip->isRequestOver(); }, 10000))
            << hudText().toStdString();
        if (!trip)
            return nullptr;
        EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
        tap(trip->confirmButton());
        EXPECT_EQ(hudText(), QStringLiteral("请填写出差事由"));
        RQProgressHUB::dismiss();
        RQReasonTextViewCell *reason = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (RQReasonTextViewCell *cell : trip->findChildren<RQReasonTextViewCell *>(QStringLiteral("carTripReason")))
                if (cell->textView()->isVisible())
                    reason = cell;
            return reason != nullptr;
        }));
        if (!reason)
            return nullptr;
        tap(reason->textView());
        EXPECT_TRUE(typeIntoFocus(reasonText));
        tap(reason->leftLabel());
        // Two taps on the same spot within the double-click time count as one.
        QTest::qWait(500);
        tap(trip->confirmButton());
        TripPlanViewController *plan = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())); }, 10000)) << hudText().toStdString();
        return plan;
    }

    // The reason input of that name while it shows, else null.
    static RQCustomAlertView *shownReasonInput(const QString &name)
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == name && widget->isVisible())
                if (auto *input = qobject_cast<RQCustomAlertView *>(widget); input && !input->isClosed())
                    return input;
        return nullptr;
    }
};

TEST_F(CarBookingE2E, ACarFromTheHomePageWithTheDropOffPickedOnTheMap)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);
    RQCarRecentViewController *form = fillCarForm(3);
    ASSERT_TRUE(form);
    EXPECT_GE(form->dataSource().carEntity.amount.toDouble(), 1.0);
    const QString amount = form->dataSource().carEntity.amount;

    // "确定" asks for the trip reason of a new plan.
    RQProgressHUB::dismiss();
    tap(form->confirmButton());
    TripPlanViewController *plan = confirmNewPlan(QStringLiteral("客户拜访"));
    ASSERT_TRUE(plan);

    // Back to the home page and the new plan with its car, ready to submit.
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

    // The applicant is the employee: the plan is the user's own, not "代办".
    EXPECT_EQ(saved.reqUserId, QStringLiteral("TVX-E0001"));
    EXPECT_EQ(saved.delegateTaskType(), 0);

    // The car changes from its row: "编辑" opens the form on it, a dearer class replaces the node.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapNodeRowButton(plan, 8, QStringLiteral("编辑")));
    RQCarRecentViewController *edit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (edit = qobject_cast<RQCarRecentViewController *>(topScreen())); }));
    EXPECT_EQ(edit->carRecentEntityType(), quint64(RQCarRecentViewController::EditLocalNode));
    ASSERT_TRUE(waitUntil([&] { return edit->carLevelViewCell() && edit->cancelType() == RQCarRecentViewController::CancelAllowed && !RQProgressHUB::isVisible(); }, 10000));
    // The demo employee's rank allows the two cheaper classes only.
    QPushButton *dearer = nullptr;
    for (QPushButton *button : {edit->carLevelViewCell()->commerceCarBtn(), edit->carLevelViewCell()->luxuryCarBtn()})
        if (!dearer && button->isEnabled())
            dearer = button;
    ASSERT_TRUE(dearer);
    const int estimates = backend().requestCount(QStringLiteral("getEstimate"));
    tap(dearer);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("getEstimate")) > estimates && edit->isCostEstimate() && !RQProgressHUB::isVisible(); }, 10000));
    const QString changedClass = edit->dataSource().carEntity.cartypeid;
    EXPECT_NE(changedClass, QStringLiteral("1"));
    QTest::qWait(500);
    tap(edit->confirmButton());

    // Over the standard: the reason input. A blank reason is refused with its message and the
    // input stays; the typed one goes on.
    RQCustomAlertView *overReason = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (overReason = shownReasonInput(QStringLiteral("overStandardReasonAlert"))) != nullptr; }, 10000))
        << hudText().toStdString();
    EXPECT_EQ(overReason->content()->titleLabel()->text(), QStringLiteral("超标事由"));
    QTest::qWait(300);
    tap(overReason->content()->okButton());
    EXPECT_EQ(hudText(), QStringLiteral("请填写超标事由"));
    QTest::qWait(300);
    ASSERT_EQ(shownReasonInput(QStringLiteral("overStandardReasonAlert")), overReason);
    EXPECT_EQ(topScreen(), edit);
    RQProgressHUB::dismiss();
    tap(overReason->textView());
    ASSERT_TRUE(typeIntoFocus(QStringLiteral("客户指定车型")));
    tap(overReason->content()->okButton());
    TripPlanViewController *changed = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (changed = qobject_cast<TripPlanViewController *>(topScreen())) && changed != plan; }, 10000))
        << hudText().toStdString();
    plan = changed;
    ItineraryEntity edited = TripDataBaseManager::dataItineraryEntityWithBillNumber(plan->billNumber()).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(edited);
    ASSERT_EQ(edited.carinfoList.size(), 1);
    EXPECT_EQ(edited.carinfoList.first().cartypeid, changedClass);
    EXPECT_EQ(edited.carinfoList.first().overmemo, QStringLiteral("客户指定车型"));
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));

    // Submitted: the server takes it as the employee's own plan.
    RQProgressHUB::dismiss();
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    EXPECT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000)) << hudText().toStdString();
    QString submitted;
    ASSERT_TRUE(waitUntil([&] {
        for (const DemoBillLedger::Bill &bill : backend().bills().bills())
            if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
                submitted = bill.billNo;
        return !submitted.isEmpty();
    }, 10000)) << hudText().toStdString();
    EXPECT_NE(hudText(), QStringLiteral("申请人与当前登录人不符"));
}

TEST_F(CarBookingE2E, ASecondCarGoesIntoTheOverlappingPlanChosenInTheBookingScreen)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);

    // A first car makes a plan for the day.
    RQCarRecentViewController *first = fillCarForm(3);
    ASSERT_TRUE(first);
    RQProgressHUB::dismiss();
    tap(first->confirmButton());
    TripPlanViewController *plan = confirmNewPlan(QStringLiteral("客户拜访"));
    ASSERT_TRUE(plan);
    const QString billNumber = plan->billNumber();
    RQProgressHUB::dismiss();
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); })) << stack().join(QLatin1Char(',')).toStdString();

    // A second car the same day, from the booking screen: "放入已存在的行程规划单" → 是 → the plan → 确定.
    RQCarRecentViewController *second = fillCarForm(4);
    ASSERT_TRUE(second);
    BaseViewController *container = topScreen();
    RQProgressHUB::dismiss();
    tap(second->confirmButton());
    ASSERT_TRUE(shownAlert(QStringLiteral("carExistingTripAlert"))) << hudText().toStdString();
    tapAlertButton(QStringLiteral("carExistingTripAlert"), QStringLiteral("是"));
    ASSERT_NO_FATAL_FAILURE(choosePlanInChooser(billNumber));
    // The chooser closes: back on the booking screen with the form.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == container; })) << stack().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(second->dataSource().didChooseTrip);
    QTest::qWait(500);
    tap(second->confirmButton());

    // The plan that was chosen now holds both cars.
    TripPlanViewController *shown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shown = qobject_cast<TripPlanViewController *>(topScreen())) != nullptr; }, 10000)) << hudText().toStdString();
    EXPECT_EQ(shown->billNumber(), billNumber);
    EXPECT_EQ(stack(), QStringList({"homePage", "tripPlanScreen"}));
    ASSERT_TRUE(waitUntil([&] { return shown->dataSource() && shown->dataSource()->carinfoList.size() == 2; }, 10000));
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
}

} // namespace

namespace {

// A car of a local plan moved to a later day: "是" to "是否修改行程单日期？" opens "确认信息" on the
// plan's dates; the car and the plan's new end are stored once they are confirmed there.
TEST_F(CarBookingE2E, ACarMovedToALaterDayConfirmsThePlansDatesFirst)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);
    RQCarRecentViewController *form = fillCarForm(3);
    ASSERT_TRUE(form);
    RQProgressHUB::dismiss();
    tap(form->confirmButton());
    TripPlanViewController *plan = confirmNewPlan(QStringLiteral("客户拜访"));
    ASSERT_TRUE(plan);
    const QString billNumber = plan->billNumber();
    const QString planEnd = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity()).tenddateValue().left(10);
    ASSERT_FALSE(planEnd.isEmpty());

    // "编辑" on the car, and a pickup a month later (a year later in December) on the time wheel.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapNodeRowButton(plan, 8, QStringLiteral("编辑")));
    RQCarRecentViewController *edit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (edit = qobject_cast<RQCarRecentViewController *>(topScreen())); }));
    ASSERT_TRUE(waitUntil([&] { return edit->carLevelViewCell() && edit->cancelType() == RQCarRecentViewController::CancelAllowed && !RQProgressHUB::isVisible(); }, 10000));
    tapRow(edit, RQCarRecentViewController::Time);
    QrnSelectDatePicker *timePicker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QStringLiteral("carTimePicker") && widget->isVisible())
                timePicker = qobject_cast<QrnSelectDatePicker *>(widget);
        }
        return timePicker && timePicker->pickerView()->confirmBtn()->isVisible();
    }));
    RQDateWheel *wheels = timePicker->pickerView()->datePicker();
    const QDate before = wheels->dateTime().date();
    RQPickerWheel *turned = wheels->wheel(before.month() < 12 ? RQDateWheel::Month : RQDateWheel::Year);
    tapToFocus(turned);
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Down));
    const QDate later = timePicker->dateToConfirm().date();
    ASSERT_GT(later, before);
    const int estimates = backend().requestCount(QStringLiteral("getEstimate"));
    tap(timePicker->pickerView()->confirmBtn());
    ASSERT_TRUE(waitUntil([&] { return edit->dataSource().carEntity.gettime.startsWith(later.toString(QStringLiteral("yyyy-MM-dd"))); }));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("getEstimate")) > estimates && edit->isCostEstimate() && !RQProgressHUB::isVisible(); }, 10000));
    QTest::qWait(500);
    tap(edit->confirmButton());

    // "是": "确认信息" on the plan, nothing stored yet.
    ASSERT_TRUE(shownAlert(QStringLiteral("tripPeriodAlert"))) << hudText().toStdString();
    tapAlertButton(QStringLiteral("tripPeriodAlert"), QStringLiteral("是"));
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(topScreen())) && trip->isRequestOver(); }, 10000));
    EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
    EXPECT_EQ(trip->type(), quint64(RQCarRecentViewController::EditLocalNode));
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity()).tenddateValue().left(10), planEnd);

    // "确定", and "是" to the plan ending on the new pickup day: the plan opens with the car.
    QTest::qWait(300);
    tap(trip->confirmButton());
    ASSERT_TRUE(shownAlert(QStringLiteral("carTripPeriodAlert")));
    tapAlertButton(QStringLiteral("carTripPeriodAlert"), QStringLiteral("是"));
    TripPlanViewController *shown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shown = qobject_cast<TripPlanViewController *>(topScreen())) && shown != plan; }, 10000))
        << hudText().toStdString();
    EXPECT_EQ(shown->billNumber(), billNumber);
    ItineraryEntity stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity());
    EXPECT_EQ(stored.tenddateValue().left(10), later.toString(QStringLiteral("yyyy-MM-dd")));
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
    ASSERT_EQ(stored.carinfoList.size(), 1);
    EXPECT_TRUE(stored.carinfoList.first().gettime.startsWith(later.toString(QStringLiteral("yyyy-MM-dd"))));
}

} // namespace
