// A train ticket refunded from my orders, in the running application: the demo employee opens
// "我的订单", its "火车" page, the ticket leaving in three days, and refunds it on its page with
// the reason "行程取消"; back on the list the ticket reads "退票中". The same ticket is rebooked
// onto another train of its day: its traveller comes along, and the change is sent.

#include "E2EApplication.h"

#include "DemoBackend.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQBaseButton.h"
#include "RQColorLabel.h"
#include "RQCustomAlertView.h"
#include "RQMyOrderViewController.h"
#include "RQMyTrainCell.h"
#include "RQMyTrainViewController.h"
#include "RQTableView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTrainBookViewController.h"
#include "RQTripDetailTrainView.h"
#include "TestSupport.h"
#include "AlertViewController.h"
#include "BottomButtonView.h"
#include "MyTripListCell.h"
#include "RQChooseSeatGradeViewController.h"
#include "RQPassengerCell.h"
#include "RQSeatGradeCell.h"
#include "RQTrainCityHistoryBottomView.h"
#include "RQTrainConfirmController.h"
#include "RQTrainQueryResultViewController.h"
#include "TripPlanListViewController.h"

#include <QApplication>
#include <QPushButton>
#include <utility>

using tvx::test::waitUntil;

namespace {

class TrainOrdersE2E : public E2EApplication
{
protected:
    // "我的订单" from the home page, or from 首页管理 when the home page does not show it.
    // As "demo": "我的订单" → "火车" → the G101 ticket leaving in three days → its page. Answers
    // the order list and the ticket's page view; none, with a failure, where a step did not show.
    std::pair<RQMyTrainViewController *, RQTripDetailTrainView *> openG101Page()
    {
        std::pair<RQMyTrainViewController *, RQTripDetailTrainView *> shown{nullptr, nullptr};
        openG101PageInto(&shown);
        return shown;
    }
    void openG101PageInto(std::pair<RQMyTrainViewController *, RQTripDetailTrainView *> *shown)
    {
        signInAndReturnHome(QStringLiteral("demo"));
        openMyOrders();
        auto *orders = qobject_cast<RQMyOrderViewController *>(topScreen());
        ASSERT_TRUE(orders);
        tap(orders->headerView()->viewList().at(3));
        auto *trains = qobject_cast<RQMyTrainViewController *>(orders->viewControllers().at(3));
        ASSERT_TRUE(trains);
        ASSERT_TRUE(waitUntil([&] { return !trains->isRefreshingOrLoadingState() && !trains->dataSource().dataList.isEmpty(); }));
        ASSERT_EQ(trains->dataSource().dataList.first().entity.trainnumber, "G101");
        tapRow(trains, 0);
        ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
        auto *detail = qobject_cast<RQTripDetailInfoViewController *>(topScreen());
        ASSERT_TRUE(detail && detail->pageViewAtPageIndex(0));
        auto *page = qobject_cast<RQTripDetailTrainView *>(detail->pageViewAtPageIndex(0)->detailView());
        ASSERT_TRUE(page);
        *shown = {trains, page};
    }
};

TEST_F(TrainOrdersE2E, MyOrdersTrainPageARowItsPageAndARefund)
{
    const auto opened = openG101Page();
    RQMyTrainViewController *trains = opened.first;
    RQTripDetailTrainView *page = opened.second;
    ASSERT_TRUE(trains && page);
    EXPECT_EQ(page->fromStationLabel()->text(), "北京南");
    ASSERT_TRUE(page->tuipiaoButton()->isEnabled());

    // "改签" opens the train search on the ticket: its cities stay those of the ticket.
    ASSERT_TRUE(page->gaiqianButton()->isEnabled());
    tap(page->gaiqianButton());
    ASSERT_TRUE(waitUntil([&] { return stack().last() == RQTrainBookViewController::kScreenName; })) << stack().join(QLatin1Char(',')).toStdString();
    auto *rebook = qobject_cast<RQTrainBookViewController *>(topScreen());
    ASSERT_TRUE(rebook && rebook->trainData());
    EXPECT_TRUE(rebook->trainData()->isRebook());
    EXPECT_FALSE(rebook->fromCityEnable());
    EXPECT_FALSE(rebook->changeCityEnable());
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(QLatin1Char(',')).toStdString();

    tap(page->tuipiaoButton());
    RQCustomAlertView *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("trainRefundReason") && widget->isVisible())
                reason = qobject_cast<RQCustomAlertView *>(widget);
        }
        return reason != nullptr;
    }));
    tapAndType(reason->textView(), QStringLiteral("行程取消"));
    tap(reason->content()->okButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("trainRefundApplyApp")) == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("trainRefundApplyApp")).field(QStringLiteral("explain")), "行程取消");

    // The page leaves; the list reads the ticket again.
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("myOrders"); })) << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return !trains->dataSource().dataList.isEmpty() && trains->dataSource().dataList.first().entity.orderstatus == 12;
    }));
    trains->tableView()->reloadData();
    auto *row = qobject_cast<RQMyTrainCell *>(trains->tableView()->cellForRowAtIndexPath(RQIndexPath{0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->statusLabel()->text(), " 退票中 ");
}

TEST_F(TrainOrdersE2E, ATicketIsRebookedOntoAnotherTrainAndTheChangeIsSent)
{
    const auto opened = openG101Page();
    RQMyTrainViewController *trains = opened.first;
    RQTripDetailTrainView *page = opened.second;
    ASSERT_TRUE(trains && page && page->gaiqianButton()->isEnabled());

    // "改签": the search on the ticket's day, another train, a seat with tickets left.
    tap(page->gaiqianButton());
    RQTrainBookViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (search = qobject_cast<RQTrainBookViewController *>(topScreen())) && search->footView() && search->footView()->isVisible(); }))
        << stack().join(QLatin1Char(',')).toStdString();
    tap(search->footView()->searchBtn());
    RQTrainQueryResultViewController *results = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (results = qobject_cast<RQTrainQueryResultViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !results->model().displayList.isEmpty(); }));
    RQChooseSeatGradeViewController *seats = nullptr;
    RQSeatGradeCell *seat = nullptr;
    for (int i = 0; i < results->model().displayList.size() && !seat; ++i) {
        if (results->model().displayList.at(i).trainnumber == QLatin1String("G101"))
            continue;
        tapRow(results, i);
        ASSERT_TRUE(waitUntil([&] { return (seats = qobject_cast<RQChooseSeatGradeViewController *>(topScreen())) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return !seats->findChildren<RQSeatGradeCell *>().isEmpty(); }));
        // A second-class seat, within the employee's standard.
        for (RQSeatGradeCell *cell : seats->findChildren<RQSeatGradeCell *>()) {
            if (!seat && cell->isVisible() && cell->bookBtn()->isEnabled() && cell->gradeNameLabel()->text() == QStringLiteral("二等座"))
                seat = cell;
        }
        if (!seat) {
            tapBack();
            ASSERT_TRUE(waitUntil([&] { return topScreen() == results; }));
        }
    }
    ASSERT_TRUE(seat) << "no train with a second-class seat left on the ticket's day";
    tap(seat->bookBtn());

    // The form brings the ticket's traveller, the identity number masked.
    RQTrainConfirmController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<RQTrainConfirmController *>(topScreen())) != nullptr && form->submitButton(); }, 8000))
        << stack().join(QLatin1Char(',')).toStdString() << hudText().toStdString();
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("申请改签"));
    ASSERT_EQ(form->comfirmData().passengerEntityArray.size(), 1);
    EXPECT_EQ(form->comfirmData().passengerEntityArray.first().passengerName(), QStringLiteral("张伟"));
    auto *traveller = form->findChild<RQPassengerCell *>(QStringLiteral("passengerRow0"));
    ASSERT_TRUE(traveller);
    EXPECT_EQ(traveller->leftLabel()->text(), QStringLiteral("张伟"));
    EXPECT_EQ(traveller->rightLabel()->text(), QStringLiteral("110101**********13"));

    // "申请改签": the plan the new ticket goes into, then the change is sent.
    tap(form->submitButton());
    TripPlanListViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(topScreen())) != nullptr; }, 8000))
        << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState() && chooser->currentTripEntity().has_value(); }));
    // The chooser reloads whenever it appears: tap the row once the list has settled on screen,
    // and again should a reload on a busy machine have replaced the row under the tap.
    ASSERT_TRUE(waitUntil([&] {
        if (chooser->selectedArray().size() == 1)
            return true;
        if (chooser->isRefreshingOrLoadingState())
            return false;
        chooser->tableView()->scrollRectToVisible(chooser->tableView()->rectForRowAtIndexPath(RQIndexPath{0, 0}));
        auto *current = qobject_cast<MyTripListCell *>(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath{0, 0}));
        if (!current || !current->selectedButton()->isVisible())
            return false;
        tap(current->selectedButton());
        return chooser->selectedArray().size() == 1;
    }, 15000)) << hudText().toStdString();
    auto *confirm = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
    ASSERT_TRUE(confirm);
    tap(confirm->button());
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            const QString name = widget->objectName();
            if (widget->isVisible() && (name == QLatin1String("rebookDoneAlert") || name == QLatin1String("overStandardReasonAlert")
                                        || name == QLatin1String("delayReasonAlert") || name == QLatin1String("tripPeriodAlert")))
                return true;
        }
        return false;
    }, 10000)) << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(shownAlert(QStringLiteral("rebookDoneAlert"))) << hudText().toStdString();
    EXPECT_EQ(backend().requestCount(QStringLiteral("trainChangeApplyApp")), 1);
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("trainChangeApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("fromtrainnum")), "G101");
    EXPECT_EQ(sent.field(QStringLiteral("oldzwcode")), "edz");
    EXPECT_EQ(sent.field(QStringLiteral("idcard")), "110101198806150013");
    EXPECT_EQ(sent.field(QStringLiteral("passporttypeseid")), "6");
    tapAlertButton(QStringLiteral("rebookDoneAlert"), QStringLiteral("确定"));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
}

} // namespace
