// A train added to one of the demo employee's plans, by taps from the home page: 我的行程 → the
// 广州渠道大会 plan → its floating window → 火车. The search adds to that plan and starts, as every
// train search does, from tomorrow; the order form of the chosen seat starts with no traveller
// (only "添加乘车人"), and the traveller added there is the one the order keeps.

#include "E2EApplication.h"

#include "DemoBackend.h"
#include "RQChooseSeatGradeViewController.h"
#include "RQContactCertificatesController.h"
#include "RQDate.h"
#include "RQIntlContactController.h"
#include "RQProgressHUB.h"
#include "RQSeatGradeCell.h"
#include "RQTableView.h"
#include "RQTrainBookViewController.h"
#include "RQTrainChooseDateCell.h"
#include "RQTrainCityHistoryBottomView.h"
#include "RQTrainConfirmController.h"
#include "RQTrainQueryResultViewController.h"
#include "TestSupport.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class TrainFromPlanE2E : public E2EApplication
{
};

TEST_F(TrainFromPlanE2E, ATrainAddedFromAPlanSearchesFromTomorrowAndItsOrderStartsWithoutATraveller)
{
    signInAndReturnHome(QStringLiteral("demo"));
    const QString number = QStringLiteral("A202406000305");

    // 我的行程 → the plan.
    tapHomeModule(2);
    TripPlanListViewController *trips = nullptr;
    int at = -1;
    ASSERT_TRUE(waitUntil([&] {
        trips = qobject_cast<TripPlanListViewController *>(topScreen());
        if (!trips || trips->isRefreshingOrLoadingState())
            return false;
        for (qsizetype i = 0; i < trips->dataSource().dataList.size(); ++i) {
            if (trips->dataSource().dataList.at(i).itineraryEntity.billnumber == number)
                at = int(i);
        }
        return at >= 0;
    }, 10000)) << stack().join(',').toStdString();
    tapRow(trips, 0, at);
    TripPlanViewController *plan = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())) && plan->dataSource(); }, 10000));
    RQProgressHUB::dismiss();

    // + → 火车: a search that adds to this plan, from tomorrow.
    ASSERT_TRUE(tapFloatingMenuItem(plan, QStringLiteral("火车")));
    RQTrainBookViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (search = qobject_cast<RQTrainBookViewController *>(topScreen())) != nullptr; }))
        << stack().join(',').toStdString();
    ASSERT_TRUE(search->trainData());
    EXPECT_EQ(search->trainData()->createType, 1u);
    EXPECT_EQ(search->trainData()->itineraryEntity().billnumber, number);
    RQTrainChooseDateCell *day = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (day = newestShown<RQTrainChooseDateCell>(search, QStringLiteral("trainDateCell"))) != nullptr; }));
    EXPECT_EQ(day->dateLabel()->text(), RQDate::today().nextDays(1).dateString());
    EXPECT_EQ(day->weekLabel()->text(), QStringLiteral("明天"));

    // 查询 → the first high-speed train with second-class seats → 二等座 → 预订.
    ASSERT_TRUE(waitUntil([&] { return search->footView() && search->footView()->isVisible(); }));
    tap(search->footView()->searchBtn());
    RQTrainQueryResultViewController *results = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (results = qobject_cast<RQTrainQueryResultViewController *>(topScreen())) && !results->model().displayList.isEmpty(); }, 10000));
    int row = -1;
    for (int i = 0; i < results->model().displayList.size() && row < 0; ++i) {
        for (const RQTrainInfo &seat : results->model().displayList.at(i).train)
            row = seat.seatname == QStringLiteral("二等座") && seat.num.toInt() > 0 ? i : row;
    }
    ASSERT_GE(row, 0);
    tapRow(results, row);
    RQChooseSeatGradeViewController *seats = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (seats = qobject_cast<RQChooseSeatGradeViewController *>(topScreen())) != nullptr; }));
    RQSeatGradeCell *secondClass = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQSeatGradeCell *cell : seats->findChildren<RQSeatGradeCell *>())
            secondClass = cell->gradeNameLabel()->text() == QStringLiteral("二等座") && cell->isVisible() ? cell : secondClass;
        return secondClass != nullptr;
    }));
    tap(secondClass->bookBtn());
    // A plan of the user's over the day makes the screen ask "放入已存在的行程规划单": "否" keeps
    // the plan the train was added from.
    RQTrainConfirmController *form = nullptr;
    const auto formShown = [&] { return (form = qobject_cast<RQTrainConfirmController *>(topScreen())) != nullptr && form->submitButton(); };
    const auto asked = [] {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == QLatin1String("overlapTripAlert") && widget->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return formShown() || asked(); }, 10000)) << stack().join(',').toStdString();
    if (!form) {
        tapAlertButton(QStringLiteral("overlapTripAlert"), QStringLiteral("否"));
        ASSERT_TRUE(waitUntil(formShown, 10000)) << stack().join(',').toStdString();
    }

    // The order adds to the plan and starts without a traveller: the add row only.
    EXPECT_EQ(form->dataSource().createType, 1u);
    EXPECT_EQ(form->dataSource().itineraryEntity().billnumber, number);
    ASSERT_TRUE(waitUntil([&] { return !form->sectionArray2().isEmpty(); }));
    EXPECT_TRUE(form->comfirmData().passengerEntityArray.isEmpty());
    EXPECT_EQ(form->sectionArray2(), QList<int>{RQTrainConfirmController::AddPassengerRow});
    QWidget *add = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (add = newestShown<QWidget>(form, QStringLiteral("addPassengerRow"))) != nullptr; }));
    EXPECT_TRUE(form->findChildren<QWidget *>(QStringLiteral("passengerRow0")).isEmpty());
}

} // namespace
