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
#include "RQTrainConfirmHeadView.h"
#include "RQTrainTipsViewController.h"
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
protected:
    // From the search screen (北京 → 上海, tomorrow): the search, the train of that number and
    // its second-class seat (without a number: another high-speed train's, not one of those to
    // avoid); the order form.
    RQTrainConfirmController *bookSecondClass(RQTrainBookViewController *search, const QString &trainNumber, const QStringList &avoid = {})
    {
        EXPECT_TRUE(waitUntil([&] { return search->footView() && search->footView()->isVisible(); }));
        tap(search->footView()->searchBtn());
        RQTrainQueryResultViewController *results = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (results = qobject_cast<RQTrainQueryResultViewController *>(topScreen())) != nullptr; }));
        if (!results || !waitUntil([&] { return !results->model().displayList.isEmpty(); }))
            return nullptr;
        // The train of that number; without one, the first other high-speed train with
        // second-class seats left.
        int row = -1;
        for (int i = 0; i < results->model().displayList.size() && row < 0; ++i) {
            const TrainEntity &train = results->model().displayList.at(i);
            if (!trainNumber.isEmpty()) {
                row = train.trainnumber == trainNumber ? i : row;
                continue;
            }
            if (!train.trainnumber.startsWith(QLatin1Char('G')) || train.trainnumber == QLatin1String("G101") || avoid.contains(train.trainnumber))
                continue;
            for (const RQTrainInfo &seat : train.train)
                row = seat.seatname == QStringLiteral("二等座") && seat.num.toInt() > 0 ? i : row;
        }
        if (row < 0) {
            ADD_FAILURE() << "no train " << trainNumber.toStdString();
            return nullptr;
        }
        tapRow(results, row);
        RQChooseSeatGradeViewController *seats = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (seats = qobject_cast<RQChooseSeatGradeViewController *>(topScreen())) != nullptr; }));
        RQSeatGradeCell *secondClass = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (RQSeatGradeCell *cell : seats->findChildren<RQSeatGradeCell *>())
                secondClass = cell->gradeNameLabel()->text() == QStringLiteral("二等座") ? cell : secondClass;
            return secondClass != nullptr;
        }));
        if (!secondClass || !secondClass->bookBtn()->isEnabled()) {
            ADD_FAILURE() << "no second-class ticket left on the demo day";
            return nullptr;
        }
        tap(secondClass->bookBtn());
        // A plan that covers the day makes the screen ask "放入已存在的行程规划单": "否" keeps the
        // booking's own plan.
        RQTrainConfirmController *form = nullptr;
        const auto formShown = [&] { return (form = qobject_cast<RQTrainConfirmController *>(topScreen())) != nullptr && form->submitButton(); };
        const auto asked = [] {
            for (QWidget *widget : QApplication::allWidgets())
                if (widget->objectName() == QLatin1String("overlapTripAlert") && widget->isVisible())
                    return true;
            return false;
        };
        EXPECT_TRUE(waitUntil([&] { return formShown() || asked(); }, 8000)) << stack().join(QLatin1Char(',')).toStdString();
        if (!form && asked()) {
            tapAlertButton(QStringLiteral("overlapTripAlert"), QStringLiteral("否"));
            EXPECT_TRUE(waitUntil(formShown, 8000)) << stack().join(QLatin1Char(',')).toStdString();
        }
        return form;
    }

    // From the home page: "差旅", the floating menu's "火车", G101 in second class, and the trip
    // reason typed on the order form.
    RQTrainConfirmController *g101FormWithReason()
    {
        BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("火车"));
        if (!container)
            return nullptr;
        RQTrainBookViewController *search = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (search = qobject_cast<RQTrainBookViewController *>(container->currentViewController())) != nullptr; }));
        RQTrainConfirmController *form = search ? bookSecondClass(search, QStringLiteral("G101")) : nullptr;
        auto *reason = form ? form->findChild<QPlainTextEdit *>(QStringLiteral("tripReasonEdit")) : nullptr;
        if (!reason) {
            ADD_FAILURE() << "no order form with its reason";
            return nullptr;
        }
        tapAndType(reason, QStringLiteral("上海客户拜访"));
        // A new plan's return day is the user's to choose: the train's arrival day.
        const int endRow = form->sectionArray1().indexOf(RQTrainConfirmController::EndDateRow);
        EXPECT_GE(endRow, 0);
        tapRow(form, endRow);
        pickDay(form->dataSource().entity->endDate().date().date());
        EXPECT_TRUE(waitUntil([&] { return topScreen() == form && !form->dataSource().itineraryEntity().tenddateValue().isEmpty(); }))
            << stack().join(QLatin1Char(',')).toStdString();
        return form;
    }

    // On the order form: a frequent traveller from "常用乘车人" with her identity card; her name.
    QString addAnna(RQTrainConfirmController *form)
    {
        const int addRow = form->sectionArray2().indexOf(RQTrainConfirmController::AddPassengerRow);
        EXPECT_GE(addRow, 0);
        tapRow(form, addRow, 1);
        RQIntlContactController *contacts = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (contacts = qobject_cast<RQIntlContactController *>(topScreen())) != nullptr; }));
        if (!contacts)
            return QString();
        EXPECT_EQ(contacts->title(), QStringLiteral("常用乘车人"));
        EXPECT_TRUE(waitUntil([&] { return !contacts->dataSource().dataList.isEmpty(); }));
        int anna = -1;
        for (int i = 0; i < contacts->dataSource().dataList.size(); ++i)
            anna = contacts->dataSource().dataList.at(i).chineseName == QStringLiteral("李安娜") ? i : anna;
        if (anna < 0)
            return QString();
        tapRow(contacts, anna);
        RQContactCertificatesController *documents = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (documents = qobject_cast<RQContactCertificatesController *>(topScreen())) != nullptr; }));
        if (!documents || !waitUntil([&] { return !documents->dataSource().isEmpty(); }))
            return QString();
        int card = -1;
        for (int i = 0; i < documents->dataSource().size(); ++i)
            card = documents->dataSource().at(i).type == QLatin1String("6") ? i : card;
        if (card < 0)
            return QString();
        tapRow(documents, card);
        EXPECT_TRUE(waitUntil([&] { return topScreen() == form && form->comfirmData().passengerEntityArray.size() == 1; }))
            << stack().join(QLatin1Char(',')).toStdString();
        return form->comfirmData().passengerEntityArray.isEmpty() ? QString() : form->comfirmData().passengerEntityArray.first().passengerName();
    }

    // The names of the pop-ups that show (for a failure's message).
    static QString shownPopups()
    {
        QStringList names;
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->isVisible() && widget->isWindow())
                names << widget->objectName() + QLatin1Char('/') + QString::fromLatin1(widget->metaObject()->className());
        return names.join(QLatin1Char(' '));
    }

    // "提交订单": the identity check and the rules; true once the plan shows over the home page.
    bool submitOrder(RQTrainConfirmController *form)
    {
        tap(form->submitButton());
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("overStandardReasonAlert") && widget->isVisible())
                    return true;
            }
            return stack() == QStringList({"homePage", "tripPlanScreen"});
        }, 15000)) << hudText().toStdString() << stack().join(QLatin1Char(',')).toStdString() << shownPopups().toStdString();
        return stack() == QStringList({"homePage", "tripPlanScreen"});
    }
};

TEST_F(TrainBookingE2E, TheEmployeeBooksASeatFromBeijingToShanghaiIntoANewPlanAndSubmitsIt)
{
    signInAndReturnHome(QStringLiteral("demo"));

    // "差旅", the floating window's "火车", 北京 → 上海 tomorrow: G101, second class, the reason typed;
    // then a frequent traveller from "常用乘车人" with her identity card.
    RQTrainConfirmController *form = g101FormWithReason();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->priceLabel()->text(), QStringLiteral("¥ 558.00"));
    const QString name = addAnna(form);
    EXPECT_EQ(name, QStringLiteral("李安娜"));

    // Submitted: the identity check, the rules, and the new plan over the home page.
    ASSERT_TRUE(submitOrder(form)) << "the booker's colleague was over the standard";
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

// 订单填写 closes the keyboard on a tap, and still its rules link opens the rules page, also while
// the trip reason is being typed.
TEST_F(TrainBookingE2E, TheOrderFormsRulesLinkOpensTheRulesPage)
{
    signInAndReturnHome(QStringLiteral("demo"));
    RQTrainConfirmController *form = g101FormWithReason();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->resignFirstResponderWhenTap());
    ASSERT_TRUE(form->headView());
    QPushButton *rules = form->headView()->tipsBtn();
    EXPECT_EQ(rules->text(), QStringLiteral("取票、退改签说明"));
    RQProgressHUB::dismiss();
    tap(rules);
    RQTrainTipsViewController *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = qobject_cast<RQTrainTipsViewController *>(topScreen())) != nullptr; })) << stack().join(',').toStdString();
    EXPECT_EQ(page->title(), QStringLiteral("取票、退改签说明"));
    EXPECT_FALSE(page->urlString().isEmpty());
    tapBack();
    ASSERT_EQ(topScreen(), form);
}

TEST_F(TrainBookingE2E, ATrainAddedThroughThePlansFloatingWindowJoinsThatPlan)
{
    signInAndReturnHome(QStringLiteral("demo"));
    RQTrainConfirmController *form = g101FormWithReason();
    ASSERT_TRUE(form);
    ASSERT_FALSE(addAnna(form).isEmpty());
    ASSERT_TRUE(submitOrder(form));
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan);
    const QString billNumber = plan->billNumber();
    ASSERT_FALSE(billNumber.isEmpty());

    // The plan's floating window: "火车", the search for the plan, another train.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapFloatingMenuItem(plan, QStringLiteral("火车")));
    RQTrainBookViewController *added = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (added = qobject_cast<RQTrainBookViewController *>(topScreen())) != nullptr; }))
        << stack().join(QLatin1Char(',')).toStdString();
    RQTrainConfirmController *second = bookSecondClass(added, QString());
    ASSERT_TRUE(second);
    ASSERT_FALSE(addAnna(second).isEmpty());
    ASSERT_TRUE(submitOrder(second));

    // The same plan, now with both trains; no second plan.
    auto *shown = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->billNumber(), billNumber);
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    const auto trains = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 2);
    ASSERT_TRUE(trains);
    EXPECT_EQ(trains->size(), 2);
    ASSERT_TRUE(waitUntil([&] { return shown->dataSource() && shown->dataSource()->trainList.size() == 2; }));

    // "编辑" on a train row: the search changes that ticket, and the new one takes its place.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapNodeRowButton(shown, 2, QStringLiteral("编辑")));
    RQTrainBookViewController *change = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (change = qobject_cast<RQTrainBookViewController *>(topScreen())) != nullptr; }))
        << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(change->trainData());
    EXPECT_EQ(change->trainData()->createType, 2u);
    ASSERT_TRUE(change->trainData()->oldEntity);
    const QString replaced = change->trainData()->oldEntity->trainnumber;
    QStringList booked;
    for (const auto &node : *trains)
        booked << static_cast<const TrainEntity &>(*node).trainnumber;
    RQTrainConfirmController *third = bookSecondClass(change, QString(), booked);
    ASSERT_TRUE(third);
    if (third->comfirmData().passengerEntityArray.isEmpty()) {
        ASSERT_FALSE(addAnna(third).isEmpty());
    }
    ASSERT_TRUE(submitOrder(third));
    auto *afterChange = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(afterChange);
    EXPECT_EQ(afterChange->billNumber(), billNumber);
    EXPECT_EQ(TripDataBaseManager::itineraryEntityList().size(), 1);
    const auto changed = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->size(), 2);
    QStringList numbers;
    for (const auto &node : *changed)
        numbers << static_cast<const TrainEntity &>(*node).trainnumber;
    EXPECT_FALSE(numbers.contains(replaced)) << numbers.join(QLatin1Char(',')).toStdString();

    // The same train again (a seat changed on it) is the changed ticket itself, not a duplicate.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapNodeRowButton(afterChange, 2, QStringLiteral("编辑")));
    ASSERT_TRUE(waitUntil([&] { return (change = qobject_cast<RQTrainBookViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(change->trainData() && change->trainData()->oldEntity);
    const QString again = change->trainData()->oldEntity->trainnumber;
    RQTrainConfirmController *fourth = bookSecondClass(change, again);
    ASSERT_TRUE(fourth);
    ASSERT_TRUE(submitOrder(fourth));
    const auto kept = TripDataBaseManager::dataTripEntityListWithBillNumber(billNumber, 2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 2);
}

} // namespace
