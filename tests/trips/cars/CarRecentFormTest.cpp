/*
 * Drives the car booking form, and the confirmation screen behind it, through taps, typed text and
 * picked places, then checks the hint texts, the top screen, the backend's request log and the
 * stored plans. The form needs the city's car classes, a pickup time, a drop-off and an estimate
 * before its confirm button is enabled, and a usable count of today's cancellations before that
 * button leads on. From there the road goes to a new plan by way of the confirmation screen, or to
 * an existing plan by way of the trip chooser. Answers arrive asynchronously, so a step that
 * depends on one waits for the state it brings. Scripted replies must be in place before the
 * request they answer is sent.
 */
#include "BaiduMapManager.h"
#include "BaseTableViewCell.h"
#include "QrnSelectDatePicker.h"
#include "RQRouteMapView.h"
#include "BaiduMapViewManager.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "BottomButtonView.h"
#include "CarFormFixture.h"
#include "ItineraryEntity.h"
#include "MyTripListCell.h"
#include "PlaceholderTextView.h"
#include "RQCarTripOrderViewController.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQCarTripOrderCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQDelegatePersonController.h"
#include "RQSearchOtherViewController.h"
#include "TripFormReplies.h"
#include "RQReasonTextViewCell.h"
#include "TripAlertAnswerer.h"
#include "TripDataBaseManager.h"
#include "UserInfo.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "TripPlanRoadSpy.h"
#include "TripRulesTestPlans.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "RQCarCancelCount.h"
#include "RQCarLevelViewCell.h"
#include "RQCarRecentViewController.h"
#include "RQChooseContactViewController.h"
#include "RQLocationSetting.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "ScreenStandIns.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The name also serves as the address, so a test can look for one text whichever of the two the
// form keeps. Latitude goes before longitude.
MapPoi place(const QString &name, double latitude, double longitude)
{
    MapPoi poi;
    poi.name = name;
    poi.address = name;
    poi.pt = RQGeoCoordinate(latitude, longitude);
    return poi;
}

// Adds ways to open, fill and leave the form to the inherited session and navigation. TEST_F
// builds a new fixture object for each test, so nothing kept in a member passes from one test to
// the next.
class CarRecentFormTest : public tvx::test::CarFormFixture
{
protected:
    RQCarRecentViewController *openForm()
    {
        // The form gets no parent here and no test deletes it: it lives on the navigation stack,
        // and popping it there leads to its deletion, which the test of the shared map follows to
        // its end.
        auto *form = new RQCarRecentViewController();
        show(form);
        return form;
    }

    // Tomorrow 10:00 from the located pickup to the airport, with its estimate.
    RQCarRecentViewController *filledForm()
    {
        RQCarRecentViewController *form = openForm();
        // EXPECT is used instead of ASSERT because a fatal assertion returns without a value,
        // which a function returning a pointer does not allow. A failed wait is therefore recorded
        // and the filling goes on.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
        form->setPickupTime(QDateTime(tomorrow(), QTime(10, 0)));
        // The drop-off city has to equal the located pickup's city, 北京, because the form refuses a
        // ride between two cities.
        pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T3"), 40.0799, 116.6031));
        // The estimate and the cancellation count are answers to two different requests, so both
        // are awaited. With the estimate alone the button could already be enabled while a tap
        // still ended at the message about the missing count.
        EXPECT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate() && form->cancelType() == RQCarRecentViewController::CancelAllowed; }));
        return form;
    }

    // Counted from today, so the pickup stays ahead of the clock whenever the tests run, and the
    // plans built around it move along with it.
    static QDate tomorrow() { return QDate::currentDate().addDays(1); }
    // Has the same layout as the first ten characters of a stored plan's dates, which the tests
    // cut off with left(10) to compare.
    static QString tomorrowText() { return tomorrow().toString(QStringLiteral("yyyy-MM-dd")); }

    // Picks the plan in the trip chooser as a user does; true once the form shows again.
    bool choosePlan(TripPlanListViewController *chooser, RQCarRecentViewController *form, const QString &billNumber)
    {
        // The chooser fills its list after it opens. Searching before that would find nothing and
        // look like a missing plan.
        if (!tvx::test::waitUntil([&] { return !chooser->dataSource().dataList.isEmpty(); }, 8000))
            return false;
        // Stays -1 when no plan carries the number; the entry below is then null and the method
        // returns false instead of tapping another plan.
        qsizetype index = -1;
        for (qsizetype i = 0; i < chooser->dataSource().dataList.size(); ++i) {
            if (chooser->dataSource().dataList.at(i).itineraryEntity.billnumber == billNumber)
                index = i;
        }
        MyTripListCell *entry = index >= 0 ? chooser->cellForEntry(index) : nullptr;
        if (!entry || !tvx::test::tapOnWindow(entry->selectedButton()))
            return false;
        // Tapping the entry's button only marks the plan; the bottom button confirms the choice
        // and brings the form back. The cast gives null if the bottom view is of another type,
        // which also ends in false.
        auto *ok = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
        if (!ok || !tvx::test::tapOnWindow(ok->button()))
            return false;
        // The chooser hands control back by leaving the stack, so the form being on top again is
        // the sign that the choice was taken.
        return tvx::test::waitUntil([&] { return top() == form; });
    }

    // A place as the picker hands it back.
    static void pick(RQCarRecentViewController *form, quint64 type, const QString &city, const MapPoi &poi)
    {
        // Calls the form's own callback and so skips the map screen. Type 0 sets the pickup and
        // type 1 the drop-off.
        form->mapViewDidSelectedWithMapPoi(type, city, poi);
    }
};

// Follows the form from opening to a confirmable booking: location and classes arrive by
// themselves, then time and drop-off lead to an estimate, and a change of class leads to another
// one.
TEST_F(CarRecentFormTest, TheLocatedPickupTheCitysClassesAndAnEstimateEnableConfirm)
{
    RQCarRecentViewController *form = openForm();
    EXPECT_EQ(form->title(), QStringLiteral("预约用车"));
    // Its bar carries no item: the form books a car and leads nowhere else.
    EXPECT_TRUE(form->navigationItem()->rightBarButtonItems().isEmpty());
    EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), 5);
    // carSelectType turning 1 is the sign used throughout these tests that the located city's
    // classes have arrived and the economy class was preselected. The address, city and class
    // below are filled in by then.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    EXPECT_EQ(form->dataSource().carEntity.fromaddr, QStringLiteral("北京市朝阳区建国路"));
    EXPECT_EQ(form->dataSource().carEntity.city, QStringLiteral("北京"));
    EXPECT_EQ(form->dataSource().carEntity.cartypeid, QStringLiteral("1"));
    EXPECT_EQ(form->dataSource().carEntity.cartype, QStringLiteral("经济车型"));
    ASSERT_TRUE(form->carLevelViewCell());
    // The two disabled buttons belong to classes this city does not offer; the business class
    // button is enabled and is used further down.
    EXPECT_FALSE(form->carLevelViewCell()->cosyCarBtn()->isEnabled());
    EXPECT_FALSE(form->carLevelViewCell()->luxuryCarBtn()->isEnabled());
    EXPECT_TRUE(form->carLevelViewCell()->commerceCarBtn()->isEnabled());
    // Location and class are known here but there is no estimate, so the button has to stay
    // disabled.
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    EXPECT_EQ(form->cancelType(), quint64(RQCarRecentViewController::CancelAllowed));

    // The picker hands back the seconds of the moment it opened; the pickup keeps them, so that
    // it is never earlier than one hour after that moment.
    form->setPickupTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 7)));
    pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T3"), 40.0799, 116.6031));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate(); }));
    EXPECT_GE(form->dataSource().carEntity.amount.toDouble(), 1.0);
    // The amount is text with two decimals: "38.50" splits at the point into "38" and "50", and
    // the last part has two characters.
    EXPECT_EQ(form->dataSource().carEntity.amount.split(QLatin1Char('.')).last().size(), 2);
    EXPECT_EQ(form->dataSource().carEntity.gettime, QStringLiteral("2026-12-15 10:00:07"));
    // Fees from the server are whole hundredths kept as text, so 1000 stands for 10.00.
    EXPECT_EQ(form->dataSource().carEntity.startfee, QStringLiteral("1000"));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    screenshot(QStringLiteral("car-form.png"));

    // Business class asks again.
    form->carClassClick(5);
    EXPECT_EQ(form->dataSource().carEntity.cartype, QStringLiteral("商务车型"));
    // The log already holds an estimate request from before the click, so the wait looks at the
    // class id that was sent and not merely at whether a request exists.
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("getEstimate")).field(QStringLiteral("car_type_id")) == QStringLiteral("5");
    }));
}

// The fare arrow shows only once the city's classes are known, and the pickers' shared map goes
// with the form.
TEST_F(CarRecentFormTest, TheFareArrowWaitsForTheClassesAndTheMapGoesWithTheForm)
{
    // Scripted before the form opens, because the form asks for the classes on its own once it has
    // a city. The failure stands until the scripted replies are cleared.
    m_session.backend().scriptReply(QStringLiteral("getCarBaseInfo"), DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("忙")));
    // QPointer turns null when its object is deleted, which makes the end of the map and of the
    // form observable without touching freed memory.
    QPointer<RQRouteMapView> map = BaiduMapViewManager::share()->mapView();
    QPointer<RQCarRecentViewController> form = openForm();
    ASSERT_TRUE(form->carLevelViewCell());
    // Checked twice: here before the classes can be known, and again after their request failed. A
    // failure must not bring the arrow out either.
    EXPECT_TRUE(form->carLevelViewCell()->arrowImageView()->isHidden());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == RQCarRecentViewController::kClassesFailedText; }, 10000));
    // The cell is fetched again after each answer, since a reload of the table may have replaced
    // it.
    ASSERT_TRUE(form->carLevelViewCell());
    EXPECT_TRUE(form->carLevelViewCell()->arrowImageView()->isHidden());

    m_session.backend().clearScriptedReplies();
    RQProgressHUB::dismiss();
    // A pickup in another city makes the form ask for that city's classes. The failure has been
    // cleared first, so this request gets a normal answer.
    pick(form, 0, QStringLiteral("上海"), place(QStringLiteral("南京东路"), 31.2397, 121.4846));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    ASSERT_TRUE(form->carLevelViewCell());
    EXPECT_FALSE(form->carLevelViewCell()->arrowImageView()->isHidden());

    // The map must still exist just before the pop; otherwise the null check at the end would
    // prove nothing about the form taking it along.
    ASSERT_TRUE(map);
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        // Ordinary event processing can leave deleteLater requests pending while a test body runs
        // outside the main event loop, so they are delivered explicitly on each poll.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }));
    EXPECT_TRUE(map.isNull());
}

// With location services closed or refused, every row of the form says so and opens nothing.
TEST_F(CarRecentFormTest, ARowTappedWithoutLocationOpensNothing)
{
    for (const RQLocationSetting::Permission permission : {RQLocationSetting::Off, RQLocationSetting::Denied}) {
        // The permission is set and applied before the form is built, so the form starts out
        // without location instead of losing it later.
        RQLocationSetting::setPermission(permission);
        RQLocationSetting::apply();
        RQCarRecentViewController *form = openForm();
        for (const int row : {int(RQCarRecentViewController::Traveller), int(RQCarRecentViewController::Time),
                              int(RQCarRecentViewController::Pickup), int(RQCarRecentViewController::DropOff)}) {
            // Removes the hint of the previous row; without this its text would still be there and
            // satisfy the check for a row that said nothing.
            RQProgressHUB::dismiss();
            BaseTableViewCell *cell = nullptr;
            // The condition also stores the cell it finds, so the tap below uses the very cell
            // that ended the wait.
            ASSERT_TRUE(tvx::test::waitUntil([&] { return (cell = form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))) != nullptr; }));
            // Leaves more than a double-click interval between the taps on successive rows, so
            // that none is swallowed as the second half of a double tap.
            QTest::qWait(600);
            ASSERT_TRUE(tvx::test::tapOnWindow(cell));
            EXPECT_EQ(hudText(), RQCarRecentViewController::kLocationOffText) << int(permission) << " row " << row;
            EXPECT_EQ(top(), form);
            // A date picker is not a screen on the navigation stack, so top() would not reveal it;
            // all widgets of the application are searched instead.
            for (QWidget *widget : QApplication::allWidgets())
                EXPECT_FALSE(qobject_cast<QrnSelectDatePicker *>(widget) && widget->isVisible());
        }
        // Takes the form away so that the next permission is tried on a new one.
        m_navigation->popViewControllerAnimated(false);
    }
}

// The passenger is one person of the frequent travellers, chosen on the chooser opened by name.
TEST_F(CarRecentFormTest, ThePassengerIsChosenOnTheChooserOpenedByName)
{
    const tvx::test::StandInOpenings opened = tvx::test::recordOpenings(RQChooseContactViewController::kScreenName);
    RQCarRecentViewController *form = openForm();
    const RQIndexPath row = RQIndexPath::indexPathForRow(RQCarRecentViewController::Traveller, 0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->tableView()->cellForRowAtIndexPath(row) != nullptr; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(form->tableView()->cellForRowAtIndexPath(row)));
    // The size is tested first because first() may not be called on an empty list.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return opened->size() == 1 && top() == opened->first().screen; }));
    // Compares the whole map, so an additional argument fails the test just as a wrong one does.
    EXPECT_EQ(opened->first().arguments,
              QVariantMap({{QStringLiteral("maxSelectedCount"), 1}, {QStringLiteral("chooseType"), 3}}));
    PassengerEntity colleague;
    colleague.setPassengerName(QStringLiteral("李娜"));
    // Delivers the result by way of the registry, as the real chooser would. The form has to take
    // the name over from there, and the pop only uncovers it.
    RQScreenRegistry::handBack(opened->first().screen, RQChooseContactViewController::resultOfPeople({colleague}));
    m_navigation->popViewControllerAnimated(false);
    EXPECT_EQ(form->dataSource().carEntity.passengername, "李娜");
}

// The class row writes the start fee and the estimate as "%.0f", the estimate kept as "%.2f":
// a price exactly half way goes to the even neighbour, as C's formatting sends it.
TEST_F(CarRecentFormTest, TheClassRowsPricesHalfWayShowTheirEvenNeighbour)
{
    // Builds one class as the server describes it. The type name is read as UTF-8 because it holds
    // Chinese text, while ids and fees are plain ASCII digits. The start fee is in hundredths.
    const auto carClass = [](const char *typeId, const char *type, const char *startFee) {
        return QJsonObject{{QStringLiteral("typeId"), QString::fromLatin1(typeId)}, {QStringLiteral("type"), QString::fromUtf8(type)},
                           {QStringLiteral("brand"), QStringLiteral("大众朗逸等")},   {QStringLiteral("startFee"), QString::fromLatin1(startFee)},
                           {QStringLiteral("feePerKm"), QStringLiteral("250")},       {QStringLiteral("feePerMinute"), QStringLiteral("60")}};
    };
    m_session.backend().scriptReply(QStringLiteral("getCarBaseInfo"),
                                    DemoEnvelope::success(QJsonArray{carClass("1", "经济型", "1250"), carClass("5", "商务型", "1350")}));
    RQCarRecentViewController *form = openForm();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1 && form->carLevelViewCell(); }, 10000));
    // 1250 hundredths are 12.50, half way between 12 and 13, and the even neighbour is 12. Class 5
    // below starts at 13.50, which goes up to the even 14; rounding halves always up would give 13
    // here, rounding them always down 13 there.
    EXPECT_EQ(form->carLevelViewCell()->priceLabel()->text(), QStringLiteral("12")) << "start fee 12.50";
    form->carClassClick(5);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->carLevelViewCell() && form->carLevelViewCell()->priceLabel()->text() == QStringLiteral("14"); }))
        << form->carLevelViewCell()->priceLabel()->text().toStdString();
    // Back to the first class, so the estimates below are shown for the class the form started
    // with.
    form->carClassClick(1);

    form->setPickupTime(QDateTime(tomorrow(), QTime(10, 0)));
    struct Case {
        double total;
        const char *amount;
        const char *shown;
    };
    // The totals can be held exactly in binary, so each half is a true half. 12.125 is kept as
    // 12.12 because 2 is even, 40.875 as 40.88 because 7 is odd. In the row 2.50 shows 2, not 3,
    // and 40.88 is past the half and shows 41.
    const Case cases[] = {{12.5, "12.50", "12"}, {13.5, "13.50", "14"}, {2.5, "2.50", "2"}, {12.125, "12.12", "12"}, {40.875, "40.88", "41"}};
    int step = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        // The last argument limits the reply to one request, so each round's total answers that
        // round's estimate.
        m_session.backend().scriptReply(QStringLiteral("getEstimate"), DemoEnvelope::success(QJsonObject{{QStringLiteral("total_fee"), c.total}}), 1);
        ++step;
        // Each round picks a place with a name and a longitude of its own, so that the form gets a
        // new drop-off every time.
        pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T%1").arg(step), 40.0799, 116.6031 + step * 0.001));
        // The amount is awaited before isCostEstimate, which may still be true from the round
        // before. No two cases share an amount, so an old value cannot end this wait.
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carEntity.amount == QLatin1String(c.amount); }))
            << form->dataSource().carEntity.amount.toStdString();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate() && form->carLevelViewCell(); }));
        EXPECT_EQ(form->carLevelViewCell()->priceLabel()->text(), QString::fromLatin1(c.shown));
    }
}

// Covers two ways in which a drop-off leads to no booking: the server answers without a price, and
// the place lies in another city than the pickup.
TEST_F(CarRecentFormTest, AnEstimateWithoutATotalFailsAndADropOffInAnotherCityIsRefused)
{
    RQCarRecentViewController *form = openForm();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    // The envelope reports success and the data holds a distance but no total_fee. The form has to
    // look for the total itself and not rely on the success flag.
    m_session.backend().scriptReply(QStringLiteral("getEstimate"), DemoEnvelope::success(QJsonObject{{QStringLiteral("distance"), "3"}}));
    form->setPickupTime(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("国贸"), 39.9088, 116.4590));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("费用预估失败"); }));
    EXPECT_FALSE(form->isCostEstimate());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    m_session.backend().clearScriptedReplies();

    // Clears the failure text of the first half, so the message read below can only come from the
    // refused place.
    RQProgressHUB::dismiss();
    pick(form, 1, QStringLiteral("上海"), place(QStringLiteral("南京东路"), 31.2397, 121.4846));
    // Read without waiting: the refusal is decided on the spot from the two city names.
    EXPECT_EQ(hudText(), QStringLiteral("不支持跨城市租车,请重选地点"));
    // The refused place is not kept, and the drop-off picked before it does not remain either, so
    // the form cannot go on with an outdated destination.
    EXPECT_TRUE(form->dataSource().carEntity.toaddr.isEmpty());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
}

TEST_F(CarRecentFormTest, ConfirmWaitsForTodaysCancellations)
{
    struct Case
    {
        bool answered; // a count the form can use arrived
        QJsonValue count; // undefined: the request fails
        QString message;
    };
    // A count of 2 lets the booking go on and 5 stops it; where the limit lies between them is not
    // pinned down here. The two huge values are far outside the range of a 64-bit integer, about
    // 9.2e18, and converting such a double to an integer is undefined in C++, so they have to be
    // rejected beforehand.
    const Case cases[] = {
        {true, 5, RQCarCancelCount::kTooManyText},
        {false, QJsonValue::Undefined, RQCarCancelCount::kFailedText},
        {true, 2, QString()},
        // A count no whole number holds is no answer, as a failure is.
        {false, 1e30, RQCarCancelCount::kFailedText},
        {false, -1e300, RQCarCancelCount::kFailedText},
    };
    for (const Case &c : cases) {
        m_session.backend().clearScriptedReplies();
        // An undefined value marks the case in which the server reports a failure instead of
        // sending a count.
        if (!c.count.isUndefined())
            m_session.backend().scriptReply(QStringLiteral("checkCancelCount"), DemoEnvelope::success(c.count));
        else
            m_session.backend().scriptReply(QStringLiteral("checkCancelCount"), DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("忙")));
        RQCarRecentViewController *form = openForm();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().lastRequest(QStringLiteral("checkCancelCount")).action == QStringLiteral("checkCancelCount"); }));
        QTest::qWait(100);
        // Without a time and places the form stops before the count matters.
        RQProgressHUB::dismiss();
        // Calls the handler directly, because the button is disabled at this point and a tap would
        // not reach it. The missing time is reported first, whatever the count says.
        form->confirmBtnClick();
        EXPECT_EQ(hudText(), QStringLiteral("请选择租车时间"));
        // The permitted count has no message to check; what happens after it is followed to the
        // end by other tests.
        if (c.message.isEmpty())
            continue;
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
        form->setPickupTime(QDateTime(tomorrow(), QTime(10, 0)));
        pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T3"), 40.0799, 116.6031));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate(); }));
        // Counts the requests in a stored copy of the log, so that begin() and end() belong to the
        // same list.
        const auto countAsks = [this] {
            const QList<DemoRequestRecord> log = m_session.backend().requests();
            return int(std::count_if(log.begin(), log.end(), [](const DemoRequestRecord &r) { return r.action == QStringLiteral("checkCancelCount"); }));
        };
        // Opening the form has already asked for the count, so what the tap causes is measured as
        // a difference from here.
        const int asked = countAsks();
        RQProgressHUB::dismiss();
        form->confirmBtnClick();
        // The message comes at once: the tap waits for no request.
        EXPECT_EQ(hudText(), c.message) << c.count.toDouble();
        // Without an answer the form asks once more after it said so.
        if (!c.answered) {
            EXPECT_TRUE(tvx::test::waitUntil([&] { return countAsks() == asked + 1; })) << c.count.toDouble();
        }
        QTest::qWait(100);
        // The short wait before this gives a surplus request time to show up. A usable count, even
        // one that is too high, is not asked for again; a missing one is asked for exactly once
        // more.
        EXPECT_EQ(countAsks() - asked, c.answered ? 0 : 1) << c.count.toDouble();
        RQProgressHUB::dismiss();
    }
}

// A tap before today's count has arrived only says so and asks again; the tap after the answer
// goes on with the booking.
TEST_F(CarRecentFormTest, ATapBeforeTheCountArrivedStopsAndTheNextGoesOn)
{
    // In force before the form opens, so the count requested on opening is the one that fails.
    m_session.backend().scriptReply(QStringLiteral("checkCancelCount"), DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("忙")));
    RQCarRecentViewController *form = openForm();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("checkCancelCount")) == 1; }));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->dataSource().carSelectType == 1; }, 10000));
    // Filled by hand because filledForm would also wait for CancelAllowed, which cannot come while
    // the request keeps failing.
    form->setPickupTime(QDateTime(tomorrow(), QTime(10, 0)));
    pick(form, 1, QStringLiteral("北京"), place(QStringLiteral("首都机场T3"), 40.0799, 116.6031));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate() && form->confirmButton()->isEnabled(); }));
    // The button is enabled although the count is unknown: the count is not checked until the tap,
    // and does not hold the button back.
    EXPECT_EQ(form->cancelType(), quint64(RQCarRecentViewController::CancelUnknown));
    // The server answers from now on.
    m_session.backend().clearScriptedReplies();
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    EXPECT_EQ(hudText(), QStringLiteral("租车订单取消次数请求失败,请重试"));
    // The tap itself sent the second request, and its answer changes only the form's state.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->cancelType() == RQCarRecentViewController::CancelAllowed; }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("checkCancelCount")), 2);
    // The answer alone does not go on.
    QTest::qWait(200);
    // Asking for the user's plans is the next step of the confirm road, so zero requests show that
    // the form did not resume the tap by itself.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")), 0);
    EXPECT_EQ(top(), form);

    RQProgressHUB::dismiss();
    // The same button is tapped again, so the pause must exceed the double-click time or the tap
    // would not count as a new one.
    QTest::qWait(600);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")) == 1; }));
}

// The road without any overlapping plan: confirmation screen, reason, and a new local plan in the
// database that holds the car.
TEST_F(CarRecentFormTest, ConfirmAsksTheReasonThenStoresANewPlanWithTheCar)
{
    RQCarRecentViewController *form = filledForm();
    // Copied now, because the form may be gone by the time the stored car is compared with it.
    const QString amount = form->dataSource().carEntity.amount;
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    EXPECT_EQ(trip->title(), QStringLiteral("确认信息"));
    // The rows come once the acting-for check answered.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return trip->isRequestOver(); }));
    QCoreApplication::processEvents();
    // Month and day are padded to two digits with zeros, so 5 March 2027 is looked for as
    // 2027年03月05日.
    EXPECT_TRUE(shownTexts(trip).contains(QStringLiteral("%1年%2月%3日").arg(tomorrow().year()).arg(tomorrow().month(), 2, 10, QLatin1Char('0')).arg(tomorrow().day(), 2, 10, QLatin1Char('0'))));
    screenshot(QStringLiteral("car-confirm.png"));

    ASSERT_TRUE(trip->confirmButton());
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    EXPECT_EQ(hudText(), QStringLiteral("请填写出差事由"));
    // The missing reason has to stop the road before anything is written, or each failed try would
    // leave a plan behind.
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
    RQProgressHUB::dismiss();

    RQReasonTextViewCell *reason = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (reason = shownReasonCell(trip)) != nullptr; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(reason->textView()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("客户拜访")));
    // A tap beside the text ends the typing and puts the keyboard away.
    ASSERT_TRUE(tvx::test::tapOnWindow(reason->leftLabel()));
    QCoreApplication::processEvents();
    // Two taps on the same spot within the double-click time count as one.
    QTest::qWait(500);
    // Has to exist before the tap, since it records the plan screens opened through the registry
    // from here on.
    const tvx::test::TripPlanRoadSpy planRoad;
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    // The form, the confirmation screen and the plan would be at least three if they all stayed.
    // Two means that going back from the plan does not lead into the finished booking again.
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
    // The new local plan was made through the screen registry, its arguments checked there.
    ASSERT_EQ(planRoad.opened().size(), 1);
    EXPECT_EQ(planRoad.opened().first().value(QStringLiteral("billNumber")).toString(), plan->billNumber());
    EXPECT_TRUE(planRoad.opened().first().value(QStringLiteral("isLocalData")).toBool());
    // The plan page fills in after it has appeared, so its texts are polled until the status and
    // the submit button are both there.
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        const QStringList texts = shownTexts(plan);
        return texts.contains(QStringLiteral("未提交")) && texts.contains(QStringLiteral("提交审批"));
    }, 8000)) << shownTexts(plan).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(plan->title(), QStringLiteral("行程规划单"));

    const QList<ItineraryEntity> stored = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(stored.size(), 1);
    ItineraryEntity saved = stored.first();
    // The list gives the plans without their trips; this call adds them to the copy, so it has to
    // come before carinfoList is read.
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(saved);
    EXPECT_EQ(saved.memo, QStringLiteral("客户拜访"));
    // No applicant was picked: the store names the employee, not the user record, so the plan
    // is the user's own, not "代办".
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    // If both ids were equal, the checks below could not tell which of them was stored.
    ASSERT_NE(user.employeeId, user.ID);
    EXPECT_EQ(saved.reqUserId, user.employeeId);
    EXPECT_EQ(saved.createrId, user.employeeId);
    EXPECT_EQ(saved.delegateTaskType(), 0);
    // Begin and end both come from the pickup's day, which makes this a plan of a single day.
    EXPECT_EQ(saved.tbegindateValue().left(10), tomorrowText());
    EXPECT_EQ(saved.tenddateValue().left(10), tomorrowText());
    ASSERT_EQ(saved.carinfoList.size(), 1);
    EXPECT_EQ(saved.carinfoList.first().cartypeid, QStringLiteral("1"));
    EXPECT_EQ(saved.carinfoList.first().amount, amount);
    EXPECT_EQ(saved.carinfoList.first().gettime, tomorrowText() + QStringLiteral(" 10:00:00"));
}

TEST_F(CarRecentFormTest, AnOverlappingPlanOffersTheTripChooserAndTheChosenPlanTakesTheCar)
{
    // The plan runs from tomorrow for two more days, so filledForm's pickup tomorrow at 10:00
    // falls inside it and confirming has to offer existing plans.
    triptest::storedTrip(QStringLiteral("DEZ_CAR_OVERLAP"), tomorrowText(), tomorrow().addDays(2).toString(QStringLiteral("yyyy-MM-dd")), {});
    RQCarRecentViewController *form = filledForm();
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("carExistingTripAlert")).isEmpty(); }, 8000));
    EXPECT_EQ(triptest::alertMessage(QStringLiteral("carExistingTripAlert")), QStringLiteral("放入已存在的行程规划单"));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("carExistingTripAlert"), QStringLiteral("是")));
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(top())) != nullptr; }));
    // The chooser is the general plan list opened with a query type; 2 is the value the booking
    // form passes.
    EXPECT_EQ(chooser->serviceQuertType(), quint64(2));

    // The chosen plan takes the car on the next "确定".
    ASSERT_TRUE(choosePlan(chooser, form, QStringLiteral("DEZ_CAR_OVERLAP")));
    // Choosing only records the plan on the form. Nothing is stored until the user confirms a
    // second time, and that tap no longer shows the alert.
    EXPECT_TRUE(form->dataSource().didChooseTrip);
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    EXPECT_EQ(plan->billNumber(), QStringLiteral("DEZ_CAR_OVERLAP"));
    // A missing plan turns into an empty entity, so the test fails at the size check below instead
    // of reading an empty optional.
    ItineraryEntity saved = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_OVERLAP")).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(saved);
    ASSERT_EQ(saved.carinfoList.size(), 1);
    EXPECT_EQ(saved.carinfoList.first().gettime, tomorrowText() + QStringLiteral(" 10:00:00"));
    // The car went into the existing plan; a second entry would mean that a new one was created as
    // well.
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
}

// The plan is chosen while the pickup still lies inside it, and only then is the car moved out,
// which is what brings up the question for a delay reason.
TEST_F(CarRecentFormTest, APickupOutsideAPlanUnderWayAsksForADelayReasonOnce)
{
    const QString later = tomorrow().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
    ItineraryEntity underWay = triptest::localTrip(QStringLiteral("DEZ_CAR_UNDERWAY"), tomorrowText(), later);
    // Has to be set before the plan is stored, since the form reads the plan back from the
    // database. In this test the value 2 makes the plan one that is under way.
    underWay.finishflag = 2;
    // The returned optional is empty on success.
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(underWay).has_value());
    RQCarRecentViewController *form = filledForm();
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !triptest::alertMessage(QStringLiteral("carExistingTripAlert")).isEmpty(); }, 8000));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("carExistingTripAlert"), QStringLiteral("是")));
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(top())) != nullptr; }));
    ASSERT_TRUE(choosePlan(chooser, form, QStringLiteral("DEZ_CAR_UNDERWAY")));

    // The car moves to a day after the plan.
    form->setPickupTime(QDateTime(tomorrow().addDays(5), QTime(9, 0)));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate(); }));
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    ASSERT_TRUE(triptest::answerReason(QStringLiteral("delayReasonAlert"), QStringLiteral("客户改期"))) << hudText().toStdString();
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    // Asked once: no second reason alert waits behind the plan.
    EXPECT_FALSE(triptest::answerReason(QStringLiteral("delayReasonAlert"), QStringLiteral("again")));
    ItineraryEntity saved = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_UNDERWAY")).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(saved);
    ASSERT_EQ(saved.carinfoList.size(), 1);
    // The flag and the text belong together: a car with a delay reason carries "1" beside it.
    EXPECT_EQ(saved.carinfoList.first().delayflag, QStringLiteral("1"));
    EXPECT_EQ(saved.carinfoList.first().delaymemo, QStringLiteral("客户改期"));
    // The plan under way keeps its dates.
    EXPECT_EQ(saved.tenddateValue().left(10), later);
}

// Breaks the road off after the delay reason has been given and checks that the next confirm still
// has it. The reason lives in the form's car entity, not in the attempt that asked for it.
TEST_F(CarRecentFormTest, ADelayReasonIsKeptWhenTheRoadStopsLaterAndNotAskedAgain)
{
    const QString later = tomorrow().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
    ItineraryEntity underWay = triptest::localTrip(QStringLiteral("DEZ_CAR_STOPPED"), tomorrowText(), later);
    underWay.finishflag = 2;
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(underWay).has_value());
    RQCarRecentViewController *form = filledForm();
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("carExistingTripAlert"), QStringLiteral("是")));
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(top())) != nullptr; }));
    ASSERT_TRUE(choosePlan(chooser, form, QStringLiteral("DEZ_CAR_STOPPED")));
    form->setPickupTime(QDateTime(tomorrow().addDays(5), QTime(9, 0)));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return form->isCostEstimate(); }));

    // The delay reason is given; the over-standard reason that follows is cancelled: the road stops.
    const QJsonObject over{{QStringLiteral("flag"), QStringLiteral("1")}, {QStringLiteral("isSubmit"), QStringLiteral("1")},
                           {QStringLiteral("index"), QStringLiteral("0")}, {QStringLiteral("type"), QStringLiteral("2")}};
    m_session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray{over}}}), 1);
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    ASSERT_TRUE(triptest::answerReason(QStringLiteral("delayReasonAlert"), QStringLiteral("客户改期"))) << hudText().toStdString();
    RQCustomAlertView *overReason = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        // The alert is not part of the screen stack, so it is looked up by object name among all
        // widgets. Closed alerts are skipped because they can still exist until their deletion.
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *input = qobject_cast<RQCustomAlertView *>(widget);
                input && input->objectName() == QLatin1String("overStandardReasonAlert") && !input->isClosed())
                overReason = input;
        return overReason != nullptr;
    }));
    overReason->content()->cancelButton()->click();
    // Cancelling the second question stops the road but leaves the answer to the first one in
    // place.
    EXPECT_EQ(form->dataSource().carEntity.delaymemo, QStringLiteral("客户改期"));
    EXPECT_EQ(top(), form);

    // "确定" again: straight on, without the delay question.
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    TripPlanViewController *plan = nullptr;
    // Reaching the plan without answering any alert shows that the stored delay reason was used
    // and not asked for again.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    ItineraryEntity saved = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_CAR_STOPPED")).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(saved);
    ASSERT_EQ(saved.carinfoList.size(), 1);
    EXPECT_EQ(saved.carinfoList.first().delayflag, QStringLiteral("1"));
    EXPECT_EQ(saved.carinfoList.first().delaymemo, QStringLiteral("客户改期"));
}

using Kinds = QList<int>;
// Short names keep the expected row lists below readable as sequences. Six of them are results of
// rowKinds; F stands for one extra form field, which the screen appends itself, once per field.
constexpr int A = RQCarTripOrderViewController::ApplicantRow;
constexpr int D = RQCarTripOrderViewController::DepartmentRow;
constexpr int R = RQCarTripOrderViewController::ReasonRow;
constexpr int B = RQCarTripOrderViewController::BeginDateRow;
constexpr int E = RQCarTripOrderViewController::EndDateRow;
constexpr int L = RQCarTripOrderViewController::DelayReasonRow;
constexpr int F = RQCarTripOrderViewController::FormFieldRow;

// The row of that name the form shows now (a reload makes new rows; the old ones go later).
template<class T>
T *shownRow(QWidget *screen, const QString &name)
{
    // findChildren also returns rows that a reload has replaced and that are not deleted yet.
    // isVisibleTo leaves those out by asking only about visibility inside the screen, and the
    // result is null if no visible row has the name.
    T *found = nullptr;
    for (T *each : screen->findChildren<T *>(name))
        if (each->isVisibleTo(screen))
            found = each;
    return found;
}

// Runs without the fixture, because rowKinds is static and needs neither a screen nor a backend.
TEST(CarTripOrderRows, FollowWhoAppliesTheirDepartmentsAndTheType)
{
    // With an applicant row the department follows it, but only for a person with several
    // departments. Without one, type 0 alone shows the department, at the end and whatever the
    // second flag says. Type 3 adds the delay reason last. So (true, false, 1) gives applicant,
    // reason, begin, end, and (false, true, 1) gives only reason, begin, end.
    const struct {
        bool applicant;
        bool multiDepartment;
        quint64 type;
        Kinds kinds;
    } cases[] = {
        {true, true, 3, {A, D, R, B, E, L}},  {true, true, 0, {A, D, R, B, E}},  {true, true, 2, {A, D, R, B, E}},
        {true, false, 3, {A, R, B, E, L}},    {true, false, 1, {A, R, B, E}},    {false, true, 0, {R, B, E, D}},
        {false, false, 0, {R, B, E, D}},      {false, false, 3, {R, B, E, L}},   {false, true, 1, {R, B, E}},
        {false, false, 2, {R, B, E}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RQCarTripOrderViewController::rowKinds(c.applicant, c.multiDepartment, c.type), c.kinds)
            << c.applicant << c.multiDepartment << c.type;
}

// A new plan's form: its fields loaded before it opens, the applicant only where the user may
// book for others, the fields last.
TEST_F(CarRecentFormTest, TheNewPlanFormShowsTheApplicantOnlyWhereTheUserMayBookForOthers)
{
    const struct {
        const char *name;
        bool actingFor;
    } cases[] = {{"with acting-for persons", true}, {"without acting-for persons", false}};
    for (const auto &c : cases) {
        // Order matters: clearing drops the replies of the round before, including the one without
        // acting-for persons, and the editable form has to be scripted anew after it.
        m_session.backend().clearScriptedReplies();
        tvx::test::scriptEditableTripForm(m_session.backend());
        if (!c.actingFor)
            tvx::test::scriptNoActingForPersons(m_session.backend());
        // The log runs on over both rounds, so each round compares with the number it started
        // from.
        const int formsAsked = m_session.backend().requestCount(QStringLiteral("queryTravelPlanDetailFiledsApp"));
        RQCarRecentViewController *form = filledForm();
        ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton())) << c.name;
        RQCarTripOrderViewController *trip = nullptr;
        ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }, 8000))
            << c.name << hudText().toStdString();
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTravelPlanDetailFiledsApp")), formsAsked + 1) << c.name;
        ASSERT_TRUE(trip->areaData()) << c.name;
        // The expected rows come from the same rowKinds the table test pins down, with type 0 for
        // a new plan and the department flag of the person actually loaded.
        Kinds expected = RQCarTripOrderViewController::rowKinds(c.actingFor, trip->delegatgePersonData().isMultiDepartment(), 0);
        // The scripted form has three editable fields, and they stand after the fixed rows.
        expected << F << F << F;
        EXPECT_EQ(trip->dataArray(), expected) << c.name;
        QCoreApplication::processEvents();
        auto *applicant = trip->findChild<RQCarTripOrderCell *>(QStringLiteral("carTripApplicant"));
        // Holds for both rounds: the row must be present with acting-for persons and must not have
        // been created at all without them.
        EXPECT_EQ(applicant != nullptr, c.actingFor) << c.name;
        if (applicant) {
            EXPECT_EQ(applicant->rightContentLabel()->text(), trip->delegatgePersonData().name) << c.name;
        }
        auto *note = trip->findChild<RQBillTailTextFieldCell *>(QStringLiteral("carTripField2"));
        ASSERT_TRUE(note) << c.name;
        EXPECT_EQ(note->leftContent(), QStringLiteral("行程说明")) << c.name;
        if (c.actingFor)
            screenshot(QStringLiteral("car-trip-form.png"));
    }
}

// Follows another person, a looked-up project and typed texts from the screen into the stored
// plan, including the values that would be submitted.
TEST_F(CarRecentFormTest, AnotherApplicantAndTheFormFieldsReachTheNewPlan)
{
    tvx::test::scriptEditableTripForm(m_session.backend());
    RQCarRecentViewController *form = filledForm();
    ASSERT_TRUE(tvx::test::tapOnWindow(form->confirmButton()));
    RQCarTripOrderViewController *trip = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (trip = qobject_cast<RQCarTripOrderViewController *>(top())) && trip->isRequestOver(); }, 8000))
        << hudText().toStdString();
    QCoreApplication::processEvents();

    // 陈静 works for two departments: the department row comes with her.
    ASSERT_TRUE(tvx::test::tapListRow(shownRow<RQCarTripOrderCell>(trip, QStringLiteral("carTripApplicant"))));
    RQDelegatePersonController *picker = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (picker = qobject_cast<RQDelegatePersonController *>(top())) && picker->dataSource(); }));
    int row = -1;
    // Tries the first ten rows and passes over those that yield no person. The row stays -1 if the
    // name is not among them, and the assertion below stops the test.
    for (int i = 0; i < 10 && row < 0; ++i) {
        if (const auto person = picker->personChosenAtRow(i); person && person->name == QStringLiteral("陈静"))
            row = i;
    }
    ASSERT_GE(row, 0);
    // Kept as a copy, since the picker leaves the stack after the tap and may be deleted.
    const RQQueryDelegatePerson chosen = *picker->personChosenAtRow(row);
    ASSERT_TRUE(tvx::test::tapListRow(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == trip; }));
    const ItineraryEntity &plan = trip->dataSource().itineraryEntity;
    EXPECT_EQ(plan.reqUser, QStringLiteral("陈静"));
    EXPECT_EQ(plan.reqUserId, chosen.ID);
    EXPECT_EQ(plan.deptid, chosen.deptId);
    EXPECT_EQ(plan.deptname, chosen.deptName);
    // Compared with the rows for an applicant with one department, only the department row is new,
    // and the three form fields are still at the end.
    EXPECT_EQ(trip->dataArray(), (Kinds{A, D, R, B, E, F, F, F}));

    // The project from its lookup, the note typed.
    QCoreApplication::processEvents();
    ASSERT_TRUE(tvx::test::tapListRow(shownRow<BaseTableViewCell>(trip, QStringLiteral("carTripField1"))));
    RQSearchOtherViewController *lookup = nullptr;
    // Each condition guards the next: the lookup must be on top, then have a data source, then
    // have entries, before its first entry is read.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (lookup = qobject_cast<RQSearchOtherViewController *>(top())) && lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    const RQSearchFieldOther project = lookup->dataSource()->dataList.first();
    ASSERT_TRUE(tvx::test::tapListRow(lookup->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return top() == trip; }));
    ASSERT_TRUE(trip->areaData());
    EXPECT_EQ(trip->areaData()->searchColumnInfoWithKey(QStringLiteral("detail_project"))->showContent(), project.name);
    QCoreApplication::processEvents();
    RQBillTailTextFieldCell *note = nullptr;
    for (RQBillTailTextFieldCell *cell : trip->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("carTripField2")))
        if (cell->isVisibleTo(trip))
            note = cell;
    ASSERT_TRUE(note);
    // A tap goes to a position in the window, so a row further down has to be scrolled into view
    // first.
    trip->tableView()->scrollRectToVisible(trip->tableView()->rectForRowAtIndexPath(trip->tableView()->indexPathForCell(note)));
    ASSERT_TRUE(tvx::test::tapAndType(note->tailTextFiled(), QStringLiteral("拜访三家门店")));

    RQReasonTextViewCell *reason = nullptr;
    for (RQReasonTextViewCell *cell : trip->findChildren<RQReasonTextViewCell *>(QStringLiteral("carTripReason")))
        if (cell->isVisibleTo(trip))
            reason = cell;
    ASSERT_TRUE(reason);
    trip->tableView()->scrollRectToVisible(trip->tableView()->rectForRowAtIndexPath(trip->tableView()->indexPathForCell(reason)));
    ASSERT_TRUE(tvx::test::tapAndType(reason->textView(), QStringLiteral("客户拜访")));
    // Ends the typing, so that the keyboard is gone before the confirm button is tapped.
    BaseViewController::resignViewFirstResponder();
    QTest::qWait(500);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    TripPlanViewController *shown = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([&] { return (shown = qobject_cast<TripPlanViewController *>(top())) != nullptr; }, 8000)) << hudText().toStdString();
    const QList<ItineraryEntity> stored = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().reqUserId, chosen.ID);
    EXPECT_EQ(stored.first().deptid, chosen.deptId);
    EXPECT_EQ(stored.first().deptname, chosen.deptName);
    ASSERT_TRUE(stored.first().billSingleArea);
    const QVariantMap sent = stored.first().billSingleArea->submitDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("detail_remark")).toString(), QStringLiteral("拜访三家门店"));
    // Only the end is compared, because the submitted value may carry other text in front of the
    // name.
    EXPECT_TRUE(sent.value(QStringLiteral("detail_project")).toString().endsWith(project.name));
}

// A car the server holds (type 3): reason, dates and the delay reason, no department; the
// delay reason typed goes back to the booking form with the node.
TEST_F(CarRecentFormTest, AServerCarAsksReasonDatesAndDelayReasonWithoutDepartment)
{
    tvx::test::scriptNoActingForPersons(m_session.backend());
    // Builds the car directly instead of going through the booking form, with the type given both
    // to the data and to the screen.
    RQCarData data = RQCarData::dataWithCarCreateType(3);
    data.carEntity.gettime = tomorrowText() + QStringLiteral(" 10:00:00");
    data.itineraryEntity.billnumber = QStringLiteral("A202406000118");
    data.itineraryEntity.memo = QStringLiteral("客户拜访");
    auto *trip = new RQCarTripOrderViewController();
    trip->setDataSource(data);
    trip->setType(3);
    // Stays empty until the screen hands the edit back, so has_value() tells whether the block has
    // run.
    std::optional<RQCarData> handedBack;
    trip->setEditedBlock([&handedBack](const RQCarData &edited) { handedBack = edited; });
    show(trip);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return trip->isRequestOver(); }));
    // Matches rowKinds for type 3 without an applicant, and no form fields are appended here.
    EXPECT_EQ(trip->dataArray(), (Kinds{R, B, E, L}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(trip->findChild<QWidget *>(QStringLiteral("carTripDepartment")));
    auto *delay = trip->findChild<RQCarTripOrderCell *>(QStringLiteral("carTripDelayReason"));
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->leftTitleLabel()->text(), QStringLiteral("延误事由"));
    EXPECT_EQ(delay->rightField()->placeholderText(), QStringLiteral("请填写延误事由"));
    // The row is typed into and opens no other screen, so it shows no arrow.
    EXPECT_FALSE(delay->rightArrow()->isVisible());
    ASSERT_TRUE(tvx::test::tapAndType(delay->rightField(), QStringLiteral("航班延误")));
    const int checked = m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp"));
    // Flag 0 means the car keeps to the travel standard, so no reason alert comes between the tap
    // and the hand-back.
    const QJsonObject within{{QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("index"), QStringLiteral("0")}};
    m_session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray{within}}}), 1);
    ASSERT_TRUE(tvx::test::tapOnWindow(trip->confirmButton()));
    // The travel standard is asked before the edit goes back to the booking form.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return handedBack.has_value(); })) << hudText().toStdString();
    // Exactly one check for one tap; the count is a difference because the log may already hold
    // earlier ones.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp")), checked + 1);
    EXPECT_EQ(handedBack->carEntity.delaymemo, QStringLiteral("航班延误"));
    // Typing the reason is enough to set the flag; nothing else in this test sets it.
    EXPECT_EQ(handedBack->carEntity.delayflag, QStringLiteral("1"));
}

} // namespace
