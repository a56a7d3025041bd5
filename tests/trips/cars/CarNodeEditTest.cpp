// Changing a car node from its trip plan: the plan's edit action opens the car form on a copy,
// a node kept on the device is replaced in the store, a node on the server is sent with
// "updateTripPlanItemApp" and kept only once the server took it.
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CarFormFixture.h"
#include "CarEntity.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "ItineraryEntity.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "RQCarEditViewCell.h"
#include "RQCarNodeEdit.h"
#include "RQCarRecentViewController.h"
#include "RQCarRentCell.h"
#include "RQCarTripOrderCell.h"
#include "RQCarTripOrderViewController.h"
#include "RQLocationSetting.h"
#include "PlaceholderTextView.h"
#include "RQProgressHUB.h"
#include "RQReasonTextViewCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "TripAlertAnswerer.h"
#include "TripDataBaseManager.h"
#include "TripPlanBaseCell.h"
#include "TripPlanViewController.h"
#include "TripPlanRoadSpy.h"
#include "TripRulesTestPlans.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace carnodeedit {

// A car from 国贸 to the airport in Beijing, booked for `passenger`.
std::shared_ptr<CarEntity> carNode(const QString &gettime, const QString &passenger, const QString &mobile)
{
    auto car = std::make_shared<CarEntity>();
    car->isLocalData = true;
    car->city = QStringLiteral("北京");
    car->cartypeid = QStringLiteral("1");
    car->cartype = QStringLiteral("经济车型");
    car->fromaddr = QStringLiteral("国贸");
    car->startlatitude = QStringLiteral("39.908800");
    car->startlongitude = QStringLiteral("116.459000");
    car->toaddr = QStringLiteral("首都机场T3");
    car->endlatitude = QStringLiteral("40.079900");
    car->endlongitude = QStringLiteral("116.603100");
    car->gettime = gettime;
    car->amount = QStringLiteral("56.80");
    car->passengername = passenger;
    car->personname = passenger;
    car->passengermobile = mobile;
    car->passengerphone = mobile;
    return car;
}

class CarNodeEditTest : public tvx::test::CarFormFixture
{
protected:
    void SetUp() override
    {
        CarFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As the composition root does: the plan opens the car form by its name.
        RQCarRecentViewController::registerScreen();
    }

    static QDate day(int fromToday) { return QDate::currentDate().addDays(fromToday); }
    static QString dayText(int fromToday) { return day(fromToday).toString(QStringLiteral("yyyy-MM-dd")); }

    // The stored cars of a plan.
    static QList<CarEntity> storedCars(const QString &billNumber)
    {
        QList<CarEntity> cars;
        if (const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 8)) {
            for (const auto &node : *nodes)
                cars << dynamic_cast<const CarEntity &>(*node);
        }
        return cars;
    }

    TripPlanViewController *openPlan(const QString &billNumber, bool local)
    {
        auto *plan = TripPlanViewController::tripPlanWithBillNumber(billNumber, local);
        show(plan);
        EXPECT_TRUE(tvx::test::waitUntil([&] { return plan->dataSource() && !plan->dataSource()->carinfoList.isEmpty(); }, 8000));
        QTest::qWait(100);
        return plan;
    }

    // Swipes the plan's car row open and taps "编辑", as a user does.
    bool tapEditOnCarRow(TripPlanViewController *plan)
    {
        RQTableView *table = plan->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
                table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
                QCoreApplication::processEvents();
                auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(path));
                if (!cell || !cell->dataSource() || cell->dataSource()->tripType() != 8)
                    continue;
                RQBaseButton *edit = nullptr;
                for (RQBaseButton *button : cell->rightUtilityButtons())
                    if (button->titleForState(RQBaseButton::Normal) == QStringLiteral("编辑"))
                        edit = button;
                if (!edit)
                    return false;
                QWidget *window = cell->window();
                if (!tvx::test::swipeLeftOnWindow(cell))
                    return false;
                if (!tvx::test::waitUntil([&] { return edit->isVisible() && edit->mapTo(window, QPoint(0, 0)).x() < window->width() - 20; }, 2000))
                    return false;
                QTest::qWait(400);
                return tvx::test::tapOnWindow(edit);
            }
        }
        return false;
    }

    RQCarRecentViewController *waitForForm()
    {
        RQCarRecentViewController *form = nullptr;
        EXPECT_TRUE(tvx::test::waitUntil([&] { return (form = qobject_cast<RQCarRecentViewController *>(top())) != nullptr; }, 5000));
        return form;
    }

    // A plan kept on the device with 张伟's car tomorrow at 10:00, opened, and "编辑" tapped on
    // its car row: the form once it is ready.
    RQCarRecentViewController *editLocalCar(const QString &billNumber, TripPlanViewController *&plan)
    {
        triptest::storedTrip(billNumber, dayText(1), dayText(3),
                             {carNode(dayText(1) + QStringLiteral(" 10:00:00"), QStringLiteral("张伟"), QStringLiteral("13800001111"))});
        plan = openPlan(billNumber, true);
        if (!tapEditOnCarRow(plan)) {
            ADD_FAILURE() << "no 编辑 on the plan's car row";
            return nullptr;
        }
        RQCarRecentViewController *form = waitForForm();
        if (!form || !formReady(form)) {
            ADD_FAILURE() << "the car form did not get ready " << hudText().toStdString();
            return nullptr;
        }
        return form;
    }

    // The form is ready once its classes, a fresh estimate and today's cancellations arrived.
    bool formReady(RQCarRecentViewController *form)
    {
        return tvx::test::waitUntil(
            [&] {
                return m_session.backend().requestCount(QStringLiteral("getEstimate")) > 0 && form->isCostEstimate()
                       && form->cancelType() == RQCarRecentViewController::CancelAllowed && !RQProgressHUB::isVisible();
            },
            10000);
    }

    // A new pickup time as the time picker hands it, then "确定" once the estimate came.
    bool changeTimeAndConfirm(RQCarRecentViewController *form, const QDateTime &time)
    {
        const int asked = m_session.backend().requestCount(QStringLiteral("getEstimate"));
        form->setPickupTime(time);
        if (!tvx::test::waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("getEstimate")) > asked && form->isCostEstimate() && !RQProgressHUB::isVisible(); }, 8000))
            return false;
        QTest::qWait(300);
        return tvx::test::tapOnWindow(form->confirmButton());
    }

    TripPlanViewController *waitForShownPlan(TripPlanViewController *old)
    {
        TripPlanViewController *shown = nullptr;
        EXPECT_TRUE(tvx::test::waitUntil(
            [&] {
                const QList<BaseViewController *> stack = m_navigation->viewControllers();
                shown = stack.size() == 2 ? qobject_cast<TripPlanViewController *>(stack.last()) : nullptr;
                return shown && shown != old && shown->dataSource();
            },
            10000))
            << hudText().toStdString();
        return shown;
    }

    // "确认信息", opened by "是" to the plan's dates: "确定", then "是" to moving the plan's date to
    // the pickup day. False where a step did not show.
    bool confirmTripDates(quint64 type)
    {
        RQCarTripOrderViewController *trip = nullptr;
        if (!tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }))
            return false;
        EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
        EXPECT_EQ(trip->type(), type);
        QTest::qWait(300);
        if (!tvx::test::tapOnWindow(trip->confirmButton()))
            return false;
        if (!tvx::test::waitUntil([] { return !triptest::alertMessage(QStringLiteral("carTripPeriodAlert")).isEmpty(); }))
            return false;
        return triptest::answerAlert(QStringLiteral("carTripPeriodAlert"), QStringLiteral("是"));
    }

    static QJsonObject sentCar(const DemoRequestRecord &request)
    {
        const QJsonDocument nodes = QJsonDocument::fromJson(request.field(QStringLiteral("carinfo")).toUtf8());
        return nodes.isArray() && nodes.array().size() == 1 ? nodes.array().first().toObject() : QJsonObject();
    }
};

TEST_F(CarNodeEditTest, AColleaguesLocalCarChangesInPlaceAndKeepsItsPassenger)
{
    triptest::storedTrip(QStringLiteral("DEZ_CAR_EDIT"), dayText(1), dayText(3),
                         {carNode(dayText(1) + QStringLiteral(" 10:00:00"), QStringLiteral("李娜"), QStringLiteral("13911112222"))});
    TripPlanViewController *plan = openPlan(QStringLiteral("DEZ_CAR_EDIT"), true);
    ASSERT_TRUE(tapEditOnCarRow(plan));
    RQCarRecentViewController *form = waitForForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->carRecentEntityType(), quint64(RQCarRecentViewController::EditLocalNode));
    EXPECT_TRUE(form->editShow());
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 6);
    // The form's plan is a copy without the node; the shown plan still has it.
    EXPECT_TRUE(form->dataSource().itineraryEntity.carinfoList.isEmpty());
    EXPECT_EQ(plan->dataSource()->carinfoList.size(), 1);
    ASSERT_TRUE(formReady(form)) << hudText().toStdString();
    auto *traveller = qobject_cast<RQCarRentCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(traveller);
    EXPECT_EQ(traveller->descLabel()->text(), QStringLiteral("李娜"));
    screenshot(QStringLiteral("car-edit-form.png"));

    const tvx::test::TripPlanRoadSpy planRoad;
    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(2), QTime(15, 30))));
    TripPlanViewController *shown = waitForShownPlan(plan);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->billNumber(), QStringLiteral("DEZ_CAR_EDIT"));
    // The form goes back to the plan through the screen registry.
    ASSERT_EQ(planRoad.opened().size(), 1);
    EXPECT_EQ(planRoad.opened().first().value(QStringLiteral("billNumber")).toString(), QStringLiteral("DEZ_CAR_EDIT"));
    EXPECT_TRUE(planRoad.opened().first().value(QStringLiteral("isLocalData")).toBool());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return shown->dataSource()->carinfoList.size() == 1; }));
    EXPECT_EQ(shown->dataSource()->carinfoList.first().gettime, dayText(2) + QStringLiteral(" 15:30:00"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return shownTexts(shown).contains(QStringLiteral("15:30")); }))
        << shownTexts(shown).join(QLatin1Char('|')).toStdString();

    // Stored once, in place of the old node, with the colleague as passenger.
    const QList<CarEntity> cars = storedCars(QStringLiteral("DEZ_CAR_EDIT"));
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars.first().gettime, dayText(2) + QStringLiteral(" 15:30:00"));
    EXPECT_EQ(cars.first().passengername, QStringLiteral("李娜"));
    EXPECT_EQ(cars.first().personname, QStringLiteral("李娜"));
    EXPECT_EQ(cars.first().passengermobile, QStringLiteral("13911112222"));
    EXPECT_EQ(cars.first().passengerphone, QStringLiteral("13911112222"));
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
}

TEST_F(CarNodeEditTest, HowTheFormIsOpenedDecidesWhereTheCarGoesAndWhetherTheReasonRowShows)
{
    const auto plan = [](bool local, qint64 approvalflag) {
        auto trip = std::make_shared<ItineraryEntity>(triptest::localTrip(QStringLiteral("DEZ_CAR_KIND"), dayText(1), dayText(3)));
        trip->isLocalData = local;
        trip->approvalflag = approvalflag;
        return trip;
    };
    const auto node = [](bool local) {
        std::shared_ptr<BaseTripEntity> car = carNode(dayText(1) + QStringLiteral(" 10:00:00"), QStringLiteral("张伟"), QStringLiteral("13800001111"));
        car->isLocalData = local;
        car->ID = local ? QString() : QStringLiteral("C1");
        return car;
    };
    struct Case
    {
        const char *opened;
        QVariantMap arguments;
        quint64 type;
        int rows;
    };
    const Case cases[] = {
        {"from home", {}, RQCarRecentViewController::NewTrip, 5},
        {"added to a plan", {{QStringLiteral("itinerary"), QVariant::fromValue(plan(true, 0))}}, RQCarRecentViewController::AddToTrip, 6},
        {"a local node",
         {{QStringLiteral("itinerary"), QVariant::fromValue(plan(true, 0))}, {QStringLiteral("node"), QVariant::fromValue(node(true))}},
         RQCarRecentViewController::EditLocalNode, 6},
        {"a server node",
         {{QStringLiteral("itinerary"), QVariant::fromValue(plan(false, 1))}, {QStringLiteral("node"), QVariant::fromValue(node(false))}},
         RQCarRecentViewController::EditServerNode, 6},
        {"a node of an approved plan",
         {{QStringLiteral("itinerary"), QVariant::fromValue(plan(false, 2))}, {QStringLiteral("node"), QVariant::fromValue(node(false))}},
         RQCarRecentViewController::EditServerNode, 5},
    };
    for (const Case &c : cases) {
        auto *form = qobject_cast<RQCarRecentViewController *>(RQScreenRegistry::makeScreen(RQCarRecentViewController::kScreenName, c.arguments));
        ASSERT_TRUE(form) << c.opened;
        show(form);
        EXPECT_EQ(form->carRecentEntityType(), c.type) << c.opened;
        EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), c.rows) << c.opened;
        EXPECT_EQ(form->editShow(), c.rows == 6) << c.opened;
        if (c.rows == 6) {
            auto *reason = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(RQCarRecentViewController::Reason, 0));
            ASSERT_TRUE(qobject_cast<RQCarEditViewCell *>(reason)) << c.opened;
            EXPECT_EQ(qobject_cast<RQCarEditViewCell *>(reason)->headLabel()->text(), QStringLiteral("事由相关"));
            EXPECT_EQ(qobject_cast<RQCarEditViewCell *>(reason)->descLabel()->text(), QStringLiteral("编辑出差事由及时间"));
        }
        // A changed node arrives with its estimate: "确定" may be tapped at once.
        EXPECT_EQ(form->confirmButton()->isEnabled(), c.type >= RQCarRecentViewController::EditLocalNode) << c.opened;
    }
}

TEST_F(CarNodeEditTest, TheReasonRowChangesThePlansReasonStoredWithTheCar)
{
    TripPlanViewController *plan = nullptr;
    RQCarRecentViewController *form = editLocalCar(QStringLiteral("DEZ_CAR_REASON"), plan);
    ASSERT_TRUE(form);
    QWidget *row = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(RQCarRecentViewController::Reason, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tvx::test::tapOnWindow(row));
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->confirmButton(); }));
    EXPECT_EQ(trip->type(), quint64(RQCarRecentViewController::EditLocalNode));
    RQReasonTextViewCell *reason = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (reason = shownReasonCell(trip)) != nullptr; }));
    EXPECT_EQ(reason->textView()->toPlainText(), QStringLiteral("上海客户拜访"));
    ASSERT_TRUE(tvx::test::tapOnWindow(reason->textView()));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("改期拜访")));
    ASSERT_TRUE(tvx::test::tapOnWindow(reason->leftLabel()));
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == form; })) << hudText().toStdString();
    EXPECT_EQ(form->dataSource().itineraryEntity.memo, QStringLiteral("改期拜访"));

    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(1), QTime(16, 0))));
    ASSERT_TRUE(waitForShownPlan(plan));
    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_REASON"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->memo, QStringLiteral("改期拜访"));
    EXPECT_EQ(stored->tbegindateValue().left(10), dayText(1));
    EXPECT_EQ(stored->tenddateValue().left(10), dayText(3));
    ASSERT_EQ(storedCars(QStringLiteral("DEZ_CAR_REASON")).size(), 1);
    EXPECT_EQ(storedCars(QStringLiteral("DEZ_CAR_REASON")).first().gettime, dayText(1) + QStringLiteral(" 16:00:00"));
}

TEST_F(CarNodeEditTest, ACarAddedFromThePlansMenuGoesIntoThatPlan)
{
    triptest::storedTrip(QStringLiteral("DEZ_CAR_ADD"), dayText(1), dayText(3), {triptest::hotelNode(dayText(1), dayText(3))});
    auto *plan = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_CAR_ADD"), true);
    show(plan);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return plan->dataSource() && !plan->dataSource()->hotelinfoList.isEmpty(); }, 8000));
    plan->switchViewControllerWithType(BusinessTravelBookingBaseViewController::Car);
    RQCarRecentViewController *form = waitForForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->carRecentEntityType(), quint64(RQCarRecentViewController::AddToTrip));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    MapPoi airport;
    airport.name = QStringLiteral("首都机场T3");
    airport.pt = RQGeoCoordinate(40.0799, 116.6031);
    form->mapViewDidSelectedWithMapPoi(1, QStringLiteral("北京"), airport);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->cancelType() == RQCarRecentViewController::CancelAllowed; }));
    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(2), QTime(9, 0))));
    TripPlanViewController *shown = waitForShownPlan(plan);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->billNumber(), QStringLiteral("DEZ_CAR_ADD"));
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
    ASSERT_EQ(storedCars(QStringLiteral("DEZ_CAR_ADD")).size(), 1);
    EXPECT_EQ(storedCars(QStringLiteral("DEZ_CAR_ADD")).first().gettime, dayText(2) + QStringLiteral(" 09:00:00"));
}

// A car added to a plan on a day after it: the travel standard is asked before the plan's dates
// are; "否" stores nothing, "是" opens "确认信息" on the plan, and the car goes in only once the
// dates are confirmed there.
TEST_F(CarNodeEditTest, ACarAddedOutsideThePlansDatesIsCheckedFirstThenTheDatesAreConfirmed)
{
    struct Case
    {
        const char *answer;
        bool stored;
    };
    const Case cases[] = {{"否", false}, {"是", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const QString bill = QStringLiteral("DEZ_CAR_OUT_%1").arg(c.stored);
        triptest::storedTrip(bill, dayText(1), dayText(1), {triptest::hotelNode(dayText(1), dayText(1))});
        auto *plan = TripPlanViewController::tripPlanWithBillNumber(bill, true);
        show(plan);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return plan->dataSource() && !plan->dataSource()->hotelinfoList.isEmpty(); }, 8000));
        plan->switchViewControllerWithType(BusinessTravelBookingBaseViewController::Car);
        RQCarRecentViewController *form = waitForForm();
        ASSERT_TRUE(form);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
        MapPoi airport;
        airport.name = QStringLiteral("首都机场T3");
        airport.pt = RQGeoCoordinate(40.0799, 116.6031);
        form->mapViewDidSelectedWithMapPoi(1, QStringLiteral("北京"), airport);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->cancelType() == RQCarRecentViewController::CancelAllowed; }));
        const int checked = m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp"));
        ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(3), QTime(9, 0))));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000))
            << hudText().toStdString();
        // The standard was asked before the question about the dates.
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp")), checked + 1);
        EXPECT_EQ(triptest::alertMessage(QStringLiteral("tripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
        ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QString::fromUtf8(c.answer)));
        if (!c.stored) {
            QTest::qWait(300);
            EXPECT_EQ(top(), form);
            EXPECT_TRUE(storedCars(bill).isEmpty());
            EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(bill)->tenddateValue().left(10), dayText(1));
            m_navigation->popToRootViewControllerAnimated(false);
            continue;
        }
        // "确认信息" on the plan's own dates; nothing is stored before they are confirmed.
        RQCarTripOrderViewController *trip = nullptr;
        ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }));
        EXPECT_EQ(trip->dataSource().itineraryEntity.tenddateValue().left(10), dayText(1));
        EXPECT_TRUE(storedCars(bill).isEmpty());
        m_navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == form; }));
        QTest::qWait(300);
        ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000));
        ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
        ASSERT_TRUE(confirmTripDates(RQCarRecentViewController::AddToTrip));
        TripPlanViewController *shown = waitForShownPlan(plan);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->billNumber(), bill);
        const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(bill);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->tbegindateValue().left(10), dayText(1));
        EXPECT_EQ(stored->tenddateValue().left(10), dayText(3));
        ASSERT_EQ(storedCars(bill).size(), 1);
        EXPECT_EQ(storedCars(bill).first().gettime, dayText(3) + QStringLiteral(" 09:00:00"));
    }
}

TEST_F(CarNodeEditTest, LeavingTheEditByBackLeavesThePlanAsItWas)
{
    TripPlanViewController *plan = nullptr;
    RQCarRecentViewController *form = editLocalCar(QStringLiteral("DEZ_CAR_LEAVE"), plan);
    ASSERT_TRUE(form);
    form->setPickupTime(QDateTime(day(2), QTime(8, 0)));
    form->carClassClick(5);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !RQProgressHUB::isVisible(); }, 8000));
    QTest::qWait(300);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == plan; }));
    const CarEntity &shown = plan->dataSource()->carinfoList.first();
    EXPECT_EQ(shown.gettime, dayText(1) + QStringLiteral(" 10:00:00"));
    EXPECT_EQ(shown.cartypeid, QStringLiteral("1"));
    const QList<CarEntity> cars = storedCars(QStringLiteral("DEZ_CAR_LEAVE"));
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars.first().gettime, dayText(1) + QStringLiteral(" 10:00:00"));
    EXPECT_EQ(cars.first().cartypeid, QStringLiteral("1"));
}

// "是" to the plan's dates opens "确认信息" on them; nothing is stored until they are confirmed,
// and leaving it stores nothing.
TEST_F(CarNodeEditTest, ALaterDayOpensTheConfirmInformationOnThePlansDates)
{
    TripPlanViewController *plan = nullptr;
    RQCarRecentViewController *form = editLocalCar(QStringLiteral("DEZ_CAR_LATER"), plan);
    ASSERT_TRUE(form);
    const auto unchanged = [&] {
        const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_LATER"));
        const QList<CarEntity> cars = storedCars(QStringLiteral("DEZ_CAR_LATER"));
        return stored && stored->tenddateValue().left(10) == dayText(3) && cars.size() == 1
               && cars.first().gettime == dayText(1) + QStringLiteral(" 10:00:00");
    };
    const auto askDates = [&] {
        EXPECT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000))
            << hudText().toStdString();
        EXPECT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
        RQCarTripOrderViewController *trip = nullptr;
        EXPECT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }));
        return trip;
    };

    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(5), QTime(9, 0))));
    RQCarTripOrderViewController *trip = askDates();
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
    EXPECT_EQ(trip->type(), quint64(RQCarRecentViewController::EditLocalNode));
    EXPECT_EQ(trip->dataSource().itineraryEntity.tenddateValue().left(10), dayText(3));
    EXPECT_TRUE(unchanged());
    // Back without confirming: the form stays as it was and nothing is stored.
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == form; }));
    QTest::qWait(300);
    EXPECT_TRUE(unchanged());

    // Again, and "确定": the pickup day still lies after the plan; "否" keeps the form open.
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    trip = askDates();
    ASSERT_TRUE(trip);
    QTest::qWait(300);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !triptest::alertMessage(QStringLiteral("carTripPeriodAlert")).isEmpty(); }));
    EXPECT_EQ(triptest::alertMessage(QStringLiteral("carTripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("carTripPeriodAlert"), QStringLiteral("否")));
    QTest::qWait(300);
    EXPECT_EQ(top(), trip);
    EXPECT_TRUE(unchanged());

    // "是" moves the plan's end to the pickup day; the car is stored with those dates.
    QTest::qWait(300);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !triptest::alertMessage(QStringLiteral("carTripPeriodAlert")).isEmpty(); }));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("carTripPeriodAlert"), QStringLiteral("是")));
    TripPlanViewController *shown = waitForShownPlan(plan);
    ASSERT_TRUE(shown);
    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_LATER"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tbegindateValue().left(10), dayText(1));
    EXPECT_EQ(stored->tenddateValue().left(10), dayText(5));
    const QList<CarEntity> cars = storedCars(QStringLiteral("DEZ_CAR_LATER"));
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars.first().gettime, dayText(5) + QStringLiteral(" 09:00:00"));
}

TEST_F(CarNodeEditTest, AFailedStoreWriteKeepsThePlanAndItsCarAndSaysSo)
{
    TripPlanViewController *plan = nullptr;
    RQCarRecentViewController *form = editLocalCar(QStringLiteral("DEZ_CAR_FULL"), plan);
    ASSERT_TRUE(form);
    // The store takes no new car from now on, as a full disk would.
    QSqlDatabase store;
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("tvx-store-")))
            store = QSqlDatabase::database(name);
    ASSERT_TRUE(store.isOpen());
    QSqlQuery refuse(store);
    ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_car BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                .arg(TripDataBaseManager::tableNameWithTripType(8))))
        << refuse.lastError().text().toStdString();

    // Two days after the plan: the dates confirmed on "确认信息" would be stored with the car.
    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(day(5), QTime(9, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000))
        << hudText().toStdString();
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(confirmTripDates(RQCarRecentViewController::EditLocalNode));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !hudText().isEmpty(); }));
    EXPECT_EQ(top(), form);
    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_FULL"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tenddateValue().left(10), dayText(3));
    const QList<CarEntity> cars = storedCars(QStringLiteral("DEZ_CAR_FULL"));
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars.first().gettime, dayText(1) + QStringLiteral(" 10:00:00"));
    ASSERT_TRUE(refuse.exec(QStringLiteral("DROP TRIGGER refuse_car")));
}

TEST_F(CarNodeEditTest, AServerCarIsSentWithUpdateTripPlanItemAppAndNotStoredOnTheDevice)
{
    TripPlanViewController *plan = openPlan(QStringLiteral("A202406000118"), false);
    const CarEntity car = plan->dataSource()->carinfoList.first();
    ASSERT_EQ(car.ID, QStringLiteral("C3301"));
    plan->nodeOperateWithEntity(car, TripPlanBaseCell::TagEdit);
    RQCarRecentViewController *form = waitForForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->carRecentEntityType(), quint64(RQCarRecentViewController::EditServerNode));
    ASSERT_TRUE(formReady(form)) << hudText().toStdString();

    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(QDate(2024, 6, 3), QTime(11, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("updateTripPlanItemApp")) == 1; }, 10000))
        << hudText().toStdString();
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("updateTripPlanItemApp"));
    EXPECT_EQ(sent.field(QStringLiteral("billnumber")), QStringLiteral("A202406000118"));
    const QJsonObject node = sentCar(sent);
    EXPECT_EQ(node.value(QStringLiteral("id")).toString(), QStringLiteral("C3301"));
    EXPECT_EQ(node.value(QStringLiteral("gettime")).toString(), QStringLiteral("2024-06-03 11:00:00"));
    EXPECT_FALSE(node.contains(QStringLiteral("objectID")));

    // The plan reopens from the server with the changed car; the device keeps no car of it.
    TripPlanViewController *shown = waitForShownPlan(plan);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        return !shown->dataSource()->carinfoList.isEmpty()
               && shown->dataSource()->carinfoList.first().gettime == QLatin1String("2024-06-03 11:00:00");
    }, 8000));
    EXPECT_TRUE(storedCars(QStringLiteral("A202406000118")).isEmpty());
}

// The delay reason asked on "事由相关" of a server car travels with the changed car.
TEST_F(CarNodeEditTest, TheDelayReasonOfTheReasonRowIsSentWithTheServerCar)
{
    TripPlanViewController *plan = openPlan(QStringLiteral("A202406000118"), false);
    plan->nodeOperateWithEntity(plan->dataSource()->carinfoList.first(), TripPlanBaseCell::TagEdit);
    RQCarRecentViewController *form = waitForForm();
    ASSERT_TRUE(form && formReady(form)) << hudText().toStdString();
    QWidget *row = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(RQCarRecentViewController::Reason, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tvx::test::tapOnWindow(row));
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }));
    RQCarTripOrderCell *delay = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (delay = trip->findChild<RQCarTripOrderCell *>(QStringLiteral("carTripDelayReason"))); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(tvx::test::tapAndType(delay->rightField(), QStringLiteral("航班延误")));
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == form; })) << hudText().toStdString();

    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(QDate(2024, 6, 3), QTime(11, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("updateTripPlanItemApp")) == 1; }, 10000))
        << hudText().toStdString();
    const QJsonObject node = sentCar(m_session.backend().lastRequest(QStringLiteral("updateTripPlanItemApp")));
    EXPECT_EQ(node.value(QStringLiteral("delaymemo")).toString(), QStringLiteral("航班延误"));
    EXPECT_EQ(node.value(QStringLiteral("delayflag")).toString(), QStringLiteral("1"));
}

TEST_F(CarNodeEditTest, ARefusedServerEditStoresNothingAndSaysWhy)
{
    TripPlanViewController *plan = openPlan(QStringLiteral("A202406000231"), false);
    const CarEntity car = plan->dataSource()->carinfoList.first();
    plan->nodeOperateWithEntity(car, TripPlanBaseCell::TagEdit);
    RQCarRecentViewController *form = waitForForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->carRecentEntityType(), quint64(RQCarRecentViewController::EditServerNode));
    // The stored car has no coordinates: the form locates the pickup and asks for a drop-off.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType != 0 && !form->dataSource().carEntity.fromaddr.isEmpty(); }, 10000));
    MapPoi airport;
    airport.name = QStringLiteral("首都机场T3");
    airport.pt = RQGeoCoordinate(40.0799, 116.6031);
    form->mapViewDidSelectedWithMapPoi(1, form->dataSource().carEntity.city, airport);

    m_session.backend().scriptReply(QStringLiteral("updateTripPlanItemApp"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该行程节点不能修改")));
    // Two days after the plan: the dates confirmed on "确认信息" are kept only if the server takes the car.
    ASSERT_TRUE(changeTimeAndConfirm(form, QDateTime(QDate(2024, 6, 16), QTime(9, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000))
        << hudText().toStdString();
    EXPECT_EQ(triptest::alertMessage(QStringLiteral("tripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(confirmTripDates(RQCarRecentViewController::EditServerNode));
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("该行程节点不能修改"); }, 10000)) << hudText().toStdString();
    EXPECT_EQ(sentCar(m_session.backend().lastRequest(QStringLiteral("updateTripPlanItemApp"))).value(QStringLiteral("gettime")).toString(),
              QStringLiteral("2024-06-16 09:00:00"));
    EXPECT_EQ(top(), form);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(QStringLiteral("A202406000231")));
    EXPECT_TRUE(storedCars(QStringLiteral("A202406000231")).isEmpty());
    // The shown plan still has its car as it was.
    EXPECT_EQ(plan->dataSource()->carinfoList.first().gettime, car.gettime);
}

} // namespace carnodeedit

namespace carnodeedit {

// A car added with the dates confirmed on "确认信息" keeps them: a local plan's row takes them, a
// server plan keeps them as its stored edit (widening only); without a confirmation nothing of
// the plan is written.
TEST_F(CarNodeEditTest, AnAddedCarKeepsThePlanDatesConfirmedForIt)
{
    const struct {
        const char *name;
        bool local;
        bool writePlan;
    } cases[] = {{"local, confirmed", true, true}, {"local, not asked", true, false},
                 {"server, confirmed", false, true}, {"server, not asked", false, false}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString bill = QStringLiteral("%1%2").arg(c.local ? QStringLiteral("DEZ_CAR_ADD_") : QStringLiteral("A2026120009")).arg(++n);
        if (c.local)
            triptest::storedTrip(bill, dayText(1), dayText(2), {});
        ItineraryEntity trip;
        trip.billnumber = bill;
        trip.isLocalData = c.local;
        trip.setTbegindate(dayText(1));
        trip.setTenddate(dayText(4));
        trip.memo = QStringLiteral("客户拜访");
        std::shared_ptr<CarEntity> car = carNode(dayText(4) + QStringLiteral(" 09:00:00"), QStringLiteral("张伟"), QStringLiteral("13800001111"));
        const std::optional<RQError> error = RQCarNodeEdit::addNode(trip, *car, c.writePlan);
        ASSERT_FALSE(error) << error->domain().toStdString();
        EXPECT_EQ(storedCars(bill).size(), 1);
        if (c.local) {
            EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(bill)->tenddateValue().left(10), dayText(c.writePlan ? 4 : 2));
        } else {
            const std::optional<ItineraryEntity> edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(bill);
            EXPECT_EQ(edit.has_value(), c.writePlan);
            if (edit) {
                EXPECT_EQ(edit->tenddateValue().left(10), dayText(4));
            }
        }
    }
}

TEST_F(CarNodeEditTest, ADeviceCarOfAServerPlanIsReplacedAndThePlansEditWidened)
{
    // A server plan holds a car added on this device: there is no plan row on the device.
    ItineraryEntity server;
    server.billnumber = QStringLiteral("A202612000777");
    server.isLocalData = false;
    server.finishflag = 3;
    server.setTbegindate(dayText(1));
    server.setTenddate(dayText(2));
    std::shared_ptr<CarEntity> added = carNode(dayText(1) + QStringLiteral(" 10:00:00"), QStringLiteral("张伟"), QStringLiteral("13800001111"));
    ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(server.billnumber, *added, true));
    QList<CarEntity> cars = storedCars(server.billnumber);
    ASSERT_EQ(cars.size(), 1);

    CarEntity edited = cars.first();
    edited.gettime = dayText(4) + QStringLiteral(" 09:00:00");
    ASSERT_FALSE(RQCarNodeEdit::replaceLocalNode(server, edited, true));
    cars = storedCars(server.billnumber);
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars.first().gettime, dayText(4) + QStringLiteral(" 09:00:00"));
    const std::optional<ItineraryEntity> edit = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(server.billnumber);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->tenddateValue().left(10), dayText(4));
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
}

} // namespace carnodeedit
