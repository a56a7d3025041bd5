// An item booked elsewhere, in the running application: the demo employee opens an unsent plan
// from "我的行程", adds a "补单" item through the plan's floating window and submits the plan.

#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarViewController.h"
#include "DemoBackend.h"
#include "MyTripListCell.h"
#include "PlaceholderTextView.h"
#include "XKeyboardTextField.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQButton.h"
#include "RQCommonCell.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "SingleSupplementViewController.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanListViewController.h"
#include "TripPlanOtherCell.h"
#include "TripPlanViewController.h"
#include "YbPopMenuItemButton.h"
#include "YbPopMenuView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using tvx::test::waitUntil;

namespace {

using Form = SingleSupplementViewController;

class SupplementE2E : public E2EApplication
{
protected:
    // An unsent plan as a flight booking leaves it in the employee's trip store.
    static void keepUnsentPlan()
    {
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("DEZ_E2E_BUDAN");
        plan.setTbegindate(QStringLiteral("2027-04-06"));
        plan.setTenddate(QStringLiteral("2027-04-07"));
        plan.memo = QStringLiteral("南京项目验收");
        FlightsEntity flight;
        flight.flightnum = QStringLiteral("MU2803");
        flight.setFlightdate(QStringLiteral("2027-04-06"));
        flight.takeofftime = QStringLiteral("20270406081000");
        flight.landingtime = QStringLiteral("20270406092000");
        flight.passengername = QStringLiteral("张三");
        flight.fromcityname = QStringLiteral("北京");
        flight.tocityname = QStringLiteral("南京");
        plan.addEntity(flight);
        ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    }
    RQCommonCell *row(Form *form, qint64 preset)
    {
        const RQIndexPath at = form->indexPathOfRow(preset);
        if (!at.isValid())
            return nullptr;
        form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
        QApplication::processEvents();
        return qobject_cast<RQCommonCell *>(form->tableView()->cellForRowAtIndexPath(at));
    }
    void typeInto(Form *form, qint64 preset, const QString &text)
    {
        RQCommonCell *cell = row(form, preset);
        ASSERT_TRUE(cell);
        tapAndType(cell->textView()->isVisible() ? static_cast<QWidget *>(cell->textView()) : cell->textField(), text);
    }
};

TEST_F(SupplementE2E, TheEmployeeAddsAnItemBookedElsewhereToAPlanAndSubmitsIt)
{
    signInAndReturnHome(QStringLiteral("demo"));
    keepUnsentPlan();

    // "我的行程" → the unsent plan.
    tapHomeModule(2);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); })) << stack().join(',').toStdString();
    auto *list = qobject_cast<TripPlanListViewController *>(topScreen());
    ASSERT_TRUE(list && waitUntil([&] { return !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
    int at = -1;
    for (qsizetype i = 0; i < list->dataSource().dataList.size(); ++i) {
        if (list->dataSource().dataList.at(i).itineraryEntity.billnumber == QLatin1String("DEZ_E2E_BUDAN"))
            at = int(i);
    }
    ASSERT_GE(at, 0);
    tapRow(list, 0, at);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan && waitUntil([&] { return plan->dataSource().has_value() && plan->floatingView(); }));

    // The floating window's menu: "补单" (the first tap may only fetch the booking permissions).
    YbPopMenuView *menu = nullptr;
    for (int attempt = 0; attempt < 3 && !(menu && menu->isShown()); ++attempt) {
        if (plan->floatingView()->isVisible())
            tap(plan->floatingView());
        waitUntil([&] { return (menu = plan->popView()) && menu->isShown(); }, 1500);
    }
    ASSERT_TRUE(menu && menu->isShown());
    YbPopMenuItemButton *item = nullptr;
    for (YbPopMenuItemButton *button : menu->buttons()) {
        if (button->titleLabel() && button->titleLabel()->text() == QStringLiteral("补单"))
            item = button;
    }
    ASSERT_TRUE(item);
    tap(item);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("singleSupplementScreen") && !menu->isVisible(); }))
        << stack().join(',').toStdString();
    auto *form = qobject_cast<Form *>(topScreen());
    ASSERT_TRUE(form && waitUntil([&] { return form->tableView()->tableFooterView() && !form->topCells().isEmpty(); }));

    // The reason, the item type "其他", its day and its amount.
    typeInto(form, Form::Reason, QStringLiteral("线下预订"));
    RQCommonCell *type = row(form, Form::ItemType);
    ASSERT_TRUE(type);
    tap(type);
    QrnActionSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = topScreen()->window()->findChild<QrnActionSheet *>()) != nullptr; }));
    auto *other = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_4"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(waitUntil([&] { return other->window()->rect().contains(other->mapTo(other->window(), other->rect().bottomRight())); }));
    tap(other);
    ASSERT_TRUE(waitUntil([&] { return form->cellsArray().contains(Form::OtherAmount); }));
    RQCommonCell *dayRow = row(form, Form::OtherDate);
    ASSERT_TRUE(dayRow);
    tap(dayRow);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<CalendarViewController *>(topScreen()) != nullptr; }));
    auto *calendar = qobject_cast<CalendarViewController *>(topScreen());
    bool tapped = false;
    const QList<CalendarMonth> &months = calendar->calendarMonth();
    for (int section = 0; section < months.size() && !tapped; ++section) {
        for (int index = 0; index < months[section].size() && !tapped; ++index) {
            const CalendarDayRef &day = months[section][index];
            if (day->style == CalendarDay::StyleFiller || day->qdate() != QDate(2027, 4, 7))
                continue;
            calendar->calendarCollectionView()->scrollToItemCentredVertically(section, index);
            tap(calendar->calendarCollectionView()->cellForItem(section, index));
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    typeInto(form, Form::OtherAmount, QStringLiteral("120"));
    auto *footer = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    form->tableView()->setContentOffsetY(100000);
    QTest::qWait(250);
    tap(footer->button());

    // Back on the plan, alone over the home page: the item marked "补" with its reason.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripPlanScreen"}); }, 10000))
        << stack().join(',').toStdString() << hudText().toStdString();
    auto *shown = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return shown->dataSource() && shown->dataSource()->otherList.size() == 1; }));
    const OtherEntity &added = shown->dataSource()->otherList.first();
    EXPECT_EQ(added.rflag, "Y");
    EXPECT_EQ(added.amount, "120");
    TripPlanOtherCell *cell = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseTableViewCell *visible : shown->tableView()->visibleCells()) {
            if (auto *candidate = qobject_cast<TripPlanOtherCell *>(visible))
                cell = candidate;
        }
        return cell != nullptr;
    }));
    EXPECT_EQ(cell->delayReasonLabel()->text(), "事由: 线下预订");

    // The plan is submitted with the item.
    ASSERT_TRUE(waitUntil([&] { return shown->bottomBar() && shown->bottomBar()->firstButton()->title() == QStringLiteral("提交审批"); }));
    tap(shown->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }));
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("creatTripPlanApp"));
    bool carriesItem = false;
    for (auto it = sent.fields.cbegin(); it != sent.fields.cend(); ++it)
        carriesItem = carriesItem || (it.value().contains(QStringLiteral("线下预订")) && it.value().contains(QStringLiteral("\"rflag\":\"Y\"")));
    EXPECT_TRUE(carriesItem);
}

} // namespace
