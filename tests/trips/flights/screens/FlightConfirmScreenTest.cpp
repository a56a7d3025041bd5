/*
 * Drives the flight booking flow through its real screens against a scripted demo backend, and
 * checks what the user sees, what is stored and what is sent. The helpers build a flight, open its
 * cabin list, tap a cabin's booking button and wait for the confirmation; from there the tests
 * type a reason, pick dates, add travellers or answer alerts until the trip plan opens or the
 * booking is refused. They share a navigation stack, a signed-in session and a flight day one week
 * ahead. The order of steps inside a test matters, because stored trips, scripted replies and
 * request counts carry over from one step to the next.
 */
#include "AlertLabelView.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarViewController.h"
#include "RQCalendarViewController.h"
#include "RQColor.h"
#include "RQFont.h"
#include "DemoEnvelope.h"
#include "FlightScreens.h"
#include "RQAddPassgerCell.h"
#include "RQChooseContactViewController.h"
#include "RQContactCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQButton.h"
#include "RQChooseAirTicketViewController.h"
#include "RQClock.h"
#include "RQComfirmPriceBottomView.h"
#include "RQContactCertificatesController.h"
#include "RQFlightComfirmInfoHeaderView.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightListCell.h"
#include "RQFlightTicketConfirmCell.h"
#include "RQFlightTicketConfirmOtherHeadView.h"
#include "RQNotificationCenter.h"
#include "RQHUDPrompt.h"
#include "RQPassengerCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTicketQueryResultViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "ThirdPartyManager.h"
#include "TravellerScreens.h"
#include "TripAlertAnswerer.h"
#include "TripRulesTestPlans.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanListViewController.h"
#include "MyTripListCell.h"
#include "TripPlanViewController.h"
#include "TripScreenTest.h"
#include "TripScreens.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// One cabin as a test lists it, in the string form the flight entity holds. The discount is a
// percentage of the full fare: the cabin list test expects "75" to show as 7.5折, and both "100"
// and "0" to show as 无折扣. The seating ">9" shows as plenty of seats, while "5" shows the exact
// count.
struct Offer {
    QString cabin;
    QString grade;
    QString discount;
    QString seating;
    QString price;
    // Comes last and has a default so that an offer can be listed with five values. The price
    // check test passes "Y" here and then expects a getPriceCheckApp request before the booking
    // goes on.
    QString patflag = QStringLiteral("N");
};

// Builds the reply of the standards check with a single row. With flag "1", isSubmit decides the
// outcome the tests expect: "1" asks the user for a reason and lets the booking through, "0"
// refuses it.
QJsonObject standardRows(const char *flag, const char *isSubmit)
{
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("flag"), QLatin1String(flag)},
                                                                                           {QStringLiteral("isSubmit"), QLatin1String(isSubmit)},
                                                                                           {QStringLiteral("index"), QStringLiteral("0")},
                                                                                           {QStringLiteral("type"), QStringLiteral("1")}}}}});
}

// Gives the eight digits that open a takeoff or landing time. Followed by four digits for hour and
// minute and two for the seconds, they make the fourteen digits the flight entity is given.
QString compactDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// Takeoff and landing are four digits such as "0800", and both are placed on the same day. A
// flight that lands the next day therefore needs its landing time replaced afterwards, as the
// overnight test does. An empty offer list gives a flight without cabins, which the international
// builder relies on.
CabinInfoEntity domesticFlight(const QDate &day, const QString &flightnum, const QString &takeoff, const QString &landing,
                               const QList<Offer> &offers)
{
    CabinInfoEntity flight;
    flight.airline = flightnum.left(2);
    flight.airlinename = QStringLiteral("东方航空公司");
    flight.flightnum = flightnum;
    flight.fromcity = QStringLiteral("BJS");
    flight.tocity = QStringLiteral("SHA");
    flight.fromcityname = QStringLiteral("北京");
    flight.tocityname = QStringLiteral("上海");
    flight.takeoffport = QStringLiteral("PEK");
    flight.landingport = QStringLiteral("SHA");
    flight.takeoffportname = QStringLiteral("首都国际机场");
    flight.landingportname = QStringLiteral("虹桥国际机场");
    flight.fromterminal = QStringLiteral("T3");
    flight.toterminal = QStringLiteral("T2");
    flight.planetype = QStringLiteral("空客330");
    flight.takeofftime = compactDay(day) + takeoff + QStringLiteral("00");
    flight.landingtime = compactDay(day) + landing + QStringLiteral("00");
    flight.setFlightdate(day.toString(QStringLiteral("yyyy-MM-dd")));
    // The charges on top of each ticket come to 50 + 0 = 50. That is why a ticket of 800 gives 850
    // in the price bar, and why the totals expected further down change if either value does.
    flight.adultairportprice = QStringLiteral("50");
    flight.adultfuelprice = QStringLiteral("0");
    for (const Offer &given : offers) {
        FlightsEntity offer;
        // The same letter goes into both cabin fields, so an offer is its own base cabin.
        offer.cabin = given.cabin;
        offer.basecabin = given.cabin;
        offer.cabingrade = given.grade;
        offer.discount = given.discount;
        offer.seating = given.seating;
        offer.finallyprice = given.price;
        offer.patflag = given.patflag;
        offer.backpolicy = QStringLiteral("起飞前2小时以外收取20%退票费");
        offer.changepolicy = QStringLiteral("起飞前2小时以外收取10%改期费");
        // Shared by each offer built here. The cabin list test overwrites it row by row to check
        // which wording brings up the no-endorsement mark.
        offer.signpolicy = QStringLiteral("不得签转");
        flight.cabininfo.append(offer);
    }
    return flight;
}

// An international offer from Beijing to Tokyo whose rules the server keeps.
CabinInfoEntity internationalFlight(const QDate &day)
{
    // Starts from the domestic flight for its common fields and passes no offers, then replaces
    // the destination. The single offer is added at the end.
    CabinInfoEntity flight = domesticFlight(day, QStringLiteral("CA925"), QStringLiteral("0830"), QStringLiteral("1300"), {});
    flight.tocity = QStringLiteral("TYO");
    flight.tocityname = QStringLiteral("东京");
    flight.landingport = QStringLiteral("NRT");
    flight.landingportname = QStringLiteral("成田国际机场");
    flight.orderchannel = 6;
    flight.isRequestMoreChinaOutFlights = true;
    // The offer begins as a copy of the flight, so it has to be taken after the destination is
    // replaced. From here on the two are separate: a later change to the flight's times does not
    // reach the offer, and a caller who needs other times must set them in both places.
    FlightsEntity offer = flight;
    offer.cabin = QStringLiteral("Y");
    offer.cabingrade = QStringLiteral("经济舱");
    offer.seating = QStringLiteral("5");
    // The cabin row shows the ticket and the tax together: 2200 + 300 = 2500, expected as
    // ￥2,500.00.
    offer.finallyprice = QStringLiteral("2200");
    offer.taxamount = QStringLiteral("300");
    offer.baggages.baggagepieces = QStringLiteral("2");
    offer.baggages.baggageweight = QStringLiteral("23");
    offer.baggages.baggageweightunit = QStringLiteral("KG");
    // The rules travel as JSON text inside a string field. There is one refund rule and an empty
    // endorsement list, so the rules window has to show a real rule for the first and its fallback
    // sentence for the second.
    offer.ticketrulerq = QStringLiteral(R"({"refundRules":[{"type":"起飞前","rule":"收取20%"}],"endorseRules":[]})");
    flight.cabininfo = {offer};
    return flight;
}

// The navigation stack, the session with its demo backend and the window come from the base
// fixture. The helpers that use ASSERT return void, because those macros leave the function with a
// bare return; they end only the helper, and the calling test goes on. The helpers that return a
// value use EXPECT instead, and their callers check the result.
class FlightConfirmScreenTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        FlightScreens::registerScreens();
        TripScreens::registerScreens();
        TravellerScreens::registerScreens();
        RQCalendarViewController::registerScreen();
        m_session.signIn(QStringLiteral("demo"));
        // Counted from today so that the flight is never in the past and stays well inside the 365
        // days ahead that the date calendars offer.
        m_day = QDate::currentDate().addDays(7);
        // As the composition root installs them: the booking rules speak through the HUD and
        // stored bookings reach the operation log.
        RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                              [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                              [] { RQProgressHUB::dismiss(); }});
        TripDataBaseManager::setOperationLogger([](const QString &code, const QString &name, const QString &description) {
            ThirdPartyManager::logEventID(code, name, description, true);
        });
    }
    void TearDown() override
    {
        // The logger, the HUD hooks and the screen registry are set through static functions and
        // would outlive this fixture. They are emptied here, before the base takes down its own
        // state, so that the next test starts without them.
        TripDataBaseManager::setOperationLogger({});
        RQHUDPrompt::install({});
        RQScreenRegistry::clear();
        TripScreenTest::TearDown();
    }

    // Makes the data of a new trip with the legs its journey type brings. The type has to be set
    // before the loop, since the loop dates whatever legs exist at that point. Each leg lies one
    // day after the one before: a round trip leaves on m_day and returns on m_day + 1. The result
    // is shared, so a test can keep looking at the legs while the screens work on them.
    std::shared_ptr<RQFlightData> booking(quint32 journey)
    {
        auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
        data->updateTripType(journey);
        for (qsizetype i = 0; i < data->entityList().size(); ++i)
            data->entityList().at(i)->flightdate = RQDate::dateWithDate(QDateTime(m_day.addDays(i), QTime(0, 0)));
        return data;
    }
    // Opens the cabin list for one leg, where the tag is the leg's position in the entity list and
    // must exist. The flight is stored on the leg first, then given to the screen. Handling the
    // pending events afterwards lets the rows be built before a test looks for them.
    RQChooseAirTicketViewController *openCabins(const std::shared_ptr<RQFlightData> &data, const CabinInfoEntity &flight, int tag = 0)
    {
        data->entityList().at(tag)->setEntity(flight);
        auto *screen = new RQChooseAirTicketViewController(data, tag, flight);
        show(screen);
        QCoreApplication::processEvents();
        return screen;
    }
    static RQFlightListCell *cabinRow(QWidget *screen, int row)
    {
        // Several widgets can carry the same row name for a while after a reload, because the old
        // ones are deleted later. The last match is the newest. The result is null when the list
        // has no such row.
        const auto rows = screen->findChildren<RQFlightListCell *>(QStringLiteral("cabinRow%1").arg(row));
        return rows.isEmpty() ? nullptr : rows.last();
    }
    // Gives null while a screen of another type is on top, which lets the waits below use it
    // directly as their condition.
    template<class T>
    T *top()
    {
        return qobject_cast<T *>(m_navigation->topViewController());
    }
    // Books the cabin of the row and waits for the confirmation, ready with its price bar.
    RQFlightComfirmInfoViewController *bookIntoConfirmation(RQChooseAirTicketViewController *screen, int row)
    {
        // The cabin row must exist, as its button is used without a check.
        EXPECT_TRUE(tapOnWindow(cabinRow(screen, row)->bookBtn()));
        RQFlightComfirmInfoViewController *confirm = nullptr;
        // The lambda assigns the pointer on each poll, so after the wait it holds whatever was
        // last on top. On a timeout it can be null, or a confirmation that has no price bar yet.
        // The limit is longer than the default because requests may run between the tap and the
        // finished screen.
        EXPECT_TRUE(waitUntil([&] {
            confirm = top<RQFlightComfirmInfoViewController>();
            return confirm && confirm->priceBottomView();
        }, 8000));
        QCoreApplication::processEvents();
        return confirm;
    }
    // The row of that name the list shows now (a reload leaves the old rows to go later).
    template<class T>
    static T *row(QWidget *screen, const QString &name)
    {
        // A reload may still be waiting in the event queue. Handling it first means the search
        // sees the new rows and not just the ones about to go.
        QCoreApplication::processEvents();
        const auto rows = screen->findChildren<T *>(name);
        // Searches from the newest child back and skips what was hidden explicitly. isHidden() is
        // used rather than isVisible() because a row inside a parent that is not shown yet still
        // counts as present.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (!(*it)->isHidden())
                return *it;
        }
        return nullptr;
    }
    // Scrolls the confirmation's list until the row is in sight, as a finger would.
    template<class T>
    static T *revealed(RQFlightComfirmInfoViewController *confirm, const QString &name)
    {
        // Looks the row up twice. The first match gives the index path to scroll to; the scroll
        // may rebuild rows, so the pointer found before it is not handed out. Null means the row
        // was not found at the start or is gone after the scroll.
        T *found = row<T>(confirm, name);
        if (!found)
            return nullptr;
        const RQIndexPath at = confirm->tableView()->indexPathForCell(found);
        confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(at));
        QCoreApplication::processEvents();
        return row<T>(confirm, name);
    }
    // The bar's button swallows a touch close after the one before; a user's taps come well apart.
    void tapConfirm(RQFlightComfirmInfoViewController *confirm)
    {
        static int taps = 0;
        // The counter is static, so it keeps growing through all tests of the process. The first
        // tap happens 5 seconds ahead of real time, the second 10, the third 15, which puts at
        // least 5 seconds between any two taps on the app's clock without real waiting.
        RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
        const bool tapped = tapOnWindow(confirm->priceBottomView()->button());
        // Has to come before the assertion. A failed ASSERT returns at once and would leave the
        // clock fixed for whatever runs next.
        RQClock::reset();
        ASSERT_TRUE(tapped);
    }
    void typeReason(RQFlightComfirmInfoViewController *confirm, const QString &reason)
    {
        auto *cell = row<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"));
        ASSERT_TRUE(cell);
        // The typing goes to whichever widget has the focus, so the text view needs this tap
        // first.
        ASSERT_TRUE(tapOnWindow(cell->textView()));
        ASSERT_TRUE(tvx::test::typeIntoFocus(reason));
        // A tap beside the text ends the typing and puts the keyboard away.
        ASSERT_TRUE(tapOnWindow(cell->leftLabel()));
        QCoreApplication::processEvents();
    }
    // Picks the return day through the calendar, as the user does.
    void chooseReturnDay(RQFlightComfirmInfoViewController *confirm, const QDate &day)
    {
        // The row can lie below the visible part of the list, where a tap on the window would miss
        // it, so it is scrolled into sight first.
        auto *endRow = revealed<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow"));
        ASSERT_TRUE(endRow);
        ASSERT_TRUE(tapOnWindow(endRow));
        CalendarViewController *calendar = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (calendar = top<CalendarViewController>()) != nullptr; }));
        QCoreApplication::processEvents();
        CalendarCollectionViewCell *cell = nullptr;
        const QList<CalendarMonth> &months = calendar->calendarMonth();
        for (int section = 0; section < months.size() && !cell; ++section) {
            for (int item = 0; item < months[section].size(); ++item) {
                const CalendarDayRef &candidate = months[section][item];
                // The style is tested first, so that a filler cell in the month grid is passed
                // over and never taken for the day itself.
                if (candidate->style != CalendarDay::StyleFiller && candidate->qdate() == day) {
                    // The month may be far from the visible part. The scroll comes first so that
                    // the cell fetched next is in view and can be tapped. The break leaves only
                    // the inner loop; the outer one stops because cell is no longer null.
                    calendar->calendarCollectionView()->scrollToItemCentredVertically(section, item);
                    cell = calendar->calendarCollectionView()->cellForItem(section, item);
                    break;
                }
            }
        }
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapOnWindow(cell));
        // Tapping a day closes the calendar by itself. Comparing with the pointer makes sure that
        // the same confirmation is back on top, not a new one.
        ASSERT_TRUE(waitUntil([&] { return top<RQFlightComfirmInfoViewController>() == confirm; }));
        QCoreApplication::processEvents();
    }
    // Fills what a new trip asks for: the reason and the return day.
    void fillTrip(RQFlightComfirmInfoViewController *confirm)
    {
        typeReason(confirm, QStringLiteral("上海客户拜访"));
        // Two days after the flight is late enough for the round trip as well, whose return flight
        // leaves one day after the first.
        chooseReturnDay(confirm, m_day.addDays(2));
    }
    TripPlanViewController *submitIntoTripPlan(RQFlightComfirmInfoViewController *confirm)
    {
        tapConfirm(confirm);
        TripPlanViewController *plan = nullptr;
        // The HUD text is added to the failure message because a refused booking stays on the
        // confirmation and gives its reason there. The result is null in that case, so callers
        // check it.
        EXPECT_TRUE(waitUntil([&] { return (plan = top<TripPlanViewController>()) != nullptr; }, 8000)) << hudText().toStdString();
        return plan;
    }
    static QList<FlightsEntity> storedFlights()
    {
        QList<FlightsEntity> flights;
        // The trips come without the flights this helper needs, so each is taken by value and
        // filled from the database before its flights are added to the result. An empty store
        // gives an empty list.
        for (ItineraryEntity trip : TripDataBaseManager::itineraryEntityList()) {
            TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(trip);
            flights += trip.flightinfoList;
        }
        return flights;
    }

    // The plain flight of the booking tests: one offer without discount at 800, which the price
    // bar shows as 850 with the airport charge.
    CabinInfoEntity economy(const QDate &day) const
    {
        return domesticFlight(day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                              {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("800")}});
    }
    // A one-way booking into a new trip, the reason and return day filled in, ready to confirm.
    RQFlightComfirmInfoViewController *filledNewTrip()
    {
        RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(openCabins(booking(RQFlightData::OneWay), economy(m_day)), 0);
        // Skipped when the confirmation never came, so that a failed booking shows up as a null
        // result and not as a crash inside the helpers.
        if (confirm)
            fillTrip(confirm);
        return confirm;
    }

    QDate m_day;
};

TEST_F(FlightConfirmScreenTest, CabinRowsShowGradeDiscountSeatsAndPrice)
{
    CabinInfoEntity flight = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                  {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("75"), QStringLiteral(">9"), QStringLiteral("880")},
                                                   {QStringLiteral("V"), QStringLiteral("经济舱"), QStringLiteral("45"), QStringLiteral("5"), QStringLiteral("540")},
                                                   {QStringLiteral("C"), QStringLiteral("公务舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("3360")},
                                                   {QStringLiteral("F"), QStringLiteral("头等舱"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5200")}});
    // Only an offer that may not be endorsed to another airline carries the mark.
    const QStringList policies{QStringLiteral("不得转签"), QStringLiteral("允许签转"), QString(), QStringLiteral("不得转签")};
    // Replaces the wording that each offer got from the builder. The first and last may not be
    // endorsed, the second may, and the third has no policy at all, which must count as unmarked.
    for (int i = 0; i < policies.size(); ++i)
        flight.cabininfo[i].signpolicy = policies.at(i);
    RQChooseAirTicketViewController *screen = openCabins(booking(RQFlightData::OneWay), flight);
    EXPECT_EQ(screen->title(), QStringLiteral("北京-上海"));
    ASSERT_TRUE(screen->headView());
    EXPECT_EQ(screen->headView()->height(), 130);
    struct Row {
        QString head;
        QString seats;
        QString price;
        bool noEndorsement;
    };
    // The rows follow the offers in order. 75 becomes 7.5折 and 45 becomes 4.5折, while 100 and 0
    // both read as no discount. The price gains two decimals and a thousands separator, so 3360
    // becomes ￥3,360.00.
    const QList<Row> expected{{QStringLiteral("经济舱7.5折"), QStringLiteral("座位充足"), QStringLiteral("￥880.00"), true},
                              {QStringLiteral("经济舱4.5折"), QStringLiteral("剩余 5 张"), QStringLiteral("￥540.00"), false},
                              {QStringLiteral("公务舱无折扣"), QStringLiteral("座位充足"), QStringLiteral("￥3,360.00"), false},
                              {QStringLiteral("头等舱无折扣"), QStringLiteral("剩余 2 张"), QStringLiteral("￥5,200.00"), true}};
    for (int i = 0; i < expected.size(); ++i) {
        RQFlightListCell *cell = cabinRow(screen, i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->headLabel()->text(), expected[i].head) << i;
        EXPECT_EQ(cell->seatLabel()->text(), expected[i].seats) << i;
        EXPECT_EQ(cell->priceLabel()->text(), expected[i].price) << i;
        EXPECT_EQ(cell->backMarkView()->isVisible(), expected[i].noEndorsement) << i;
        // Domestic offers have no rules button; their rules come with the confirmation.
        EXPECT_FALSE(cell->tipsBtn()->isVisible()) << i;
        // The grade in the often size, the seats smaller, the price large and orange.
        EXPECT_EQ(cell->headLabel()->font().pointSizeF(), RQFont::UIFontSizeOften2().pointSizeF());
        EXPECT_EQ(cell->seatLabel()->font().pointSizeF(), RQFont::UIFontSizeOften3().pointSizeF());
        EXPECT_EQ(cell->priceLabel()->font().pointSizeF(), RQFont::UIFontSizeBig2().pointSizeF());
        EXPECT_EQ(cell->priceLabel()->palette().color(QPalette::WindowText), RQColor::importantOrangeColor());
    }
    screenshot(QStringLiteral("flight-cabins.png"));
}

TEST_F(FlightConfirmScreenTest, APriceCheckUpdatesTheRowOrRefusesTheCabin)
{
    struct Case {
        const char *flag;
        QString hud;
        QString rowPrice;
        bool confirms;
    };
    // Both replies carry the price 800 for an offer of 880; only the flag differs. With "C" the
    // row takes the new price and the booking goes on. With "E" the HUD refuses, and the row must
    // keep 880 even though the reply names another price.
    for (const Case &c : {Case{"C", QString(), QStringLiteral("￥800.00"), true}, Case{"E", QStringLiteral("机票价格校验失败"), QStringLiteral("￥880.00"), false}}) {
        const CabinInfoEntity flight = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                      {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("75"), QStringLiteral(">9"),
                                                        QStringLiteral("880"), QStringLiteral("Y")}});
        m_session.backend().scriptReply(QStringLiteral("getPriceCheckApp"),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("rflag"), QLatin1String(c.flag)}, {QStringLiteral("rprice"), QStringLiteral("800")}}), 1);
        // The backend keeps its count through both rounds of the loop. Waiting for a rise above
        // this number, rather than for a fixed count, works in the second round too.
        const int before = m_session.backend().requestCount(QStringLiteral("getPriceCheckApp"));
        RQChooseAirTicketViewController *screen = openCabins(booking(RQFlightData::OneWay), flight);
        ASSERT_TRUE(tapOnWindow(cabinRow(screen, 0)->bookBtn()));
        ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("getPriceCheckApp")) > before; })) << c.flag;
        const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("getPriceCheckApp"));
        EXPECT_EQ(sent.field(QStringLiteral("flightNum")), QStringLiteral("MU5101"));
        EXPECT_EQ(sent.field(QStringLiteral("cabin")), QStringLiteral("Y"));
        // The request has to carry the price the user saw, 880, as the server compares against it;
        // the new price arrives only with the reply.
        EXPECT_EQ(sent.field(QStringLiteral("finallyPrice")), QStringLiteral("880"));
        EXPECT_EQ(sent.field(QStringLiteral("flightDate")), m_day.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(sent.field(QStringLiteral("takeoffPort")), QStringLiteral("PEK"));
        if (c.confirms) {
            RQFlightComfirmInfoViewController *confirm = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (confirm = top<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }, 8000));
            // The new price reaches the confirmation with the airport charge.
            EXPECT_EQ(confirm->priceBottomView()->priceLabel()->text(), QStringLiteral("¥ 850.00"));
            // The offer in the cabin screen's own data has to change too, not just the label, or a
            // later booking from this list would start from the old price.
            EXPECT_EQ(screen->dataSource().cabininfo.first().finallyprice, QStringLiteral("800"));
        } else {
            ASSERT_TRUE(waitUntil([&] { return hudText() == c.hud; })) << hudText().toStdString();
            EXPECT_EQ(top<RQChooseAirTicketViewController>(), screen);
        }
        QCoreApplication::processEvents();
        // The cabin list is still alive beneath the confirmation in the first round and on top in
        // the second, so its row can be checked in both. The row is looked up afresh because the
        // price update may have rebuilt it.
        EXPECT_EQ(cabinRow(screen, 0)->priceLabel()->text(), c.rowPrice) << c.flag;
        // Drops the window of this round, so that the next one opens its cabin list from a fresh
        // start.
        m_window.reset();
    }
}

TEST_F(FlightConfirmScreenTest, ANewTripIsCheckedStoredAndSentAsTheUserConfirmsIt)
{
    const CabinInfoEntity flight = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                  {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("800")}});
    RQChooseAirTicketViewController *cabins = openCabins(booking(RQFlightData::OneWay), flight);
    RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(cabins, 0);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), QStringLiteral("确认信息"));
    EXPECT_EQ(confirm->priceBottomView()->priceLabel()->text(), QStringLiteral("¥ 850.00"));
    RQFlightTicketConfirmOtherHeadView *prices = confirm->headerView()->priceView();
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->priceLabel()->text(), QStringLiteral(": ¥ 800.00"));
    EXPECT_EQ(prices->otherPriceLeftLabel()->text(), QStringLiteral("机建燃油"));
    EXPECT_EQ(prices->otherPriceLabel()->text(), QStringLiteral(": ¥ 50.00"));
    EXPECT_EQ(prices->tuigaiqianButton()->text(), QStringLiteral(" 退改签规则"));
    // The signed-in user travels; a one-way leg carries no badge.
    auto *traveller = row<RQPassengerCell>(confirm, QStringLiteral("passengerRow0"));
    ASSERT_TRUE(traveller);
    EXPECT_EQ(traveller->leftLabel()->text(), QStringLiteral("张伟"));
    EXPECT_FALSE(traveller->rightLabel()->text().contains(QStringLiteral("19880615")));
    EXPECT_TRUE(row<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow")));
    ASSERT_EQ(confirm->headerView()->legViews().size(), 1);
    EXPECT_TRUE(confirm->headerView()->legViews().first()->logoImageView()->pixmap().isNull());
    screenshot(QStringLiteral("flight-confirm.png"));

    // Confirming too early pins the order of the checks: with nothing filled in, the reason is
    // asked for first, and the return day only once the reason is there. The HUD is read without a
    // wait, so both refusals must be up as soon as the tap returns.
    tapConfirm(confirm);
    EXPECT_EQ(hudText(), QStringLiteral("请输入出差事由"));
    typeReason(confirm, QStringLiteral("上海客户拜访"));
    tapConfirm(confirm);
    EXPECT_EQ(hudText(), QStringLiteral("请选择返程日期"));
    // The empty row says what it wants rather than stay blank.
    auto *emptyEnd = revealed<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow"));
    ASSERT_TRUE(emptyEnd);
    EXPECT_EQ(emptyEnd->tailLabel()->text(), QStringLiteral("请选择返程日期"));
    chooseReturnDay(confirm, m_day.addDays(2));
    EXPECT_EQ(confirm->dataSource().itineraryEntity().tenddateValue(), m_day.addDays(2).toString(QStringLiteral("yyyy-MM-dd")));

    TripPlanViewController *plan = submitIntoTripPlan(confirm);
    ASSERT_TRUE(plan);
    // The booking screens left the stack: the trip plan lies directly on the first screen.
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
    const QList<FlightsEntity> flights = storedFlights();
    ASSERT_EQ(flights.size(), 1);
    // The stored node shows the ticket with the charges, 800 + 50. The request sent further down
    // carries the bare ticket price of 800.
    EXPECT_EQ(flights.first().displayMoney(), 850);
    EXPECT_EQ(flights.first().paymentflag, QStringLiteral("N"));
    EXPECT_EQ(flights.first().statusNameDescription(), QStringLiteral("未提交"));
    // Finds the booking among the logged operations by its type code, since others may be logged
    // as well. It gives an empty string until the record arrives, so the wait below can poll it.
    const auto booked = [&] {
        for (const DemoRequestRecord &record : m_session.backend().requests(QStringLiteral("logOperationApp"))) {
            if (record.field(QStringLiteral("typeCode")) == QLatin1String("T00004"))
                return record.field(QStringLiteral("typeName"));
        }
        return QString();
    };
    ASSERT_TRUE(waitUntil([&] { return !booked().isEmpty(); }));
    EXPECT_EQ(booked(), QStringLiteral("国内机票预订"));

    // Submitting the plan sends the flight with its ticket price.
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    ASSERT_TRUE(tapOnWindow(plan->bottomBar()->firstButton()));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("submitTripQuestion"), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 8000));
    // The flight list is sent as JSON text inside one form field and has to be parsed again. Text
    // that cannot be parsed gives an empty array, which the size check then reports.
    const QJsonArray sent = QJsonDocument::fromJson(m_session.backend().lastRequest(QStringLiteral("creatTripPlanApp")).field(QStringLiteral("flightinfo")).toUtf8()).array();
    ASSERT_EQ(sent.size(), 1);
    // Going through a variant accepts the value as a JSON string or as a number.
    EXPECT_EQ(sent.first().toObject().value(QStringLiteral("type")).toVariant().toString(), QStringLiteral("0"));
    EXPECT_EQ(sent.first().toObject().value(QStringLiteral("finallyprice")).toVariant().toString(), QStringLiteral("800"));
}

TEST_F(FlightConfirmScreenTest, TheDateCalendarsKeepToTheTripAndAYearBack)
{
    RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(openCabins(booking(RQFlightData::OneWay), economy(m_day)), 0);
    ASSERT_TRUE(confirm);
    const QDate today = QDate::currentDate();
    // The window a date row's calendar offers, first and last day.
    const auto window = [&](const QString &rowName) {
        auto *dateRow = revealed<RQBillLabelImageViewCell>(confirm, rowName);
        EXPECT_TRUE(dateRow && tapOnWindow(dateRow));
        CalendarViewController *calendar = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (calendar = top<CalendarViewController>()) != nullptr; }));
        if (!calendar)
            return std::pair<QDate, QDate>();
        const QDate first = calendar->startDate().date().date();
        // The day count includes the first day, so the last one lies dayNumber - 1 days later. A
        // range from 365 days back to 365 days ahead holds 731 days, and 730 days after its first
        // day is its last.
        const std::pair<QDate, QDate> shown{first, first.addDays(calendar->dayNumber() - 1)};
        m_navigation->popViewControllerAnimated(false);
        EXPECT_TRUE(waitUntil([&] { return top<RQFlightComfirmInfoViewController>() == confirm; }));
        return shown;
    };
    // A new trip without an end: a year back to a year ahead for its begin, the flight's
    // arrival to a year ahead for its end.
    EXPECT_EQ(window(QStringLiteral("beginDateRow")), std::pair(today.addDays(-365), today.addDays(365)));
    EXPECT_EQ(window(QStringLiteral("endDateRow")), std::pair(m_day, today.addDays(365)));
    // Once the end is chosen, the begin cannot pass it.
    chooseReturnDay(confirm, m_day.addDays(2));
    EXPECT_EQ(window(QStringLiteral("beginDateRow")), std::pair(today.addDays(-365), m_day.addDays(2)));
}

TEST_F(FlightConfirmScreenTest, ARoundTripForTwoTravellersPricesOneTicketAndStoresFourNodes)
{
    const std::shared_ptr<RQFlightData> data = booking(RQFlightData::RoundTrip);
    const CabinInfoEntity going = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                 {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("750")}});
    // Built in the direction of the first flight, then turned round. The turn must come before the
    // flight is written into the search reply, or the server would offer a second flight out.
    CabinInfoEntity back = domesticFlight(m_day.addDays(1), QStringLiteral("MU5102"), QStringLiteral("1800"), QStringLiteral("2015"),
                                          {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("750")}});
    back.switchFromCityAndToCity();
    m_session.backend().scriptReply(QStringLiteral("getFlightSearchApp"), DemoEnvelope::success(QJsonArray{back.jsonDictionary()}));
    // The search reply is already scripted at this point, because booking the first cabin starts
    // the search for the return flight.
    RQChooseAirTicketViewController *cabins = openCabins(data, going);
    // The first leg's cabin opens the return results; its flight opens the return cabins.
    ASSERT_TRUE(tapOnWindow(cabinRow(cabins, 0)->bookBtn()));
    RQTicketQueryResultViewController *results = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (results = top<RQTicketQueryResultViewController>()) && results->displayList().dataList.size() == 1; }));
    // The results must work on the second leg itself and not on a copy, so that the flight chosen
    // there ends up in the booking the confirmation reads.
    EXPECT_EQ(results->tripData(), data->entityList().at(1));
    results->chooseFlightAtRow(0);
    RQChooseAirTicketViewController *returnCabins = nullptr;
    // Both cabin lists are of the same class. Without the comparison, the wait could be content
    // with the first list.
    ASSERT_TRUE(waitUntil([&] { return (returnCabins = top<RQChooseAirTicketViewController>()) && returnCabins != cabins; }));
    QCoreApplication::processEvents();
    RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(returnCabins, 0);
    ASSERT_TRUE(confirm);

    const QList<RQFlightTicketConfirmCell *> legs = confirm->headerView()->legViews();
    ASSERT_EQ(legs.size(), 2);
    EXPECT_EQ(legs.at(0)->logoImageView()->property("badge").toString(), QStringLiteral("go"));
    EXPECT_EQ(legs.at(1)->logoImageView()->property("badge").toString(), QStringLiteral("back"));
    EXPECT_FALSE(legs.at(1)->logoImageView()->pixmap().isNull());
    // Each leg costs 750 + 50 = 800, so two legs make 1600.
    EXPECT_EQ(confirm->priceBottomView()->priceLabel()->text(), QStringLiteral("¥ 1600.00"));

    // A colleague joins through the person chooser; the price stays that of one ticket.
    ASSERT_TRUE(tapOnWindow(revealed<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow"))));
    RQChooseContactViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = top<RQChooseContactViewController>()) && !chooser->dataSource().dataList.isEmpty(); }));
    QCoreApplication::processEvents();
    RQContactCell *colleague = nullptr;
    // Takes the first visible contact that has a name and is not the signed-in user, who already
    // travels. The visibility check leaves out cells the list holds but does not show.
    for (RQContactCell *cell : chooser->findChildren<RQContactCell *>()) {
        if (cell->isVisible() && !cell->nameLabel()->text().isEmpty() && cell->nameLabel()->text() != QStringLiteral("张伟")) {
            colleague = cell;
            break;
        }
    }
    ASSERT_TRUE(colleague);
    // The name is copied before the chooser closes, since the cell and its label may not live
    // beyond it.
    const QString name = colleague->nameLabel()->text();
    ASSERT_TRUE(tapOnWindow(colleague));
    auto *bottom = qobject_cast<BottomButtonView *>(chooser->bottomView());
    QWidget *done = bottom ? bottom->button() : nullptr;
    ASSERT_TRUE(done);
    ASSERT_TRUE(tapOnWindow(done));
    ASSERT_TRUE(waitUntil([&] { return top<RQFlightComfirmInfoViewController>() == confirm; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(confirm->comfirmData().passengerEntityArray.size(), 2);
    EXPECT_EQ(confirm->comfirmData().passengerEntityArray.at(1).passengerName(), name);
    EXPECT_TRUE(row<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow")));
    EXPECT_EQ(confirm->priceBottomView()->priceLabel()->text(), QStringLiteral("¥ 1600.00"));

    fillTrip(confirm);
    TripPlanViewController *plan = submitIntoTripPlan(confirm);
    ASSERT_TRUE(plan);
    QStringList stored;
    for (const FlightsEntity &flight : storedFlights())
        stored.append(flight.passengername + flight.flightnum);
    // Two travellers with two legs each give four nodes, stored traveller by traveller and, for
    // each one, in the order of the legs.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("张伟MU5101"), QStringLiteral("张伟MU5102"), name + QStringLiteral("MU5101"), name + QStringLiteral("MU5102")}));

    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    ASSERT_TRUE(tapOnWindow(plan->bottomBar()->firstButton()));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("submitTripQuestion"), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 8000));
    // The round trip travels in a field of its own, and the four stored nodes go out as two
    // entries there.
    const QString goBack = m_session.backend().lastRequest(QStringLiteral("creatTripPlanApp")).field(QStringLiteral("gobackflightinfo"));
    EXPECT_EQ(QJsonDocument::fromJson(goBack.toUtf8()).array().size(), 2) << goBack.toStdString();
}

TEST_F(FlightConfirmScreenTest, TravellersCanBeRemovedAndTheAddRowComesBack)
{
    const CabinInfoEntity flight = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                  {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("800")}});
    RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(openCabins(booking(RQFlightData::OneWay), flight), 0);
    ASSERT_TRUE(confirm);
    PassengerEntity second = confirm->comfirmData().passengerEntityArray.first();
    second.setPassengerName(QStringLiteral("李娜"));
    PassengerEntity third = second;
    third.setPassengerName(QStringLiteral("王强"));
    // This changes the confirmation's own list behind its back. The rows know nothing of it until
    // updateSectionCellData rebuilds them, so that call has to follow.
    confirm->comfirmData().passengerEntityArray << second << third;
    confirm->updateSectionCellData();
    QCoreApplication::processEvents();
    EXPECT_FALSE(row<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow")));
    // There is one entry for each of the three travellers and none for the add row, which
    // disappears at three. For comparison, the international test expects {8} when nobody has been
    // added yet.
    EXPECT_EQ(confirm->sectionArray2(), (QList<qint64>{7, 7, 7}));

    // The second row's delete button (behind its swipe) removes 李娜.
    auto *cell = row<RQPassengerCell>(confirm, QStringLiteral("passengerRow1"));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->rightUtilityButtons().size(), 1);
    // Calls the handler that the swipe button would trigger, which spares the test from playing
    // the swipe. With two travellers left, the add row must return.
    cell->rightUtilityButtonHandler(cell->rightUtilityButtons().first());
    QCoreApplication::processEvents();
    ASSERT_EQ(confirm->comfirmData().passengerEntityArray.size(), 2);
    EXPECT_EQ(confirm->comfirmData().passengerEntityArray.at(1).passengerName(), QStringLiteral("王强"));
    EXPECT_TRUE(row<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow")));
}

TEST_F(FlightConfirmScreenTest, OverTheStandardAsksForAReasonOrRefusesTheBooking)
{
    // A reason goes with the nodes.
    m_session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows("1", "1"), 1);
    RQFlightComfirmInfoViewController *confirm = filledNewTrip();
    ASSERT_TRUE(confirm);
    tapConfirm(confirm);
    ASSERT_TRUE(triptest::answerReason(QStringLiteral("overStandardReasonAlert"), QStringLiteral("会议改期")));
    ASSERT_TRUE(waitUntil([&] { return top<TripPlanViewController>() != nullptr; }, 8000)) << hudText().toStdString();
    QList<FlightsEntity> flights = storedFlights();
    ASSERT_EQ(flights.size(), 1);
    // The over-standard mark and the typed reason are stored on the flight itself, where the trip
    // plan can read them later.
    EXPECT_EQ(flights.first().overrankflag, QStringLiteral("1"));
    EXPECT_EQ(flights.first().overmemo, QStringLiteral("会议改期"));
    // The window goes first, then the trips. If the first booking stayed in the store, the second
    // half would run into the question about an overlapping trip and the duplicate check instead
    // of the standards check.
    m_window.reset();
    for (const ItineraryEntity &trip : TripDataBaseManager::itineraryEntityList())
        TripDataBaseManager::deleteDataBaseWithBillNumber(trip.billnumber);

    // A standard that may not be exceeded stops the booking with nothing stored.
    m_session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), standardRows("1", "0"), 1);
    confirm = filledNewTrip();
    ASSERT_TRUE(confirm);
    tapConfirm(confirm);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("您的订单已超标，不能提交"); })) << hudText().toStdString();
    // The refusal must leave the user on the same confirmation, and the empty store shows that
    // nothing was written before the check came back.
    EXPECT_EQ(top<RQFlightComfirmInfoViewController>(), confirm);
    EXPECT_TRUE(storedFlights().isEmpty());
}

TEST_F(FlightConfirmScreenTest, AFlightOutsideTheTripDatesAsksBeforeWideningThem)
{
    const QString begin = m_day.toString(QStringLiteral("yyyy-MM-dd"));
    // The trip covers m_day and the day after. The flight is put on m_day + 5, four days past its
    // end, so that confirming has to raise the question.
    const ItineraryEntity trip = triptest::storedTrip(QStringLiteral("DEZ_FLIGHT_1"), begin, m_day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                                                      {triptest::hotelNode(begin, m_day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")))});
    const QDate later = m_day.addDays(5);
    auto data = booking(RQFlightData::OneWay);
    // Names the base class's version of the setter explicitly, so that only the trip is set on the
    // booking and its legs are left to the lines below.
    data->RQItineraryEntity::setItineraryEntity(trip);
    data->updateFlightCreateType(RQFlightData::AddToTrip);
    // The booking helper dated the leg m_day. It has to move to the day of the flight that is
    // about to be chosen.
    data->entityList().first()->flightdate = RQDate::dateWithDate(QDateTime(later, QTime(0, 0)));
    // Adding to a known trip goes straight to the confirmation.
    RQChooseAirTicketViewController *cabins = openCabins(data, economy(later));
    ASSERT_TRUE(tapOnWindow(cabinRow(cabins, 0)->bookBtn()));
    RQFlightComfirmInfoViewController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = top<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }));
    EXPECT_EQ(confirm->sectionArray1(), (QList<qint64>{1, 2, 3}));

    tapConfirm(confirm);
    ASSERT_EQ(triptest::alertMessage(QStringLiteral("tripPeriodAlert")), QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"));
    // Answering no must store nothing and stay on the screen, so that the same confirmation can be
    // confirmed again. The second round below depends on that.
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("否")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(storedFlights().isEmpty());
    EXPECT_EQ(top<RQFlightComfirmInfoViewController>(), confirm);

    tapConfirm(confirm);
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return top<TripPlanViewController>() != nullptr; }, 8000)) << hudText().toStdString();
    EXPECT_EQ(storedFlights().size(), 1);
    const auto widened = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_FLIGHT_1"));
    ASSERT_TRUE(widened);
    // The first ten characters are the date, whatever may follow it in the stored value. The end
    // must have moved from m_day + 1 to m_day + 5.
    EXPECT_EQ(widened->tenddateValue().left(10), later.toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(FlightConfirmScreenTest, TheSameFlightTwiceIsRefusedAsADuplicate)
{
    RQFlightComfirmInfoViewController *confirm = filledNewTrip();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(submitIntoTripPlan(confirm));
    // Only the window is dropped here. The stored trip stays on purpose, as the rest of the test
    // needs it.
    m_window.reset();

    // The new flight's day overlaps the trip just made: the user keeps them apart.
    RQChooseAirTicketViewController *cabins = openCabins(booking(RQFlightData::OneWay), economy(m_day));
    ASSERT_TRUE(tapOnWindow(cabinRow(cabins, 0)->bookBtn()));
    EXPECT_EQ(triptest::alertMessage(QStringLiteral("existingTripAlert")), QStringLiteral("放入已存在的行程规划单"));
    // Saying no keeps the booking a new trip. The refusal below therefore shows that the duplicate
    // check looks beyond the trip being made and finds the same flight in another one.
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("existingTripAlert"), QStringLiteral("否")));
    ASSERT_TRUE(waitUntil([&] { return (confirm = top<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }));
    EXPECT_EQ(confirm->dataSource().type, quint32(RQFlightData::NewTrip));
    fillTrip(confirm);
    tapConfirm(confirm);
    const QString expected = QStringLiteral("%1 已有相同航班的飞机节点!").arg(m_day.toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_TRUE(waitUntil([&] { return hudText() == expected; })) << hudText().toStdString();
    EXPECT_EQ(storedFlights().size(), 1);
}

TEST_F(FlightConfirmScreenTest, AnInternationalOfferShowsItsRulesFromTheServer)
{
    RQChooseAirTicketViewController *cabins = openCabins(booking(RQFlightData::OneWay), internationalFlight(m_day));
    RQFlightListCell *offer = cabinRow(cabins, 0);
    ASSERT_TRUE(offer);
    // Abroad the head shows the cabin letter instead of the grade with its discount, and the seats
    // stand in a label of their own.
    EXPECT_EQ(offer->headLabel()->text(), QStringLiteral("Y"));
    EXPECT_EQ(offer->intlSeatLabel()->text(), QStringLiteral("剩余 5 张"));
    EXPECT_EQ(offer->priceLabel()->text(), QStringLiteral("￥2,500.00"));
    ASSERT_TRUE(offer->tipsBtn()->isVisible());
    ASSERT_TRUE(tapOnWindow(offer->tipsBtn()));
    AlertLabelView *window = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The rules window is not looked for under the cabin screen, as it may have another
        // parent. All widgets of the application are searched, and only a visible one counts.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *shown = qobject_cast<AlertLabelView *>(widget); shown && shown->isVisible())
                window = shown;
        }
        return window != nullptr;
    }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("interNationalNewTicketRule")).field(QStringLiteral("ticketrulerq")),
              internationalFlight(m_day).cabininfo.first().ticketrulerq);
    EXPECT_EQ(window->titleLabel()->text(), QStringLiteral(" 退改及行李"));
    // The refund line comes from the one rule in the offer. The endorsement list is empty and the
    // offer has nothing on missed flights, so both fall back to the sentence that refers to the
    // airline. The last part is put together from 2 pieces, 23 and KG.
    EXPECT_EQ(window->messageTextView()->toPlainText(),
              QStringLiteral("退票规定：\n起飞前: 收取20%\n\n改签规定：\n请参考航空公司相关规定。\n\n误机规程：\n请参考航空公司相关规定。\n\n"
                             "行李限制：\n最多允许携带2件行李。行李的重量每件不能超过23KG。"));
}

TEST_F(FlightConfirmScreenTest, AnInternationalBookingTakesOnlyTheTravellerChosenForIt)
{
    const std::shared_ptr<RQFlightData> data = booking(RQFlightData::OneWay);
    // The booking counts as international through its destination, so this is set on the leg
    // before the cabins open.
    data->entityList().first()->toCityEntity.key = QStringLiteral("TYO");
    data->entityList().first()->toCityEntity.name = QStringLiteral("东京");
    data->entityList().first()->toCityEntity.isChinaOut = true;
    RQChooseAirTicketViewController *cabins = openCabins(data, internationalFlight(m_day));
    RQFlightComfirmInfoViewController *first = bookIntoConfirmation(cabins, 0);
    ASSERT_TRUE(first);
    // Abroad nobody travels until chosen from the international contacts.
    EXPECT_TRUE(first->comfirmData().passengerEntityArray.isEmpty());
    EXPECT_EQ(first->sectionArray2(), (QList<qint64>{8}));
    EXPECT_EQ(first->headerView()->priceView()->otherPriceLeftLabel()->text(), QStringLiteral("税费"));
    // With reason and return day filled in, the missing traveller is the only thing left to object
    // to, and the message must say so.
    fillTrip(first);
    tapConfirm(first);
    EXPECT_EQ(hudText(), QStringLiteral("请至少添加一位乘机人"));

    // A second booking on top; a traveller chosen for it never reaches the first.
    auto *second = new RQFlightComfirmInfoViewController();
    second->setDataSource(first->dataSource());
    m_navigation->pushViewController(second, false);
    ASSERT_TRUE(waitUntil([&] { return second->priceBottomView() != nullptr; }));
    PassengerEntity traveller;
    traveller.setPassengerName(QStringLiteral("李娜"));
    // The same text serves as the name of the notification and as the key of the traveller in its
    // payload.
    const QString key = QString::fromLatin1(kSelectIntlPassengerNote);
    // The opener entry names the screen the traveller was chosen for. It is what keeps the first
    // confirmation from taking the traveller as well. The checks below follow without a wait, so
    // the delivery has to happen inside this call.
    RQNotificationCenter::postNotificationName(key, QVariantMap{{key, traveller.jsonDictionary().toVariantMap()},
                                                                {RQContactCertificatesController::kOpenerKey, QVariant::fromValue<QObject *>(second)}});
    ASSERT_EQ(second->comfirmData().passengerEntityArray.size(), 1);
    EXPECT_EQ(second->comfirmData().passengerEntityArray.first().passengerName(), QStringLiteral("李娜"));
    EXPECT_TRUE(first->comfirmData().passengerEntityArray.isEmpty());
}

// An overnight flight abroad: the red day offset stands clear of the landing time, and a leg
// without a badge starts its day at the margin of every other line.
TEST_F(FlightConfirmScreenTest, TheLegHeadKeepsTheDayOffsetClearOfTheLandingTime)
{
    const std::shared_ptr<RQFlightData> data = booking(RQFlightData::OneWay);
    data->entityList().first()->toCityEntity.key = QStringLiteral("TYO");
    data->entityList().first()->toCityEntity.name = QStringLiteral("东京");
    data->entityList().first()->toCityEntity.isChinaOut = true;
    CabinInfoEntity overnight = internationalFlight(m_day);
    // Takes off at 23:30 and lands at 03:55 the next day, so the landing label must read 03:55
    // with +1 beside it.
    overnight.takeofftime = compactDay(m_day) + QStringLiteral("233000");
    overnight.landingtime = compactDay(m_day.addDays(1)) + QStringLiteral("035500");
    // The offer carries its own copy of the times. Without these two lines, the booked cabin would
    // still have the daytime flight's times.
    overnight.cabininfo.first().takeofftime = overnight.takeofftime;
    overnight.cabininfo.first().landingtime = overnight.landingtime;
    RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(openCabins(data, overnight), 0);
    ASSERT_TRUE(confirm);
    ASSERT_EQ(confirm->headerView()->legViews().size(), 1);
    RQFlightTicketConfirmCell *leg = confirm->headerView()->legViews().first();
    EXPECT_EQ(leg->endTimeLabel()->text(), QStringLiteral("03:55"));
    EXPECT_EQ(leg->dayCostLabel()->text(), QStringLiteral("+1"));
    // A HUD still on show would cover part of the screenshot.
    RQProgressHUB::dismiss();
    screenshot(QStringLiteral("flight-confirm-international.png"));
    // Lists the texts that overlap, so an empty string means there are none, and a failure names
    // the ones that do.
    EXPECT_EQ(tvx::test::listed(tvx::test::overlappingTexts(tvx::test::shownTexts(leg))), "");
    // Both edges are taken in window coordinates, because the two labels need not have the same
    // parent.
    EXPECT_EQ(tvx::test::windowRect(leg->dateLabel()).left(), tvx::test::windowRect(leg->beginTimeLabel()).left());
}

// The price line reads as "税费: ¥ …" abroad and "机建燃油: ¥ …" at home: each amount follows its
// title, and nothing of it is cut or runs into the rules button.
TEST_F(FlightConfirmScreenTest, ThePriceLineKeepsEachAmountNextToItsTitle)
{
    struct Case {
        bool abroad;
        const char *chargesTitle;
    };
    for (const Case &c : {Case{true, "税费"}, Case{false, "机建燃油"}}) {
        SCOPED_TRACE(c.chargesTitle);
        const std::shared_ptr<RQFlightData> data = booking(RQFlightData::OneWay);
        CabinInfoEntity flight = domesticFlight(m_day, QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("1015"),
                                                {{QStringLiteral("Y"), QStringLiteral("经济舱"), QStringLiteral("100"), QStringLiteral(">9"), QStringLiteral("800")}});
        if (c.abroad) {
            data->entityList().first()->toCityEntity.key = QStringLiteral("TYO");
            data->entityList().first()->toCityEntity.name = QStringLiteral("东京");
            data->entityList().first()->toCityEntity.isChinaOut = true;
            flight = internationalFlight(m_day);
        }
        RQFlightComfirmInfoViewController *confirm = bookIntoConfirmation(openCabins(data, flight), 0);
        ASSERT_TRUE(confirm);
        RQProgressHUB::dismiss();
        RQFlightTicketConfirmOtherHeadView *prices = confirm->headerView()->priceView();
        ASSERT_TRUE(prices);
        EXPECT_EQ(prices->otherPriceLeftLabel()->text(), QString::fromUtf8(c.chargesTitle));
        const QList<tvx::test::ShownText> texts = tvx::test::shownTexts(prices);
        // Measures the drawn text rather than the label, since a label can be wider than its text
        // and hide a gap. A label that is not among the shown texts gives a null rectangle, which
        // is asserted against before the distances are compared.
        const auto boxOf = [&](const QWidget *label) {
            for (const tvx::test::ShownText &text : texts) {
                if (text.widget == label)
                    return text.ink;
            }
            return QRect();
        };
        const QRect title = boxOf(prices->otherPriceLeftLabel());
        const QRect amount = boxOf(prices->otherPriceLabel());
        ASSERT_FALSE(title.isNull());
        ASSERT_FALSE(amount.isNull());
        // The gap of a character's side bearing, not of a missing character.
        EXPECT_LE(amount.left() - title.right(), 6) << prices->otherPriceLabel()->text().toStdString();
        EXPECT_LE(boxOf(prices->priceLabel()).left() - boxOf(prices->priceLeftLabel()).right(), 6);
        EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(prices)), "");
    }
}

TEST_F(FlightConfirmScreenTest, AnOverlappingTripCanTakeTheBooking)
{
    // The stored trip runs from the day before the flight to two days after it, so the flight lies
    // inside. It overlaps, which brings up the question, but needs no wider dates, so no second
    // alert comes up on confirming.
    const QString begin = m_day.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString end = m_day.addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
    triptest::storedTrip(QStringLiteral("DEZ_OVERLAP_1"), begin, end, {triptest::hotelNode(begin, end)});
    RQChooseAirTicketViewController *cabins = openCabins(booking(RQFlightData::OneWay), economy(m_day));
    ASSERT_TRUE(tapOnWindow(cabinRow(cabins, 0)->bookBtn()));
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("existingTripAlert"), QStringLiteral("是")));

    // The trip chooser lists the overlapping plan; choosing it puts the confirmation in its place.
    TripPlanListViewController *trips = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (trips = top<TripPlanListViewController>()) && !trips->dataSource().dataList.isEmpty(); }, 8000));
    qsizetype index = -1;
    // The row is found by its bill number, so the test does not depend on how the chooser sorts
    // its trips. The index stays at -1 when the trip is not listed.
    for (qsizetype i = 0; i < trips->dataSource().dataList.size(); ++i) {
        if (trips->dataSource().dataList.at(i).itineraryEntity.billnumber == QLatin1String("DEZ_OVERLAP_1"))
            index = i;
    }
    ASSERT_GE(index, 0);
    MyTripListCell *entry = trips->cellForEntry(index);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(tapOnWindow(entry->selectedButton()));
    auto *ok = qobject_cast<BottomButtonView *>(trips->bottomButtonView());
    ASSERT_TRUE(ok);
    ASSERT_TRUE(tapOnWindow(ok->button()));
    RQFlightComfirmInfoViewController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = top<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }));
    // The chooser must have left the stack altogether, so that going back from the confirmation
    // does not lead to it again.
    for (BaseViewController *screen : m_navigation->viewControllers())
        EXPECT_FALSE(qobject_cast<TripPlanListViewController *>(screen));
    EXPECT_EQ(confirm->dataSource().type, quint32(RQFlightData::AddToTrip));
    EXPECT_EQ(confirm->dataSource().itineraryEntity().billnumber, QStringLiteral("DEZ_OVERLAP_1"));
    EXPECT_EQ(confirm->sectionArray1(), (QList<qint64>{1, 2, 3}));

    // Nothing is filled in before this, because reason and dates come from the trip that takes the
    // booking.
    ASSERT_TRUE(submitIntoTripPlan(confirm));
    // Falls back to an empty trip when the number is not found, which makes the count of flights
    // below fail instead of reading a missing value. That one trip remains in total shows that no
    // new trip was made beside it.
    ItineraryEntity stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_OVERLAP_1")).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
    EXPECT_EQ(stored.flightinfoList.size(), 1);
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
}

TEST_F(FlightConfirmScreenTest, TheReasonCounterTurnsRedPastTheLimitWithoutCuttingTheText)
{
    RQFlightComfirmInfoReasonCell cell;
    QString typed;
    cell.setTextDidChange([&typed](const QString &text) { typed = text; });
    cell.setText(QString(), 100);
    EXPECT_EQ(cell.textView()->placeholder(), QStringLiteral("请填写您的出差事由, 100字以内"));
    EXPECT_EQ(cell.textCountLabel()->text(), QStringLiteral("0/100"));
    // One character past the limit. The counter turns red, yet the callback receives all 101
    // characters, so the text is reported and not shortened.
    cell.textView()->setPlainText(QString(101, QChar(u'差')));
    EXPECT_EQ(cell.textCountLabel()->text(), QStringLiteral("101/100"));
    EXPECT_TRUE(cell.textCountLabel()->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(typed.size(), 101);
    // Exactly 100 is still allowed, and the red must go away again once the text is back within
    // the limit.
    cell.textView()->setPlainText(QString(100, QChar(u'差')));
    EXPECT_EQ(cell.textCountLabel()->text(), QStringLiteral("100/100"));
    EXPECT_FALSE(cell.textCountLabel()->styleSheet().contains(QStringLiteral("red")));
}

// The reason's caption is the screen-scaled 15-point font: smaller on the small phones,
// larger on the large ones.
TEST_F(FlightConfirmScreenTest, TheReasonCaptionScalesWithTheScreenClass)
{
    // The expected sizes are 12.75, 15 and 20.25 points. The small class takes 0.85 of the base
    // size, the middle one leaves it alone, and the large one takes 1.35 of it.
    const struct {
        qint64 screenClass;
        double points;
    } cases[] = {{1, 15 * 0.85}, {3, 15}, {7, 15 * 1.35}};
    // The source is global to the fonts. The guard puts it back even when the assertion in the
    // loop ends the test early.
    const auto reset = qScopeGuard([] { RQFont::setScreenClassSource(nullptr); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screenClass);
        // The class is captured by value, and the cell is built only afterwards, so that its
        // caption picks up the font for this class.
        RQFont::setScreenClassSource([screenClass = c.screenClass] { return screenClass; });
        RQFlightComfirmInfoReasonCell cell;
        auto *title = cell.findChild<QLabel *>(QStringLiteral("reasonTitle"));
        ASSERT_TRUE(title);
        EXPECT_DOUBLE_EQ(RQFont::pointsOf(title->font()), c.points);
    }
}

TEST_F(FlightConfirmScreenTest, AMultiLegJourneyNumbersItsLegs)
{
    const std::shared_ptr<RQFlightData> data = booking(RQFlightData::MultiLeg);
    // Fills up to three legs, however many the journey type starts with. The index is taken from
    // the list's size before the leg is added, so it equals the leg's position.
    while (data->entityList().size() < 3) {
        auto leg = std::make_shared<RQFlightSingleTripData>();
        leg->ticketIndex = quint32(data->entityList().size());
        data->addFlightSingleTripData(leg);
    }
    for (qsizetype i = 0; i < data->entityList().size(); ++i) {
        CabinInfoEntity flight = economy(m_day.addDays(i));
        // Each flight has a single offer, so index 0 is the one to select. The legs lie one day
        // apart, in the same order as the booking helper dated them.
        data->entityList().at(i)->setEntity(flight.selectedFlightEntityWithIndex(0, QString()).value());
    }
    // Opens the confirmation directly on prepared data, as choosing three cabins one after another
    // would add nothing to what is checked here. The data has to be complete before it is handed
    // over.
    auto *confirm = new RQFlightComfirmInfoViewController();
    confirm->setDataSource(*data);
    show(confirm);
    ASSERT_TRUE(waitUntil([&] { return confirm->headerView() != nullptr; }));
    QStringList badges;
    for (RQFlightTicketConfirmCell *leg : confirm->headerView()->legViews())
        badges.append(leg->logoImageView()->property("badge").toString());
    EXPECT_EQ(badges, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Three legs of one ticket each: the bar adds them up for one traveller.
    EXPECT_EQ(confirm->priceBottomView()->priceLabel()->text(), QStringLiteral("¥ 2550.00"));
}

} // namespace
