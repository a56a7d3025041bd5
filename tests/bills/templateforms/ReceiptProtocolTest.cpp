#include "BillTestFixture.h"

#include "AlertViewController.h"

#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "desks/DemoBillLedger.h"
#include "DemoSession.h"
#include "RQButton.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "TVXSingleEntity.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <optional>

using tvx::test::waitUntil;

namespace {

std::optional<RQReceiptEntity> protocolFetch(const QString &billInfoId, const QString &billId, RQError *failure = nullptr)
{
    bool done = false;
    std::optional<RQReceiptEntity> fetched;
    RQReceiptEntity::requestReceiptTemplateWithBillInfoId(
        billInfoId, billId, QStringLiteral("1"), QString(), nullptr,
        [&](bool success, const std::optional<RQReceiptEntity> &receipt, const RQError &error) {
            done = true;
            if (success)
                fetched = receipt;
            else if (failure)
                *failure = error;
        });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return fetched;
}

// Fills a fresh travel bill as a user would and keeps its amounts in step.
void protocolFillTravelBill(RQReceiptManager &manager, const QString &amount)
{
    const BaseAreaRef main = manager.mainEntity();
    main->setLabel(QStringLiteral("main_billDate"), QStringLiteral("2024-03-15"));
    // The travel form keeps its summary in its remark row.
    for (const RQAreasRef &list : std::as_const(manager.areasArray)) {
        if (list->areaCode() == QLatin1String("remark"))
            list->firstArea()->setLabel(QStringLiteral("main_remark"), QStringLiteral("上海客户拜访差旅"));
    }
    const BaseAreaRef detail = manager.detailsEntity()->areas.first();
    detail->updateAreaDataWithColumn(*detail->findColumnWithKey(QStringLiteral("detail_expenseType")),
                                     QJsonObject{{QStringLiteral("label"), QStringLiteral("住宿费")}, {QStringLiteral("value"), QStringLiteral("HOTEL")}});
    detail->setLabel(QStringLiteral("detail_startDate"), QStringLiteral("2024-03-14"));
    detail->setLabel(QStringLiteral("detail_originalCurrencySum"), amount);
    const BaseAreaRef payment = manager.paymentsEntity()->areas.first();
    payment->updateAreaDataWithColumn(*payment->findColumnWithKey(QStringLiteral("payment_receiveName")),
                                      QJsonObject{{QStringLiteral("label"), QStringLiteral("演示员工")},
                                                  {QStringLiteral("value"), QStringLiteral("demo")},
                                                  {QStringLiteral("payment_bankaccountid"), QStringLiteral("6225880212345678")}});
    manager.autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail);
}

} // namespace

TEST_F(BillTest, ASavedBillIsServedBackOnTheNextTemplateRequest)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const std::optional<RQReceiptEntity> blank = protocolFetch(QStringLiteral("BX001"), QString());
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->BILLNAME, "差旅费报销单");
    EXPECT_EQ(blank->CHECK_SETTING.size(), 5);

    RQReceiptManager manager;
    manager.setReceiptEntity(*blank);
    protocolFillTravelBill(manager, QStringLiteral("680"));
    ASSERT_TRUE(manager.canSubmitReceipt()) << m_hudTexts.join(QLatin1Char(',')).toStdString();

    bool saved = false;
    QString mainId;
    RQReceiptManager::requestSaveReceiptWithManager(&manager, [&](bool success, const ResponseData &response, const RQError &error) {
        saved = true;
        EXPECT_TRUE(success) << error.domain().toStdString();
        mainId = response.main_id;
    });
    ASSERT_TRUE(waitUntil([&saved] { return saved; }));
    ASSERT_FALSE(mainId.isEmpty());
    const DemoRequestRecord request = session.backend().lastRequest(QStringLiteral("saveBillForDraft"));
    const QJsonObject body = QJsonDocument::fromJson(request.field(QStringLiteral("billData")).toUtf8()).object();
    EXPECT_FALSE(body.contains(QLatin1String("TEMPLATE")));
    EXPECT_FALSE(request.hasField(QStringLiteral("isPassWarn")));

    const std::optional<RQReceiptEntity> reopened = protocolFetch(QString(), mainId);
    ASSERT_TRUE(reopened);
    RQReceiptManager again;
    again.setReceiptEntity(*reopened);
    EXPECT_EQ(again.detailsEntity()->areas.first()->labelOf(QStringLiteral("detail_originalCurrencySum")), "680.00");
    // A picked entry travels by its code and comes back with its name.
    const RQColumnEntity *expenseType = again.detailsEntity()->areas.first()->findColumnWithKey(QStringLiteral("detail_expenseType"));
    EXPECT_EQ(expenseType->rightData().value, "HOTEL");
    EXPECT_EQ(expenseType->rightData().label, "住宿费");
    EXPECT_FALSE(again.mainEntity()->labelOf(QStringLiteral("main_billNo")).isEmpty());
    EXPECT_EQ(again.sectionModels.last()->sectionType, BaseSectionModel::SectionApprovalProcess);
}

TEST_F(BillTest, EveryKindOfNewBillIsFiledAsThatKindFromTheFormsOwnKeys)
{
    // The keys a template reply may carry: the form's own, nothing beside them.
    const QStringList replyKeys{"BILLNAME", "BILLS", "BILLCLASSIFY", "BILL_VERSION", "BILLTYPE", "BOOLBUDGET_CHECK", "BUDGET_OCCUPY",
                                "CHECK_SETTING", "FYMAPPINGSUBJECTLIST", "BUTTON", "TEMPLATE", "DATA", "FILE"};
    auto foreignKeys = [&replyKeys](const RQReceiptEntity &receipt) {
        QStringList foreign;
        for (const QString &key : receipt.receiptInfo.keys()) {
            if (!replyKeys.contains(key))
                foreign << key;
        }
        return foreign;
    };
    auto save = [](RQReceiptManager &manager) {
        std::optional<QString> mainId;
        RQReceiptManager::requestSaveReceiptWithManager(&manager, [&](bool success, const ResponseData &response, const RQError &error) {
            EXPECT_TRUE(success) << error.domain().toStdString();
            mainId = response.main_id;
        });
        EXPECT_TRUE(waitUntil([&mainId] { return mainId.has_value(); }));
        return mainId.value_or(QString());
    };
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    // The grid's travel and daily reimbursements, its two applications (one form) and its loan.
    for (const char *kind : {"BI006", "BI005", "BI001", "BI002", "BI008"}) {
        SCOPED_TRACE(kind);
        const std::optional<RQReceiptEntity> blank = protocolFetch(QString::fromLatin1(kind), QString());
        ASSERT_TRUE(blank);
        EXPECT_EQ(foreignKeys(*blank), QStringList());
        RQReceiptManager manager;
        manager.setReceiptEntity(*blank);
        const QString mainId = save(manager);
        ASSERT_FALSE(mainId.isEmpty());
        ASSERT_TRUE(session.backend().bills().find(mainId));
        EXPECT_EQ(session.backend().bills().find(mainId)->billInfoId, QLatin1String(kind));

        // Opened again, the bill names itself in its main row, and a second save keeps to it.
        const std::optional<RQReceiptEntity> reopened = protocolFetch(QString(), mainId);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(foreignKeys(*reopened), QStringList());
        RQReceiptManager again;
        again.setReceiptEntity(*reopened);
        EXPECT_EQ(again.mainEntity()->labelOf(QStringLiteral("main_id")), mainId);
        const qsizetype filed = session.backend().bills().bills().size();
        EXPECT_EQ(save(again), mainId);
        EXPECT_EQ(session.backend().bills().bills().size(), filed);
        EXPECT_EQ(session.backend().bills().find(mainId)->billInfoId, QLatin1String(kind));
    }
}

TEST_F(BillTest, AWarnedSubmitGoesThroughOnceTheWarningIsPassed)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const std::optional<RQReceiptEntity> blank = protocolFetch(QStringLiteral("BX001"), QString());
    ASSERT_TRUE(blank);
    RQReceiptManager manager;
    manager.setReceiptEntity(*blank);
    protocolFillTravelBill(manager, QStringLiteral("6800"));

    std::optional<std::pair<bool, QJsonValue>> answer;
    auto submit = [&] {
        answer.reset();
        RQReceiptManager::requestSubmitReceiptWithManager(&manager, [&](bool success, const QJsonValue &result, const RQError &) {
            answer = std::make_pair(success, result);
        });
        return waitUntil([&answer] { return answer.has_value(); });
    };
    ASSERT_TRUE(submit());
    EXPECT_FALSE(answer->first);
    const QJsonArray warnings = answer->second.toArray();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().toObject().value(QLatin1String("message")).toString().contains(QStringLiteral("5000.00")));

    manager.isBypass = true;
    ASSERT_TRUE(submit());
    EXPECT_TRUE(answer->first);
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("submitBillForApprove")).field(QStringLiteral("isPassWarn")), "Y");
    const QString mainId = answer->second.toObject().value(QLatin1String("main_id")).toString();
    const DemoBillLedger::Bill *bill = session.backend().bills().find(mainId);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->status, "approving");
    EXPECT_EQ(bill->loginName, "demo");
    EXPECT_EQ(bill->data.value(QLatin1String("DATA")).toObject().value(QLatin1String("main")).toArray().first().toObject()
                  .value(QLatin1String("main_originalCurrencySum")).toString(),
              "6800.00");
    // The flag went once.
    EXPECT_FALSE(manager.submitParameter().contains(QStringLiteral("isPassWarn")));
}

TEST_F(BillTest, TemplateFailuresAndTheStorageAddressReachTheCaller)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    RQError error;
    EXPECT_FALSE(protocolFetch(QStringLiteral("NOPE"), QString(), &error));
    EXPECT_EQ(error.domain(), "请选择单据类型");

    bool fetched = false;
    RQReceiptManager::requestGetUploadStorageURLAppResponseBlock(nullptr, [&fetched](bool success, const QJsonValue &, const RQError &) {
        fetched = success;
    });
    ASSERT_TRUE(waitUntil([&fetched] { return fetched; }));
    EXPECT_EQ(TVXSingleEntity::share().storageUrlString(), session.backend().storageUploadUrl(DemoSession::currentToken()));

    bool refused = false;
    RQReceiptManager::requestReceiptURL(QStringLiteral("http://elsewhere/flowReminders"), {}, nullptr,
                                        [&refused](bool success, const QJsonValue &, const RQError &) { refused = !success; });
    EXPECT_TRUE(refused);
}

// The storage address is whatever the last successful reply named, none when it named none; only
// a refused request keeps the one before and goes no further.
TEST_F(BillTest, TheStorageAddressIsWhatTheLastReplyNamed)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const QString action = QStringLiteral("getUploadStorageURLApp");
    const QString address = session.backend().storageUploadUrl(DemoSession::currentToken());
    const struct
    {
        const char *name;
        std::optional<QJsonObject> reply; // the back end's own answer when none
        bool goesOn;
        QString storage;
    } cases[] = {
        {"an address", std::nullopt, true, address},
        {"no address", DemoEnvelope::success(), true, QString()},
        {"the address again", std::nullopt, true, address},
        {"something other than an address", DemoEnvelope::success(QJsonObject{{"url", address}}), true, QString()},
        {"the address once more", std::nullopt, true, address},
        {"a refusal", DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("参数错误")), false, address},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            session.backend().scriptReply(action, *c.reply, 1);
        const qint64 asked = session.backend().requestCount(action);
        m_hudTexts.clear();
        std::optional<bool> answer;
        RQReceiptManager::requestGetUploadStorageURLAppResponseBlock(nullptr, [&answer](bool success, const QJsonValue &, const RQError &) {
            answer = success;
        });
        if (c.goesOn) {
            ASSERT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
            EXPECT_TRUE(*answer);
            EXPECT_FALSE(m_hudTexts.contains(QStringLiteral("影像系统异常")));
        } else {
            ASSERT_TRUE(waitUntil([this] { return m_hudTexts.contains(QStringLiteral("影像系统异常")); }));
            QCoreApplication::processEvents();
            EXPECT_FALSE(answer.has_value());
        }
        EXPECT_EQ(session.backend().requestCount(action), asked + 1);
        EXPECT_EQ(TVXSingleEntity::share().storageUrlString(), c.storage);
    }
}

namespace {

// The actions a template reply offers, by name.
QStringList protocolActions(const RQReceiptEntity &receipt)
{
    QStringList actions;
    for (const RQDefaultEntity &button : receipt.BUTTON)
        actions << button.VALUE;
    return actions;
}

// Whether any area or shown column of the reply may be changed.
bool protocolAnythingEditable(const RQReceiptEntity &receipt)
{
    for (const QJsonValue &area : receipt.receiptInfo.value(QLatin1String("TEMPLATE")).toArray()) {
        if (area.toObject().value(QLatin1String("AREA_ISEDIT")).toBool())
            return true;
        for (const QJsonValue &column : area.toObject().value(QLatin1String("AREA_COLUMNS")).toArray()) {
            if (column.toObject().value(QLatin1String("COL_TYPE")).toString() != QLatin1String("HIDDEN")
                && column.toObject().value(QLatin1String("COL_ISEDIT")).toBool())
                return true;
        }
    }
    return false;
}

QJsonArray overCapLines(int count, const char *amount)
{
    QJsonArray lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QJsonObject{{"detail_no", QString::number(i)}, {"detail_originalCurrencySum", amount},
                                 {"detail_notaxmoney", amount}, {"detail_taxmoney", "0.00"}, {"detail_taxRate", "0"}});
    return lines;
}

} // namespace

TEST_F(BillTest, ABillOffersTheActionsAndRightsOfWhoOpensItAtItsState)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    struct Case
    {
        const char *login;
        const char *mainId;
        QStringList actions;
        bool editable;
        const char *status;
    };
    const QStringList owner{"billSave", "billSubmit", "billDelete", "sendInfo"};
    const QStringList approver{"wfAgree", "backFlow", "addEndorse"};
    const Case cases[] = {
        {"demo", "WF300050", owner, true, "0"},                                // own draft
        {"demo", "WF300055", owner, true, "1"},                                // own, returned
        {"demo", "WF300052", {"backOutFlow", "flowReminders"}, false, "1"},    // own, in approval
        {"demo", "WF300054", {}, false, "2"},                                  // own, finished
        {"demo", "WF300000", {}, false, "1"},                                  // a colleague's
        {"manager", "WF300000", approver, false, "1"},                         // waiting for the approver
        {"manager", "WF300052", approver, false, "1"},
        {"manager", "WF300040", {}, false, "2"},                               // approved already
        {"manager", "WF300050", {}, false, "0"},                               // someone's draft
    };
    for (const Case &c : cases) {
        DemoSession::signOut();
        session.signIn(QString::fromLatin1(c.login));
        RQError failure;
        const std::optional<RQReceiptEntity> bill = protocolFetch(QString(), QString::fromLatin1(c.mainId), &failure);
        ASSERT_TRUE(bill) << c.login << " " << c.mainId << " " << failure.domain().toStdString();
        EXPECT_EQ(protocolActions(*bill), c.actions) << c.login << " " << c.mainId;
        EXPECT_EQ(protocolAnythingEditable(*bill), c.editable) << c.login << " " << c.mainId;
        RQReceiptManager manager;
        manager.setReceiptEntity(*bill);
        EXPECT_EQ(manager.mainEntity()->findColumnWithKey(QStringLiteral("main_billStatus"))->rightData().value,
                  QString::fromLatin1(c.status))
            << c.mainId;
    }
}

TEST_F(BillTest, OnlyTheApplicantSavesOrSubmitsAndTheApproversSubmitAgrees)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    auto send = [&](const QString &mainId, bool submit, QString *message) {
        const std::optional<RQReceiptEntity> bill = protocolFetch(QString(), mainId);
        EXPECT_TRUE(bill) << mainId.toStdString();
        if (!bill)
            return false;
        RQReceiptManager manager;
        manager.setReceiptEntity(*bill);
        std::optional<bool> answer;
        if (submit) {
            RQReceiptManager::requestSubmitReceiptWithManager(&manager, [&](bool ok, const QJsonValue &, const RQError &error) {
                answer = ok;
                *message = error.domain();
            });
        } else {
            RQReceiptManager::requestSaveReceiptWithManager(&manager, [&](bool ok, const ResponseData &response, const RQError &error) {
                answer = ok;
                *message = ok ? response.rspMsg : error.domain();
            });
        }
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    };
    struct Case
    {
        const char *login;
        const char *mainId;
        bool submit;
        bool accepted;
        const char *message;
        const char *statusAfter;
    };
    const Case cases[] = {
        {"manager", "WF300050", true, false, "只有申请人可以提交此单据", "draft"},
        {"manager", "WF300050", false, false, "只有申请人可以保存此单据", "draft"},
        {"manager", "WF300000", false, false, "审批中的单据不能保存", "approving"},
        {"demo", "WF300000", true, false, "只有申请人可以提交此单据", "approving"},
        {"demo", "WF300052", true, false, "单据已提交，不能修改", "approving"},
        {"manager", "WF300000", true, true, "", "approved"},
        // Agreed already: no longer the approver's to change.
        {"manager", "WF300000", true, false, "只有申请人可以提交此单据", "approved"},
    };
    for (const Case &c : cases) {
        DemoSession::signOut();
        session.signIn(QString::fromLatin1(c.login));
        QString message;
        EXPECT_EQ(send(QString::fromLatin1(c.mainId), c.submit, &message), c.accepted) << c.login << " " << c.mainId;
        if (!c.accepted) {
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.login << " " << c.mainId;
        }
        EXPECT_EQ(session.backend().bills().find(QString::fromLatin1(c.mainId))->status, QString::fromLatin1(c.statusAfter))
            << c.login << " " << c.mainId;
    }
    // The agree is in the bill's history and the approver's done list.
    const DemoBillLedger::Bill *agreed = session.backend().bills().find(QStringLiteral("WF300000"));
    EXPECT_TRUE(DemoBillLedger::handledBy(*agreed, QStringLiteral("manager")));
    const QJsonArray history = agreed->workflow.value(QLatin1String("history")).toArray();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.last().toObject().value(QLatin1String("commenta")).toString(), "同意");
    EXPECT_EQ(history.last().toObject().value(QLatin1String("name")).toString(), "王芳");
}

// A bill whose amounts add up past the cap (as a saved bill or a reply may deliver it) is neither
// saved nor sent: the caller hears "金额超出上限" and no request leaves.
TEST_F(BillTest, ABillPastTheAmountCapIsNeitherSavedNorSent)
{
    struct Case {
        const char *label;
        QJsonArray lines;
        bool refused;
    };
    const Case cases[] = {
        // 93 lines at the cap once wrapped a 64-bit total into a negative number.
        {"93 lines at the cap", overCapLines(93, "1000000000000000.00"), true},
        {"two lines at the cap", overCapLines(2, "1000000000000000.00"), true},
        {"one line at the cap", overCapLines(1, "1000000000000000.00"), false},
        {"everyday amounts", overCapLines(3, "120.50"), false},
    };
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    for (const Case &item : cases) {
        SCOPED_TRACE(item.label);
        RQReceiptManager manager;
        manager.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement"), QJsonObject{{"detail", item.lines}}));
        const QString mainBefore = manager.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum"));
        manager.autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail);
        const std::optional<RQError> error = manager.amountLimitError();
        ASSERT_EQ(error.has_value(), item.refused);
        if (!item.refused) {
            EXPECT_NE(manager.detailsEntity()->totalCurrency.toText(), "0.00");
            continue;
        }
        EXPECT_EQ(error->domain(), "金额超出上限");
        // The main amount keeps what it held rather than a wrapped total.
        EXPECT_EQ(manager.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), mainBefore);
        m_hudTexts.clear();
        EXPECT_FALSE(manager.canSubmitReceipt());
        EXPECT_EQ(m_hudTexts, QStringList{QStringLiteral("金额超出上限")});
        const int before = session.backend().requestCount();
        QString saveError;
        QString submitError;
        RQReceiptManager::requestSaveReceiptWithManager(&manager, [&](bool success, const ResponseData &, const RQError &e) {
            EXPECT_FALSE(success);
            saveError = e.domain();
        });
        RQReceiptManager::requestSubmitReceiptWithManager(&manager, [&](bool success, const QJsonValue &, const RQError &e) {
            EXPECT_FALSE(success);
            submitError = e.domain();
        });
        EXPECT_EQ(saveError, "金额超出上限");
        EXPECT_EQ(submitError, "金额超出上限");
        QCoreApplication::processEvents();
        EXPECT_EQ(session.backend().requestCount(), before);
    }
}

TEST_F(BillTest, EndingTheWorkflowFromTheBarGoesStraightToTheServer)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const std::optional<RQReceiptEntity> blank = protocolFetch(QStringLiteral("BX001"), QString());
    ASSERT_TRUE(blank);
    RQReceiptManager manager;
    manager.setReceiptEntity(*blank);
    protocolFillTravelBill(manager, QStringLiteral("680"));
    QString mainId;
    RQReceiptManager::requestSubmitReceiptWithManager(&manager, [&](bool success, const QJsonValue &result, const RQError &) {
        if (success)
            mainId = result.toObject().value(QLatin1String("main_id")).toString();
    });
    ASSERT_TRUE(waitUntil([&mainId] { return !mainId.isEmpty(); }));
    const std::optional<RQReceiptEntity> submitted = protocolFetch(QString(), mainId);
    ASSERT_TRUE(submitted);
    RQReceiptManager opened;
    opened.setReceiptEntity(*submitted);

    QWidget host;
    auto *bar = new RQReceiptBottomView(&host);
    bar->setManager(&opened);
    QStringList called;
    bar->setActionCallBack([&called](const QString &key) { called << key; });
    RQDefaultEntity finish;
    finish.LABEL = QStringLiteral("终止");
    finish.VALUE = QStringLiteral("billFinish");
    bar->setButtons({finish});
    bar->leftButton()->click();
    // No question first: the loading HUD and the request.
    for (QWidget *widget : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<AlertViewController *>(widget) && widget->isVisible());
    EXPECT_TRUE(RQProgressHUB::isVisible());
    ASSERT_TRUE(waitUntil([&called] { return !called.isEmpty(); }));
    EXPECT_EQ(called, QStringList{"billFinish"});
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("terminateWorkFlow")), 1);
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("terminateWorkFlow")).field(QStringLiteral("main_id")), mainId);
    EXPECT_EQ(session.backend().bills().find(mainId)->status, "finished");
    RQProgressHUB::dismiss();
}
