// A trip plan from the employee to the approver and back, in the running application: the demo
// employee opens an unsent plan from "我的行程" and submits it; the approver finds it among the
// bills in "审批" and agrees on the plan's own screen, and the plan leaves "未审批"; the employee
// then sees it approved. A reason edited on a plan shows in "我的行程" on the way back.

#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "TripPlanHeaderView.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "MyTripListCell.h"
#include "RQBillReimbursementViewController.h"
#include "RQBillSingleArea.h"
#include "RQButton.h"
#include "RQChooseContactViewController.h"
#include "RQCopyTaskController.h"
#include "RQInvoiceVettingCell.h"
#include "RQLoginViewController.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "RQSegmentedControl.h"
#include "SegmentViewController.h"
#include "RQTripDetailHeaderView.h"
#include "RQTripDetailOtherView.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanBottomView.h"
#include "TripPlanFooterView.h"
#include "TripPlanListViewController.h"
#include "TripPlanOtherCell.h"
#include "TripPlanViewController.h"
#include "desks/DemoBillLedger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class TripPlanE2E : public E2EApplication
{
protected:
    // An unsent plan as a booking leaves it in the employee's trip store.
    static void keepUnsentPlan()
    {
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("DEZ_E2E_1");
        // A past trip: once approved, nothing of it is left to happen, so it may be reimbursed.
        plan.setTbegindate(QStringLiteral("2024-11-04"));
        plan.setTenddate(QStringLiteral("2024-11-05"));
        plan.memo = QStringLiteral("苏州供应商审厂");
        OtherEntity other;
        other.begintime = QStringLiteral("2024-11-04");
        other.amount = QStringLiteral("180");
        other.memo = QStringLiteral("市内交通");
        other.rflag = QStringLiteral("Y");
        plan.addEntity(other);
        ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    }
    // The unsent plan kept, then opened from "我的行程" on its own screen.
    void openUnsentPlan(TripPlanViewController **opened, TripPlanListViewController **listed = nullptr)
    {
        keepUnsentPlan();
        TripPlanListViewController *list = openMyTrips();
        ASSERT_TRUE(list);
        const int unsent = rowOf(list, QStringLiteral("DEZ_E2E_1"));
        ASSERT_GE(unsent, 0);
        tapRow(list, 0, unsent);
        ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
        auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
        ASSERT_TRUE(plan && plan->bottomBar());
        *opened = plan;
        if (listed)
            *listed = list;
    }
    TripPlanListViewController *openMyTrips()
    {
        tapHomeModule(2);
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }))
            << stack().join(QLatin1Char(',')).toStdString();
        auto *list = qobject_cast<TripPlanListViewController *>(topScreen());
        EXPECT_TRUE(list && waitUntil([&] { return !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
        return list;
    }
    static int rowOf(TripPlanListViewController *list, const QString &billNumber)
    {
        const QList<MyTripEntity> &rows = list->dataSource().dataList;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).itineraryEntity.billnumber == billNumber)
                return int(i);
        }
        return -1;
    }
    void signInToApprovalsAs(const QString &name)
    {
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        signInAgainAs(name);
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    }
    void tapBackToHome()
    {
        while (stack().size() > 1)
            tapBack();
    }
    // "一键报销" on an approved plan's screen: the server's check first, then the travel
    // reimbursement whose lines all name the plan.
    void reimburseByOneKey(TripPlanViewController *plan, const QString &number, RQBillReimbursementViewController **opened)
    {
        ASSERT_TRUE(waitUntil([&] {
            return plan->bottomBar() && plan->bottomBar()->firstButton()->isVisible()
                && plan->bottomBar()->firstButton()->title() == QStringLiteral("一键报销");
        }));
        tap(plan->bottomBar()->firstButton());
        QString said;
        ASSERT_TRUE(waitUntil([&] {
            if (!hudText().isEmpty())
                said = hudText();
            return stack().last() == QLatin1String("billReimbursementView");
        })) << stack().join(',').toStdString() << " " << said.toStdString();
        auto *bill = qobject_cast<RQBillReimbursementViewController *>(topScreen());
        ASSERT_TRUE(bill);
        ASSERT_TRUE(waitUntil([&] { return bill->dataEntity().detailArea && !bill->dataEntity().detailArea->multiAreaArray().isEmpty(); }))
            << hudText().toStdString();
        for (const RQBillSingleAreaRef &line : bill->dataEntity().detailArea->multiAreaArray())
            EXPECT_EQ(line->descriptionForKey(QStringLiteral("detail_dzno")), number);
        EXPECT_EQ(backend().lastRequest(QStringLiteral("searchBillFiledsCustomActionApp")).field(QStringLiteral("detail_dzno")), number);
        *opened = bill;
    }
};

TEST_F(TripPlanE2E, TheEmployeeSubmitsAPlanTheApproverAgreesAndTheEmployeeSeesItApproved)
{
    signInAndReturnHome(QStringLiteral("demo"));

    // "我的行程" lists the unsent plan first; it opens on its own screen and is submitted.
    TripPlanViewController *plan = nullptr;
    ASSERT_NO_FATAL_FAILURE(openUnsentPlan(&plan));
    EXPECT_EQ(plan->bottomBar()->firstButton()->title(), "提交审批");
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("creatTripPlanApp")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripListScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    QString number;
    for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
            number = bill.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    RQProgressHUB::dismiss();
    tapBackToHome();
    signOutFromTheCentre();

    // The approver: "审批" lists the plan beside the bills; it opens with the approver's bar.
    signInToApprovalsAs(QStringLiteral("manager"));
    auto *approvals = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(approvals);
    auto *toDo = qobject_cast<InvoiceVettingViewController *>(approvals->viewControllers().at(0));
    ASSERT_TRUE(waitUntil([&] { return !toDo->dataSource().dataList.isEmpty(); }));
    int tripRow = -1;
    for (qsizetype i = 0; i < toDo->dataSource().dataList.size(); ++i) {
        if (toDo->dataSource().dataList.at(i).billNo == number)
            tripRow = int(i);
    }
    ASSERT_GE(tripRow, 0);
    tapRow(toDo, 0, tripRow);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    auto *approving = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return approving->bottomBar() && !approving->bottomBar()->approvalRow()->isHidden(); }));
    EXPECT_EQ(approving->bottomBar()->middleButton()->title(), "同意");
    const int waiting = toDo->dataSource().recordsTotal.toInt();
    tap(approving->bottomBar()->middleButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("batchApproval")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    // Back on "未审批" the plan is gone and the title counts one less.
    ASSERT_TRUE(waitUntil([&] {
        for (const InvoiceEntity &entry : toDo->dataSource().dataList) {
            if (entry.billNo == number)
                return false;
        }
        return toDo->dataSource().recordsTotal.toInt() == waiting - 1;
    })) << toDo->dataSource().recordsTotal.toStdString();
    EXPECT_EQ(approvals->segmentControl()->titleForSegmentAtIndex(0), QStringLiteral("未审批(0/%1)").arg(waiting - 1));
    RQProgressHUB::dismiss();
    tapBackToHome();
    signOutFromTheCentre();

    // The employee sees the plan approved in "我的行程" and on its screen.
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInAgainAs(QStringLiteral("demo"));
    ASSERT_TRUE(waitUntil([&] { return stack().size() == 2; }));
    RQProgressHUB::dismiss();
    tapBackToHome();
    TripPlanListViewController *list = openMyTrips();
    ASSERT_TRUE(list);
    const int approvedRow = rowOf(list, number);
    ASSERT_GE(approvedRow, 0);
    EXPECT_EQ(list->dataSource().dataList.at(approvedRow).itineraryEntity.finishflag, 2);
    tapRow(list, 0, approvedRow);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    auto *approved = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return approved->footerView() && approved->footerView()->statusButton()->text() == QStringLiteral("审批结束"); }));

    // 一键报销: the server's check first, then the travel reimbursement with the plan's row.
    RQBillReimbursementViewController *bill = nullptr;
    ASSERT_NO_FATAL_FAILURE(reimburseByOneKey(approved, number, &bill));
    EXPECT_EQ(backend().requestCount(QStringLiteral("checkIsReimbursementApp")), 1);
    ASSERT_EQ(bill->dataEntity().detailArea->multiAreaArray().size(), 1);
    EXPECT_EQ(bill->dataEntity().amount.toText(), QStringLiteral("180.00"));
}

// A plan in approval copied to a colleague: the copy waits in the colleague's 抄送任务 and opens
// that plan with its number and amount.
TEST_F(TripPlanE2E, APlanCopiedToAColleagueOpensFromTheColleaguesCopyTasks)
{
    signInAndReturnHome(QStringLiteral("demo"));
    TripPlanViewController *plan = nullptr;
    TripPlanListViewController *list = nullptr;
    ASSERT_NO_FATAL_FAILURE(openUnsentPlan(&plan, &list));
    tap(plan->bottomBar()->firstButton());
    tapAlertButton(QStringLiteral("submitTripQuestion"), QStringLiteral("提交"));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripListScreen"); })) << stack().join(QLatin1Char(',')).toStdString();
    QString number;
    QString amount;
    for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo")) {
            number = bill.billNo;
            amount = bill.data.value(QLatin1String("amount")).toString();
        }
    }
    ASSERT_FALSE(number.isEmpty());
    RQProgressHUB::dismiss();

    // The plan in approval offers 撤回 and 抄送; 抄送 goes to 王芳, the approver account.
    ASSERT_TRUE(waitUntil([&] { return rowOf(list, number) >= 0 && !list->isRefreshingOrLoadingState(); }));
    tapRow(list, 0, rowOf(list, number));
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan);
    ASSERT_TRUE(waitUntil([&] {
        return plan->bottomBar() && plan->bottomBar()->secondButton()->isVisible()
            && plan->bottomBar()->secondButton()->title() == QStringLiteral("抄送");
    }));
    tap(plan->bottomBar()->secondButton());
    RQChooseContactViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQChooseContactViewController *>(topScreen())) != nullptr; }));
    const QString approverId = backend().accounts().account(QStringLiteral("manager"))->corporations.first().userInfo.value(QLatin1String("employeeId")).toString();
    int colleague = -1;
    ASSERT_TRUE(waitUntil([&] {
        const QList<PassengerEntity> &rows = chooser->dataSource().dataList;
        for (int i = 0; i < rows.size() && colleague < 0; ++i) {
            if (rows.at(i).empid == approverId)
                colleague = i;
        }
        return colleague >= 0;
    }));
    QApplication::processEvents();
    tapRow(chooser, colleague);
    ASSERT_TRUE(chooser->bottomView());
    auto *confirm = chooser->bottomView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(confirm);
    tap(confirm);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("copyOfApprovalApp")) == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("copyOfApprovalApp")).field(QStringLiteral("senduserid")), approverId);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("抄送成功"); })) << hudText().toStdString();
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info); // the general notice, as the bar says every outcome
    RQProgressHUB::dismiss();
    tapBackToHome();
    signOutFromTheCentre();

    // The colleague: 我的 → 首页管理 → 抄送任务 lists the copy first; it opens the plan.
    signInToApprovalsAs(QStringLiteral("manager"));
    RQProgressHUB::dismiss();
    tapBackToHome();
    tapManagedModule(6);
    RQCopyTaskController *copies = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (copies = qobject_cast<RQCopyTaskController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return copies->dataSource().size() > 0; }));
    const RQCopyTaskEntity task = copies->dataSource().at(0);
    EXPECT_EQ(task.billNumber, number);
    EXPECT_EQ(task.totalAmount, amount);
    tapRow(copies, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); })) << stack().join(',').toStdString();
    auto *copied = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(waitUntil([&] { return copied->dataSource().has_value(); })) << hudText().toStdString();
    EXPECT_EQ(copied->dataSource()->billnumber, number);
    ASSERT_TRUE(waitUntil([&] { return copied->headerView() && copied->headerView()->orderIDLabel()->text() == number; }));
}

TEST_F(TripPlanE2E, OneKeyReimbursementWorksOnEveryDemoPlanThatOffersIt)
{
    // 我的行程 → the plan approved before the run → 一键报销 → a travel reimbursement with a line
    // for each priced node of the plan. The other approved plan, reopened for a rebooking, offers
    // "提交" in its place.
    signInAndReturnHome(QStringLiteral("demo"));
    for (const QString &number : {QStringLiteral("A202406000118"), QStringLiteral("A202406000305")}) {
        TripPlanListViewController *list = openMyTrips();
        ASSERT_TRUE(list);
        const int row = rowOf(list, number);
        ASSERT_GE(row, 0) << number.toStdString();
        EXPECT_EQ(list->dataSource().dataList.at(row).itineraryEntity.finishflag, 2);
        tapRow(list, 0, row);
        ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
        auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
        ASSERT_TRUE(plan);
        ASSERT_TRUE(waitUntil([&] { return plan->dataSource() && plan->bottomBar() && plan->bottomBar()->firstButton()->isVisible(); }));
        if (plan->dataSource()->isGaiQianDelay()) {
            EXPECT_EQ(plan->bottomBar()->firstButton()->title(), QStringLiteral("提交")) << number.toStdString();
            EXPECT_NE(plan->bottomBar()->secondButton()->title(), QStringLiteral("一键报销"));
            tapBackToHome();
            continue;
        }
        RQBillReimbursementViewController *bill = nullptr;
        ASSERT_NO_FATAL_FAILURE(reimburseByOneKey(plan, number, &bill)) << number.toStdString();
        EXPECT_GT(bill->dataEntity().amount.cents(), 0) << number.toStdString();
        // Leaving the unsaved bill asks about a draft; "取消" leaves without one.
        RQProgressHUB::dismiss();
        tap(bill->leftBarButton());
        tapAlertButton(QStringLiteral("billLeaveAlert"), QStringLiteral("取消"));
        ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("billReimbursementView")); }))
            << stack().join(',').toStdString();
        tapBackToHome();
    }
    EXPECT_EQ(backend().requestCount(QStringLiteral("checkIsReimbursementApp")), 1);
}

TEST_F(TripPlanE2E, AReasonEditedOnThePlanShowsInMyTripsOnTheWayBack)
{
    signInAndReturnHome(QStringLiteral("demo"));
    keepUnsentPlan();
    TripPlanListViewController *list = openMyTrips();
    ASSERT_TRUE(list);
    int row = rowOf(list, QStringLiteral("DEZ_E2E_1"));
    ASSERT_GE(row, 0);
    tapRow(list, 0, row);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    ASSERT_TRUE(plan && waitUntil([&] { return plan->headerView() && plan->headerView()->editButton()->isVisible(); }));

    // "编辑": the reason typed anew and confirmed.
    tap(plan->headerView()->editButton());
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("editTripPlanScreen"); }));
    auto *edit = qobject_cast<BaseTableViewController *>(topScreen());
    QPlainTextEdit *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QPlainTextEdit *each : edit->findChildren<QPlainTextEdit *>(QStringLiteral("tripReasonEdit"))) {
            if (each->isVisible())
                reason = each;
        }
        return reason != nullptr;
    }));
    tapToFocus(reason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    tapAndType(reason, QStringLiteral("杭州合同签订"));
    auto *footer = qobject_cast<BottomButtonView *>(edit->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    tap(footer->button());
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    RQProgressHUB::dismiss();

    // Back on "我的行程": the row reads the new reason.
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripListScreen"); }));
    ASSERT_TRUE(waitUntil([&] {
        const int at = rowOf(list, QStringLiteral("DEZ_E2E_1"));
        return !list->isRefreshingOrLoadingState() && at >= 0
               && list->dataSource().dataList.at(at).itineraryEntity.memo == QStringLiteral("杭州合同签订");
    }));
    row = rowOf(list, QStringLiteral("DEZ_E2E_1"));
    MyTripListCell *cell = list->cellForEntry(row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->travelReasonLabel()->text(), QStringLiteral("杭州合同签订"));
}

// 我的行程 → the approved plan → its "其他" item: the item's page shows its day and its price
// under the page's header, none of its texts over another.
TEST_F(TripPlanE2E, AnOtherItemsPageShowsItsDayAndPriceUnderItsHeader)
{
    signInAndReturnHome(QStringLiteral("demo"));
    TripPlanListViewController *list = openMyTrips();
    ASSERT_TRUE(list);
    const int row = rowOf(list, QStringLiteral("A202406000118"));
    ASSERT_GE(row, 0);
    tapRow(list, 0, row);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); }));
    auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
    TripPlanOtherCell *item = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (BaseTableViewCell *visible : plan->tableView()->visibleCells()) {
            auto *candidate = qobject_cast<TripPlanOtherCell *>(visible);
            if (candidate && candidate->isVisible())
                item = candidate;
        }
        if (item)
            plan->tableView()->scrollRectToVisible(QRect(item->mapTo(plan->tableView()->contentView(), QPoint(0, 0)), item->size()));
        return item != nullptr;
    }));
    QCoreApplication::processEvents();
    tap(item);
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripDetailScreen"); })) << stack().join(',').toStdString();
    RQTripDetailOtherView *page = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (page = newestShown<RQTripDetailOtherView>(window())) != nullptr; }));
    QTest::qWait(300);
    tvx::test::saveScreenshot(window(), QStringLiteral("trips-other-node-page.png"));
    EXPECT_EQ(page->dateLabel()->text(), "2024-06-04");
    EXPECT_EQ(page->totalPriceLabel()->attributedText().string(), "¥ 120.00");
    const QRect header = tvx::test::windowRect(page->headerView());
    for (QWidget *own : {static_cast<QWidget *>(page->dateLabel()), static_cast<QWidget *>(page->totalPriceLabel())}) {
        EXPECT_GT(tvx::test::windowRect(own).top(), header.bottom()) << own->objectName().toStdString();
    }
    const QList<tvx::test::ShownText> texts = tvx::test::shownTexts(page);
    EXPECT_EQ(tvx::test::listed(tvx::test::overlappingTexts(texts)), "");
}

} // namespace
