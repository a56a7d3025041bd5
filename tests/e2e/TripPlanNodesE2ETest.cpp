// The demo's trip plans as a user reads them from 我的行程: a ticket opens its rules page as a
// ticket of 我的订单 does, a hotel booked elsewhere reads its stay once, every kind mark shows, and
// a ticket abroad shows its legs.
#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "MyTripEntity.h"
#include "BaseImageView.h"
#include "BaseTableViewCell.h"
#include "MyTripListCell.h"
#include "RQImagesLayoutView.h"
#include "RQBaseButton.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTrainTipsViewController.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailTrainView.h"
#include "RQFlightDetailController.h"
#include "RQTicketHeadCell.h"
#include "RQTicketHeadTableView.h"
#include "RQTripDetailPlainView.h"
#include "TripPlanPlainCell.h"
#include "RQWebView.h"
#include "TestSupport.h"
#include "TripPlanListViewController.h"
#include "TripPlanHotelCell.h"
#include "TripPlanTrainCell.h"
#include "RQTripDetailHotelDelayView.h"
#include <QLabel>
#include "TripPlanViewController.h"

#include <QCoreApplication>

using tvx::test::waitUntil;

namespace {

// Drives the trip plan screens by taps from the home page. In the tests that open a plan, openPlan
// leads from home to the plan and firstRow finds the row to tap; the detail page or screen that
// follows is then awaited and its labels read. Both helpers report failure by returning null, so a
// caller must check the result before using it.
class TripPlanNodesE2E : public E2EApplication
{
protected:
    // 我的行程 → the plan of that number, on its own screen.
    TripPlanViewController *openPlan(const QString &billNumber)
    {
        // The helper returns a pointer, so it can't use the ASSERT macros, which return void. A
        // wrong stack is recorded by EXPECT and the search goes on; null tells the caller to stop.
        tapHomeModule(2);
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }))
            << stack().join(QLatin1Char(',')).toStdString();
        auto *list = qobject_cast<TripPlanListViewController *>(topScreen());
        // The list screen is on the stack before its rows need be there. The search below runs
        // once, so it has to wait until loading has ended and at least one row exists.
        if (!list || !waitUntil([&] { return !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }))
            return nullptr;
        int row = -1;
        const QList<MyTripEntity> &rows = list->dataSource().dataList;
        // The loop runs to the end, so if a number occurred twice the later row would be opened.
        // The index is used as the table row, in section 0.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).itineraryEntity.billnumber == billNumber)
                row = int(i);
        }
        EXPECT_GE(row, 0) << billNumber.toStdString();
        if (row < 0)
            return nullptr;
        tapRow(list, 0, row);
        if (!waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }))
            return nullptr;
        return qobject_cast<TripPlanViewController *>(topScreen());
    }
    // The plan's first row of that kind, scrolled into sight.
    template<class Row>
    Row *firstRow(TripPlanViewController *plan)
    {
        Row *found = nullptr;
        // The search scrolls as it polls, since visibleCells gives no row that is out of sight. A
        // timeout leaves found null, which is the helper's answer for a missing kind.
        waitUntil([&] {
            for (BaseTableViewCell *visible : plan->tableView()->visibleCells()) {
                if (auto *candidate = qobject_cast<Row *>(visible); candidate && candidate->isVisible())
                    found = candidate;
            }
            // The cell's own coordinates start at its corner, so its origin is mapped into the
            // content view, the space in which the table is scrolled.
            if (found)
                plan->tableView()->scrollRectToVisible(QRect(found->mapTo(plan->tableView()->contentView(), QPoint(0, 0)), found->size()));
            else
                plan->tableView()->scrollRectToVisible(QRect(0, plan->tableView()->contentView()->height() - 1, 1, 1));
            // With no match yet, the one-pixel rectangle at the content's bottom was asked for:
            // for a height of 1000 it lies at y 999. The next poll then looks at the rows shown
            // there.
            return found != nullptr;
        });
        // Delivers events still queued after the scroll, before the caller taps the row.
        QCoreApplication::processEvents();
        return found;
    }
};

TEST_F(TripPlanNodesE2E, APlansTicketOpensItsTrainsRulesPage)
{
    signInAndReturnHome(QStringLiteral("demo"));
    TripPlanViewController *plan = openPlan(QStringLiteral("A202406000118"));
    ASSERT_TRUE(plan);
    TripPlanTrainCell *row = firstRow<TripPlanTrainCell>(plan);
    ASSERT_TRUE(row);
    tap(row);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(',').toStdString();
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen());
    ASSERT_TRUE(detail);
    RQTripDetailTrainView *page = nullptr;
    // The screen's name can be on the stack before its page is shown, so the page has a wait of
    // its own. The assignment inside the condition keeps the pointer for the steps below.
    ASSERT_TRUE(waitUntil([&] { return (page = newestShown<RQTripDetailTrainView>(window())) != nullptr; }));
    ASSERT_TRUE(page->tuigaiqianButton()->isVisible());
    // Takes down the progress display before the tap, so that it isn't still up over the button.
    RQProgressHUB::dismiss();
    tap(page->tuigaiqianButton());

    RQTrainTipsViewController *rules = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rules = qobject_cast<RQTrainTipsViewController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    EXPECT_EQ(rules->title(), QStringLiteral("取票、退改签说明"));
    // Comparing the end alone leaves the server's address free, yet still proves that the row's
    // train number, G7, reached the link.
    EXPECT_TRUE(rules->urlString().endsWith(QStringLiteral("/train-rules.html?trainnumber=G7"))) << rules->urlString().toStdString();
    // The page itself arrives from the back end and shows.
    ASSERT_TRUE(rules->webView());
    // Stops here if the web view is not available, rather than spend the long wait below.
    ASSERT_TRUE(rules->webView()->isAvailable());
    // Not loading could also be true before the load starts. The title asked for here is the web
    // view's, not the screen's checked above, so it shows that the document arrived.
    EXPECT_TRUE(waitUntil([&] { return !rules->webView()->isLoading() && rules->webView()->title() == QStringLiteral("取票、退改签说明"); },
                          30000));
    tapBack();
    // Compares pointers: going back must uncover the same detail screen, not another of its class.
    EXPECT_EQ(topScreen(), detail);
}

// 我的行程 → 广州渠道大会 → its hotel booked elsewhere: the stay reads in days, once.
TEST_F(TripPlanNodesE2E, ASupplementaryHotelsPageReadsItsStayOnce)
{
    signInAndReturnHome(QStringLiteral("demo"));
    TripPlanViewController *plan = openPlan(QStringLiteral("A202406000305"));
    ASSERT_TRUE(plan);
    TripPlanHotelCell *row = firstRow<TripPlanHotelCell>(plan);
    ASSERT_TRUE(row);
    tap(row);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(',').toStdString();
    RQTripDetailHotelDelayView *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = newestShown<RQTripDetailHotelDelayView>(window())) != nullptr; }));
    // The stay counts from the first date to the last: 20 to 22 June gives 2, where counting both
    // end dates would give 3.
    EXPECT_EQ(page->stayDaysLabel()->text(), QStringLiteral("2天"));
    EXPECT_EQ(page->beginDateLabel()->text(), QStringLiteral("2024-06-20"));
    EXPECT_EQ(page->endDateLabel()->text(), QStringLiteral("2024-06-22"));
}

// 我的行程 → 新加坡伙伴大会 → its flight, an international order whose legs come in "flightDetails":
// the page reads it as a flight abroad from Shanghai by Hong Kong to Singapore, and 航班详情 lists
// both legs.
TEST_F(TripPlanNodesE2E, APlansFlightAbroadShowsItsLegs)
{
    signInAndReturnHome(QStringLiteral("demo"));
    TripPlanViewController *plan = openPlan(QStringLiteral("A202405000412"));
    ASSERT_TRUE(plan);
    TripPlanPlainCell *row = firstRow<TripPlanPlainCell>(plan);
    ASSERT_TRUE(row);
    tap(row);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(',').toStdString();
    RQTripDetailPlainView *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = newestShown<RQTripDetailPlainView>(window())) != nullptr; }));
    EXPECT_EQ(page->fromCityLabel()->text(), QStringLiteral("上海"));
    EXPECT_EQ(page->toCityLabel()->text(), QStringLiteral("新加坡"));
    EXPECT_EQ(page->fromTimeLabel()->text(), QStringLiteral("08:30"));
    EXPECT_EQ(page->toTimeLabel()->text(), QStringLiteral("18:00"));
    EXPECT_EQ(page->toPortnameLabel()->text(), QStringLiteral("樟宜国际机场T4"));
    EXPECT_EQ(page->transferLabel()->text(), QStringLiteral("中转 香港"));
    // The time covers both legs and the stop between: 08:30 to 18:00 is 9 h 30 min. Shanghai and
    // Singapore keep the same clock time, so no zone shift enters.
    EXPECT_EQ(page->timeCostLabel()->text(), QStringLiteral("9h30m"));
    // The leading space belongs to the button's text, and the comparison is exact.
    EXPECT_EQ(page->tuigaiqianButton()->text(), QStringLiteral(" 退改及行李"));
    EXPECT_EQ(page->totalPriceLabel()->text(), QStringLiteral("¥ 6090.00"));
    ASSERT_TRUE(page->detailButton()->isVisible());
    RQProgressHUB::dismiss();
    tap(page->detailButton());

    RQFlightDetailController *legs = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (legs = qobject_cast<RQFlightDetailController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    QStringList shown;
    ASSERT_TRUE(waitUntil([&] {
        // The condition runs many times. Without the clearing, two polls that each saw one leg
        // would add up to the awaited size of 2.
        shown.clear();
        for (RQTicketHeadCell *cell : legs->headTableView()->cells()) {
            if (cell->isVisible())
                shown << cell->actualRideLabel()->text() + QLatin1Char(' ') + cell->takeoffportLabel()->text() + QLatin1Char('-')
                             + cell->landingportLabel()->text();
        }
        return shown.size() == 2;
    })) << shown.join(QLatin1Char('|')).toStdString();
    // Order counts too: the first leg must land at the airport where the second takes off.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("CX365 浦东国际机场T1-香港国际机场T1"), QStringLiteral("CX691 香港国际机场T1-樟宜国际机场T4")}));
    tapBack();
    EXPECT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); }));
}

// 我的行程: every kind mark of a plan that holds an "other" item is drawn, the other item's first.
TEST_F(TripPlanNodesE2E, APlanWithAnOtherItemShowsEveryKindMarkInMyTrips)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }));
    auto *list = qobject_cast<TripPlanListViewController *>(topScreen());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
    int row = -1;
    for (qsizetype i = 0; i < list->dataSource().dataList.size(); ++i) {
        if (list->dataSource().dataList.at(i).itineraryEntity.billnumber == QLatin1String("A202406000118"))
            row = int(i);
    }
    ASSERT_GE(row, 0);
    MyTripListCell *cell = nullptr;
    // The entry is in the data before its cell need exist, so the cell is awaited separately.
    ASSERT_TRUE(waitUntil([&] { return (cell = list->cellForEntry(row)) != nullptr; }));
    MyTripEntity entry = list->dataSource().dataList.at(row);
    const QStringList kinds = entry.tripImageArray();
    // value(0) gives an empty string for an empty list, so a plan without kinds fails here instead
    // of passing the loop unchecked.
    ASSERT_EQ(kinds.value(0), QStringLiteral("other1"));
    const QList<QWidget *> marks = cell->layoutImageView()->imageViewArray();
    // Equal sizes come first because the loop uses an index into the marks to read the kinds as
    // well.
    ASSERT_EQ(marks.size(), kinds.size());
    for (qsizetype i = 0; i < marks.size(); ++i) {
        auto *mark = qobject_cast<BaseImageView *>(marks.at(i));
        ASSERT_TRUE(mark) << kinds.at(i).toStdString();
        // EXPECT lets the loop go on, so one run names each kind whose image is missing.
        EXPECT_TRUE(mark->hasImage()) << kinds.at(i).toStdString();
    }
}

} // namespace
