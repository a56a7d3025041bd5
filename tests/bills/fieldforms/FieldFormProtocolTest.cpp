#include "FieldFormTestSupport.h"

#include "AttachUploadInformation.h"
#include "UploadManager.h"
#include "UserInfo.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "BillFlowApp.h"
#include "DemoSession.h"
#include "RQBillEntity.h"
#include "RQHTTPManager.h"
#include "RQSearchBillFiledsCustomActionApp.h"
#include "TestSupport.h"
#include "desks/DemoBillLedger.h"

#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <gtest/gtest.h>

using tvx::test::waitUntil;
using namespace fieldformtest;

namespace {

std::optional<RQBillFormEntity> loadForm(const QString &billId, const QString &billNo, bool isFill, RQError *failure = nullptr)
{
    bool done = false;
    std::optional<RQBillFormEntity> loaded;
    RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(
        billId, billNo, QString(), isFill, nullptr, [&](bool success, const std::optional<RQBillFormEntity> &form, const RQError &error) {
            done = true;
            if (success)
                loaded = form;
            else if (failure)
                *failure = error;
        });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return loaded;
}

struct Sent
{
    bool success = false;
    QJsonValue data;
    QString message;
};

Sent send(const RQBillEntity &bill, bool saveOnly)
{
    bool done = false;
    Sent sent;
    RQBillEntity::requestSubmitReceiptWithData(bill, saveOnly, nullptr, [&](bool success, const QJsonValue &data, const RQError &error) {
        done = true;
        sent = {success, data, error.domain()};
    });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return sent;
}

QJsonObject post(const QString &action, const QVariantMap &parameters, bool *success)
{
    bool done = false;
    QJsonObject reply;
    RQHTTPManager::postURL(action, parameters, nullptr, [&](bool ok, const ResponseData &response, const RQError &) {
        done = true;
        *success = ok;
        reply = response.rspData.toObject();
    });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return reply;
}

// A new daily reimbursement of one line of 100 with the applicant's own payment row.
RQBillEntity dailyReimbursement(const RQBillFormEntity &form)
{
    RQBillEntity bill;
    bill.billId = QStringLiteral("BI005");
    bill.setBillFormEntity(form);
    RQBillSingleArea &line = *bill.detailArea->multiAreaArray().first();
    line.upDateColumnInfosWithDictionary({{QStringLiteral("detail_costType"), QStringLiteral("12@差旅费")},
                                          {QStringLiteral("detail_invoicetype"), QStringLiteral("P@增值税普通发票")}});
    line.setTaxRate(QStringLiteral("6"));
    line.updateAreaDataWithInfo(*line.searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum")), QStringLiteral("100"));
    line.autofillAmountWithInfo(*line.searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum")));
    RQBillSingleArea &payee = *bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first();
    payee.upDateColumnInfosWithDictionary({{QStringLiteral("payment_getName"), QStringLiteral("TVX-E0001@演示员工")},
                                           {QStringLiteral("payment_getAccount"), QStringLiteral("6225880212345678")}});
    bill.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeDetail);
    return bill;
}

} // namespace

TEST(FieldFormProtocol, ANewDailyReimbursementIsSavedOnceAndServedBack)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const std::optional<RQBillFormEntity> blank = loadForm(QStringLiteral("BI005"), QString(), true);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->billType, 3u);
    const DemoRequestRecord load = session.backend().lastRequest(QStringLiteral("searchBillFiledsCustomActionApp"));
    EXPECT_EQ(load.fields.value(QStringLiteral("billId")), QStringLiteral("BI005"));
    EXPECT_FALSE(load.fields.contains(QStringLiteral("businessKey")));

    RQBillEntity bill = dailyReimbursement(*blank);
    EXPECT_EQ(bill.errorMessage().toStdString(), "");
    const Sent saved = send(bill, true);
    ASSERT_TRUE(saved.success) << saved.message.toStdString();
    const QString number = saved.data.toObject().value(QLatin1String("billnumber")).toString();
    ASSERT_FALSE(number.isEmpty());
    const DemoRequestRecord body = session.backend().lastRequest(QStringLiteral("saveBillBusinesFormApp"));
    EXPECT_EQ(body.fields.value(QStringLiteral("mainBillNo")), QString());
    EXPECT_EQ(body.fields.value(QStringLiteral("billrecordid")), bill.billrecordid);
    const QJsonObject line = QJsonDocument::fromJson(body.fields.value(QStringLiteral("detail[]")).toUtf8()).array().first().toObject();
    EXPECT_EQ(line.value("detail_no").toString(), QStringLiteral("1"));
    EXPECT_EQ(line.value("detail_costType").toString(), QStringLiteral("12@差旅费"));
    EXPECT_EQ(line.value("detail_taxpricetotal").toString(), QStringLiteral("100.00"));
    EXPECT_EQ(line.value("detail_notaxmoney").toString(), QStringLiteral("94.34"));
    EXPECT_EQ(line.value("detail_taxmoney").toString(), QStringLiteral("5.66"));
    const QJsonObject title = QJsonDocument::fromJson(body.fields.value(QStringLiteral("title[]")).toUtf8()).object();
    EXPECT_EQ(title.value("main_originalCurrencySum").toString(), QStringLiteral("100.00"));

    // The reply was lost: the same save again answers the same bill, not a second one.
    const Sent again = send(bill, true);
    ASSERT_TRUE(again.success);
    EXPECT_EQ(again.data.toObject().value(QLatin1String("billnumber")).toString(), number);
    qsizetype fieldForms = 0;
    for (const DemoBillLedger::Bill &stored : session.backend().bills().bills())
        fieldForms += stored.data.value(QLatin1String("fieldForm")).toBool() ? 1 : 0;
    EXPECT_EQ(fieldForms, 1);

    // The next load of the number serves the saved values, and the bill opened from the list
    // sends no record id.
    const std::optional<RQBillFormEntity> reopened = loadForm(QStringLiteral("BI005"), number, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("editAndShowBillFormActionApp")).fields.value(QStringLiteral("businessKey")), number);
    RQBillEntity listed;
    listed.dataType = RQBillEntity::DataTypeList;
    listed.billNo = number;
    listed.billId = QStringLiteral("BI005");
    listed.setBillFormEntity(*reopened);
    listed.isDraft = reopened->isDraft();
    EXPECT_TRUE(listed.isDraft);
    EXPECT_TRUE(listed.canSaveReceipt());
    EXPECT_EQ(listed.amount.toText(), QStringLiteral("100.00"));
    EXPECT_EQ(valueOf(*listed.detailArea->multiAreaArray().first(), QStringLiteral("detail_costType")), QStringLiteral("差旅费"));
    EXPECT_FALSE(listed.isSavePrompt());
    // A photo added, or a saved one deleted, is a change to ask about as well.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(listed.uploadManager()->addAnImage(photo));
    EXPECT_TRUE(listed.isSavePrompt());
    listed.uploadManager()->removeImageAtIndex(0);
    EXPECT_FALSE(listed.isSavePrompt());
    StoreImage serverPhoto;
    serverPhoto.type = StoreImage::TypeServer;
    serverPhoto.imageId = QStringLiteral("F1");
    listed.uploadManager()->needDeleteImages.append(serverPhoto);
    EXPECT_TRUE(listed.isSavePrompt());
    listed.uploadManager()->needDeleteImages.clear();
    const Sent submitted = send(listed, false);
    ASSERT_TRUE(submitted.success) << submitted.message.toStdString();
    EXPECT_EQ(submitted.data.toObject().value(QLatin1String("billnumber")).toString(), number);
    EXPECT_FALSE(session.backend().lastRequest(QStringLiteral("saveBillBusinesFormSubmitApp")).fields.contains(QStringLiteral("billrecordid")));
    bool inApproval = false;
    for (const DemoBillLedger::Bill &stored : session.backend().bills().bills())
        inApproval = inApproval || (stored.billNo == number && stored.status == QLatin1String("approving"));
    EXPECT_TRUE(inApproval);

    // The approver opens it from the to-do list and may edit it while agreeing.
    session.signIn(QStringLiteral("manager"));
    std::optional<RQBillFormEntity> forApproval = loadForm(QStringLiteral("BI005"), number, false);
    ASSERT_TRUE(forApproval);
    forApproval->allSingleAreaArray();
    EXPECT_TRUE(forApproval->isHaveEditCompetence);
    EXPECT_EQ(forApproval->main_billStatus(), QStringLiteral("1"));

    // Agreeing without an opinion sends the edited bill with "同意".
    RQBillEntity agreeing;
    agreeing.dataType = RQBillEntity::DataTypeList;
    agreeing.billNo = number;
    agreeing.billId = QStringLiteral("BI005");
    agreeing.isAgree = true;
    agreeing.setBillFormEntity(*loadForm(QStringLiteral("BI005"), number, false));
    EXPECT_EQ(agreeing.errorMessage().toStdString(), "");
    bool agreed = false;
    bool done = false;
    BillFlowApp::requestApprovalAgreeWithDict(agreeing.saveOrSubmitReceiptData(), nullptr, [&](bool success, const ResponseData &, const RQError &) {
        agreed = success;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    EXPECT_TRUE(agreed);
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("billSkipWorkFlowActionApp")).fields.value(QStringLiteral("form_explain")),
              QStringLiteral("同意"));
    bool approved = false;
    for (const DemoBillLedger::Bill &stored : session.backend().bills().bills())
        approved = approved || (stored.billNo == number && stored.status == QLatin1String("approved"));
    EXPECT_TRUE(approved);

    // The employee: the approved bill is finished, read-only and offers no save; it is reversed
    // once, and then says so.
    session.signIn();
    const auto reopenedAsListed = [&] {
        RQBillEntity bill;
        bill.dataType = RQBillEntity::DataTypeList;
        bill.billNo = number;
        bill.billId = QStringLiteral("BI005");
        if (const std::optional<RQBillFormEntity> form = loadForm(QStringLiteral("BI005"), number, false)) {
            bill.setBillFormEntity(*form);
            bill.isDraft = form->isDraft();
        }
        return bill;
    };
    RQBillEntity finished = reopenedAsListed();
    ASSERT_TRUE(finished.billFormEntity);
    EXPECT_EQ(finished.billFormEntity->main_billStatus(), QStringLiteral("2"));
    EXPECT_FALSE(finished.isDraft);
    EXPECT_FALSE(finished.canSaveReceipt());
    EXPECT_FALSE(finished.isSavePrompt());
    finished.billFormEntity->allSingleAreaArray();
    EXPECT_FALSE(finished.billFormEntity->isHaveEditCompetence);
    EXPECT_EQ(finished.billFormEntity->main_redStatus, 0u);
    const Sent resent = send(finished, false);
    EXPECT_FALSE(resent.success);

    bool reversed = false;
    const QJsonObject red = post(QStringLiteral("billRedRushApp"), {{QStringLiteral("billnumber"), number}}, &reversed);
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(red.value(QLatin1String("redbillnumber")).toString().startsWith(QLatin1String("BX")));
    const RQBillEntity afterwards = reopenedAsListed();
    ASSERT_TRUE(afterwards.billFormEntity);
    EXPECT_EQ(afterwards.billFormEntity->main_redStatus, 2u);
    EXPECT_EQ(afterwards.billFormEntity->redbillnumber, red.value(QLatin1String("redbillnumber")).toString());
    post(QStringLiteral("billRedRushApp"), {{QStringLiteral("billnumber"), number}}, &reversed);
    EXPECT_FALSE(reversed);
}

TEST(FieldFormProtocol, TheBackEndChecksWhoAsksAboutLoansAndTripPlans)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const struct {
        const char *action;
        const char *key;
        const char *value;
        bool accepted;
    } cases[] = {
        {"existsLoanBillApp", "reqUserId", "TVX-E0001", true},
        {"existsLoanBillApp", "reqUserId", "TVX-E0101", true},   // someone the user acts for
        {"existsLoanBillApp", "reqUserId", "TVX-E0008", false},  // another employee
        {"checkIsReimbursementApp", "billmainid", "900118", true},   // the employee's approved plan
        {"checkIsReimbursementApp", "billmainid", "900305", true},
        {"checkIsReimbursementApp", "billmainid", "900231", false},  // still in approval
        {"checkIsReimbursementApp", "billmainid", "TP-M0001", false},  // no such plan
    };
    for (const auto &c : cases) {
        bool success = false;
        const QJsonObject reply = post(QLatin1String(c.action), {{QLatin1String(c.key), QLatin1String(c.value)}}, &success);
        EXPECT_EQ(success, c.accepted) << c.action << " " << c.value;
        if (success && QLatin1String(c.action) == QLatin1String("existsLoanBillApp")) {
            EXPECT_EQ(reply.value("type").toInt(), 1);
        }
        if (success && QLatin1String(c.action) == QLatin1String("checkIsReimbursementApp")) {
            EXPECT_EQ(reply.value("billId").toString(), QStringLiteral("BI006"));
        }
    }

    // An unknown number cannot be red-reversed; a wrong voucher date is refused.
    bool success = true;
    post(QStringLiteral("billRedRushApp"), {{QStringLiteral("billnumber"), QStringLiteral("NOPE")}}, &success);
    EXPECT_FALSE(success);
}

// The upload job of a field-list bill names the bill as the server holds it: a saved daily
// reimbursement opened again by its number, with two photos staged, and a blank application.
TEST(FieldFormProtocol, TheUploadJobOfALoadedBillCarriesItsOwnValues)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    ASSERT_FALSE(user->ID.isEmpty());

    RQBillEntity bill = dailyReimbursement(*loadForm(QStringLiteral("BI005"), QString(), true));
    bill.billFormEntity->remarkInfo->rightData.name = QStringLiteral("客户拜访");
    const Sent saved = send(bill, true);
    ASSERT_TRUE(saved.success) << saved.message.toStdString();
    const QString number = saved.data.toObject().value(QLatin1String("billnumber")).toString();
    const std::optional<RQBillFormEntity> reopened = loadForm(QStringLiteral("BI005"), number, false);
    ASSERT_TRUE(reopened);
    RQBillEntity listed;
    listed.dataType = RQBillEntity::DataTypeList;
    listed.billNo = number;
    listed.billId = QStringLiteral("BI005");
    listed.setBillFormEntity(*reopened);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(listed.uploadManager()->addAnImage(photo));
    ASSERT_TRUE(listed.uploadManager()->addAnImage(photo));

    RQBillEntity application;
    application.billId = QStringLiteral("BI001");
    // A new bill takes its classify from the type the user chose.
    application.billClassifyType = 1;
    application.setBillFormEntity(*loadForm(QStringLiteral("BI001"), QString(), true));

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const AttachUploadInformation reimbursementJob = AttachUploadInformation::attachInfoWithDataEntity(listed);
    const AttachUploadInformation applicationJob = AttachUploadInformation::attachInfoWithDataEntity(application);
    struct Case
    {
        const char *name;
        const AttachUploadInformation &job;
        QString billnumber, billType, userName, departmentCode, totalAmount, memo;
        qint64 pageCount;
    };
    const Case cases[] = {
        {"saved reimbursement", reimbursementJob, number, QStringLiteral("报销单"), listed.delegatePerson.name,
         listed.delegatePerson.deptId, QStringLiteral("100.00"), QStringLiteral("客户拜访"), 2},
        {"blank application", applicationJob, QString(), QStringLiteral("申请单"), application.delegatePerson.name,
         application.delegatePerson.deptId, QStringLiteral("0.00"), QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.job.billnumber, c.billnumber);
        EXPECT_EQ(c.job.billType, c.billType);
        EXPECT_FALSE(c.job.userName.isEmpty());
        EXPECT_EQ(c.job.userName, c.userName);
        EXPECT_FALSE(c.job.departmentCode.isEmpty());
        EXPECT_EQ(c.job.departmentCode, c.departmentCode);
        EXPECT_EQ(c.job.totalAmount, c.totalAmount);
        EXPECT_EQ(c.job.memo, c.memo);
        EXPECT_EQ(c.job.pageCount, c.pageCount);
        EXPECT_EQ(c.job.userAccount, user->ID);
        EXPECT_EQ(c.job.branchCode, user->corpname);
        const QDateTime made = QDateTime::fromString(c.job.billDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_TRUE(made.isValid() && made >= before && made <= QDateTime::currentDateTime()) << c.job.billDate.toStdString();
    }
}

namespace {

// A draft on a form whose template changed since it was saved.
QJsonObject fieldFormProtocolChangedDraft(int billType)
{
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billType"), billType},
                                             {QStringLiteral("billName"), QStringLiteral("单据")},
                                             {QStringLiteral("validateFlag"), true},
                                             {QStringLiteral("billStatus"), QJsonObject{{QStringLiteral("billStatus"), 0}}}});
}

} // namespace

TEST(FieldFormProtocol, ADraftWhoseTemplateChangedSaysItMustBeFilledInAgain)
{
    struct Case {
        int billType;
        const char *message;
    };
    for (const Case &c : {Case{10, "单据模板发生变更，请删除单据后重新一键报销"}, Case{3, "该单据模板已被修改，无法提交，需要重新填写"}}) {
        SCOPED_TRACE(c.billType);
        DemoSession session;
        ASSERT_TRUE(session.isListening());
        session.signIn();
        session.backend().scriptReply(QStringLiteral("editAndShowBillFormActionApp"), fieldFormProtocolChangedDraft(c.billType));
        session.backend().scriptReply(QStringLiteral("searchBillFiledsCustomActionApp"), fieldFormProtocolChangedDraft(c.billType));
        HudTexts hud;
        const std::optional<RQBillFormEntity> listed = loadForm(QStringLiteral("BI005"), QStringLiteral("BX0001"), false);
        ASSERT_TRUE(listed);
        EXPECT_TRUE(listed->isReFillReceipt());
        EXPECT_EQ(hud.texts, QStringList{QString::fromUtf8(c.message)});
        // A new form is never told so.
        hud.texts.clear();
        ASSERT_TRUE(loadForm(QStringLiteral("BI005"), QString(), true));
        EXPECT_TRUE(hud.texts.isEmpty()) << hud.texts.join(QLatin1Char(',')).toStdString();
    }
}

// A new bill that pays its applicant takes the demo applicant's bank record into its first
// payment row: the payee and the account show at once, and the row carries only the form's own
// columns.
TEST(FieldFormProtocol, ANewBillsFirstPaymentRowTakesTheApplicantsBankRecord)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    for (const char *billId : {"BI005", "BI008"}) {
        SCOPED_TRACE(billId);
        const std::optional<RQBillFormEntity> blank = loadForm(QString::fromLatin1(billId), QString(), true);
        ASSERT_TRUE(blank);
        RQBillEntity bill;
        bill.billId = QString::fromLatin1(billId);
        bill.delegatePerson = RQQueryDelegatePerson::defaultDelegatePersonData();
        bill.setBillFormEntity(*blank);
        RQBillMultiArea *payment = bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment);
        ASSERT_TRUE(payment && !payment->multiAreaArray().isEmpty());
        const RQBillSingleArea &payee = *payment->multiAreaArray().first();
        const RQColumnInfoRef account = payee.searchColumnInfoWithKey(QStringLiteral("payment_getAccount"));
        const RQColumnInfoRef name = payee.searchColumnInfoWithKey(QStringLiteral("payment_getName"));
        ASSERT_TRUE(account && name);
        EXPECT_EQ(account->showContent(), QStringLiteral("6222020200000000000"));
        EXPECT_EQ(name->showContent(), QStringLiteral("张伟"));
        for (auto it = payee.info.cbegin(); it != payee.info.cend(); ++it)
            EXPECT_TRUE(payee.searchColumnInfoWithKey(it.key())) << it.key().toStdString();
    }
}
