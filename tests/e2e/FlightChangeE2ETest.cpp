// A flight ticket changed in the running application, by taps from the home page: the demo
// employee opens my orders, the issued MU5101, taps 改签, searches flights for tomorrow, books a
// cabin, confirms, chooses the plan that holds the ticket and types the reason its longer period
// asks for. The change goes to the server straight away: nothing about the trip's budget is asked.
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
};

TEST_F(FlightChangeE2E, AChangedTicketGoesToTheServerWithoutABudgetQuestion)
{
    startApplication();
    signInAndReturnHome();
    openMyOrders();
    RQMyOrderViewController *orders = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (orders = qobject_cast<RQMyOrderViewController *>(topScreen())) != nullptr; }));
    auto *flights = qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0));
    ASSERT_TRUE(flights);
    ASSERT_TRUE(waitUntil([&] { return !flights->unUseDataSource().dataList.isEmpty(); }));
    ASSERT_EQ(flights->unUseDataSource().dataList.first().entity.flightnum, QStringLiteral("MU5101"));
    // The plan's ticket carries no day of its own: its take-off gives it.
    const QString ticketDay = QDate::fromString(flights->unUseDataSource().dataList.first().entity.takeofftime.left(8), QStringLiteral("yyyyMMdd"))
                                  .toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_FALSE(ticketDay.isEmpty());
    tapRow(flights, 0, 0);

    RQTripDetailInfoViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen())) != nullptr; }));
    RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(detail->selectedPage());
    ASSERT_TRUE(page);
    auto *view = qobject_cast<RQTripDetailPlainView *>(page->detailView());
    ASSERT_TRUE(view && view->gaiqianButton()->isEnabled());
    tap(view->gaiqianButton());

    // The search for the change (its journey tab fixed): the old ticket's cities, a new day.
    BaseViewController *search = nullptr;
    RQFlightBookingViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        search = topScreen();
        // The ticket was one way: the change opens on the one-way page.
        form = search ? search->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm")) : nullptr;
        return form && shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0"));
    })) << stack().join(',').toStdString();
    const QDate tomorrow = QDate::currentDate().addDays(1);
    tap(shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0")));
    pickDay(tomorrow);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == search; }));
    auto *searchButton = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
    ASSERT_TRUE(searchButton);
    tap(searchButton->button());

    RQTicketQueryResultViewController *results = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (results = qobject_cast<RQTicketQueryResultViewController *>(topScreen())) && !results->displayList().dataList.isEmpty();
    }, 10000)) << stack().join(',').toStdString() << hudText().toStdString();
    // The change search names the ticket being changed by its day.
    EXPECT_EQ(backend().lastRequest(QStringLiteral("getFlightChangeSearchApp")).field(QStringLiteral("flightdate")), ticketDay);
    tap(shownIn<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
    RQChooseAirTicketViewController *cabins = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabins = qobject_cast<RQChooseAirTicketViewController *>(topScreen())) != nullptr; }));
    RQFlightListCell *cabin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabin = shownIn<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"))) != nullptr; }));
    tap(cabin->bookBtn());

    RQFlightComfirmInfoViewController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (confirm = qobject_cast<RQFlightComfirmInfoViewController *>(topScreen())) && confirm->priceBottomView();
    }, 10000)) << stack().join(',').toStdString() << hudText().toStdString();
    tap(confirm->priceBottomView()->button());
    // The plans the new flight may join: the first one offered is chosen.
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        chooser = qobject_cast<TripPlanListViewController *>(topScreen());
        return chooser && !chooser->isRefreshingOrLoadingState() && !chooser->dataSource().dataList.isEmpty();
    }, 10000)) << stack().join(',').toStdString() << hudText().toStdString();
    // The plan that holds the ticket leads the list; it takes the changed one too.
    ASSERT_TRUE(chooser->currentTripEntity());
    const QString target = chooser->currentTripEntity()->itineraryEntity.billnumber;
    ASSERT_EQ(target, QStringLiteral("A202406000118"));
    QTest::qWait(300);
    auto *current = qobject_cast<MyTripListCell *>(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(current);
    const int sentBeforeChoice = backend().requestCount();
    tap(current->selectedButton());
    auto *ok = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
    ASSERT_TRUE(ok);
    tap(ok->button());
    // The new day lies after the plan's period: the plan is extended, with a reason typed.
    RQCustomAlertView *delay = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *alert = qobject_cast<RQCustomAlertView *>(widget); alert && alert->isVisible())
                delay = alert;
        }
        return delay != nullptr;
    })) << hudText().toStdString();
    tapAndType(delay->textView(), QStringLiteral("客户会议改期"));
    tap(delay->content()->okButton());

    // Taken by the server and acknowledged; nothing about the budget was asked on the way.
    const bool applied = waitUntil([&] { return shownNamed(QStringLiteral("flightChangeAppliedAlert")) != nullptr; }, 10000);
    if (!applied) {
        QStringList seen;
        for (const DemoRequestRecord &sent : backend().requests().mid(sentBeforeChoice))
            seen << sent.action;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *alert = qobject_cast<AlertViewController *>(widget); alert && alert->isVisible())
                seen << alert->objectName() + QLatin1Char(':') + alert->titleLabel()->text() + QLatin1Char(':') + alert->messageLabel()->text();
        }
        FAIL() << target.toStdString() << " " << seen.join(' ').toStdString() << " hud " << hudText().toStdString() << " "
               << stack().join(',').toStdString();
    }
    const QString action = backend().requestCount(QStringLiteral("flightChangeApplyApp")) == 1 ? QStringLiteral("flightChangeApplyApp")
                                                                                                : QStringLiteral("flightChangeApplyAfterApp");
    ASSERT_EQ(backend().requestCount(action), 1);
    const DemoRequestRecord change = backend().lastRequest(action);
    EXPECT_EQ(change.field(QStringLiteral("frombillnumber")), QStringLiteral("A202406000118"));
    EXPECT_EQ(change.field(QStringLiteral("tobillnumber")), target);
    QStringList afterChoice;
    for (const DemoRequestRecord &sent : backend().requests().mid(sentBeforeChoice))
        afterChoice << sent.action;
    EXPECT_TRUE(afterChoice.contains(action)) << afterChoice.join(',').toStdString();
    for (const DemoRequestRecord &sent : backend().requests())
        EXPECT_FALSE(sent.action.contains(QLatin1String("budget"), Qt::CaseInsensitive)) << sent.action.toStdString();
    tapAlertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定"));
}

} // namespace
