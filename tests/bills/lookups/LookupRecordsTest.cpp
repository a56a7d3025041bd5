#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQColumnInfo.h"
#include "RQLookupText.h"
#include "RQQryBillType.h"
#include "RQQryBillTypeResultList.h"
#include "RQQueryBillTypeApp.h"
#include "RQSearchFieldDataApp.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

class LookupRecordsTest : public LookupTestFixture
{
protected:
    RQSearchFieldDataApp::Reply fetch(const RQColumnInfo &info, qint64 page, bool *success = nullptr,
                                      const QString &type = QString())
    {
        bool answered = false;
        RQSearchFieldDataApp::Reply result;
        RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
            info, type, page, nullptr, [&](bool ok, const RQSearchFieldDataApp::Reply &reply, const RQError &) {
                answered = true;
                result = reply;
                if (success)
                    *success = ok;
            });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    }
};

RQColumnInfo lookupField(const QString &column)
{
    RQColumnInfo info;
    info.dbColumn = column;
    info.fieldName = QStringLiteral("费用类型");
    info.showType = QStringLiteral("1");
    info.billId = QStringLiteral("B-77");
    info.budDbColumn = QStringLiteral("bud_costType");
    info.reqUserId = QStringLiteral("TVX-U0001");
    return info;
}

TEST(LookupKinds, ColumnKeysNameTheirLookup)
{
    const struct { const char *column; quint32 kind; } rows[] = {
        {"detail_dzno", 1}, {"rever_advanceBillNo", 1}, {"main_requestBillNo", 1}, {"payment_getName", 2},
        {"payment_payCompany", 4}, {"repay_paySide", 5}, {"detail_contract", 6}, {"payment_planecode", 7},
        {"detail_costType", 0}, {"Detail_dzno", 0}, {"", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQSearchFieldDataApp::searchFieldDataTypeWithBbColumn(QString::fromLatin1(row.column)), row.kind)
            << row.column;
}

TEST(LookupTexts, TaxRatesAmountsAndValues)
{
    const struct { const char *name; const char *shown; } rates[] = {
        {"13", "13%"}, {"6", "6%"}, {"6.00", "6%"}, {"0.06", "0.06%"}, {"免税", "0%"}, {"", "0%"},
    };
    for (const auto &row : rates)
        EXPECT_EQ(RQLookupText::taxRateText(QString::fromUtf8(row.name)), QString::fromUtf8(row.shown)) << row.name;
    EXPECT_EQ(RQLookupText::amountText(QStringLiteral("1234567.5")), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(RQLookupText::amountText(QStringLiteral("待定")), QStringLiteral("待定"));
    // A number is written with exactly two places and no grouping; the same value sent as text
    // stays as sent.
    EXPECT_EQ(RQLookupText::valueText(QJsonValue(1234567.5)), QStringLiteral("1234567.50"));
    EXPECT_EQ(RQLookupText::valueText(QJsonValue(-3)), QStringLiteral("-3.00"));
    EXPECT_EQ(RQLookupText::valueText(QJsonValue(0.1)), QStringLiteral("0.10"));
    EXPECT_EQ(RQLookupText::valueText(QJsonValue(QStringLiteral("1234567.5"))), QStringLiteral("1234567.5"));
    EXPECT_EQ(RQLookupText::valueText(QJsonObject{}, QStringLiteral("missing")), QString());
    EXPECT_EQ(RQLookupText::amountOrZeroText(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(RQLookupText::amountOrZeroText(QStringLiteral("abc")), QStringLiteral("0.00"));
    // Dates: a bad date is a dash, never today.
    const struct { const char *text; bool withTime; const char *shown; } dates[] = {
        {"20260314", false, "2026-03-14"}, {"2026-03-14 10:20:00", false, "2026-03-14"},
        {"2026-03-14 10:20:00", true, "2026-03-14 10:20:00"}, {"2026/3/14", false, "—"}, {"待定", false, "—"},
        {"", false, "—"}, {"20261399", false, "—"},
    };
    for (const auto &row : dates)
        EXPECT_EQ(RQLookupText::dateText(QString::fromUtf8(row.text), row.withTime), QString::fromUtf8(row.shown)) << row.text;
}

TEST(LookupValues, ImpliedValuesMergeLaterWins)
{
    RQSearchFieldOther value;
    EXPECT_FALSE(value.defaultInfo().has_value());
    value.mapJsonDictionary(tvx::test::parseJson(R"({"id":"CT1","name":"差旅费","defaultValueList":[
        {"defaultDbColumn":"detail_taxRate","defaultValue":"t1","defaultValueName":"6"},
        {"defaultDbColumn":"","defaultValue":"x","defaultValueName":"none"},
        {"defaultDbColumn":"detail_taxRate","defaultValue":"t2","defaultValueName":"9"}]})").toObject());
    const auto implied = value.defaultInfo();
    ASSERT_TRUE(implied.has_value());
    ASSERT_EQ(implied->size(), 1);
    EXPECT_EQ(implied->value(QStringLiteral("detail_taxRate")).defaultValue, QStringLiteral("t2"));
    const RQSearchFieldOther converted = RQSearchFieldOther::dataConversionWithDefaultInfo(implied->first());
    EXPECT_EQ(converted.ID, QStringLiteral("t2"));
    EXPECT_EQ(converted.name, QStringLiteral("9"));
}

TEST(LookupFieldRecord, ValuesStoredFromChoicesAndTexts)
{
    RQColumnInfo info;
    RQSearchFieldOther value;
    value.ID = QStringLiteral("CT1");
    value.name = QStringLiteral("差旅费");
    value.deductibleFlag = QStringLiteral("1");
    info.upDateRightDataWithObj(value);
    EXPECT_EQ(info.nameAndIDString(), QStringLiteral("CT1@差旅费"));
    EXPECT_EQ(info.rightData.deductible, QStringLiteral("1"));
    info.upDateRightDataWithObj(QStringLiteral("D01@#财务部"), true);
    EXPECT_EQ(info.rightData.ID, QStringLiteral("D01"));
    EXPECT_EQ(info.rightData.name, QStringLiteral("财务部"));
    // A separated text without an id keeps the id it had; unseparated it drops it.
    info.upDateRightDataWithObj(QStringLiteral("只有名字"), true);
    EXPECT_EQ(info.nameAndIDString(), QStringLiteral("D01@只有名字"));
    info.upDateRightDataWithObj(QStringLiteral("只有名字"));
    EXPECT_EQ(info.nameAndIDString(), QStringLiteral("只有名字"));
    info.dbColumn = QStringLiteral("detail_isdeductible");
    info.upDateRightDataWithObj(QStringLiteral("0"));
    EXPECT_EQ(info.rightData.name, QStringLiteral("不可抵扣"));
}

TEST_F(LookupRecordsTest, RequestSendsOnlyTheLookupKeysThatHaveValues)
{
    RQColumnInfo info = lookupField(QStringLiteral("detail_costType"));
    bool success = false;
    const auto reply = fetch(info, 0, &success);
    ASSERT_TRUE(success);
    ASSERT_TRUE(reply.others.has_value());
    EXPECT_EQ(reply.others->dataList.size(), 15);
    EXPECT_EQ(reply.others->totalCount(), 40u);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp"));
    EXPECT_EQ(request.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("15"));
    EXPECT_EQ(request.field(QStringLiteral("dbColumn")), QStringLiteral("detail_costType"));
    EXPECT_EQ(request.field(QStringLiteral("dataColumn")), QStringLiteral("bud_costType"));
    EXPECT_EQ(request.field(QStringLiteral("reqPostId")), QStringLiteral("P01"));
    EXPECT_EQ(request.field(QStringLiteral("billId")), QStringLiteral("B-77"));
    for (const char *absent : {"fieldName", "showType", "budDbColumn", "type", "searchStr", "contractId", "billDetailId[]",
                               "billIdsString", "rightData", "name"})
        EXPECT_FALSE(request.hasField(QString::fromLatin1(absent))) << absent;

    // Bill ids go along only when the field has them; a negative page reads as the first.
    info.billIdsString = QStringLiteral("DL0000100,DL0000201");
    info.contractId = QStringLiteral("HT00001");
    fetch(info, -3, &success, QStringLiteral("2"));
    const DemoRequestRecord second = m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp"));
    EXPECT_EQ(second.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    EXPECT_EQ(second.field(QStringLiteral("billDetailId[]")), QStringLiteral("DL0000100,DL0000201"));
    EXPECT_EQ(second.field(QStringLiteral("type")), QStringLiteral("2"));
    EXPECT_EQ(second.field(QStringLiteral("contractId")), QStringLiteral("HT00001"));
    // The field record keeps its ids for later lookups of the same field.
    EXPECT_EQ(info.billIdsString, QStringLiteral("DL0000100,DL0000201"));
}

TEST_F(LookupRecordsTest, RelatedBillsListAndOneBillsLines)
{
    bool success = false;
    const auto reply = fetch(lookupField(QStringLiteral("detail_dzno")), 1, &success);
    ASSERT_TRUE(success);
    ASSERT_TRUE(reply.receipts.has_value());
    ASSERT_EQ(reply.receipts->dataList.size(), 15);
    const RQAssociateReceipt first = reply.receipts->dataList.first();
    EXPECT_TRUE(first.detailInfo.isEmpty());

    bool answered = false;
    std::optional<RQAssociateReceipt> detail;
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        lookupField(QStringLiteral("detail_dzno")), first.billNo, nullptr,
        [&](bool ok, const std::optional<RQAssociateReceipt> &bill, const RQError &) {
            answered = true;
            success = ok;
            detail = bill;
        });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(success && detail);
    EXPECT_FALSE(detail->detailInfo.isEmpty());
    EXPECT_EQ(detail->detailHead.size(), 5);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryBillDetailListApp"));
    EXPECT_EQ(request.field(QStringLiteral("billNo")), first.billNo);
    EXPECT_EQ(request.field(QStringLiteral("dbColumn")), QStringLiteral("detail_dzno"));

    // A failed detail request tells the user why and hands nothing back.
    answered = false;
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        lookupField(QStringLiteral("detail_dzno")), QStringLiteral("NO-SUCH"), nullptr,
        [&](bool ok, const std::optional<RQAssociateReceipt> &bill, const RQError &) {
            answered = true;
            success = ok;
            detail = bill;
        });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(success);
    EXPECT_FALSE(detail.has_value());
    EXPECT_EQ(m_prompts.value(0), QStringLiteral("单据不存在"));
}

TEST_F(LookupRecordsTest, KindsWithoutAListParseToNothing)
{
    bool success = true;
    EXPECT_TRUE(fetch(lookupField(QStringLiteral("payment_payCompany")), 1, &success).isEmpty());
    EXPECT_FALSE(success);
}

TEST_F(LookupRecordsTest, PayPlansAskEveryPlanOfTheContract)
{
    RQColumnInfo info = lookupField(QStringLiteral("payment_planecode"));
    info.contractId = QStringLiteral("HT00002");
    bool answered = false;
    bool success = false;
    std::optional<RQRelationPayPlanEntityList> plans;
    RQSearchFieldDataApp::requestRelationPayPlanEntityList(
        info, nullptr, [&](bool ok, const std::optional<RQRelationPayPlanEntityList> &list, const RQError &) {
            answered = true;
            success = ok;
            plans = list;
        });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_TRUE(success);
    ASSERT_TRUE(plans.has_value());
    ASSERT_FALSE(plans->dataList.isEmpty());
    EXPECT_EQ(plans->dataList.first().contractId, QStringLiteral("HT00002"));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp"));
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("9999"));
    EXPECT_EQ(request.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    EXPECT_EQ(request.field(QStringLiteral("contractId")), QStringLiteral("HT00002"));
    EXPECT_FALSE(request.hasField(QStringLiteral("dataColumn")));
    EXPECT_FALSE(request.hasField(QStringLiteral("type")));
}

TEST(BillTypeRecords, IconsClassifiesAndNames)
{
    const struct { const char *code; const char *icon; } icons[] = {
        {"1", "receipt_shenQingDan"}, {"2", "receipt_yuZhiDan"}, {"3", "receipt_baoXiaoDan"},
        {"4", "receipt_jieKuanDan"}, {"5", "receipt_huanKuanDan"}, {"9", "receipt_chaiLvShenQIngDan"},
        {"10", "receipt_chaiLvBaoXiaoDan"}, {"13", "receipt_shiXiangQingShiDan"}, {"6", "receipt_default"},
        {"7", "receipt_default"}, {"11", "receipt_default"}, {"0", "receipt_default"}, {"14", "receipt_default"},
        {"abc", "receipt_default"}, {"", "receipt_default"},
    };
    for (const auto &row : icons)
        EXPECT_EQ(RQQryBillType::imageNameWithBillType(QString::fromLatin1(row.code)), QString::fromLatin1(row.icon)) << row.code;

    const struct { const char *text; quint32 kind; } classifies[] = {
        {"1", 1}, {"10", 1}, {"12", 1}, {"2", 2}, {"20", 2}, {"3", 3}, {"", 3},
    };
    for (const auto &row : classifies)
        EXPECT_EQ(RQQueryBillTypeApp::typeWithBillClassify(QString::fromLatin1(row.text)), row.kind) << row.text;
    EXPECT_EQ(RQQueryBillTypeApp::typeWithBillClassify(QString()), 3u);

    RQQueryBillTypeInfo both;
    both.mapJsonDictionary(tvx::test::parseJson(R"({"id":"BT1","name":"差旅报销单","billname":"旧名"})").toObject());
    EXPECT_EQ(both.billname(), QStringLiteral("差旅报销单"));
    RQQueryBillTypeInfo only;
    only.mapJsonDictionary(tvx::test::parseJson(R"({"id":"BT2","billname":"借款单"})").toObject());
    EXPECT_EQ(only.billname(), QStringLiteral("借款单"));
}

TEST_F(LookupRecordsTest, BillTypeGroupsFromAnArrayOrADictionaryAreTheSame)
{
    auto fetchGroups = [&](bool *success) {
        bool answered = false;
        std::optional<RQQryBillTypeResultList> result;
        RQQryBillTypeResultList::requestQryBillTypeResponseBlock(
            nullptr, [&](bool ok, const std::optional<RQQryBillTypeResultList> &list, const RQError &) {
                answered = true;
                *success = ok;
                result = list;
            });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    };
    const QJsonArray groups = DemoBackend::defaultFixture(QStringLiteral("lookups/bill-types.json")).value(QLatin1String("groups")).toArray();
    bool success = false;
    m_session.backend().scriptReply(QStringLiteral("qryBillType"), DemoEnvelope::success(groups), 1);
    const auto fromArray = fetchGroups(&success);
    ASSERT_TRUE(success && fromArray);
    ASSERT_EQ(fromArray->dataList.size(), 3);
    EXPECT_EQ(fromArray->dataList.first().result.size(), 4);

    m_session.backend().scriptReply(QStringLiteral("qryBillType"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 3}, {QStringLiteral("data"), groups}}), 1);
    const auto fromDictionary = fetchGroups(&success);
    ASSERT_TRUE(success && fromDictionary);
    EXPECT_EQ(fromDictionary->dataList, fromArray->dataList);

    // No group at all: a failure that still hands the empty list and the reply's message.
    m_session.backend().scriptReply(QStringLiteral("qryBillType"), DemoEnvelope::success(QJsonArray(), QStringLiteral("暂无单据类型")), 1);
    const auto empty = fetchGroups(&success);
    EXPECT_FALSE(success);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->dataList.isEmpty());
}

TEST_F(LookupRecordsTest, BillTypesOfAClassifyAndNoUserStillAnswers)
{
    bool answered = false;
    bool success = false;
    std::optional<RQQueryBillTypeInfoList> result;
    auto block = [&](bool ok, const std::optional<RQQueryBillTypeInfoList> &list, const RQError &) {
        answered = true;
        success = ok;
        result = list;
    };
    RQQueryBillTypeApp::requestQueryBillTypeAppWithBillType(2, nullptr, block);
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(success && result);
    // The reimbursement types with a field-list form.
    EXPECT_EQ(result->dataList.size(), 5);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryBillTypeApp"));
    EXPECT_EQ(request.field(QStringLiteral("billClassify")), QStringLiteral("2"));
    EXPECT_EQ(request.field(QStringLiteral("accountId")), QStringLiteral("TVX-U0001"));
    EXPECT_EQ(request.field(QStringLiteral("corpId")), QStringLiteral("TVX-C001"));

    DemoSession::signOut();
    answered = false;
    const int before = m_session.backend().requestCount(QStringLiteral("queryBillTypeApp"));
    RQQueryBillTypeApp::requestQueryBillTypeAppWithBillType(1, nullptr, block);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillTypeApp")), before);
}

} // namespace
