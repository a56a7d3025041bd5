// A flight ticket changed in the running application, by taps from the home page: the demo
// employee opens my orders, the issued MU5101, taps 改签, searches flights for tomorrow, books a
// cabin, confirms, chooses the plan that holds the ticket (or another plan of the company) and types
// the reason its longer period asks for. The change goes to the server straight away: nothing about
// the trip's budget is asked.
#include "E2EApplication.h"

#include "AlertViewController.h"
#include "BaseViewController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "HomePageController.h"
#include "RQChooseAirTicketViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQCustomAlertView.h"
#include "RQAlertTextView.h"
#include "PlaceholderTextView.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightListCell.h"
#include "RQMyFlightViewController.h"
#include "RQMyOrderViewController.h"
#include "RQTableView.h"
#include "RQTicketQueryResultCell.h"
#include "RQTicketQueryResultViewController.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailPlainView.h"
#include "TestSupport.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "FlightsEntity.h"
#include "MyTripListCell.h"
#include "RQIndexPath.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class FlightChangeE2E : public E2EApplication
{
protected:
    template<class T>
    static T *shownIn(QWidget *screen, const QString &name = QString())
    {
        QCoreApplication::processEvents();
        const auto found = screen->findChildren<T *>(name);
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    // Signed in as "demo": 我的订单, the issued MU5101 of 上海客户年中回访, 改签, a flight of
    // tomorrow, its first cabin and "确认": the plan chooser of the change, loaded.
    TripPlanListViewController *changeTheTicketUpToTheChooser()
    {
        startApplication();
        signInAndReturnHome();
        openMyOrders();
        RQMyOrderViewController *orders = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (orders = qobject_cast<RQMyOrderViewController *>(topScreen())) != nullptr; }));
        auto *flights = orders ? qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0)) : nullptr;
        if (!flights || !waitUntil([&] { return !flights->unUseDataSource().dataList.isEmpty(); })) {
            ADD_FAILURE() << "no ticket under 未使用";
            return nullptr;
        }
        EXPECT_EQ(flights->unUseDataSource().dataList.first().entity.flightnum, QStringLiteral("MU5101"));
        // The plan's ticket carries no day of its own: its take-off gives it.
        const QString ticketDay =
            QDate::fromString(flights->unUseDataSource().dataList.first().entity.takeofftime.left(8), QStringLiteral("yyyyMMdd"))
                .toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_FALSE(ticketDay.isEmpty());
        tapRow(flights, 0, 0);

        RQTripDetailInfoViewController *detail = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen())) != nullptr; }));
        RQTripDetailInfoPageView *page = detail ? detail->pageViewAtPageIndex(detail->selectedPage()) : nullptr;
        auto *view = page ? qobject_cast<RQTripDetailPlainView *>(page->detailView()) : nullptr;
        if (!view || !view->gaiqianButton()->isEnabled()) {
            ADD_FAILURE() << "the ticket's page offers no 改签";
            return nullptr;
        }
        tap(view->gaiqianButton());

        // The search for the change (its journey tab fixed): the old ticket's cities, a new day.
        BaseViewController *search = nullptr;
        RQFlightBookingViewController *form = nullptr;
        if (!waitUntil([&] {
                search = topScreen();
                // The ticket was one way: the change opens on the one-way page.
                form = search ? search->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm")) : nullptr;
                return form && shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0"));
            })) {
            ADD_FAILURE() << stack().join(',').toStdString();
            return nullptr;
        }
        tap(shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0")));
        pickDay(QDate::currentDate().addDays(1));
        EXPECT_TRUE(waitUntil([&] { return topScreen() == search; }));
        auto *searchButton = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
        if (!searchButton) {
            ADD_FAILURE() << "no search button";
            return nullptr;
        }
        tap(searchButton->button());

        RQTicketQueryResultViewController *results = nullptr;
        if (!waitUntil([&] {
                return (results = qobject_cast<RQTicketQueryResultViewController *>(topScreen())) && !results->displayList().dataList.isEmpty();
            }, 10000)) {
            ADD_FAILURE() << stack().join(',').toStdString() << hudText().toStdString();
            return nullptr;
        }
        // The change search names the ticket being changed by its day.
        EXPECT_EQ(backend().lastRequest(QStringLiteral("getFlightChangeSearchApp")).field(QStringLiteral("flightdate")), ticketDay);
        tap(shownIn<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
        RQChooseAirTicketViewController *cabins = nullptr;
        RQFlightListCell *cabin = nullptr;
        if (!waitUntil([&] {
                cabins = qobject_cast<RQChooseAirTicketViewController *>(topScreen());
                return cabins && (cabin = shownIn<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"))) != nullptr;
            })) {
            ADD_FAILURE() << "no cabin";
            return nullptr;
        }
        tap(cabin->bookBtn());

        RQFlightComfirmInfoViewController *confirm = nullptr;
        if (!waitUntil([&] {
                return (confirm = qobject_cast<RQFlightComfirmInfoViewController *>(topScreen())) && confirm->priceBottomView();
            }, 10000)) {
            ADD_FAILURE() << stack().join(',').toStdString() << hudText().toStdString();
            return nullptr;
        }
        tap(confirm->priceBottomView()->button());
        TripPlanListViewController *chooser = nullptr;
        if (!waitUntil([&] {
                chooser = qobject_cast<TripPlanListViewController *>(topScreen());
                return chooser && !chooser->isRefreshingOrLoadingState() && !chooser->dataSource().dataList.isEmpty();
            }, 10000)) {
            ADD_FAILURE() << stack().join(',').toStdString() << hudText().toStdString();
            return nullptr;
        }
        // The plan that holds the ticket leads the list.
        EXPECT_EQ(chooser->currentTripEntity() ? chooser->currentTripEntity()->itineraryEntity.billnumber : QString(),
                  QStringLiteral("A202406000118"));
        // The list lays its rows out after the reply.
        QTest::qWait(300);
        return chooser;
    }

    // The new day lies after the chosen plan's period: the plan is extended, with a reason typed;
    // then the change is taken and acknowledged. Answers the action sent, empty when none was.
    QString giveTheDelayReasonAndWaitForTheChange(int sentBeforeChoice)
    {
        RQCustomAlertView *delay = nullptr;
        if (!waitUntil([&] {
                for (QWidget *widget : QApplication::allWidgets()) {
                    if (auto *alert = qobject_cast<RQCustomAlertView *>(widget); alert && alert->isVisible())
                        delay = alert;
                }
                return delay != nullptr;
            })) {
            ADD_FAILURE() << "no delay reason asked; hud " << hudText().toStdString();
            return QString();
        }
        tapAndType(delay->textView(), QStringLiteral("客户会议改期"));
        tap(delay->content()->okButton());
        if (!waitUntil([&] { return shownNamed(QStringLiteral("flightChangeAppliedAlert")) != nullptr; }, 10000)) {
            QStringList seen;
            for (const DemoRequestRecord &sent : backend().requests().mid(sentBeforeChoice))
                seen << sent.action;
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *alert = qobject_cast<AlertViewController *>(widget); alert && alert->isVisible())
                    seen << alert->objectName() + QLatin1Char(':') + alert->titleLabel()->text() + QLatin1Char(':') + alert->messageLabel()->text();
            }
            ADD_FAILURE() << seen.join(' ').toStdString() << " hud " << hudText().toStdString() << " " << stack().join(',').toStdString();
            return QString();
        }
        for (const char *action : {"flightChangeApplyApp", "flightChangeApplyAfterApp"}) {
            if (backend().requestCount(QString::fromLatin1(action)) == 1)
                return QString::fromLatin1(action);
        }
        return QString();
    }

};


TEST_F(FlightChangeE2E, AChangedTicketGoesToTheServerWithoutABudgetQuestion)
{
    TripPlanListViewController *chooser = changeTheTicketUpToTheChooser();
    ASSERT_TRUE(chooser);
    // The plan that holds the ticket takes the changed one too.
    auto *current = qobject_cast<MyTripListCell *>(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(current);
    const int sentBeforeChoice = backend().requestCount();
    tap(current->selectedButton());
    auto *ok = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
    ASSERT_TRUE(ok);
    tap(ok->button());

    // Taken by the server and acknowledged; nothing about the budget was asked on the way.
    const QString action = giveTheDelayReasonAndWaitForTheChange(sentBeforeChoice);
    ASSERT_EQ(action, QStringLiteral("flightChangeApplyApp"));
    const DemoRequestRecord change = backend().lastRequest(action);
    EXPECT_EQ(change.field(QStringLiteral("frombillnumber")), QStringLiteral("A202406000118"));
    EXPECT_EQ(change.field(QStringLiteral("tobillnumber")), QStringLiteral("A202406000118"));
    QStringList afterChoice;
    for (const DemoRequestRecord &sent : backend().requests().mid(sentBeforeChoice))
        afterChoice << sent.action;
    EXPECT_TRUE(afterChoice.contains(action)) << afterChoice.join(',').toStdString();
    for (const DemoRequestRecord &sent : backend().requests())
        EXPECT_FALSE(sent.action.contains(QLatin1String("budget"), Qt::CaseInsensitive)) << sent.action.toStdString();
    tapAlertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定"));
}

// The same ticket moved into another plan of the company: 广州渠道大会 is ticked under 其他行程, and
// the change goes as a change after the trip, answered by the server; the new ticket waits to be
// issued in that plan, which opens.
TEST_F(FlightChangeE2E, AChangedTicketGoesIntoAnotherPlanOfTheCompany)
{
    TripPlanListViewController *chooser = changeTheTicketUpToTheChooser();
    ASSERT_TRUE(chooser);
    const int sentBeforeChoice = backend().requestCount();
    ASSERT_NO_FATAL_FAILURE(choosePlanInChooser(QStringLiteral("A202406000305")));
    EXPECT_NE(hudText(), QStringLiteral("只能改签到相同公司下的行程单中"));

    const QString action = giveTheDelayReasonAndWaitForTheChange(sentBeforeChoice);
    ASSERT_EQ(action, QStringLiteral("flightChangeApplyAfterApp"));
    EXPECT_EQ(backend().requestCount(QStringLiteral("flightChangeApplyApp")), 0);
    const DemoRequestRecord change = backend().lastRequest(action);
    EXPECT_EQ(change.rspCode, QStringLiteral("000000"));
    EXPECT_EQ(change.field(QStringLiteral("frombillnumber")), QStringLiteral("A202406000118"));
    EXPECT_EQ(change.field(QStringLiteral("tobillnumber")), QStringLiteral("A202406000305"));
    EXPECT_EQ(change.field(QStringLiteral("billnumber")), QStringLiteral("A202406000305"));
    EXPECT_EQ(change.field(QStringLiteral("billNum")), QStringLiteral("FB0005101"));
    // Into another trip the change carries no delay of its own, and the old trip's company.
    EXPECT_EQ(change.field(QStringLiteral("delayflag")), QStringLiteral("0"));
    EXPECT_EQ(change.field(QStringLiteral("corpid")), QStringLiteral("TVX-C001"));
    const QString newFlight = change.field(QStringLiteral("toflightnum"));
    ASSERT_FALSE(newFlight.isEmpty());

    tapAlertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定"));
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        plan = qobject_cast<TripPlanViewController *>(topScreen());
        return plan && plan->dataSource() && plan->billNumber() == QLatin1String("A202406000305");
    }, 10000)) << stack().join(',').toStdString();
    ASSERT_TRUE(waitUntil([&] {
        for (const FlightsEntity &flight : plan->dataSource()->flightinfoList) {
            if (flight.flightnum == newFlight && flight.status == 40100u)
                return true;
        }
        return false;
    })) << "the new ticket is not in the chosen plan";
}

} // namespace
