// A train seat from the home page to a submitted trip plan, by taps in the running application:
// "差旅", the floating window's "火车", the search, G101, a second-class seat, the order form
// with a frequent traveller and her identity card, then the new plan is submitted.

#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "HomePageController.h"
#include "RQBaseButton.h"
#include "RQContactCertificatesController.h"
#include "RQIntlContactController.h"
#include "RQChooseSeatGradeViewController.h"
#include "RQProgressHUB.h"
#include "RQSeatGradeCell.h"
#include "RQTableView.h"
#include "RQTrainBookViewController.h"
#include "RQTrainCityHistoryBottomView.h"
#include "RQTrainConfirmController.h"
#include "RQTrainQueryResultViewController.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class TrainBookingE2E : public E2EApplication
{
};

} // namespace

TEST_F(TrainBookingE2E, TheEmployeeBooksASeatFromBeijingToShanghaiIntoANewPlanAndSubmitsIt)
{
    signInAndReturnHome(QStringLiteral("demo"));

    // "差旅", then the floating window's menu switches to the train page.
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("火车"));
    ASSERT_TRUE(container);
    RQTrainBookViewController *search = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (search = qobject_cast<RQTrainBookViewController *>(container->currentViewController())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return search->footView() && search->footView()->isVisible(); }));

    // 北京 → 上海, tomorrow: the search.
    tap(search->footView()->searchBtn());
    RQTrainQueryResultViewController *results = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (results = qobject_cast<RQTrainQueryResultViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !results->model().displayList.isEmpty(); }));
    int g101 = -1;
    for (int i = 0; i < results->model().displayList.size(); ++i)
        g101 = results->model().displayList.at(i).trainnumber == QLatin1String("G101") ? i : g101;
    ASSERT_GE(g101, 0);
    tapRow(results, g101);

    // The second-class seat.
    RQChooseSeatGradeViewController *seats = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (seats = qobject_cast<RQChooseSeatGradeViewController *>(topScreen())) != nullptr; }));
    RQSeatGradeCell *secondClass = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQSeatGradeCell *cell : seats->findChildren<RQSeatGradeCell *>())
            secondClass = cell->gradeNameLabel()->text() == QStringLiteral("二等座") ? cell : secondClass;
        return secondClass != nullptr;
    }));
    ASSERT_TRUE(secondClass->bookBtn()->isEnabled()) << "no second-class ticket left on the demo day";
    tap(secondClass->bookBtn());
    RQTrainConfirmController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<RQTrainConfirmController *>(topScreen())) != nullptr && form->submitButton(); }, 8000))
        << stack().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(form->priceLabel()->text(), QStringLiteral("¥ 558.00"));

    // The reason, typed; a frequent traveller from "常用乘车人" with her identity card.
    auto *reason = form->findChild<QPlainTextEdit *>(QStringLiteral("tripReasonEdit"));
    ASSERT_TRUE(reason);
    tapAndType(reason, QStringLiteral("上海客户拜访"));
    const int addRow = form->sectionArray2().indexOf(RQTrainConfirmController::AddPassengerRow);
    ASSERT_GE(addRow, 0);
    tapRow(form, addRow, 1);
    RQIntlContactController *contacts = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (contacts = qobject_cast<RQIntlContactController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(contacts->title(), QStringLiteral("常用乘车人"));
    ASSERT_TRUE(waitUntil([&] { return !contacts->dataSource().dataList.isEmpty(); }));
    int anna = -1;
    for (int i = 0; i < contacts->dataSource().dataList.size(); ++i)
        anna = contacts->dataSource().dataList.at(i).chineseName == QStringLiteral("李安娜") ? i : anna;
    ASSERT_GE(anna, 0);
    tapRow(contacts, anna);
    RQContactCertificatesController *documents = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (documents = qobject_cast<RQContactCertificatesController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !documents->dataSource().isEmpty(); }));
    int card = -1;
    for (int i = 0; i < documents->dataSource().size(); ++i)
        card = documents->dataSource().at(i).type == QLatin1String("6") ? i : card;
    ASSERT_GE(card, 0);
    tapRow(documents, card);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form && form->comfirmData().passengerEntityArray.size() == 1; }))
        << stack().join(QLatin1Char(',')).toStdString();
    const QString name = form->comfirmData().passengerEntityArray.first().passengerName();
    EXPECT_EQ(name, QStringLiteral("李安娜"));

    // Submitted: the identity check, the rules, and the new plan over the home page.
    tap(form->submitButton());
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("overStandardReasonAlert") && widget->isVisible())
                return true;
        }
        return stack() == QStringList({"homePage", "tripPlanScreen"});
    }, 15000)) << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(stack(), QStringList({"homePage", "tripPlanScreen"})) << "the booker's colleague was over the standard";
    EXPECT_GE(backend().requestCount(QStringLiteral("passengerCheckApp")), 1);
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    const auto trains = TripDataBaseManager::dataTripEntityListWithBillNumber(plans.first().billnumber, 2);
    ASSERT_TRUE(trains && trains->size() == 1);
    EXPECT_EQ(static_cast<const TrainEntity &>(*trains->first()).passengername, name);

    // The plan goes for approval.
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan);
    ASSERT_TRUE(waitUntil([&] { return plan->bottomBar() && plan->bottomBar()->firstButton(); }));
    EXPECT_EQ(plan->bottomBar()->firstButton()->title(), "提交审批");
    RQProgressHUB::dismiss();
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    EXPECT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }, 10000)) << hudText().toStdString();
}
