// What a template bill tells its user in the running application: a save's message that stays
// to be read, the server's own texts after delete, agree and withdraw, and the over-standard
// reason a travel bill is submitted with.
#include "BillJourney.h"
#include "DemoBackend.h"
#include "DemoFault.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "InvoiceListViewController.h"
#include "InvoiceVettingViewController.h"
#include "RQButton.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQBillTailTextViewCell.h"
#include "SegmentViewController.h"
#include "TestSupport.h"
#include "TmvAlertInputView.h"
#include "TmvPlacehoderTextView.h"
#include "desks/DemoBillLedger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class TemplateBillMessagesJourney : public BillJourney
{
protected:
    void SetUp() override
    {
        BillJourney::SetUp();
        // Notices that last, so one that stays is told from one that timed out.
        RQProgressHUB::setDelayScale(20);
    }

    void TearDown() override
    {
        RQProgressHUB::setDelayScale(1);
        BillJourney::TearDown();
    }

    // The bill came back from the server after its save, naming its id in its main row.
    bool reloadedWithItsId() const
    {
        RQReceiptViewController *bill = billScreen();
        return bill && !bill->billId().isEmpty()
            && bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_id")) == bill->billId();
    }

    // On the bill: "更多", then the menu's entry of that place.
    void tapMoreEntry(int entry)
    {
        RQButton *more = barButton(QStringLiteral("更多"));
        ASSERT_TRUE(more);
        tap(more);
        QWidget *item = nullptr;
        const QString name = QStringLiteral("RQAlertPopSingleView_%1").arg(entry);
        ASSERT_TRUE(waitUntil([&] { return (item = shownNamed(name)) != nullptr; }));
        tap(item);
    }
};

// Each journey runs against the protocol's named keys only and against the whole replies.
using TemplateBillMessagesByReplies = NamedOrWholeReplies<TemplateBillMessagesJourney>;

TEST_P(TemplateBillMessagesByReplies, ANewTravelBillIsSavedAndItsMessageOutlastsTheReload)
{
    signInAndOpenNewTravelBill();
    typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("320"));
    RQButton *save = barButton(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return reloadedWithItsId(); })) << hudText().toStdString();
    EXPECT_EQ(hudText(), "保存成功");
    const DemoBillLedger::Bill *saved = backend().bills().find(billScreen()->billId());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->billInfoId, "BI006");
    EXPECT_EQ(saved->status, "draft");
    // The saved bill offers the draft's actions, "删除" behind "更多".
    EXPECT_TRUE(barButton(QStringLiteral("更多")));
}

TEST_P(TemplateBillMessagesByReplies, ATravelBillOverTheStandardIsSubmittedWithTheReasonTypedForIt)
{
    // The travel form keeps its summary in its remark row, where the reason goes.
    signInAndOpenNewTravelBill();
    fillChoices();
    typeIntoBillField(QStringLiteral("detail_notaxmoney"), QStringLiteral("6000"));
    auto *summary = shownInBill<RQBillTailTextViewCell>(QStringLiteral("field_main_remark"), 60);
    ASSERT_TRUE(summary);
    tapAndType(summary->textView(), QStringLiteral("出差"));
    // The keyboard bar covers the action bar until the typing ends.
    tapKeyboardDone();
    tap(barButton(QStringLiteral("提交")));
    tapAlertButton(QStringLiteral("signerQuestionAlert"), QStringLiteral("取消"));
    TmvAlertInputView *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reason = qobject_cast<TmvAlertInputView *>(shownNamed(QStringLiteral("overStandardInput")))) != nullptr; }))
        << hudText().toStdString();
    EXPECT_EQ(reason->title(), "警告！");
    tapAndType(reason->textView(), QStringLiteral("客户会议"));
    tap(reason->okbtn());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("submitBillForApprove")) == 2; })) << hudText().toStdString();
    // The bill closes once it is in the workflow.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); })) << hudText().toStdString();
    const DemoRequestRecord resent = backend().lastRequest(QStringLiteral("submitBillForApprove"));
    EXPECT_EQ(resent.field(QStringLiteral("isPassWarn")), "Y");
    const QJsonObject body = QJsonDocument::fromJson(resent.field(QStringLiteral("billData")).toUtf8()).object();
    const QJsonValue remarks = body.value(QLatin1String("DATA")).toObject().value(QLatin1String("remark"));
    const QJsonObject remark = remarks.isArray() ? remarks.toArray().first().toObject() : remarks.toObject();
    EXPECT_EQ(remark.value(QLatin1String("main_remark")).toString(), "出差客户会议");
    // The server filed it for approval with that summary.
    bool filed = false;
    for (const DemoBillLedger::Bill &bill : backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("BI006") && bill.status == QLatin1String("approving")
            && bill.data.value(QLatin1String("memo")).toString() == QStringLiteral("出差客户会议"))
            filed = true;
    }
    EXPECT_TRUE(filed);
}

TEST_P(TemplateBillMessagesByReplies, MyBillsDeleteADraftAndWithdrawABillInApprovalWithTheServersTexts)
{
    signInAndReturnHome();
    // The employee's draft application, from 我的单据: 更多, 删除 and its confirmation.
    openFromMyBills(QStringLiteral("WF300050"));
    RQProgressHUB::dismiss();
    tapMoreEntry(0);
    tapAlertButton(QStringLiteral("billDeleteAlert"), QStringLiteral("确认"));
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("删除成功"); })) << hudText().toStdString();
    EXPECT_EQ(backend().lastRequest(QStringLiteral("deleteDraftBillByMainId")).field(QStringLiteral("main_id")), "WF300050");
    EXPECT_EQ(backend().bills().find(QStringLiteral("WF300050")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<InvoiceListViewController *>(topScreen()) != nullptr; }));

    // The employee's bill in approval: 撤回.
    tapBackToHome();
    openFromMyBills(QStringLiteral("WF300052"));
    RQProgressHUB::dismiss();
    RQButton *withdraw = barButton(QStringLiteral("撤回"));
    ASSERT_TRUE(withdraw);
    tap(withdraw);
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("撤回成功"); })) << hudText().toStdString();
    EXPECT_EQ(backend().bills().find(QStringLiteral("WF300052"))->status, "withdrawn");
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<InvoiceListViewController *>(topScreen()) != nullptr; }));
}

TEST_P(TemplateBillMessagesByReplies, TheManagerAgreesToATravelApplicationFromTheApprovalsAndReadsTheServersText)
{
    signInAndReturnHome(QStringLiteral("manager"));
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    auto *approvals = qobject_cast<SegmentViewController *>(topScreen());
    ASSERT_TRUE(approvals);
    auto *toDo = qobject_cast<InvoiceVettingViewController *>(approvals->viewControllers().at(0));
    ASSERT_TRUE(toDo);
    // The first 出差申请单 the list shows.
    QString mainId;
    ASSERT_TRUE(waitUntil([&] {
        for (const InvoiceEntity &row : toDo->dataSource().dataList) {
            if (mainId.isEmpty() && row.billName == QStringLiteral("出差申请单"))
                mainId = row.ID;
        }
        return !mainId.isEmpty();
    }));
    openToDo(toDo, mainId);
    EXPECT_EQ(billScreen()->title(), "出差申请单");
    RQButton *agree = barButton(QStringLiteral("同意"));
    ASSERT_TRUE(agree);
    // Both lists reload once the bill closes and then show their replies' text: held back here
    // until the agree's own text is read, then let go.
    const QStringList lists({QStringLiteral("qryCurrentUserToDoList"), QStringLiteral("qryCurrentUserComplateTaskList")});
    for (const QString &list : lists)
        backend().injectFault(list, DemoFault::hold(), 1);
    const int asked = backend().requestCount(lists.at(0)) + backend().requestCount(lists.at(1));
    tap(agree);
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("审批成功"); })) << hudText().toStdString();
    EXPECT_EQ(backend().bills().find(mainId)->status, "approved");
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    ASSERT_TRUE(waitUntil([&] {
        return backend().requestCount(lists.at(0)) + backend().requestCount(lists.at(1)) >= asked + 2;
    }));
    backend().releaseHeldReplies();
    EXPECT_TRUE(waitUntil([] { return hudText() == QStringLiteral("操作成功"); })) << hudText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replies, TemplateBillMessagesByReplies, ::testing::Bool(),
                         TemplateBillMessagesByReplies::replies);

} // namespace
