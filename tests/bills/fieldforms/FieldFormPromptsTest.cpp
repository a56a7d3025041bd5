#include "FieldFormTestSupport.h"

#include "AlertViewController.h"
#include "DemoBackend.h"
#include "DemoSession.h"
#include "QrnSelectDatePicker.h"
#include "RQAlertView.h"
#include "RQBillEntityPrompts.h"
#include "RQCheckIsReimbursement.h"
#include "RQSearchBillFiledsCustomActionApp.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>

using tvx::test::waitUntil;
using namespace fieldformtest;

namespace {

template<class T>
T *shown(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *found = qobject_cast<T *>(widget);
        if (found && found->objectName() == name && !found->property("tvxAnswered").toBool())
            return found;
    }
    return nullptr;
}

// Answers the alert of that name with the button of that title, as a user taps it.
bool answer(const QString &alertName, const QString &button)
{
    AlertViewController *alert = nullptr;
    if (!waitUntil([&] { return (alert = shown<AlertViewController>(alertName)) != nullptr; }))
        return false;
    alert->setProperty("tvxAnswered", true);
    for (QAbstractButton *candidate : alert->buttons()) {
        if (candidate->text() == button) {
            candidate->click();
            return true;
        }
    }
    return false;
}

RQBillEntity loadedBill(const QString &billId)
{
    bool done = false;
    RQBillEntity bill;
    bill.billId = billId;
    RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(
        billId, QString(), QString(), true, nullptr, [&](bool, const std::optional<RQBillFormEntity> &form, const RQError &) {
            if (form)
                bill.setBillFormEntity(*form);
            done = true;
        });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return bill;
}

// Saves (or submits) a bill of the type with one line of the amount; answers its number.
QString file(const QString &billId, bool submit)
{
    RQBillEntity bill = loadedBill(billId);
    RQBillSingleArea &line = *bill.detailArea->multiAreaArray().first();
    line.upDateColumnInfosWithDictionary({{QStringLiteral("detail_costType"), QStringLiteral("12@差旅费")},
                                          {QStringLiteral("detail_originalCurrencySum"), QStringLiteral("500")}});
    bill.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeDetail);
    QString number;
    bool done = false;
    RQBillEntity::requestSubmitReceiptWithData(bill, !submit, nullptr, [&](bool, const QJsonValue &data, const RQError &) {
        number = data.toObject().value(QLatin1String("billnumber")).toString();
        done = true;
    });
    EXPECT_TRUE(waitUntil([&done] { return done; }));
    return number;
}

class FieldFormPrompts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
    }
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            widget->close();
    }
    DemoSession m_session;
    HudTexts m_hud;
};

TEST_F(FieldFormPrompts, RedReversalKeepsOrChoosesTheVoucherDate)
{
    // Only an approved bill is reversed: the filed loan is taken as approved.
    const auto approvedLoan = [&] {
        const QString number = file(QStringLiteral("BI008"), true);
        for (DemoBillLedger::Bill *stored : m_session.backend().bills().billsOf(QStringLiteral("demo"))) {
            if (stored->billNo == number)
                stored->status = QStringLiteral("approved");
        }
        return number;
    };
    RQBillEntity bill = loadedBill(QStringLiteral("BI008"));
    bill.billNo = approvedLoan();
    ASSERT_FALSE(bill.billNo.isEmpty());

    QStringList messages;
    RQBillEntityPrompts::pressHongchongWithData(bill, nullptr, [&](bool, const QString &message) { messages.append(message); });
    ASSERT_TRUE(answer(QStringLiteral("billRedRushAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
    const DemoRequestRecord kept = m_session.backend().lastRequest(QStringLiteral("billRedRushApp"));
    EXPECT_EQ(kept.fields.value(QStringLiteral("billnumber")), bill.billNo);
    EXPECT_EQ(kept.fields.value(QStringLiteral("billtype")), QStringLiteral("4"));
    EXPECT_FALSE(kept.fields.contains(QStringLiteral("voucherDate")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("红冲成功")});
    // The server's word goes to the information notice.
    EXPECT_EQ(m_hud.texts, QStringList{QStringLiteral("红冲成功")});

    // "否" offers the date sheet; only a confirmed date is sent.
    bill.billNo = approvedLoan();
    RQBillEntityPrompts::pressHongchongWithData(bill, nullptr, [&](bool, const QString &message) { messages.append(message); });
    ASSERT_TRUE(answer(QStringLiteral("billRedRushAlert"), QStringLiteral("否")));
    QrnSelectDatePicker *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = shown<QrnSelectDatePicker>(QStringLiteral("voucherDatePicker"))) != nullptr; }));
    EXPECT_EQ(picker->centerTitle(), QStringLiteral("自定义凭证日期"));
    EXPECT_TRUE(picker->isBeforeTime());
    picker->setSelectDate(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    picker->confirmBtnClick();
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("billRedRushApp")).fields.value(QStringLiteral("voucherDate")),
              QStringLiteral("2024-03-01"));
}

TEST_F(FieldFormPrompts, OpenLoansRemindOrStopANewLoan)
{
    const RQBillEntity loan = loadedBill(QStringLiteral("BI008"));
    int goOn = 0;
    const auto check = [&] {
        RQBillEntityPrompts::pressCheckJieKuanDanIsHuanqingWithData(loan, nullptr, [&](bool) { ++goOn; });
    };

    // No open loan: on without a question.
    check();
    ASSERT_TRUE(waitUntil([&] { return goOn == 1; }));

    // One open loan: a reminder; "取消" sends nothing further, "确认" goes on.
    ASSERT_FALSE(file(QStringLiteral("BI008"), true).isEmpty());
    check();
    AlertViewController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = shown<AlertViewController>(QStringLiteral("loanBillAlert"))) != nullptr; }));
    EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->messageLabel()->text(), QStringLiteral("请注意您有未还清的借款单。"));
    ASSERT_TRUE(answer(QStringLiteral("loanBillAlert"), QStringLiteral("取消")));
    EXPECT_EQ(goOn, 1);
    check();
    ASSERT_TRUE(answer(QStringLiteral("loanBillAlert"), QStringLiteral("确认")));
    EXPECT_EQ(goOn, 2);

    // Two open loans stop the new one with the message.
    ASSERT_FALSE(file(QStringLiteral("BI008"), true).isEmpty());
    m_hud.texts.clear();
    check();
    ASSERT_TRUE(waitUntil([&] { return m_hud.texts.contains(QStringLiteral("请还清借款单后，再提交新的借款单。")); }));
    EXPECT_EQ(goOn, 2);

    // A reimbursement goes on without asking the server.
    const qsizetype asked = m_session.backend().requests(QStringLiteral("existsLoanBillApp")).size();
    RQBillEntityPrompts::pressCheckJieKuanDanIsHuanqingWithData(loadedBill(QStringLiteral("BI005")), nullptr, [&](bool) { ++goOn; });
    EXPECT_EQ(goOn, 3);
    EXPECT_EQ(m_session.backend().requests(QStringLiteral("existsLoanBillApp")).size(), asked);
}

TEST_F(FieldFormPrompts, OneKeyReimbursementFillsANewTravelBillFromThePlan)
{
    std::optional<RQCheckIsReimbursementInfo> trip;
    bool done = false;
    RQCheckIsReimbursement::requestCheckIsReimbursementWithBillmainid(
        QStringLiteral("900118"), nullptr, [&](bool, const std::optional<RQCheckIsReimbursementInfo> &info, const RQError &) {
            trip = info;
            done = true;
        });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->billId, QStringLiteral("BI006"));

    RQBillEntity bill;
    bill.dataType = RQBillEntity::DataTypeTripPlan;
    bill.setTripData(*trip);
    EXPECT_EQ(bill.billId, QStringLiteral("BI006"));
    bool loaded = false;
    RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(
        bill.billId, trip->trip_billnumber, QString(), true, nullptr, [&](bool, const std::optional<RQBillFormEntity> &form, const RQError &) {
            if (form)
                bill.setBillFormEntity(*form);
            loaded = true;
        });
    ASSERT_TRUE(waitUntil([&loaded] { return loaded; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("searchBillFiledsCustomActionApp")).fields.value(QStringLiteral("detail_dzno")),
              trip->trip_billnumber);
    ASSERT_TRUE(bill.detailArea);
    // The approved plan A202406000118: two flights, a hotel, a train, a car and a parking fee.
    ASSERT_EQ(bill.detailArea->multiAreaArray().size(), 6);
    // The plan's lines are locked; the amount is their price-and-tax total and the payment the
    // lines the employee paid (the train and the parking fee).
    const RQBillSingleAreaRef flight = bill.detailArea->multiAreaArray().first();
    EXPECT_EQ(flight->searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum"))->billShowType, RQColumnInfo::ShowTypeReadOnly);
    EXPECT_EQ(bill.amount.toText(), QStringLiteral("5534.50"));
    EXPECT_EQ(valueOf(*bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first(),
                      QStringLiteral("payment_originalCurrencySum")),
              QStringLiteral("198.00"));
}

} // namespace
