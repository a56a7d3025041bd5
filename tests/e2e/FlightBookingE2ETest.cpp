// A flight booking in the running application, by taps from the home page: the demo employee
// opens the booking container's flight page from the bottom bar, picks 北京 → 上海 in the city
// picker and tomorrow in the calendar, searches, books a cabin for themself and lands on the trip
// plan with the new flight, which they then submit.
#include "E2EApplication.h"

#include "AlertLabelView.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarViewController.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "PlaceholderTextView.h"
#include "RQBillLabelImageViewCell.h"
#include "RQButton.h"
#include "RQChooseAirTicketViewController.h"
#include "RQCityCell.h"
#include "RQCitySearchBar.h"
#include "RQCitySegmentViewController.h"
#include "RQCityPickerModel.h"
#include "RQCityViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightComfirmInfoHeaderView.h"
#include "RQFlightListCell.h"
#include "RQFlightTicketConfirmOtherHeadView.h"
#include "RQTableView.h"
#include "RQTicketHeadCell.h"
#include "RQTicketQueryResultCell.h"
#include "RQTicketQueryResultViewController.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "FlightFilterView.h"
#include "RQProgressHUB.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

// Steps shared by the flight tests: finding what is on screen by type and object name, and the
// search from the home page to a filled result list. The tests begin with signInAndReturnHome,
// because the search starts from a button on the home page.
class FlightBookingE2E : public E2EApplication
{
protected:
    // Null when the top screen is of another type, which lets the waits below poll it until the
    // expected screen arrives.
    template<class T>
    T *topAs() const
    {
        return qobject_cast<T *>(topScreen());
    }
    // The newest shown widget of that class and name inside the screen.
    template<class T>
    static T *shown(QWidget *screen, const QString &name = QString())
    {
        // Pending events are handled first, so that widgets just created or hidden are in their
        // present state when they are looked up.
        QCoreApplication::processEvents();
        const auto found = screen->findChildren<T *>(name);
        // Walks the children from the last to the first, so of several matches the one added
        // latest wins. Hidden ones are passed over: a table may keep cells that are not in use,
        // and tapping one of those would do nothing useful.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }
    // Where a search goes: the pinyin typed, the picker's row, its tab (0 domestic, 1 abroad)
    // and the name the form then shows.
    struct Destination
    {
        QString typed;
        QString row;
        int tab;
        QString name;
    };
    // Typing just "sh" is enough here; the full row text then picks the city out of the matches on
    // the domestic tab.
    static Destination shanghai() { return {QStringLiteral("sh"), QStringLiteral("上海(shanghai)"), 0, QStringLiteral("上海")}; }

    // From the home page: "差旅", a one-way search from Beijing to the destination (Shanghai
    // unless given) on that day; the result list once it holds flights (none, with a failure,
    // where a step did not show).
    RQTicketQueryResultViewController *searchOneWay(const QDate &day, const Destination &to = shanghai())
    {
        // The steps live in a void function because ASSERT_* returns from the function it stands
        // in without a value. A step that fails there leaves found null, and the test's own
        // ASSERT_TRUE(results) ends the run.
        RQTicketQueryResultViewController *found = nullptr;
        searchOneWayInto(day, to, &found);
        return found;
    }
    void searchOneWayInto(const QDate &day, const Destination &to, RQTicketQueryResultViewController **found)
    {
        // Holds whichever day the caller passed, despite its name; the international search passes
        // a day three days ahead.
        const QDate tomorrow = day;
        // 差旅 opens the booking container on its flight page, the one-way search.
        tap(home()->bottomView()->chaiLvBtn());
        BusinessTravelBookingBaseViewController *container = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (container = topAs<BusinessTravelBookingBaseViewController>()) != nullptr; })) << stack().join(',').toStdString();
        RQFlightBookingViewController *form = nullptr;
        // The container can be on top before its form is ready, so the wait also asks for a
        // visible city cell, which the next tap needs.
        ASSERT_TRUE(waitUntil([&] {
            form = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm"));
            return form && form->isVisible() && shown<RQFlightBookingCityCell>(form);
        }));
        EXPECT_EQ(container->currentViewController()->title(), QStringLiteral("机票预订"));

        // The city cell is looked up afresh at each use instead of being kept, so nothing here
        // depends on the same cell surviving a visit to the picker.
        tap(shown<RQFlightBookingCityCell>(form)->fromCityButton());
        pickCity(QStringLiteral("beijing"), QStringLiteral("北京(beijing)"));
        // The same container must be back on top before the next tap, or the tap would land while
        // the picker is still in front.
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        tap(shown<RQFlightBookingCityCell>(form)->toCityButton());
        pickCity(to.typed, to.row, to.tab);
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        EXPECT_EQ(shown<RQFlightBookingCityCell>(form)->fromCityLabel()->text(), QStringLiteral("北京"));
        EXPECT_EQ(shown<RQFlightBookingCityCell>(form)->toCityLabel()->text(), to.name);

        tap(shown<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0")));
        pickDay(tomorrow);
        ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
        // The search button sits in the table's footer view, not in a row, so it is reached
        // through the table and not by a cell name.
        auto *search = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
        ASSERT_TRUE(search);
        tap(search->button());

        // The day's flights.
        RQTicketQueryResultViewController *results = nullptr;
        // The result screen comes up before its flights do, so results can be set while the list
        // is still empty. The caller's pointer is written only after this wait has passed, which
        // means a non-null result always comes with at least one flight.
        ASSERT_TRUE(waitUntil([&] { return (results = topAs<RQTicketQueryResultViewController>()) && !results->displayList().dataList.isEmpty(); }, 10000));
        *found = results;
    }
};

TEST_F(FlightBookingE2E, TheEmployeeBooksACabinFromBeijingToShanghaiAndSubmitsThePlan)
{
    signInAndReturnHome(QStringLiteral("demo"));
    const QDate tomorrow = QDate::currentDate().addDays(1);

    RQTicketQueryResultViewController *results = searchOneWay(tomorrow);
    ASSERT_TRUE(results);
    // Checks the day that actually reached the backend, which the form's own labels would not
    // prove.
    EXPECT_EQ(backend().lastRequest(QStringLiteral("getFlightSearchApp")).field(QStringLiteral("toDate")), tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(unreadableRows(results->tableView()), "");
    // The first flight's cabins; its first cabin is booked.
    tap(shown<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
    RQChooseAirTicketViewController *cabins = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabins = topAs<RQChooseAirTicketViewController>()) != nullptr; })) << stack().join(',').toStdString();
    RQFlightListCell *cabin = shown<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"));
    ASSERT_TRUE(cabin);
    tap(cabin->bookBtn());

    RQFlightComfirmInfoViewController *confirm = nullptr;
    // Waits for the price bar as well as for the screen, since the order is placed with the bar's
    // button further down.
    ASSERT_TRUE(waitUntil([&] { return (confirm = topAs<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }, 10000))
        << stack().join(',').toStdString() << hudText().toStdString();
    auto *reason = shown<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"));
    ASSERT_TRUE(reason);
    tapToFocus(reason->textView());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("上海客户拜访")));
    // A tap on the label beside the text closes the keyboard, so that it is out of the way for the
    // rows below.
    tap(reason->leftLabel());
    auto *returnDay = shown<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow"));
    ASSERT_TRUE(returnDay);
    // isVisible() is also true for a widget scrolled out of its parent's view, so finding the row
    // does not mean it can be tapped. It is scrolled into view first and then looked up again for
    // the tap.
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(returnDay)));
    tap(shown<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow")));
    // The end date is the day after departure: run on 10 March, the flight leaves on the 11th and
    // the trip ends on the 12th.
    pickDay(tomorrow.addDays(1));
    ASSERT_TRUE(waitUntil([&] { return topAs<RQFlightComfirmInfoViewController>() == confirm; }));
    tap(confirm->priceBottomView()->button());

    // The trip plan replaces the booking screens and holds the new flight.
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) != nullptr; }, 10000)) << hudText().toStdString();
    // The full stack is compared, so a booking screen left underneath the plan would fail here.
    EXPECT_EQ(stack(), QStringList({"homePage", "tripPlanScreen"}));
    // The new plan reads whole, and its "+" rests at its first place.
    ASSERT_TRUE(waitUntil([&] { return plan->floatingView() && plan->floatingView()->isVisible(); }));
    // Gives the layout a moment to settle, because the next two checks read positions and row
    // geometry.
    QTest::qWait(300);
    EXPECT_EQ(unreadableRows(plan->tableView()), "");
    // The expected place is worked out for a 375 by 667 area, so this line has to change along
    // with the size of the test window.
    EXPECT_EQ(plan->floatingView()->pos(), BookingFloatingView::initialOrigin(QSize(375, 667)));
    const QList<ItineraryEntity> trips = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(trips.size(), 1);
    // A modifiable copy, because the call below fills in the trips that belong to the plan;
    // flightinfoList is read only after that.
    ItineraryEntity stored = trips.first();
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
    ASSERT_EQ(stored.flightinfoList.size(), 1);
    EXPECT_EQ(stored.flightinfoList.first().passengername, QStringLiteral("张伟"));

    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000));
    // The flights travel as JSON text inside one form field, so the field is parsed on its own.
    // Text that is not valid JSON gives an empty array and fails the size check below.
    const QJsonArray sent =
        QJsonDocument::fromJson(backend().lastRequest(QStringLiteral("creatTripPlanApp")).field(QStringLiteral("flightinfo")).toUtf8()).array();
    ASSERT_EQ(sent.size(), 1);
    // Ties the two ends together: the flight number submitted is the one stored in the local
    // database, not merely some flight.
    EXPECT_EQ(sent.first().toObject().value(QStringLiteral("flightnum")).toString(), stored.flightinfoList.first().flightnum);
}

// 确认信息 closes the keyboard on a tap, and still its rules button opens the rules window.
TEST_F(FlightBookingE2E, TheConfirmScreensRulesButtonOpensTheRules)
{
    signInAndReturnHome(QStringLiteral("demo"));
    RQTicketQueryResultViewController *results = searchOneWay(QDate::currentDate().addDays(1));
    ASSERT_TRUE(results);
    tap(shown<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
    RQChooseAirTicketViewController *cabins = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabins = topAs<RQChooseAirTicketViewController>()) != nullptr; })) << stack().join(',').toStdString();
    RQFlightListCell *cabin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabin = shown<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"))) != nullptr; }));
    tap(cabin->bookBtn());
    RQFlightComfirmInfoViewController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = topAs<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }, 10000))
        << stack().join(',').toStdString() << hudText().toStdString();
    // The precondition of this test: with tap-to-close switched off, the taps below would not show
    // that the button still works beside it.
    ASSERT_TRUE(confirm->resignFirstResponderWhenTap());
    RQProgressHUB::dismiss();

    // With the keyboard open on the trip reason, and again with it closed.
    auto *reason = shown<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"));
    ASSERT_TRUE(reason);
    tapToFocus(reason->textView());
    QPushButton *rules = confirm->headerView()->priceView()->tuigaiqianButton();
    // Round 0 runs with the focus still in the reason field; its taps close the keyboard, so round
    // 1 meets the button without it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(rules->text(), QStringLiteral(" 退改签规则"));
        tap(rules);
        AlertLabelView *window = nullptr;
        // Searched from the top-level window, since the rules window is laid over the screen and
        // is not one of its children.
        ASSERT_TRUE(waitUntil([&] { return (window = shown<AlertLabelView>(confirm->window())) != nullptr; })) << round;
        EXPECT_EQ(window->titleLabel()->text().trimmed(), QStringLiteral("退改签规则"));
        EXPECT_FALSE(window->messageTextView()->toPlainText().isEmpty());
        tap(window);
        // The rules window must be gone before the next round, or round 1 could find the one
        // opened in round 0 and pass without its own tap having worked.
        ASSERT_TRUE(waitUntil([&] { return shown<AlertLabelView>(confirm->window()) == nullptr; }));
    }
    EXPECT_EQ(topScreen(), confirm);
}

// Follows an offer from Beijing to Tokyo through the result list to its cabins, checking that rows
// read whole and prices are not cut off. It stops before booking.
TEST_F(FlightBookingE2E, AnInternationalOffersResultsAndCabinsReadWholeWithTheirWholePrices)
{
    signInAndReturnHome(QStringLiteral("demo"));
    RQTicketQueryResultViewController *results =
        searchOneWay(QDate::currentDate().addDays(3), {QStringLiteral("dongjing"), QStringLiteral("东京(Tokyo)"), 1, QStringLiteral("东京")});
    ASSERT_TRUE(results);
    QTest::qWait(300);
    tvx::test::saveScreenshot(window(), QStringLiteral("flight-results-international.png"));
    EXPECT_EQ(unreadableRows(results->tableView()), "");

    // The first offer's cabins, reloaded for it: names, seats, rules and the whole tax-included
    // price beside the book button.
    const int searches = backend().requestCount(QStringLiteral("interNationalFlightQuery"));
    tap(shown<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
    RQChooseAirTicketViewController *cabins = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cabins = topAs<RQChooseAirTicketViewController>()) != nullptr; })) << stack().join(',').toStdString();
    // The request count rises as soon as the query is sent, so the progress display has to be gone
    // too before the cabins are read.
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("interNationalFlightQuery")) == searches + 1 && !RQProgressHUB::isVisible(); }, 10000))
        << hudText().toStdString();
    RQFlightListCell *first = nullptr;
    // Waits for cabinRow2, the third row counting from 0, so the list has several cabins on show
    // by the time the checks start.
    ASSERT_TRUE(waitUntil([&] { return (first = shown<RQFlightListCell>(cabins, QStringLiteral("cabinRow2"))) != nullptr; }));
    QTest::qWait(300);
    const QImage shot = window()->grab().toImage();
    tvx::test::saveScreenshot(window(), shot, QStringLiteral("flight-cabins-international.png"));
    EXPECT_EQ(unreadableRows(cabins->tableView()), "");
    // findChildren also returns hidden cells, whose contents need not belong to this offer, so
    // they are skipped. The wait above has made sure that at least one visible cabin is left to
    // check.
    for (RQFlightListCell *cabin : cabins->findChildren<RQFlightListCell *>()) {
        if (!cabin->isVisible())
            continue;
        EXPECT_TRUE(cabin->tipsBtn()->isVisible());
        const QString price = RQFlightListCell::priceText(cabin->entity());
        // Checks the form of the text first and the label against it afterwards: "￥3200.00" would
        // pass, while "￥3200" or a text shortened at the end would not.
        EXPECT_TRUE(price.startsWith(QStringLiteral("￥")) && price.endsWith(QStringLiteral(".00"))) << price.toStdString();
        EXPECT_EQ(cabin->priceLabel()->text(), price);
    }
    // The flight's head: times, airports and a later landing day apart.
    for (RQTicketHeadCell *head : cabins->findChildren<RQTicketHeadCell *>()) {
        if (head->isVisible()) {
            EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(head)), "");
        }
    }
}

// Covers the airline logos in both places that show them, first the result rows and then the
// airline list of the filter.
TEST_F(FlightBookingE2E, TheResultsShowEachAirlinesLogoInTheRowsAndTheFilter)
{
    signInAndReturnHome(QStringLiteral("demo"));
    RQTicketQueryResultViewController *results = searchOneWay(QDate::currentDate().addDays(1));
    ASSERT_TRUE(results);

    // Every row on screen shows its airline's logo, fetched from the mobile service.
    RQTicketQueryResultCell *first = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (first = shown<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0"))) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        // The rows are fetched again at each poll, as the table may change them while logos
        // arrive. Starting from false for an empty list keeps the wait from succeeding before
        // there is any row.
        const auto rows = results->findChildren<RQTicketQueryResultCell *>();
        bool all = !rows.isEmpty();
        for (RQTicketQueryResultCell *row : rows) {
            if (row->isVisible())
                all = all && !row->airLineImageView()->pixmap().isNull();
        }
        return all;
    }, 10000));
    // Shows that the logos were requested from the backend, since a picture alone could have come
    // from somewhere else.
    EXPECT_GT(backend().requestCount(QStringLiteral("airlineLogo")), 0);
    EXPECT_TRUE(backend().lastRequest(QStringLiteral("airlineLogo")).path.startsWith(QStringLiteral("/dvmobile/userpic/airpng/image")));
    RQProgressHUB::dismiss();
    tvx::test::saveScreenshot(window(), QStringLiteral("flight-results-airline-logos.png"));

    // "筛选" → "航空公司": each airline with its logo.
    auto *filterButton = results->findChild<QPushButton *>(QStringLiteral("filterBtn"));
    ASSERT_TRUE(filterButton);
    tap(filterButton);
    FlightFilterView *filter = nullptr;
    // The filter is looked for in the whole window because it is laid over the result screen.
    ASSERT_TRUE(waitUntil([&] { return (filter = shown<FlightFilterView>(results->window())) != nullptr; }));
    QListWidget *left = filter->leftTableView();
    // Item 3 is the fourth entry, the airlines. Its rectangle has to be valid before its centre
    // can serve as the place to tap.
    ASSERT_TRUE(waitUntil([&] { return left->isVisible() && left->visualItemRect(left->item(3)).isValid(); }));
    // List items are not widgets, so the tap goes to the list's viewport at the item's centre.
    tap(left->viewport(), left->visualItemRect(left->item(3)).center());
    QListWidget *right = filter->rightTableView();
    // Row 0 is the 不限 choice; more than one row means that at least one airline has been listed,
    // so the loop below has something to check.
    ASSERT_TRUE(waitUntil([&] { return right->count() > 1 && right->item(0)->text().contains(QStringLiteral("不限")); }));
    ASSERT_TRUE(waitUntil([&] {
        // Starts at 1 because the 不限 row belongs to no airline and carries no logo, which the last
        // check of the test confirms.
        for (int row = 1; row < right->count(); ++row) {
            if (right->item(row)->icon().isNull())
                return false;
        }
        return true;
    }));
    EXPECT_TRUE(right->item(0)->icon().isNull());
}

} // namespace
