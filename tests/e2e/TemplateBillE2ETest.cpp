#include "BaseAreaEntity.h"
#include "DemoBackend.h"
#include "desks/DemoBillLedger.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

using tvx::test::waitUntil;

namespace {

class TemplateBillJourney : public E2EApplication
{
protected:
    void signInThroughTheWindow()
    {
        startApplication();
        swipeThroughIntro();
        tap(home()->bottomView()->shenPiBtn());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
        RQProgressHUB::dismiss();
    }

    std::optional<RQReceiptEntity> fetchTemplate(const QString &billInfoId, const QString &billId)
    {
        bool done = false;
        std::optional<RQReceiptEntity> fetched;
        RQReceiptEntity::requestReceiptTemplateWithBillInfoId(
            billInfoId, billId, QStringLiteral("1"), QString(), window(),
            [&](bool success, const std::optional<RQReceiptEntity> &receipt, const RQError &) {
                done = true;
                if (success)
                    fetched = receipt;
            });
        EXPECT_TRUE(waitUntil([&done] { return done; }));
        return fetched;
    }
};

// A travel bill filled in the running application: checked in order, saved, served back,
// refused with a warning, passed once and found by the workflow in the shared ledger.
TEST_F(TemplateBillJourney, ATravelBillIsCheckedSavedWarnedAndSubmitted)
{
    signInThroughTheWindow();
    std::optional<RQReceiptEntity> blank = fetchTemplate(QStringLiteral("BX001"), QString());
    ASSERT_TRUE(blank);
    RQReceiptManager manager;
    manager.setReceiptEntity(*blank);

    const BaseAreaRef main = manager.mainEntity();
    main->setLabel(QStringLiteral("main_billDate"), QStringLiteral("2024-03-15"));
    const BaseAreaRef detail = manager.detailsEntity()->areas.first();
    detail->updateAreaDataWithColumn(*detail->findColumnWithKey(QStringLiteral("detail_expenseType")),
                                     QJsonObject{{QStringLiteral("label"), QStringLiteral("交通费")}, {QStringLiteral("value"), QStringLiteral("TRAFFIC")}});
    detail->setLabel(QStringLiteral("detail_startDate"), QStringLiteral("2024-03-12"));
    detail->setLabel(QStringLiteral("detail_notaxmoney"), QStringLiteral("6000"));
    detail->automaticCalculationAmountWithColumn(QStringLiteral("detail_notaxmoney"),
                                                 [&manager] { manager.autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail); });
    const BaseAreaRef payment = manager.paymentsEntity()->areas.first();
    payment->updateAreaDataWithColumn(*payment->findColumnWithKey(QStringLiteral("payment_receiveName")),
                                      QJsonObject{{QStringLiteral("label"), QStringLiteral("演示员工")}, {QStringLiteral("value"), QStringLiteral("demo")}});
    EXPECT_EQ(main->labelOf(QStringLiteral("main_originalCurrencySum")), "6360.00");
    // The summary is asked for before any amount rule.
    EXPECT_FALSE(manager.canSubmitReceipt());
    EXPECT_EQ(hudText(), QStringLiteral("请填写摘要"));
    RQProgressHUB::dismiss();

    // The travel form keeps its summary in its remark row.
    for (const RQAreasRef &list : std::as_const(manager.areasArray)) {
        if (list->areaCode() == QLatin1String("remark"))
            list->firstArea()->setLabel(QStringLiteral("main_remark"), QStringLiteral("深圳供应商审厂差旅"));
    }
    ASSERT_TRUE(manager.canSubmitReceipt()) << hudText().toStdString();

    QString mainId;
    RQReceiptManager::requestSaveReceiptWithManager(&manager, [&mainId](bool success, const ResponseData &response, const RQError &) {
        if (success)
            mainId = response.main_id;
    });
    ASSERT_TRUE(waitUntil([&mainId] { return !mainId.isEmpty(); }));
    std::optional<RQReceiptEntity> saved = fetchTemplate(QString(), mainId);
    ASSERT_TRUE(saved);
    RQReceiptManager reopened;
    reopened.setReceiptEntity(*saved);
    EXPECT_EQ(reopened.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "6360.00");

    std::optional<std::pair<bool, QJsonValue>> answer;
    auto submit = [&] {
        answer.reset();
        RQReceiptManager::requestSubmitReceiptWithManager(&reopened, [&answer](bool success, const QJsonValue &result, const RQError &) {
            answer = std::make_pair(success, result);
        });
        return waitUntil([&answer] { return answer.has_value(); });
    };
    ASSERT_TRUE(submit());
    ASSERT_FALSE(answer->first);
    EXPECT_FALSE(answer->second.toArray().isEmpty());
    reopened.isBypass = true;
    ASSERT_TRUE(submit());
    EXPECT_TRUE(answer->first);

    const QList<DemoRequestRecord> submits = backend().requests(QStringLiteral("submitBillForApprove"));
    ASSERT_EQ(submits.size(), 2);
    EXPECT_FALSE(submits.at(0).hasField(QStringLiteral("isPassWarn")));
    EXPECT_EQ(submits.at(1).field(QStringLiteral("isPassWarn")), "Y");
    const QJsonObject body = QJsonDocument::fromJson(submits.at(1).field(QStringLiteral("billData")).toUtf8()).object();
    EXPECT_FALSE(body.contains(QLatin1String("TEMPLATE")) || body.contains(QLatin1String("CHECK_SETTING")) || body.contains(QLatin1String("BUTTON")));
    const DemoBillLedger::Bill *bill = backend().bills().find(mainId);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->status, "approving");
    EXPECT_EQ(bill->loginName, "demo");
}

} // namespace
