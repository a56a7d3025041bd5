// The approval lists in the running application: a bill the demo employee submitted waits for
// the demo approver, who agrees to it from the list; its history then shows the step.
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListCell.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "LoginManager.h"
#include "RQApprovalCell.h"
#include "RQApprovalProcessViewController.h"
#include "RQBaseButton.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

using tvx::test::waitUntil;

namespace {

class ApprovalsE2E : public E2EApplication
{
protected:
    // The demo employee's bill in approval, as the bill desk files it on submit.
    QString submitEmployeeBill()
    {
        DemoBillLedger::Bill bill;
        bill.billInfoId = QStringLiteral("BT-301");
        bill.loginName = QStringLiteral("demo");
        bill.corpId = QStringLiteral("TVX-C001");
        bill.status = QStringLiteral("approving");
        bill.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("差旅费报销单")},
                                {QStringLiteral("amount"), QStringLiteral("1860.00")},
                                {QStringLiteral("memo"), QStringLiteral("杭州合作伙伴签约往返高铁")},
                                {QStringLiteral("createTime"), QStringLiteral("2026-12-14 09:30:00")}};
        return backend().bills().store(bill);
    }

    // From a fresh start: the approval entry, the sign-in it asks for, then the lists.
    SegmentViewController *openApprovalsAs(const QString &name)
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        signInOnLoginScreen(name, QStringLiteral("demo123"));
        EXPECT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
        return qobject_cast<SegmentViewController *>(topScreen());
    }
    static InvoiceVettingViewController *page(SegmentViewController *screen, int index)
    {
        return qobject_cast<InvoiceVettingViewController *>(screen->viewControllers().at(index));
    }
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
    SegmentViewController *screen = openApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(screen);
    InvoiceVettingViewController *toDo = page(screen, 0);
    InvoiceVettingViewController *done = page(screen, 1);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(0/43)");
    ASSERT_EQ(toDo->dataSource().dataList.first().ID, mainId);
    RQInvoiceVettingCell *cell = rowCell(toDo, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "张伟");

    tap(cell->selectedButton());
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(1/43)");
    tap(toDo->vettingBottomView()->agreeButton());
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().recordsTotal == "42"; }));
    ASSERT_TRUE(waitUntil([&] { return !done->dataSource().dataList.isEmpty() && done->dataSource().dataList.first().ID == mainId; }));
    EXPECT_EQ(backend().bills().find(mainId)->status, "approved");

    // The history of the bill, as its bill document opens it.
    ASSERT_TRUE(RQScreenRegistry::pushScreen(navigation(), RQApprovalProcessViewController::kScreenName,
                                             {{QStringLiteral("mainId"), mainId}}));
    auto *history = qobject_cast<RQApprovalProcessViewController *>(topScreen());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->title(), "审批流程");
    ASSERT_TRUE(waitUntil([&] { return history->nodes().size() == 3; }));
    auto *latest = qobject_cast<RQApprovalCell *>(history->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->nameLabel()->text(), "王芳");
    EXPECT_EQ(latest->statusLabel()->text(), "已审");
    EXPECT_EQ(latest->bottomLabel()->text(), "同意");
}

TEST_F(ApprovalsE2E, ThreeOfFifteenReadInTheTitleAndSixteenAreRefused)
{
    SegmentViewController *screen = openApprovalsAs(QStringLiteral("manager"));
    ASSERT_TRUE(screen);
    InvoiceVettingViewController *toDo = page(screen, 0);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 15; }));
    QStringList chosen;
    for (int i : {0, 2, 4}) {
        RQInvoiceVettingCell *cell = rowCell(toDo, i);
        ASSERT_TRUE(cell);
        tap(cell->selectedButton());
        chosen << toDo->dataSource().dataList.at(i).ID;
    }
    EXPECT_EQ(screen->segmentControl()->titleForSegmentAtIndex(0), "未审批(3/42)");
    tap(toDo->vettingBottomView()->agreeButton());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("batchApproval")) == 1; }));
    const DemoRequestRecord agree = backend().lastRequest(QStringLiteral("batchApproval"));
    EXPECT_EQ(agree.field(QStringLiteral("comment")), "同意");
    QStringList sent;
    for (const QJsonValue &id : QJsonDocument::fromJson(agree.field(QStringLiteral("mainIdJsonstr")).toUtf8()).array())
        sent << id.toString();
    EXPECT_EQ(sent, chosen);
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().recordsTotal == "39" && toDo->dataSource().dataList.size() == 15; }));

    // Sixteen: the second page, then select all.
    RQTableView *table = toDo->tableView();
    table->setContentOffsetY(table->contentHeight());
    table->beginDrag();
    table->dragBy(-120);
    table->endDrag();
    ASSERT_TRUE(waitUntil([&] { return toDo->dataSource().dataList.size() == 30; }));
    RQProgressHUB::dismiss();
    tap(toDo->vettingBottomView()->selectedButton());
    EXPECT_EQ(toDo->selectedIds().size(), 30);
    tap(toDo->vettingBottomView()->agreeButton());
    EXPECT_EQ(hudText(), "批量审批最多选择15条单据");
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
    // Nothing waits for the employee.
    auto *screen = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->segmentControl()->titleForSegmentAtIndex(0) == "未审批"; }));
    EXPECT_FALSE(page(screen, 0)->vettingBottomView());

    ASSERT_TRUE(RQScreenRegistry::pushScreen(navigation(), RQScreenRegistry::kBillList));
    auto *bills = qobject_cast<InvoiceListViewController *>(topScreen());
    ASSERT_TRUE(bills);
    ASSERT_TRUE(waitUntil([&] { return bills->dataSource().dataList.size() == 6; }));
    QStringList statuses;
    for (int i = 0; i < 6; ++i) {
        bills->tableView()->scrollRectToVisible(bills->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, i)));
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<InvoiceListCell *>(bills->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, i)));
        ASSERT_TRUE(cell);
        statuses << cell->billStatusLabel()->text();
    }
    EXPECT_EQ(statuses.count("草稿"), 2);
    EXPECT_EQ(statuses.count("审批中"), 2);
}

} // namespace
