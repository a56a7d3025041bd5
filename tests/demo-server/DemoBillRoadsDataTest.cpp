// The demo data on each road to a filed bill, as a client sees it over loopback: the
// notification centre names bills filed on field lists and the demo employee's trip plans, my
// messages bills filed on templates; every bill opens on the form its road opens; the workflow of
// a field-list bill filed in the run reaches the notification centre; a bill's photos count in
// the lists.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"
#include "desks/DemoBillLedger.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Turns an array or object into the one-line JSON text that a form field carries. Another kind of
// value would come out as "{}", since toObject() then gives an empty object. toJson() writes
// UTF-8, hence fromUtf8() for the Chinese text.
QString compact(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Each test has its own backend and so its own copy of the demo data; what one test files, reads
// or deletes cannot change the counts of another. The tests act through the client and reach into
// the ledger with backend.bills() where they need a state directly.
class DemoBillRoadsDataTest : public ::testing::Test
{
protected:
    // Starts the server and signs nobody in, so a test has to call signIn() before its first post.
    void SetUp() override { ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString()); }

    // Makes the shared client act as another user by replacing both the account and the access
    // token. A test can switch between applicant and approver this way, and the posts that follow
    // belong to the last login.
    void signIn(const QString &login)
    {
        client.setAccount(login, QStringLiteral("demo123"));
        client.setAccessToken(backend.signIn(login).value(QLatin1String("accesstoken")).toString());
    }

    // Reads one page of the notification centre for the current login: "0" gives the unread
    // notices, "1" the read ones. The page holds 50, so the array size is the full count only
    // while there are fewer notices than that.
    QJsonArray notices(const QString &readFlag)
    {
        return client
            .post(QStringLiteral("queryUserNoticeApp"),
                  {{QStringLiteral("readFlag"), readFlag}, {QStringLiteral("pageNum"), QStringLiteral("1")}, {QStringLiteral("pageSize"), QStringLiteral("50")}})
            .rspData()
            .value(QLatin1String("data"))
            .toArray();
    }

    DemoBackend backend;
    DemoTestClient client{backend};
};

TEST_F(DemoBillRoadsDataTest, EachMessageNamesABillOfTheFormItsListOpens)
{
    signIn(QStringLiteral("demo"));
    // Unread and read notices are joined into one list, which must come to 30 however the demo
    // data splits them.
    QJsonArray rows = notices(QStringLiteral("0"));
    for (const QJsonValue &row : notices(QStringLiteral("1")))
        rows.append(row);
    ASSERT_EQ(rows.size(), 30);
    int bills = 0;
    for (const QJsonValue &value : rows) {
        const QJsonObject notice = value.toObject();
        const QString number = notice.value(QLatin1String("billnumber")).toString();
        const QString info = notice.value(QLatin1String("info")).toString();
        // Adds the bill number to any failure reported in this round of the loop; without it a
        // failing row could not be told from the others.
        SCOPED_TRACE(number.toStdString());
        const QString type = notice.value(QLatin1String("notiType")).toString();
        if (type == QLatin1String("W"))
            continue;
        EXPECT_TRUE(info.contains(number)) << info.toStdString();
        // A tmId longer than one character marks a notice about a trip plan. It must open through
        // the trip plan action, and it is left out of the bill count.
        if (notice.value(QLatin1String("tmId")).toString().size() > 1) {
            const DemoTestClient::Result plan = client.post(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), number}});
            EXPECT_EQ(plan.rspCode(), DemoEnvelope::Success) << plan.body.toStdString();
            continue;
        }
        // A bill: on its field list, with the amount the text names; not the reader's to act on.
        ++bills;
        const DemoTestClient::Result form = client.post(QStringLiteral("editAndShowBillFormActionApp"),
                                                        {{QStringLiteral("businessKey"), number},
                                                         {QStringLiteral("billId"), notice.value(QLatin1String("billId")).toString()}});
        ASSERT_EQ(form.rspCode(), DemoEnvelope::Success) << form.body.toStdString();
        // The main part is an array with the bill's head as its first row. The bill's name sits
        // outside it, beside "data" in the reply.
        const QJsonObject main = form.rspData().value(QLatin1String("data")).toObject().value(QLatin1String("main")).toArray().first().toObject();
        EXPECT_TRUE(info.contains(form.rspData().value(QLatin1String("billName")).toString())) << info.toStdString();
        // The amount is looked for in the texts of types A and B alone; other types that get this
        // far are checked for number and name.
        if (type == QLatin1String("A") || type == QLatin1String("B")) {
            EXPECT_TRUE(info.contains(main.value(QLatin1String("main_originalCurrencySum")).toString())) << info.toStdString();
        }
        EXPECT_TRUE(form.rspData().value(QLatin1String("billStatus")).toObject().value(QLatin1String("assignee")).toString().isEmpty());
    }
    // Without this the loop could pass with hardly a bill looked at, since W notices and trip
    // plans leave it early.
    EXPECT_GT(bills, 10);

    // 我的消息: bills filed on templates, on the bill document.
    const QJsonArray messages = client
                                    .post(QStringLiteral("queryUserNoticeMessage"),
                                          {{QStringLiteral("pageNum"), QStringLiteral("1")}, {QStringLiteral("pageSize"), QStringLiteral("50")}})
                                    .rspData()
                                    .value(QLatin1String("data"))
                                    .toArray();
    ASSERT_EQ(messages.size(), 30);
    for (const QJsonValue &value : messages) {
        const QJsonObject message = value.toObject();
        const QString mainId = message.value(QLatin1String("main_id")).toString();
        SCOPED_TRACE(mainId.toStdString());
        // The ledger is asked directly whether the id exists. find() gives a pointer, and the
        // ASSERT below stops the test before a null one is used.
        const DemoBillLedger::Bill *bill = backend.bills().find(mainId);
        ASSERT_TRUE(bill);
        // toBool() is false for a missing key too, so a template bill may either lack fieldForm or
        // carry it as false.
        EXPECT_FALSE(bill->data.value(QLatin1String("fieldForm")).toBool());
        const QString type = message.value(QLatin1String("notiType")).toString();
        // Types W and D are exempt from naming the bill number, yet their main_id must still lead
        // to a bill that opens.
        if (type != QLatin1String("W") && type != QLatin1String("D")) {
            EXPECT_TRUE(message.value(QLatin1String("info")).toString().contains(bill->billNo));
        }
        const DemoTestClient::Result document = client.post(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), {{QStringLiteral("billId"), mainId}});
        EXPECT_EQ(document.rspCode(), DemoEnvelope::Success) << document.body.toStdString();
    }
}

TEST_F(DemoBillRoadsDataTest, AFieldListBillsWorkflowReachesTheNotificationCentreAndItsDocument)
{
    signIn(QStringLiteral("demo"));
    // Some fields join an id and a label with "@", as in "CT004@餐费" below, so one string carries
    // both the key and the text to show.
    const QJsonObject title{{QStringLiteral("main_originalCurrencySum"), QStringLiteral("58.00")},
                            {QStringLiteral("main_requserId"), QStringLiteral("TVX-E0001@张伟")},
                            {QStringLiteral("main_requser"), QStringLiteral("张伟")}};
    const QJsonArray detail{QJsonObject{{QStringLiteral("detail_costType"), QStringLiteral("CT004@餐费")},
                                        {QStringLiteral("detail_originalCurrencySum"), QStringLiteral("58.00")}}};
    const DemoTestClient::Result filed = client.post(QStringLiteral("saveBillBusinesFormSubmitApp"),
                                                     {{QStringLiteral("billId"), QStringLiteral("BI005")},
                                                      {QStringLiteral("billrecordid"), QStringLiteral("R-ROADS-1")},
                                                      {QStringLiteral("title[]"), compact(title)},
                                                      {QStringLiteral("detail[]"), compact(detail)}});
    ASSERT_EQ(filed.rspCode(), DemoEnvelope::Success) << filed.body.toStdString();
    const QString mainId = filed.rspData().value(QLatin1String("main_id")).toString();
    const QString number = filed.rspData().value(QLatin1String("billnumber")).toString();
    // Taken after filing and before approval, so the comparison further down measures the approval
    // notice and nothing else.
    const int demoUnread = int(notices(QStringLiteral("0")).size());

    // The approver hears of it first in his unread notices, with the task for the approval bar.
    signIn(QStringLiteral("manager"));
    // first() relies on the newest notice standing at the top. The manager may have others
    // waiting, so the number is compared before the rest is trusted.
    QJsonObject waiting = notices(QStringLiteral("0")).first().toObject();
    EXPECT_EQ(waiting.value(QLatin1String("billnumber")).toString(), number);
    EXPECT_EQ(waiting.value(QLatin1String("notiType")).toString(), QStringLiteral("B"));
    EXPECT_EQ(waiting.value(QLatin1String("info")).toString(), QStringLiteral("张伟提交的日常报销单%1，金额58.00元，待您审批，请查看").arg(number));
    const QJsonObject task = waiting.value(QLatin1String("billTaskInfo")).toObject();
    // The task's id is the bill's main_id, the same value that opens the bill document below.
    EXPECT_EQ(task.value(QLatin1String("id")).toString(), mainId);
    EXPECT_EQ(task.value(QLatin1String("billStatus")).toInt(), 1);
    EXPECT_FALSE(task.value(QLatin1String("assignee")).toString().isEmpty());
    // His bill document shows it too, with its line and amount, and the approver's actions.
    const DemoTestClient::Result document = client.post(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), {{QStringLiteral("billId"), mainId}});
    ASSERT_EQ(document.rspCode(), DemoEnvelope::Success) << document.body.toStdString();
    const QJsonObject data = document.rspData().value(QLatin1String("DATA")).toObject();
    EXPECT_EQ(data.value(QLatin1String("main")).toArray().first().toObject().value(QLatin1String("main_originalCurrencySum")).toString(), "58.00");
    EXPECT_EQ(data.value(QLatin1String("detail")).toArray().size(), 1);
    // The first button is the approving one. This is the manager's view, and the client must still
    // be signed in as him here.
    EXPECT_EQ(document.rspData().value(QLatin1String("BUTTON")).toArray().first().toObject().value(QLatin1String("VALUE")).toString(), "wfAgree");

    // Approved, the applicant hears of it, once: read, it moves to the read page; deleted, it goes.
    backend.bills().find(mainId)->status = QStringLiteral("approved");
    // Still the manager's list. The status was changed straight in the ledger, with no approval
    // request sent, and his notice has already left the top, so the list follows the bill's
    // present status.
    EXPECT_NE(notices(QStringLiteral("0")).first().toObject().value(QLatin1String("billnumber")).toString(), number);
    signIn(QStringLiteral("demo"));
    const QJsonArray unread = notices(QStringLiteral("0"));
    // Exactly one notice more than before. As an ASSERT it also makes sure that first() below has
    // a row to give.
    ASSERT_EQ(unread.size(), demoUnread + 1);
    const QJsonObject approved = unread.first().toObject();
    EXPECT_EQ(approved.value(QLatin1String("notiType")).toString(), QStringLiteral("C"));
    EXPECT_EQ(approved.value(QLatin1String("info")).toString(), QStringLiteral("您的日常报销单%1已审批通过，请查看").arg(number));
    // The notice has an id of its own, apart from the bill's; marking as read and deleting both go
    // by it.
    const QString id = approved.value(QLatin1String("id")).toString();
    EXPECT_EQ(client.post(QStringLiteral("updateNoticeStatusApp"), {{QStringLiteral("msgId"), id}}).rspCode(), DemoEnvelope::Success);
    // Back to the earlier count: the notice has left the unread list, and the next line finds it
    // at the top of the read one.
    EXPECT_EQ(notices(QStringLiteral("0")).size(), demoUnread);
    EXPECT_EQ(notices(QStringLiteral("1")).first().toObject().value(QLatin1String("id")).toString(), id);
    EXPECT_EQ(client.post(QStringLiteral("deleteNoticeApp"), {{QStringLiteral("msgId"), id}}).rspCode(), DemoEnvelope::Success);
    EXPECT_NE(notices(QStringLiteral("1")).first().toObject().value(QLatin1String("id")).toString(), id);
}

TEST_F(DemoBillRoadsDataTest, ABillsPhotosCountInTheLists)
{
    signIn(QStringLiteral("demo"));
    const QJsonObject file{{QStringLiteral("fileName"), QStringLiteral("a.jpg")}, {QStringLiteral("fileType"), QStringLiteral("image/jpeg")},
                           {QStringLiteral("fileSize"), QStringLiteral("10")}, {QStringLiteral("fileUrl"), QStringLiteral("CODE1")}};
    const QJsonObject main{{QStringLiteral("main_typeId"), QStringLiteral("BX001")}, {QStringLiteral("main_remark"), QStringLiteral("照片")}};
    // The same file is listed twice on purpose. The count expected below is 2, so equal entries
    // are counted one by one and not merged.
    const QJsonObject bill{{QStringLiteral("DATA"), QJsonObject{{QStringLiteral("main"), QJsonArray{main}},
                                                                {QStringLiteral("file"), QJsonArray{file, file}}}}};
    const DemoTestClient::Result saved = client.post(QStringLiteral("saveBillForDraft"), {{QStringLiteral("billData"), compact(bill)}});
    ASSERT_EQ(saved.rspCode(), DemoEnvelope::Success) << saved.body.toStdString();
    const QString mainId = saved.rspData().value(QLatin1String("main_id")).toString();
    // A field-list bill keeps its photos on itself.
    DemoBillLedger::Bill fieldBill;
    // This bill goes straight into the ledger without a request, so the fields that the list needs
    // are set by hand: its owner, corporation and status.
    fieldBill.billInfoId = QStringLiteral("BI005");
    fieldBill.loginName = QStringLiteral("demo");
    // Copied from the bill saved by the client just before, which puts both bills in the
    // corporation of the signed-in user.
    fieldBill.corpId = backend.bills().find(mainId)->corpId;
    fieldBill.status = QStringLiteral("draft");
    // The photos of this kind are under "images" inside the bill's data, where the template bill
    // above sent them under "file". The list has to count both places.
    fieldBill.data = QJsonObject{{QStringLiteral("fieldForm"), true}, {QStringLiteral("images"), QJsonArray{file}}};
    const QString fieldId = backend.bills().store(fieldBill);

    const QJsonArray rows = client
                                .post(QStringLiteral("queryCurrentUserDataList"),
                                      {{QStringLiteral("pageNum"), QStringLiteral("1")}, {QStringLiteral("pageSize"), QStringLiteral("50")}})
                                .rspData()
                                .value(QLatin1String("data"))
                                .toArray();
    // Maps the bill id to its attachment count, so the checks do not depend on the order of the
    // rows.
    QHash<QString, int> counts;
    for (const QJsonValue &row : rows)
        counts.insert(row.toObject().value(QLatin1String("id")).toString(), row.toObject().value(QLatin1String("attachmentCount")).toInt());
    // The default -1 keeps a bill that is missing from the list apart from one listed with no
    // photos, which would give 0.
    EXPECT_EQ(counts.value(mainId, -1), 2);
    EXPECT_EQ(counts.value(fieldId, -1), 1);
    // A colleague's bill keeps the count it was listed with.
    EXPECT_EQ(counts.value(QStringLiteral("WF300050"), -1), 2);
}


// A bill filed on a field list opens on the bill document with its own rows: the line's taxes
// and invoice, the payee and account it names, not the applicant's summary.
TEST_F(DemoBillRoadsDataTest, AFieldListBillComesBackOnItsDocumentWithItsOwnRows)
{
    signIn(QStringLiteral("demo"));
    // The title names the applicant but no account. The payee's details below are given in the
    // payment rows alone, so a document showing them must have taken them from there.
    const QJsonObject title{{QStringLiteral("main_originalCurrencySum"), QStringLiteral("100.08")},
                            {QStringLiteral("main_requserId"), QStringLiteral("TVX-E0001@张伟")}};
    // The amounts agree with each other: 94.42 without tax and 5.66 tax make 100.08, the total
    // that the title and the payment carry as well.
    const QJsonArray detail{QJsonObject{{QStringLiteral("detail_costType"), QStringLiteral("CT004@餐费")},
                                        {QStringLiteral("detail_invoicetype"), QStringLiteral("T2@增值税专用发票")},
                                        {QStringLiteral("detail_taxRate"), QStringLiteral("6@6%")},
                                        {QStringLiteral("detail_notaxmoney"), QStringLiteral("94.42")},
                                        {QStringLiteral("detail_taxmoney"), QStringLiteral("5.66")},
                                        {QStringLiteral("detail_taxpricetotal"), QStringLiteral("100.08")},
                                        {QStringLiteral("detail_invoicecode"), QStringLiteral("044031900111")},
                                        {QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100.08")}}};
    const QJsonArray payment{QJsonObject{{QStringLiteral("payment_getName"), QStringLiteral("S002@上海会展服务有限公司")},
                                         {QStringLiteral("payment_getAccount"), QStringLiteral("6222020200112233")},
                                         {QStringLiteral("payment_getBankBranch"), QStringLiteral("工商银行上海分行")},
                                         {QStringLiteral("payment_originalCurrencySum"), QStringLiteral("100.08")}}};
    // Files through the saving action, where the workflow test above uses the submitting one. Rows
    // travel as JSON text in fields whose names end in "[]".
    const DemoTestClient::Result filed = client.post(QStringLiteral("saveBillBusinesFormApp"),
                                                     {{QStringLiteral("billId"), QStringLiteral("BI005")},
                                                      {QStringLiteral("billrecordid"), QStringLiteral("R-ROADS-2")},
                                                      {QStringLiteral("title[]"), compact(title)},
                                                      {QStringLiteral("detail[]"), compact(detail)},
                                                      {QStringLiteral("payment[]"), compact(payment)}});
    ASSERT_EQ(filed.rspCode(), DemoEnvelope::Success) << filed.body.toStdString();
    const QString mainId = filed.rspData().value(QLatin1String("main_id")).toString();

    const DemoTestClient::Result document = client.post(QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), {{QStringLiteral("billId"), mainId}});
    ASSERT_EQ(document.rspCode(), DemoEnvelope::Success) << document.body.toStdString();
    const QJsonObject data = document.rspData().value(QLatin1String("DATA")).toObject();
    const QJsonArray lines = data.value(QLatin1String("detail")).toArray();
    // One row was filed, so one must come back. An added or lost line stops the test here, before
    // first() is read.
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject line = lines.first().toObject();
    // The cost type was sent as "CT004@餐费" and returns under another key as an object; its LABEL
    // is the part after the "@".
    EXPECT_EQ(line.value(QLatin1String("detail_expenseType")).toObject().value(QLatin1String("LABEL")).toString(), "餐费");
    EXPECT_EQ(line.value(QLatin1String("detail_notaxmoney")).toString(), "94.42");
    EXPECT_EQ(line.value(QLatin1String("detail_taxmoney")).toString(), "5.66");
    // The rate changes form on the way: "6@6%" goes in and the fraction "0.06" comes out, still as
    // a string.
    EXPECT_EQ(line.value(QLatin1String("detail_taxRate")).toString(), "0.06");
    EXPECT_EQ(line.value(QLatin1String("detail_invoicecode")).toString(), "044031900111");
    EXPECT_EQ(line.value(QLatin1String("detail_originalCurrencySum")).toString(), "100.08");
    const QJsonArray payees = data.value(QLatin1String("payment")).toArray();
    // A single payee is expected: the filed payment row must replace a default payee and not be
    // added to it.
    ASSERT_EQ(payees.size(), 1);
    const QJsonObject payee = payees.first().toObject();
    // The document uses other keys than the field list: payment_getName returns as
    // payment_receiveName, payment_getAccount as payment_bankaccountid and payment_getBankBranch
    // as payment_bankName. The name loses its id prefix and becomes a LABEL, while account and
    // branch stay plain strings.
    EXPECT_EQ(payee.value(QLatin1String("payment_receiveName")).toObject().value(QLatin1String("LABEL")).toString(), "上海会展服务有限公司");
    EXPECT_EQ(payee.value(QLatin1String("payment_bankaccountid")).toString(), "6222020200112233");
    EXPECT_EQ(payee.value(QLatin1String("payment_bankName")).toString(), "工商银行上海分行");
    EXPECT_EQ(payee.value(QLatin1String("payment_originalCurrencySum")).toString(), "100.08");
}

} // namespace
