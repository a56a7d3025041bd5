// What the bill screen tells the user after its actions: the server's own text, and a save's
// message that the reload following it does not cut short.
#include "BillScreenFixture.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "RQButton.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "TestSupport.h"

#include <QJsonArray>

using tvx::test::waitUntil;

namespace {

const QString kTemplateAction = QStringLiteral("qryBillTemplateByBillInfoIdAndBillId");

class BillMessagesTest : public BillScreenTest
{
protected:
    // A bill in approval (no signer question) with nothing a submit checks first, offering the
    // one action.
    static RQReceiptEntity billOffering(const QString &label, const QString &action)
    {
        auto hidden = [](const char *code) {
            return QJsonObject{{QStringLiteral("COL_CODE"), QLatin1String(code)}, {QStringLiteral("COL_TYPE"), QStringLiteral("HIDDEN")}};
        };
        const QJsonObject main{{QStringLiteral("AREA_CODE"), QStringLiteral("main")},
                               {QStringLiteral("AREA_NAME"), QStringLiteral("基本信息")},
                               {QStringLiteral("AREA_COLUMNS"), QJsonArray{hidden("main_id"), hidden("main_billStatus")}}};
        const QJsonObject status{{QStringLiteral("LABEL"), QStringLiteral("审批中")}, {QStringLiteral("VALUE"), QStringLiteral("1")}};
        return RQReceiptEntity::fromReplyData(QJsonObject{
            {QStringLiteral("BILLNAME"), QStringLiteral("费用申请单")},
            {QStringLiteral("BILLTYPE"), 1},
            {QStringLiteral("BUTTON"), QJsonArray{QJsonObject{{QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), action}}}},
            {QStringLiteral("TEMPLATE"), QJsonArray{main}},
            {QStringLiteral("DATA"), QJsonObject{{QStringLiteral("main"), QJsonObject{{QStringLiteral("main_id"), QStringLiteral("WF300052")},
                                                                                      {QStringLiteral("main_billStatus"), status}}}}},
        });
    }

    void tapSave()
    {
        RQButton *save = barButton(QStringLiteral("保存"));
        ASSERT_TRUE(save);
        ASSERT_TRUE(tvx::test::tapOnWindow(save));
    }

    // The bill came back from the server with its id after the save.
    bool reloadedWithItsId() const
    {
        return m_bill && !m_bill->billId().isEmpty()
            && m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_id")) == m_bill->billId();
    }
};

TEST_F(BillMessagesTest, TheSavesMessageOutlastsTheReloadAfterIt)
{
    // Notices that last, so one that stays is told from one that timed out.
    RQProgressHUB::setDelayScale(20);
    showBill(billReceipt(QStringLiteral("application")));
    tapSave();
    ASSERT_TRUE(waitUntil([&] { return reloadedWithItsId(); }));
    EXPECT_EQ(m_session.backend().requestCount(kTemplateAction), 1);
    EXPECT_EQ(m_bill->pageStatus(), "billView");
    EXPECT_EQ(shownHudText(), "保存成功");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
}

TEST_F(BillMessagesTest, TheReloadsOwnTextFollowsTheSavesMessage)
{
    RQProgressHUB::setDelayScale(0.25);
    showBill(billReceipt(QStringLiteral("application")));
    QJsonObject changed = billTemplateReply(QStringLiteral("application"));
    m_session.backend().scriptReply(kTemplateAction, DemoEnvelope::success(changed, QStringLiteral("单据模板已更新")), 1);
    tapSave();
    EXPECT_TRUE(waitUntil([] { return shownHudText() == QStringLiteral("单据模板已更新"); }, 10000)) << shownHudText().toStdString();
    EXPECT_EQ(m_session.backend().requestCount(kTemplateAction), 1);
}

TEST_F(BillMessagesTest, ActionsThatCloseTheBillShowTheServersText)
{
    struct Case {
        const char *label;
        const char *action;
        const char *serverAction;
        const char *message;
    };
    const Case cases[] = {
        {"提交", "billSubmit", "submitBillForApprove", "已提交，等待部门经理审批"},
        {"同意", "wfAgree", "submitBillForApprove", "审批通过，已流转至财务复核"},
        {"撤回", "backOutFlow", "callBackTask", "单据已撤回，可修改后重新提交"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        showBill(billOffering(QString::fromUtf8(c.label), QString::fromLatin1(c.action)), 2);
        const QString message = QString::fromUtf8(c.message);
        m_session.backend().scriptReply(QString::fromLatin1(c.serverAction),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("main_id"), QStringLiteral("WF300052")}}, message), 1);
        RQButton *button = barButton(QString::fromUtf8(c.label));
        ASSERT_TRUE(button);
        ASSERT_TRUE(tvx::test::tapOnWindow(button));
        EXPECT_TRUE(waitUntil([&] { return shownHudText() == message; })) << shownHudText().toStdString();
        EXPECT_TRUE(waitUntil([&] { return left(); }));
        RQProgressHUB::dismiss();
    }
}

} // namespace
