// Roads through approvals, sign-in and people in the running application, on the demo data:
// the approver's lists show their replies' text as they load, one list request per page after an
// agree, and a plan agreed on its own screen keeps that screen's message; a signer is added to a plan from the approver's frequent
// signers; every copy-to task opens its bill or plan; the new password of a recovery goes into
// its own field.

#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoPasswordDesk.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "RQAlertJiaqianView.h"
#include "RQAlertPopSingleView.h"
#include "RQAlertPopViewController.h"
#include "RQButton.h"
#include "RQCopyTaskController.h"
#include "RQCountDownButton.h"
#include "RQGetBackPwdController.h"
#include "RQGetBackPwdViewController.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQSegmentedControl.h"
#include "RQSetNewPwdController.h"
#include "RQSignPersonCell.h"
#include "RQSignPersonViewController.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "SegmentViewController.h"
#include "TestSupport.h"
#include "TripPlanBottomView.h"
#include "TripPlanViewController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class ApprovalRoadsE2E : public E2EApplication
{
protected:
    void TearDown() override
    {
        RQProgressHUB::setDelayScale(1);
        E2EApplication::TearDown();
    }

    static InvoiceVettingViewController *page(SegmentViewController *screen, int index)
    {
        return qobject_cast<InvoiceVettingViewController *>(screen->viewControllers().at(index));
    }
    int requests(const char *action) { return backend().requestCount(QString::fromLatin1(action)); }
    // The first plan waiting in the to-do list, opened on its own screen with the approver's bar.
    TripPlanViewController *openWaitingPlan(InvoiceVettingViewController *toDo)
    {
        int row = -1;
        for (qsizetype i = 0; i < toDo->dataSource().dataList.size() && row < 0; ++i) {
            if (toDo->dataSource().dataList.at(i).isTripPlan())
                row = int(i);
        }
        EXPECT_GE(row, 0) << "no plan waits for the approver";
        if (row < 0)
            return nullptr;
        tapRow(toDo, 0, row);
        EXPECT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); })) << stack().join(',').toStdString();
        auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
        EXPECT_TRUE(plan && waitUntil([&] { return plan->bottomBar() && !plan->bottomBar()->approvalRow()->isHidden(); }));
        return plan;
    }
    // Each page asked for its first page once more than before and has its answer.
    void expectOneReloadPerPage(SegmentViewController *screen, int toDoBefore, int doneBefore)
    {
        ASSERT_TRUE(waitUntil([&] {
            return requests("qryCurrentUserToDoList") > toDoBefore && requests("qryCurrentUserComplateTaskList") > doneBefore;
        }));
        ASSERT_TRUE(waitUntil([&] { return page(screen, 0)->dataSource().pageIndex() == 2 && page(screen, 1)->dataSource().pageIndex() == 2; }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(requests("qryCurrentUserToDoList"), toDoBefore + 1);
        EXPECT_EQ(requests("qryCurrentUserComplateTaskList"), doneBefore + 1);
    }
};

TEST_F(ApprovalRoadsE2E, TheApproverAgreesAndAddsASignerAndTheListsSayWhatTheyLoaded)
{
    // Notices that last, so one that stays is told from one that timed out.
    RQProgressHUB::setDelayScale(20);
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("manager"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    auto *screen = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(screen);
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15 && page(screen, 1)->dataSource().pageIndex() == 2; }));
    // The lists show their replies' text once they have loaded.
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("操作成功"); })) << hudText().toStdString();

    // Two bills agreed from the list: each page asks once and shows its reply's text.
    int toDoBefore = requests("qryCurrentUserToDoList");
    int doneBefore = requests("qryCurrentUserComplateTaskList");
    for (int section : {0, 1}) {
        auto *cell = qobject_cast<RQInvoiceVettingCell *>(toDo->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
        ASSERT_TRUE(cell);
        tap(cell->selectedButton());
    }
    tap(toDo->vettingBottomView()->agreeButton());
    ASSERT_TRUE(waitUntil([&] { return requests("batchApproval") == 1; }));
    ASSERT_NO_FATAL_FAILURE(expectOneReloadPerPage(screen, toDoBefore, doneBefore));
    EXPECT_EQ(toDo->dataSource().recordsTotal, "41");
    EXPECT_EQ(hudText(), "操作成功");
    RQProgressHUB::dismiss();

    // A colleague's plan waits among the first bills, without trips asked for first: its bar
    // offers 更多 → 抄送 / 加签; 加签 shows the approver's frequent signers, the first is added.
    TripPlanViewController *plan = openWaitingPlan(toDo);
    ASSERT_TRUE(plan);
    EXPECT_EQ(requests("queryTripPlanListApp"), 0);
    const QString number = plan->billNumber();
    EXPECT_EQ(number, QStringLiteral("A202612000081"));
    RQButton *more = plan->bottomBar()->rightButton();
    EXPECT_EQ(more->title(), "更多");
    tap(more);
    RQAlertPopViewController *menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (auto *found : top->findChildren<RQAlertPopViewController *>()) {
                if (found->isVisible() && !found->isRemoved())
                    menu = found;
            }
        }
        return menu != nullptr;
    }));
    auto *copyTo = menu->findChild<RQAlertPopSingleView *>(QStringLiteral("RQAlertPopSingleView_0"));
    ASSERT_TRUE(copyTo);
    EXPECT_EQ(copyTo->button()->text().trimmed(), "抄送");
    auto *addSigner = menu->findChild<RQAlertPopSingleView *>(QStringLiteral("RQAlertPopSingleView_1"));
    ASSERT_TRUE(addSigner);
    EXPECT_EQ(addSigner->button()->text().trimmed(), "加签");
    tap(addSigner->button());
    RQSignPersonViewController *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQSignPersonViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !picker->dataSource().dataList.isEmpty() && picker->confirmShown(); }));
    const PassengerEntity chosen = picker->dataSource().dataList.first();
    EXPECT_EQ(chosen.passengerName(), "张伟");
    tapRow(picker, 0);
    ASSERT_TRUE(picker->selectEntity());
    tap(picker->bottomView()->findChild<RQButton *>());
    RQAlertJiaqianView *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (auto *found : top->findChildren<RQAlertJiaqianView *>()) {
                if (found->isVisible())
                    dialog = found;
            }
        }
        return dialog != nullptr;
    }));
    EXPECT_EQ(requests("existEndorserApp"), 1);
    // The check passed: its message is the dialog's note.
    EXPECT_TRUE(dialog->approverTextLabel()->isVisible());
    EXPECT_EQ(dialog->approverTextLabel()->text(), QStringLiteral("操作成功"));
    tap(dialog->okButton());
    ASSERT_TRUE(waitUntil([&] { return requests("endorseBillWorkFlowActionApp") == 1; }));
    const DemoRequestRecord endorse = backend().lastRequest(QStringLiteral("endorseBillWorkFlowActionApp"));
    EXPECT_EQ(endorse.field(QStringLiteral("businessKey")), number);
    EXPECT_TRUE(endorse.field(QStringLiteral("assignee")).contains(chosen.empid));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); })) << stack().join(',').toStdString();
    EXPECT_EQ(hudText(), "加签成功");
    ASSERT_TRUE(waitUntil([&] { return page(screen, 0)->dataSource().pageIndex() == 2 && page(screen, 1)->dataSource().pageIndex() == 2; }));
    EXPECT_EQ(hudText(), "加签成功");
    RQProgressHUB::dismiss();

    // The plan agreed on its own screen: "审批成功!" stays while the lists drop the plan.
    plan = openWaitingPlan(toDo);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->bottomBar()->middleButton()->title(), "同意");
    toDoBefore = requests("qryCurrentUserToDoList");
    doneBefore = requests("qryCurrentUserComplateTaskList");
    const QString agreed = plan->billNumber();
    tap(plan->bottomBar()->middleButton());
    ASSERT_TRUE(waitUntil([&] { return requests("batchApproval") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    ASSERT_NO_FATAL_FAILURE(expectOneReloadPerPage(screen, toDoBefore, doneBefore));
    for (const InvoiceEntity &entry : toDo->dataSource().dataList)
        EXPECT_NE(entry.billNo, agreed);
    EXPECT_EQ(hudText(), "审批成功!");
}

TEST_F(ApprovalRoadsE2E, EveryCopyToTaskOpensItsBillOrPlan)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tapManagedModule(6);
    RQCopyTaskController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<RQCopyTaskController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().size() == 3; }));
    for (int section = 0; section < 3; ++section) {
        const RQCopyTaskEntity task = list->dataSource().at(section);
        SCOPED_TRACE(task.billNumber.toStdString());
        RQProgressHUB::dismiss();
        tapRow(list, 0, section);
        if (task.tmId.size() >= 2) {
            ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("tripPlanScreen"); })) << stack().join(',').toStdString();
            auto *plan = qobject_cast<TripPlanViewController *>(topScreen());
            ASSERT_TRUE(waitUntil([&] { return plan->dataSource().has_value(); })) << hudText().toStdString();
            EXPECT_EQ(plan->dataSource()->billnumber, task.billNumber);
        } else {
            RQReceiptViewController *bill = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (bill = qobject_cast<RQReceiptViewController *>(topScreen())) != nullptr; }))
                << stack().join(',').toStdString();
            ASSERT_TRUE(waitUntil([&] { return !bill->receiptManager()->sectionModels.isEmpty(); })) << hudText().toStdString();
            EXPECT_EQ(bill->billId(), task.billId);
            EXPECT_EQ(bill->title(), task.billName);
        }
        EXPECT_EQ(hudText(), QString());
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return topScreen() == list; }));
    }
}

TEST_F(ApprovalRoadsE2E, ARecoveredPasswordIsTypedIntoTheNewPasswordField)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    auto *login = qobject_cast<RQLoginViewController *>(topScreen());
    ASSERT_TRUE(login);
    tap(login->footView()->getBackPwd());
    RQGetBackPwdController *recovery = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (recovery = qobject_cast<RQGetBackPwdController *>(topScreen())) != nullptr; }));
    RQSegmentedControl *segments = recovery->segmentControl();
    tap(segments, segments->rectForSegmentAtIndex(1).center());
    RQGetBackPwdViewController *phone = recovery->phonePage();
    ASSERT_TRUE(waitUntil([&] { return phone->isVisible() && phone->textFieldOfKind(RQGetBackPwdViewController::KindSmsCode); }));
    tapAndType(phone->textFieldOfKind(RQGetBackPwdViewController::KindAccount), QStringLiteral("demo"));
    tapAndType(phone->textFieldOfKind(RQGetBackPwdViewController::KindPhone), QStringLiteral("13800138000"));
    tap(phone->codeBtn());
    // The code is sent once the blocking HUD gives way to the notice.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("验证码已发送"); })) << hudText().toStdString();
    tapAndType(phone->textFieldOfKind(RQGetBackPwdViewController::KindSmsCode), DemoPasswordDesk::PhoneCode);
    tap(phone->footerButton());
    RQSetNewPwdController *next = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (next = qobject_cast<RQSetNewPwdController *>(topScreen())) != nullptr; }))
        << hudText().toStdString();
    EXPECT_EQ(next->title(), "设置新密码");

    // A moment later the keyboard is in 新设密码: what is typed lands there.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget() == next->textFieldAtRow(0); }));
    EXPECT_EQ(next->textFieldAtRow(0)->placeholderText(), "请填写新密码");
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("fresh789")));
    EXPECT_EQ(next->textFieldAtRow(0)->text(), "fresh789");
    EXPECT_TRUE(next->textFieldAtRow(1)->text().isEmpty());
    tapAndType(next->textFieldAtRow(1), QStringLiteral("fresh789"));
    tap(next->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return requests("resetPassWordByPhoneApp") == 1; }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("resetPassWordByPhoneApp")).field(QStringLiteral("password")), "fresh789");
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQLoginViewController *>(topScreen()) != nullptr; }));
}

} // namespace
