// The approval lists in the running application: a bill the demo employee submitted waits for
// the demo approver, who agrees to it from the list; its history then shows the step.
#include "BaseAreaEntity.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQSegmentedControl.h"
#include "DemoBackend.h"
#include "BillJourney.h"
#include "E2EApplication.h"
#include "desks/DemoBillLedger.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "BaseImageView.h"
#include "GroupImageView.h"
#include "RQApprovalCell.h"
#include "RQApprovalProcessCell.h"
#include "RQApprovalProcessViewController.h"
#include "RQBaseButton.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQBillTailTextViewCell.h"
#include "RQButton.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <optional>

using tvx::test::waitUntil;

namespace {

// Drives the running application through its approval screens and checks both what the widgets
// show and what the demo back end recorded. In the longest test one bill changes hands:
// submitEmployeeBill returns its id, signInToApprovalsAs brings in the manager, and the id then
// identifies the bill in the to-do list, the done list and the bill document. The other two tests
// start fresh and read the lists the demo back end begins with. The helpers that return a value
// report a failure with EXPECT and go on, so the tests check the returned id or screen before
// using it.
class ApprovalsE2E : public BillJourney
{
protected:
    // The demo employee fills a new travel bill on the bill document and submits it; then
    // signs out.
    QString submitEmployeeBill()
    {
        signInAndOpenNewTravelBill();
        fillChoices();
        typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("1860"));
        RQProgressHUB::dismiss();
        auto *summary = shownInBill<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"), 60);
        // ASSERT cannot be used in a function that returns a value, so a missing cell is recorded
        // with EXPECT and answered with an empty id, on which the test stops.
        EXPECT_TRUE(summary);
        if (!summary)
            return QString();
        tapAndType(summary->textView(), QStringLiteral("杭州合作伙伴签约往返高铁"));
        // The keyboard bar covers the action bar until the typing ends.
        tapKeyboardDone();
        RQButton *submit = barButton(QStringLiteral("提交"));
        EXPECT_TRUE(submit);
        if (!submit)
            return QString();
        tap(submit);
        // No signer for the first step.
        tapAlertButton(QStringLiteral("signerQuestionAlert"), QStringLiteral("取消"));
        // The count shows that the submission reached the back end once the signer question was
        // declined. The next wait shows that the bill document then left the stack by itself,
        // leaving the bill type screen on top.
        EXPECT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("submitBillForApprove")) == 1; }));
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }))
            << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
        QString mainId;
        // The bill document is gone by now, so the id comes from the ledger. Name and status alone
        // would not single the bill out: MyBillsShowTheEmployeesDrafts finds two bills marked 审批中
        // without submitting any. There is no break, so the last match in ledger order is
        // returned.
        for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
            if (bill.loginName == QLatin1String("demo") && bill.status == QLatin1String("approving")
                && bill.data.contains(QLatin1String("DATA")))
                mainId = bill.mainId;
        }
        RQProgressHUB::dismiss();
        tapBackToHome();
        // The session has to end here, because signInToApprovalsAs expects the approval entry to
        // lead to the login screen and not straight to the lists.
        signOutFromTheCentre();
        return mainId;
    }

    // From the home page: the approval entry, the sign-in it asks for, then the lists.
    SegmentViewController *signInToApprovalsAs(const QString &name)
    {
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }))
            << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
        // The sign-in offers the last user's name: cleared as a user would.
        if (auto *login = qobject_cast<RQLoginViewController *>(topScreen())) {
            // The key events go to whichever widget has the focus, so the field is tapped first.
            // Ctrl+A and Backspace then empty it, and the new name is not mixed with the old one.
            tapToFocus(login->usernameTextField());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        }
        signInOnLoginScreen(name, QStringLiteral("demo123"));
        EXPECT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        // The login screen is replaced, not covered: the lists stand directly above the home page,
        // so one step back from them leads home.
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
        return qobject_cast<SegmentViewController *>(topScreen());
    }

    // From a fresh start: the approval entry, the sign-in it asks for, then the lists.
    SegmentViewController *openApprovalsAs(const QString &name)
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }))
            << stack().join(QLatin1Char(',')).toStdString() << " " << hudText().toStdString();
        // No one has signed in earlier in this test, so the name field is not cleared first as it
        // is in signInToApprovalsAs.
        signInOnLoginScreen(name, QStringLiteral("demo123"));
        EXPECT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
        return qobject_cast<SegmentViewController *>(topScreen());
    }
    // Index 0 is the list of bills still to approve and index 1 the list of those done. The index
    // must exist, while a page of another class gives null.
    static InvoiceVettingViewController *page(SegmentViewController *screen, int index)
    {
        return qobject_cast<InvoiceVettingViewController *>(screen->viewControllers().at(index));
    }
    // Each bill is a section with a single row 0, so a bill's position in dataList is its section
    // number. The row is scrolled into view and pending events are run first, so that the table
    // has laid it out before its cell is fetched and tapped.
    static RQInvoiceVettingCell *rowCell(InvoiceVettingViewController *list, int section)
    {
        list->tableView()->scrollRectToVisible(list->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
        QCoreApplication::processEvents();
        return qobject_cast<RQInvoiceVettingCell *>(
            list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
    }
};

TEST_F(ApprovalsE2E, TheEmployeesBillIsApprovedFromTheListAndItsHistoryShowsTheStep)
{
    const QString mainId = submitEmployeeBill();
    ASSERT_FALSE(mainId.isEmpty());
    SegmentViewController *screen = signInToApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(screen);
    InvoiceVettingViewController *toDo = page(screen, 0);
    InvoiceVettingViewController *done = page(screen, 1);
    // One page holds 15 bills, so this wait ends when the first page is in, while the title below
    // counts the whole list.
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    // The title reads chosen/total. The total of 44 is the 43 bills waiting after a fresh start,
    // as the next test shows, plus the one just submitted.
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(0/44)");
    // The newly submitted bill heads the list, which is why section 0 is the row to tap.
    ASSERT_EQ(toDo->dataSource().dataList.first().ID, mainId);
    RQInvoiceVettingCell *cell = rowCell(toDo, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "张伟");

    tap(cell->selectedButton());
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(1/44)");
    tap(toDo->vettingBottomView()->agreeButton());
    // The total is held as text and drops from 44 to 43. Both lists are waited for, since the
    // approval also has to refresh the done list, which the test has not opened yet.
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().recordsTotal == "43"; }));
    ASSERT_TRUE(waitUntil([&] { return !done->dataSource().dataList.isEmpty() && done->dataSource().dataList.first().ID == mainId; }));
    EXPECT_EQ(backend().bills().find(mainId)->status, "approved");

    // The history of the bill, from its bill document, which the done list opens.
    RQProgressHUB::dismiss();
    tap(screen->segmentControl(), screen->segmentControl()->rectForSegmentAtIndex(1).center());
    ASSERT_TRUE(waitUntil([&] { return done->isVisible(); }));
    tapRow(done, 0, 0);
    // The document is on the stack before its content arrives, so the wait also covers the section
    // models; the cells looked up below depend on them.
    ASSERT_TRUE(waitUntil([&] { return billScreen() && !billScreen()->receiptManager()->sectionModels.isEmpty(); }));
    EXPECT_EQ(billScreen()->billId(), mainId);
    RQProgressHUB::dismiss();
    // The status row: the bill's status in blue with its icon.
    auto *process = shownInBill<RQApprovalProcessCell>(QStringLiteral("approvalProcessCell"));
    ASSERT_TRUE(process);
    EXPECT_EQ(process->statusLabel()->text(), "审批结束");
    EXPECT_EQ(process->statusImageView()->imageName(), "invoice_pass_icon");
    EXPECT_TRUE(process->statusImageView()->hasImage());
    tap(process);
    // The pointer is assigned inside the polled condition, so the screen that ended the wait is
    // the one examined afterwards.
    RQApprovalProcessViewController *history = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (history = qobject_cast<RQApprovalProcessViewController *>(topScreen())) != nullptr; }));
    EXPECT_EQ(history->title(), "审批流程");
    // The newest of the three steps comes first, so row 0 is the manager's approval. Its text 同意
    // is the comment the agree button sends, as the next test reads from the request.
    ASSERT_TRUE(waitUntil([&] { return history->nodes().size() == 3; }));
    auto *latest = qobject_cast<RQApprovalCell *>(history->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->nameLabel()->text(), "王芳");
    EXPECT_EQ(latest->statusLabel()->text(), "已审");
    EXPECT_EQ(latest->bottomLabel()->text(), "同意");
    EXPECT_EQ(latest->statusImageView()->imageName(), "shenpi_ys");
    EXPECT_FALSE(latest->photoView()->image().isNull());
}

TEST_F(ApprovalsE2E, ThreeOfFifteenReadInTheTitleAndSixteenAreRefused)
{
    SegmentViewController *screen = openApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(screen);
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    // The ids are kept in the order of the taps, which is also list order here. The comparison
    // with the sent ids therefore checks their order as well as their values.
    QStringList chosen;
    for (int i : {0, 2, 4}) {
        RQInvoiceVettingCell *cell = rowCell(toDo, i);
        ASSERT_TRUE(cell);
        tap(cell->selectedButton());
        chosen << toDo->dataSource().dataList.at(i).ID;
    }
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(3/43)");
    tap(toDo->vettingBottomView()->agreeButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("batchApproval")) == 1; }));
    const DemoRequestRecord agree = backend().lastRequest(QStringLiteral("batchApproval"));
    EXPECT_EQ(agree.field(QStringLiteral("comment")), "同意");
    QStringList sent;
    // The ids travel as one form field holding a JSON array in text, so the field is parsed before
    // it is compared.
    for (const QJsonValue &id : QJsonDocument::fromJson(agree.field(QStringLiteral("mainIdJsonstr")).toUtf8()).array())
        sent << id.toString();
    EXPECT_EQ(sent, chosen);
    // Three of 43 are gone, which leaves 40, and the list is filled up to 15 again instead of
    // staying at 12. The size alone would prove nothing, as it was 15 before the approval too.
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().recordsTotal == "40" && toDo->dataSource().dataList.size() == 15; }));

    // Sixteen: the second page, then select all.
    RQTableView *table = toDo->tableView();
    // Scrolling to the end and pulling 120 further asks for the next page, which is appended: 15 +
    // 15 = 30 rows.
    table->setContentOffsetY(table->contentHeight());
    table->beginDrag();
    table->dragBy(-120);
    table->endDrag();
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 30; }));
    RQProgressHUB::dismiss();
    // Select all takes the 30 loaded rows, not all 40 waiting bills. That is already over the
    // limit of 15.
    tap(toDo->vettingBottomView()->selectedButton());
    EXPECT_EQ(toDo->selectedIds().size(), 30);
    tap(toDo->vettingBottomView()->agreeButton());
    EXPECT_EQ(hudText(), "批量审批最多选择15条单据");
    // The count is still 1 from the first approval, so the refusal came before any request was
    // sent.
    EXPECT_EQ(backend().requestCount(QStringLiteral("batchApproval")), 1);
}

TEST_F(ApprovalsE2E, MyBillsShowTheEmployeesDrafts)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    // Three colleagues' bills wait for the employee; the title counts them once they have loaded.
    auto *screen = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->segmentControl()->titleForSegmentAtIndex(0) == "未审批(0/3)"; }))
        << screen->segmentControl()->titleForSegmentAtIndex(0).toStdString();
    EXPECT_TRUE(page(screen, 0)->vettingBottomView());

    // "我的单据" among the home page's modules.
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    tapHomeModule(4);
    InvoiceListViewController *bills = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bills = qobject_cast<InvoiceListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return bills->dataSource().dataList.size() == 6; }));
    // Here too each bill is its own section. The label's text is copied before the loop scrolls on
    // to the next row.
    QStringList statuses;
    for (int i = 0; i < 6; ++i) {
        bills->tableView()->scrollRectToVisible(bills->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, i)));
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<InvoiceListCell *>(bills->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, i)));
        ASSERT_TRUE(cell);
        statuses << cell->billStatusLabel()->text();
    }
    // Two drafts and two bills under approval account for four of the six rows; the statuses of
    // the other two are not checked.
    EXPECT_EQ(statuses.count("草稿"), 2);
    EXPECT_EQ(statuses.count("审批中"), 2);
}

} // namespace
