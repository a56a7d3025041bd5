// A round trip for two travellers in the running application, by taps from the home page: 差旅 →
// 往返 北京 → 上海, the first flight out and back, a colleague added, 确认; the plan shows four legs
// and their sum, and once submitted it comes back from the server with the same four legs and sum.
#include "E2EApplication.h"

#include "BottomButtonView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "MyTripListCell.h"
#include "PlaceholderTextView.h"
#include "RQAddPassgerCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQButton.h"
#include "RQChooseAirTicketViewController.h"
#include "RQChooseContactViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQContactCell.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightListCell.h"
#include "RQProgressHUB.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "RQTicketQueryResultCell.h"
#include "RQTicketQueryResultViewController.h"
#include "SegmentViewController.h"
#include "TestSupport.h"
#include "TripPlanBottomView.h"
#include "TripPlanHeaderView.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "desks/DemoBillLedger.h"

#include <QLabel>

using tvx::test::waitUntil;

namespace {

class FlightRoundTripE2E : public E2EApplication
{
protected:
    template<class T>
    T *topAs() const
    {
        return qobject_cast<T *>(topScreen());
    }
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
    // The amount the plan on top shows in its header ("¥ 3,200.00").
    QString shownAmount() const
    {
        TripPlanViewController *plan = topAs<TripPlanViewController>();
        if (!plan || !plan->headerView())
            return QString();
        for (const auto &[caption, value] : plan->headerView()->rows()) {
            if (caption == QStringLiteral("申请金额"))
                return value;
        }
        return QString();
    }
    static QStringList legsOf(const ItineraryEntity &plan)
    {
        QStringList legs;
        for (const FlightsEntity &flight : plan.flightinfoList)
            legs << flight.passengername + QLatin1Char(' ') + flight.flightnum;
        legs.sort();
        return legs;
    }
    // On a result list: its first flight, then that flight's first cabin.
    void bookFirstFlight(RQTicketQueryResultViewController *results)
    {
        tap(shownIn<RQTicketQueryResultCell>(results, QStringLiteral("flightResultRow0")));
        RQChooseAirTicketViewController *cabins = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (cabins = topAs<RQChooseAirTicketViewController>()) != nullptr; })) << stack().join(',').toStdString();
        RQFlightListCell *cabin = shownIn<RQFlightListCell>(cabins, QStringLiteral("cabinRow0"));
        ASSERT_TRUE(cabin);
        tap(cabin->bookBtn());
    }
};

TEST_F(FlightRoundTripE2E, ARoundTripOfTwoTravellersReachesTheServerWithEveryLeg)
{
    signInAndReturnHome(QStringLiteral("demo"));
    const QDate out = QDate::currentDate().addDays(3);
    const QDate back = out.addDays(2);

    // 差旅 → 往返 (北京 → 上海), out and back days.
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (container = topAs<BusinessTravelBookingBaseViewController>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        auto *oneWay = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm"));
        return oneWay && oneWay->isVisible();
    }));
    auto *segments = qobject_cast<SegmentViewController *>(container->currentViewController());
    ASSERT_TRUE(segments);
    tap(segments->segmentControl(), segments->segmentControl()->rectForSegmentAtIndex(1).center());
    RQFlightBookingViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightRoundTripForm"));
        return form && form->isVisible() && shownIn<RQFlightBookingCityCell>(form);
    }));
    // The round trip starts from Beijing to Shanghai.
    EXPECT_EQ(shownIn<RQFlightBookingCityCell>(form)->fromCityLabel()->text(), QStringLiteral("北京"));
    EXPECT_EQ(shownIn<RQFlightBookingCityCell>(form)->toCityLabel()->text(), QStringLiteral("上海"));
    tap(shownIn<RQFlightBookingCell>(form, QStringLiteral("flightDepartureDayCell0")));
    pickDay(out);
    ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
    tap(shownIn<RQFlightBookingCell>(form, QStringLiteral("flightReturnDayCell")));
    pickDay(back);
    ASSERT_TRUE(waitUntil([&] { return topAs<BusinessTravelBookingBaseViewController>() == container; }));
    auto *search = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
    ASSERT_TRUE(search);
    tap(search->button());

    // The first flight out, then the first flight back.
    RQTicketQueryResultViewController *outward = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (outward = topAs<RQTicketQueryResultViewController>()) && !outward->displayList().dataList.isEmpty(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(bookFirstFlight(outward));
    RQTicketQueryResultViewController *inward = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        inward = topAs<RQTicketQueryResultViewController>();
        return inward && inward != outward && !inward->displayList().dataList.isEmpty();
    }, 10000)) << stack().join(',').toStdString() << hudText().toStdString();
    ASSERT_NO_FATAL_FAILURE(bookFirstFlight(inward));
    RQFlightComfirmInfoViewController *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = topAs<RQFlightComfirmInfoViewController>()) && confirm->priceBottomView(); }, 10000))
        << stack().join(',').toStdString() << hudText().toStdString();
    RQProgressHUB::dismiss();

    // A colleague joins through the person chooser.
    auto *add = shownIn<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow"));
    ASSERT_TRUE(add);
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(add)));
    tap(shownIn<RQAddPassgerCell>(confirm, QStringLiteral("addPassengerRow")));
    RQChooseContactViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = topAs<RQChooseContactViewController>()) && !chooser->dataSource().dataList.isEmpty(); }));
    RQContactCell *colleague = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQContactCell *cell : chooser->findChildren<RQContactCell *>()) {
            if (!colleague && cell->isVisible() && !cell->visibleRegion().isEmpty() && !cell->nameLabel()->text().isEmpty()
                && cell->nameLabel()->text() != QStringLiteral("张伟"))
                colleague = cell;
        }
        return colleague != nullptr;
    }));
    const QString name = colleague->nameLabel()->text();
    tap(colleague);
    auto *done = qobject_cast<BottomButtonView *>(chooser->bottomView());
    ASSERT_TRUE(done);
    tap(done->button());
    ASSERT_TRUE(waitUntil([&] { return topAs<RQFlightComfirmInfoViewController>() == confirm; }));
    ASSERT_TRUE(waitUntil([&] { return confirm->comfirmData().passengerEntityArray.size() == 2; }));

    // The reason, then 确认.
    auto *reason = shownIn<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"));
    ASSERT_TRUE(reason);
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(reason)));
    tapToFocus(shownIn<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"))->textView());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("上海客户拜访")));
    tap(shownIn<RQFlightComfirmInfoReasonCell>(confirm, QStringLiteral("reasonRow"))->leftLabel());
    if (auto *endDay = shownIn<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow"));
        endDay && endDay->tailLabel()->text() == QStringLiteral("请选择返程日期")) {
        confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(endDay)));
        tap(shownIn<RQBillLabelImageViewCell>(confirm, QStringLiteral("endDateRow")));
        pickDay(back);
        ASSERT_TRUE(waitUntil([&] { return topAs<RQFlightComfirmInfoViewController>() == confirm; }));
    }
    tap(confirm->priceBottomView()->button());

    // The local plan: both travellers' outward and return legs, and their sum.
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) && plan->dataSource(); }, 10000)) << hudText().toStdString();
    ASSERT_EQ(plan->dataSource()->flightinfoList.size(), 4);
    const QStringList legs = legsOf(*plan->dataSource());
    EXPECT_EQ(legs.filter(QStringLiteral("张伟 ")).size(), 2);
    EXPECT_EQ(legs.filter(name + QLatin1Char(' ')).size(), 2);
    QString localAmount;
    ASSERT_TRUE(waitUntil([&] { return !(localAmount = shownAmount()).isEmpty(); }));

    // 提交审批; the plan comes back from the server, opened from 我的行程, as it was sent.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(waitUntil([&] { return (plan = topAs<TripPlanViewController>()) && plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    EXPECT_EQ(plan->bottomBar()->firstButton()->title(), "提交审批");
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("tripPlanScreen")); }, 10000)) << stack().join(',').toStdString();
    RQProgressHUB::dismiss();
    while (stack().size() > 1)
        tapBack();
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); })) << stack().join(',').toStdString();
    QString number;
    for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
            number = bill.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    auto *list = topAs<TripPlanListViewController>();
    ASSERT_TRUE(list);
    int row = -1;
    ASSERT_TRUE(waitUntil([&] {
        const QList<MyTripEntity> &rows = list->dataSource().dataList;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).itineraryEntity.billnumber == number)
                row = int(i);
        }
        return row >= 0 && !list->isRefreshingOrLoadingState();
    }));
    RQProgressHUB::dismiss();
    tapRow(list, 0, row);
    TripPlanViewController *sent = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sent = topAs<TripPlanViewController>();
        if (!sent || !sent->dataSource() || sent->dataSource()->billnumber != number || sent->dataSource()->flightinfoList.isEmpty())
            return false;
        for (const FlightsEntity &flight : sent->dataSource()->flightinfoList) {
            if (flight.isLocalData)
                return false;
        }
        return true;
    }, 10000)) << stack().join(',').toStdString() << hudText().toStdString();
    EXPECT_EQ(legsOf(*sent->dataSource()).join(QStringLiteral(", ")).toStdString(), legs.join(QStringLiteral(", ")).toStdString());
    ASSERT_TRUE(waitUntil([&] { return !shownAmount().isEmpty(); }));
    EXPECT_EQ(shownAmount().toStdString(), localAmount.toStdString());
}

} // namespace
