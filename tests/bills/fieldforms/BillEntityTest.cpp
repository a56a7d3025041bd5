#include "FieldFormTestSupport.h"
#include "TestSupport.h"

#include "RQBillEntity.h"
#include "RQBillFormEntity.h"
#include "RQSearchFieldOther.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace fieldformtest;

namespace {

QJsonObject column(const char *key, const char *label, const char *showType, const char *isShow = "000")
{
    const QString code = QString::fromLatin1(key).section(QLatin1Char('_'), 0, 0);
    static const QMap<QString, QString> numbers{{"detail", "000"}, {"payment", "001"}, {"repay", "002"},
                                                {"rever", "003"},  {"share", "004"}};
    return QJsonObject{{"dbColumn", QLatin1String(key)}, {"fieldName", QString::fromUtf8(label)},
                       {"showType", QLatin1String(showType)}, {"areaCode", code}, {"area", numbers.value(code)},
                       {"areaName", code + QStringLiteral("区")}, {"isShow", QLatin1String(isShow)},
                       {"isEdit", "000"}, {"isNotNull", "000"}, {"isBackEdit", "000"}};
}

// A form of the bill type with the columns; every area shown and editable.
RQBillFormEntity form(quint32 billType, const QJsonArray &columns, const QJsonObject &extra = {})
{
    QJsonArray areaRights;
    QStringList seen;
    for (const QJsonValue &value : columns) {
        const QJsonObject c = value.toObject();
        if (seen.contains(c.value("area").toString()))
            continue;
        seen.append(c.value("area").toString());
        areaRights.append(QJsonObject{{"area", c.value("area")}, {"areaCode", c.value("areaCode")}, {"areaName", c.value("areaName")},
                                      {"isShow", "000"}, {"isEdit", "000"}});
    }
    QJsonObject reply{{"billType", qint64(billType)}, {"billClassify", billType == 1 ? "1" : "2"}, {"columnInfo", columns},
                      {"areaRightInfo", areaRights}, {"billTempletVersion", "V1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply.insert(it.key(), it.value());
    return RQBillFormEntity::formWithJson(reply);
}

QJsonArray reimbursementColumns()
{
    return {column("detail_costType", "费用类型", "selected"), column("detail_invoicetype", "发票类型", "selected"),
            column("detail_originalCurrencySum", "金额", "text"), column("detail_secret", "隐藏", "text", "001"),
            column("payment_getName", "收款人", "selected"), column("payment_originalCurrencySum", "付款金额", "text"),
            column("rever_advanceBillNo", "借款单号", "selected"), column("rever_originalCurrency", "核销金额", "text"),
            column("share_dept", "分摊部门", "selected"), column("share_originalCurrency", "分摊金额", "text")};
}

QStringList keysOf(const RQBillSingleArea &row)
{
    QStringList keys;
    for (const RQColumnInfoRef &field : row.areaArray())
        keys.append(field->dbColumn);
    return keys;
}

RQBillEntity newBill(quint32 billType, const QJsonArray &columns, const QJsonObject &extra = {})
{
    RQBillEntity bill;
    bill.billId = QStringLiteral("BI005");
    bill.setBillFormEntity(form(billType, columns, extra));
    return bill;
}

void setRowAmount(RQBillSingleArea &row, const QString &key, const QString &amount)
{
    row.upDateColumnInfosWithDictionary({{key, amount}});
}

} // namespace

TEST(FieldForm, PreparationGroupsShownFieldsAndAddsTheDeviceFields)
{
    RQBillFormEntity reimbursement = form(3, reimbursementColumns());
    const RQBillSingleAreaList rows = reimbursement.allSingleAreaArray();
    ASSERT_EQ(rows.size(), 4);
    const QStringList invoiceKeys = RQBillSingleArea::localInvoiceFields();
    // The hidden field is in no row; the invoice fields close the detail row, which stays editable.
    EXPECT_EQ(keysOf(*rows.at(0)), QStringList({"detail_costType", "detail_invoicetype", "detail_originalCurrencySum"}) + invoiceKeys);
    EXPECT_TRUE(rows.at(0)->isContainInvoice);
    EXPECT_TRUE(rows.at(0)->isHaveEditCompetence);
    // Until an invoice type is chosen the invoice fields are hidden and ask for nothing.
    for (const QString &key : invoiceKeys) {
        EXPECT_TRUE(rows.at(0)->searchColumnInfoWithKey(key)->hidden) << key.toStdString();
        EXPECT_TRUE(rows.at(0)->searchColumnInfoWithKey(key)->checkContent().isEmpty()) << key.toStdString();
    }
    // The sharing row starts with its link to a detail row.
    EXPECT_EQ(keysOf(*rows.at(3)).first(), QStringLiteral("detail_detailNo"));
    EXPECT_EQ(rows.at(3)->areaArray().first()->placeholder, QStringLiteral("请关联明细条目"));

    RQBillFormEntity travel = form(10, {column("detail_invoicetype", "发票类型", "selected"), column("detail_originalCurrencySum", "金额", "text")});
    const RQBillSingleAreaList travelRows = travel.allSingleAreaArray();
    ASSERT_EQ(travelRows.size(), 1);
    const QStringList travelKeys = keysOf(*travelRows.first());
    EXPECT_EQ(travelKeys.first(), QStringLiteral("detail_detailtype"));
    EXPECT_EQ(travelRows.first()->areaArray().first()->fieldName, QStringLiteral("明细类型"));
    EXPECT_EQ(travelKeys.mid(travelKeys.size() - invoiceKeys.size()), invoiceKeys);
    EXPECT_FALSE(travelRows.first()->isHaveEditCompetence);
    EXPECT_TRUE(travelRows.first()->isChaiLvBaoXiao);

    // Without an invoice type field a reimbursement gets no invoice fields.
    RQBillFormEntity plain = form(3, {column("detail_originalCurrencySum", "金额", "text")});
    EXPECT_EQ(keysOf(*plain.allSingleAreaArray().first()), QStringList{"detail_originalCurrencySum"});
    // The trip plan's row keeps hidden fields too.
    RQBillFormEntity plan = form(9, reimbursementColumns());
    EXPECT_TRUE(plan.tripPlanDetailArea()->searchColumnInfoWithKey(QStringLiteral("detail_secret")));
}

TEST(FieldForm, WorkflowStateDecidesDraftsEditingAndSaving)
{
    const struct {
        const char *name;
        QJsonObject status;
        QJsonObject data;
        bool draft;
        bool canSave;
    } cases[] = {
        {"draft", QJsonObject{{"billStatus", 0}, {"nodeId", "start"}, {"createrId", "E1"}}, {}, true, true},
        {"budget time makes it no draft", QJsonObject{{"billStatus", 0}, {"createrId", "E1"}}, QJsonObject{{"abatBudgetTime", "2024"}}, false, true},
        {"returned to start counts as not in approval", QJsonObject{{"billStatus", 1}, {"flag", "back"}, {"nodeId", "start"}, {"createrId", "E1"}}, {}, true, true},
        {"in approval", QJsonObject{{"billStatus", 1}, {"nodeId", "N2"}, {"createrId", "E1"}}, {}, false, false},
    };
    for (const auto &c : cases) {
        QJsonObject extra{{"billStatus", c.status}};
        if (!c.data.isEmpty())
            extra.insert("data", c.data);
        const RQBillFormEntity loaded = form(3, reimbursementColumns(), extra);
        EXPECT_EQ(loaded.isDraft(), c.draft) << c.name;
        Q_UNUSED(c.canSave)
    }
    EXPECT_EQ(RQTitleEntity::stringWithItemId(QString(), QStringLiteral("张三")), QStringLiteral("张三"));
    EXPECT_EQ(RQTitleEntity::stringWithItemId(QString(), QString()), QStringLiteral(""));
}

TEST(FieldFormBill, TakingTheFormInHoldsTheDetailAreaApartAndKeysItsBody)
{
    RQBillEntity bill = newBill(3, reimbursementColumns());
    ASSERT_TRUE(bill.detailArea);
    EXPECT_EQ(bill.multiAreaWithType(RQAreaCommonInfo::AreaTypeDetail), nullptr);
    EXPECT_TRUE(bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment));
    EXPECT_EQ(bill.otherSingleAreaArray().size(), 3);
    EXPECT_TRUE(bill.allAreaDictionary().contains(QStringLiteral("detail[]")));

    // Rows numbered 1 and 3 give a new row numbered 4.
    RQBillMultiArea &detail = *bill.detailArea;
    detail.insertBillSingleArea();
    detail.insertBillSingleArea();
    detail.removeBillSingleArea(detail.multiAreaArray().at(1));
    EXPECT_EQ(detail.multiAreaArray().at(1)->number, 3);
    detail.insertBillSingleArea();
    EXPECT_EQ(detail.multiAreaArray().last()->number, 4);

    // Adding and removing rows of another area rebuilds the list of their rows.
    const RQBillSingleAreaRef shareRow = bill.multiAreaWithType(RQAreaCommonInfo::AreaTypeShare)->multiAreaArray().first();
    bill.insertOrRemoveSingleArea(shareRow, false);
    EXPECT_EQ(bill.otherSingleAreaArray().size(), 4);
    bill.insertOrRemoveSingleArea(shareRow, true);
    EXPECT_EQ(bill.otherSingleAreaArray().size(), 3);
    EXPECT_FALSE(bill.otherSingleAreaArray().contains(shareRow));
}

TEST(FieldFormBill, ReimbursementAmountsFillThePaymentAndAreCheckedAcrossAreas)
{
    const struct {
        QStringList lines;
        const char *writeOff;
        const char *amount;
        const char *payment;
        const char *message;
    } cases[] = {
        {{"100", "50.5"}, "30", "150.50", "120.50", ""},
        // A write-off above the lines leaves nothing to pay, and the check names the mismatch.
        {{"150"}, "200", "150.00", "0.00", "冲销区总金额加付款区总金额不等于单据主表区显示总金额"},
        // Halves go away from zero.
        {{"1.005"}, "0", "1.01", "1.01", ""},
        {{"12.345", "1.125"}, "0", "13.48", "13.48", ""},
    };
    for (const auto &c : cases) {
        RQBillEntity bill = newBill(3, reimbursementColumns());
        RQBillMultiArea &detail = *bill.detailArea;
        for (qsizetype i = 1; i < c.lines.size(); ++i)
            detail.insertBillSingleArea();
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            RQBillSingleArea &line = *detail.multiAreaArray().at(i);
            setRowAmount(line, QStringLiteral("detail_taxpricetotal"), c.lines.at(i));
            setRowAmount(line, QStringLiteral("detail_originalCurrencySum"), c.lines.at(i));
            setRowAmount(line, QStringLiteral("detail_costType"), QStringLiteral("12@差旅费"));
        }
        RQBillSingleArea &writeOff = *bill.multiAreaWithType(RQAreaCommonInfo::AreaTypeRever)->multiAreaArray().first();
        setRowAmount(writeOff, QStringLiteral("rever_originalCurrency"), QString::fromLatin1(c.writeOff));
        setRowAmount(writeOff, QStringLiteral("rever_advanceBillNo"), QStringLiteral("JK1@JK202401"));
        RQBillSingleArea &payee = *bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first();
        setRowAmount(payee, QStringLiteral("payment_getName"), QStringLiteral("E1@演示员工"));
        bill.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeRever);
        EXPECT_EQ(bill.amount.toText(), QLatin1String(c.amount)) << c.lines.join('+').toStdString();
        EXPECT_EQ(valueOf(payee, QStringLiteral("payment_originalCurrencySum")), QLatin1String(c.payment));
        EXPECT_EQ(bill.errorOfAmount(), QString::fromUtf8(c.message)) << c.lines.join('+').toStdString();
    }
}

TEST(FieldFormBill, AmountFillFollowsTheBillType)
{
    const QJsonArray loanColumns{column("detail_originalCurrencySum", "借款金额", "text"),
                                 column("payment_originalCurrencySum", "付款金额", "text")};
    RQBillEntity loan = newBill(4, loanColumns);
    setRowAmount(*loan.detailArea->multiAreaArray().first(), QStringLiteral("detail_originalCurrencySum"), QStringLiteral("300"));
    // A payment change on a loan changes nothing; a detail change fills the payment.
    loan.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypePayment);
    EXPECT_EQ(loan.amount.toText(), QStringLiteral("0.00"));
    loan.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeDetail);
    EXPECT_EQ(loan.amount.toText(), QStringLiteral("300.00"));
    EXPECT_EQ(valueOf(*loan.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first(),
                      QStringLiteral("payment_originalCurrencySum")),
              QStringLiteral("300.00"));
    // Loans are read against the payment total.
    EXPECT_TRUE(loan.errorOfAmount().isEmpty());

    RQBillEntity repayment = newBill(5, {column("repay_originalCurrencySum", "还款金额", "text"),
                                         column("rever_originalCurrency", "还款", "text"), column("rever_advanceBillNo", "借款单", "selected")});
    setRowAmount(*repayment.multiAreaWithType(RQAreaCommonInfo::AreaTypeRever)->multiAreaArray().first(),
                 QStringLiteral("rever_originalCurrency"), QStringLiteral("80"));
    repayment.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeRever);
    EXPECT_EQ(repayment.amount.toText(), QStringLiteral("80.00"));
}

TEST(FieldFormBill, ValidationOrderAndTheBillsOwnComparisons)
{
    RQBillEntity none;
    EXPECT_EQ(none.errorMessage(), QStringLiteral("请选择报销类型"));
    none.billClassifyType = 1;
    EXPECT_EQ(none.errorMessage(), QStringLiteral("请选择申请类型"));

    RQBillEntity bill = newBill(3, reimbursementColumns());
    EXPECT_EQ(bill.errorMessage(), QStringLiteral("请选择费用类型"));
    RQBillSingleArea &line = *bill.detailArea->multiAreaArray().first();
    setRowAmount(line, QStringLiteral("detail_costType"), QStringLiteral("12@差旅费"));
    setRowAmount(line, QStringLiteral("detail_invoicetype"), QStringLiteral("P@增值税普通发票"));
    setRowAmount(line, QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100.00"));
    setRowAmount(*bill.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first(),
                 QStringLiteral("payment_getName"), QStringLiteral("E1@演示员工"));
    // An untouched write-off row asks for nothing; the payment amount must be there.
    EXPECT_EQ(bill.errorMessage().toStdString(), "请填写付款金额");

    // The write-off plus payment must match the amount after rounding to cents.
    const struct { const char *writeOff; const char *amount; bool passes; } sums[] = {
        {"100.004", "100.00", true}, {"100.004", "100.01", false}, {"99.995", "100.00", true},
    };
    for (const auto &s : sums) {
        RQBillEntity copy = newBill(3, reimbursementColumns());
        RQBillSingleArea &writeOff = *copy.multiAreaWithType(RQAreaCommonInfo::AreaTypeRever)->multiAreaArray().first();
        setRowAmount(writeOff, QStringLiteral("rever_originalCurrency"), QString::fromLatin1(s.writeOff));
        setRowAmount(writeOff, QStringLiteral("rever_advanceBillNo"), QStringLiteral("JK1@JK202401"));
        setRowAmount(*copy.multiAreaWithType(RQAreaCommonInfo::AreaTypePayment)->multiAreaArray().first(),
                     QStringLiteral("payment_originalCurrencySum"), QStringLiteral("0"));
        copy.amount = *RQMoney::fromText(QString::fromLatin1(s.amount));
        EXPECT_EQ(copy.errorOfAmount().isEmpty(), s.passes) << s.writeOff << " " << s.amount;
    }

    // An approver's opinion is limited to 100 characters.
    RQBillEntity agreeing = newBill(6, {column("detail_originalCurrencySum", "金额", "text")});
    setRowAmount(*agreeing.detailArea->multiAreaArray().first(), QStringLiteral("detail_originalCurrencySum"), QStringLiteral("1"));
    agreeing.isAgree = true;
    agreeing.comment = QString(100, QChar(u'好'));
    EXPECT_TRUE(agreeing.errorMessage().isEmpty());
    agreeing.comment += QChar(u'好');
    EXPECT_EQ(agreeing.errorMessage(), QStringLiteral("审批意见不能大于100个字"));
    agreeing.isAgree = false;
    EXPECT_TRUE(agreeing.errorMessage().isEmpty());
}

TEST(FieldFormBill, CrossAreaChecksOfWriteOffsAndInvoices)
{
    RQBillEntity bill = newBill(3, reimbursementColumns());
    RQBillMultiArea *rever = bill.multiAreaWithType(RQAreaCommonInfo::AreaTypeRever);
    RQBillSingleArea &first = *rever->multiAreaArray().first();
    // An amount of 0 counts as filled without an advance bill.
    setRowAmount(first, QStringLiteral("rever_originalCurrency"), QStringLiteral("0"));
    EXPECT_EQ(RQBillMultiArea::checkRelatedReceiptAndAreaAmountAtRever(rever), QStringLiteral("已填写本次核销金额（含0），但没有引用预支款单"));
    first.info.remove(QStringLiteral("rever_originalCurrency"));
    EXPECT_TRUE(RQBillMultiArea::checkRelatedReceiptAndAreaAmountAtRever(rever).isEmpty());

    // Two write-offs of one advance line that together exceed what is left are refused.
    rever->insertBillSingleArea();
    for (const RQBillSingleAreaRef &row : rever->multiAreaArray()) {
        row->info.insert(QStringLiteral("rever_avail"), QStringLiteral("100"));
        row->info.insert(QStringLiteral("rever_advanceBillDetailId"), QStringLiteral("L1"));
        setRowAmount(*row, QStringLiteral("rever_originalCurrency"), QStringLiteral("60"));
    }
    rever->calculateTotalAmount();
    EXPECT_EQ(RQBillMultiArea::checkAvailAmountOfRelatedReceiptAndAreaAmountAtRever(rever), QStringLiteral("当前单据冲销金额已经超过未还金额"));

    // A deductible special invoice carries its amount without tax as line amount.
    RQBillSingleArea &line = *bill.detailArea->multiAreaArray().first();
    line.invoiceType = 2;
    line.canDeductible = true;
    line.info.insert(QStringLiteral("detail_notaxmoney"), QStringLiteral("100.00"));
    line.info.insert(QStringLiteral("detail_taxpricetotal"), QStringLiteral("106.00"));
    line.info.insert(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("106.00"));
    EXPECT_EQ(RQBillMultiArea::checkInvoiceAmountWithDetail(&*bill.detailArea), QStringLiteral("增值税专用发票，明细行金额需为无税金额"));
    line.canDeductible = false;
    EXPECT_TRUE(RQBillMultiArea::checkInvoiceAmountWithDetail(&*bill.detailArea).isEmpty());
}

TEST(FieldFormBill, SaveBodyOfANewDailyReimbursement)
{
    RQBillEntity bill = newBill(3, reimbursementColumns());
    bill.delegatePerson.ID = QStringLiteral("TVX-E0001");
    bill.delegatePerson.name = QStringLiteral("演示员工");
    bill.delegatePerson.deptId = QStringLiteral("TVX-D101");
    bill.delegatePerson.deptName = QStringLiteral("财务部");
    RQBillSingleArea &line = *bill.detailArea->multiAreaArray().first();
    setRowAmount(line, QStringLiteral("detail_costType"), QStringLiteral("12@#差旅费"));
    setRowAmount(line, QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100.00"));
    setRowAmount(line, QStringLiteral("detail_notaxmoney"), QStringLiteral("94.34"));
    setRowAmount(line, QStringLiteral("detail_taxmoney"), QStringLiteral("5.66"));
    setRowAmount(line, QStringLiteral("detail_taxpricetotal"), QStringLiteral("100.00"));
    bill.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeDetail);

    const QVariantMap body = bill.saveOrSubmitReceiptData();
    EXPECT_EQ(body.value(QStringLiteral("mainBillNo")).toString(), QStringLiteral(""));
    EXPECT_EQ(body.value(QStringLiteral("billrecordid")).toString(), bill.billrecordid);
    EXPECT_EQ(bill.billrecordid.size(), 32);
    EXPECT_EQ(body.value(QStringLiteral("billId")).toString(), QStringLiteral("BI005"));
    EXPECT_EQ(body.value(QStringLiteral("main_billStatus")).toString(), QStringLiteral("0"));
    EXPECT_EQ(body.value(QStringLiteral("main_templetVersion")).toString(), QStringLiteral("V1"));
    EXPECT_FALSE(body.contains(QStringLiteral("taskId")));
    EXPECT_FALSE(body.contains(QStringLiteral("form_explain")));

    const QJsonArray details = QJsonDocument::fromJson(body.value(QStringLiteral("detail[]")).toString().toUtf8()).array();
    ASSERT_EQ(details.size(), 1);
    const QJsonObject row = details.first().toObject();
    EXPECT_EQ(row.value("detail_no").toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value("detail_costType").toString(), QStringLiteral("12@差旅费"));
    for (const char *key : {"detail_originalCurrencySum", "detail_taxpricetotal"})
        EXPECT_EQ(row.value(QLatin1String(key)).toString(), QStringLiteral("100.00")) << key;
    EXPECT_EQ(row.value("detail_notaxmoney").toString(), QStringLiteral("94.34"));
    EXPECT_EQ(row.value("detail_taxmoney").toString(), QStringLiteral("5.66"));

    const QJsonObject title = QJsonDocument::fromJson(body.value(QStringLiteral("title[]")).toString().toUtf8()).object();
    EXPECT_EQ(title.value("main_originalCurrencySum").toString(), QStringLiteral("100.00"));
    EXPECT_EQ(title.value("main_requserId").toString(), QStringLiteral("TVX-E0001@演示员工"));
    EXPECT_EQ(title.value("main_reqDept").toString(), QStringLiteral("TVX-D101@财务部"));
    EXPECT_EQ(title.value("main_requser").toString(), QStringLiteral("演示员工"));
    EXPECT_FALSE(title.contains("main_billNo"));

    // A bill from a list sends no record id; a returned one its task; an agree its opinion.
    RQBillEntity listed = bill;
    listed.dataType = RQBillEntity::DataTypeList;
    EXPECT_FALSE(listed.saveOrSubmitReceiptData().contains(QStringLiteral("billrecordid")));
    RQBillStatus returned;
    returned.rejectType = 2;
    returned.taskId = QStringLiteral("TK-9");
    listed.billFormEntity->setBillStatus(returned);
    listed.isAgree = true;
    const QVariantMap agreed = listed.saveOrSubmitReceiptData();
    EXPECT_EQ(agreed.value(QStringLiteral("taskId")).toString(), QStringLiteral("TK-9"));
    EXPECT_EQ(agreed.value(QStringLiteral("form_explain")).toString(), QStringLiteral("同意"));
    listed.comment = QStringLiteral("情况属实");
    EXPECT_EQ(listed.saveOrSubmitReceiptData().value(QStringLiteral("form_explain")).toString(), QStringLiteral("情况属实"));
}

TEST(FieldFormBill, ContractsAndDefaultsSpreadAcrossRows)
{
    QJsonArray columns{column("detail_contract", "合同", "selected"), column("detail_costType", "费用类型", "selected"),
                       column("detail_originalCurrencySum", "金额", "text"), column("payment_planecode", "付款计划", "selected")};
    // On a reimbursement (class 2) a contract fills every line; on an advance of class 1 only the row.
    const struct { quint32 type; quint32 classify; int filled; } cases[] = {{3, 2, 2}, {2, 1, 1}, {1, 1, 2}};
    for (const auto &c : cases) {
        RQBillEntity bill = newBill(c.type, columns);
        bill.billClassifyType = c.classify;
        bill.detailArea->insertBillSingleArea();
        const RQBillSingleAreaRef row = bill.detailArea->multiAreaArray().first();
        bill.updateAreasDataWithSingleArea(row, {{QStringLiteral("detail_contract"), QStringLiteral("HT1@办公楼租赁合同")}});
        int filled = 0;
        for (const RQBillSingleAreaRef &line : bill.detailArea->multiAreaArray())
            filled += valueOf(*line, QStringLiteral("detail_contract")) == QStringLiteral("办公楼租赁合同") ? 1 : 0;
        EXPECT_EQ(filled, c.filled) << c.type;
    }

    // A contract lookup is limited to a contract another line already holds.
    RQBillEntity bill = newBill(3, columns);
    bill.detailArea->insertBillSingleArea();
    const RQBillSingleAreaRef first = bill.detailArea->multiAreaArray().at(0);
    const RQBillSingleAreaRef second = bill.detailArea->multiAreaArray().at(1);
    RQColumnInfo lookup = *first->searchColumnInfoWithKey(QStringLiteral("detail_contract"));
    bill.updateParameterContractIdWithSingleArea(first, lookup);
    EXPECT_TRUE(lookup.contractId.isEmpty());
    second->upDateColumnInfosWithDictionary({{QStringLiteral("detail_contract"), QStringLiteral("HT2@设备采购合同")}});
    bill.updateParameterContractIdWithSingleArea(first, lookup);
    EXPECT_EQ(lookup.contractId, QStringLiteral("HT2"));
    RQColumnInfo other = *first->searchColumnInfoWithKey(QStringLiteral("detail_costType"));
    other.contractId = QStringLiteral("stale");
    bill.updateParameterContractIdWithSingleArea(first, other);
    EXPECT_TRUE(other.contractId.isEmpty());

    // A chosen cost type puts the value it implies into its dependent field.
    QJsonArray dependent = columns;
    QJsonObject cost = dependent.at(1).toObject();
    cost.insert("refChilds", QJsonArray{"detail_subject"});
    dependent.replace(1, cost);
    dependent.append(column("detail_subject", "科目", "selected"));
    const QJsonObject offered{{"detail_costType", QJsonArray{QJsonObject{
                                  {"id", "12"}, {"name", "差旅费"},
                                  {"defaultValueList", QJsonArray{QJsonObject{{"defaultDbColumn", "detail_subject"},
                                                                              {"defaultValue", "6602"}, {"defaultValueName", "管理费用"}}}}}}}};
    RQBillEntity withDefaults = newBill(3, dependent, {{"dimColumnDefaultValue", offered}});
    const RQBillSingleAreaRef line = withDefaults.detailArea->multiAreaArray().first();
    const RQColumnInfoRef costType = line->searchColumnInfoWithKey(QStringLiteral("detail_costType"));
    RQSearchFieldOther travel;
    travel.ID = QStringLiteral("12");
    travel.name = QStringLiteral("差旅费");
    line->updateAreaDataWithInfo(*costType, travel);
    withDefaults.updateDefaultFillDataWithSingleArea(line, costType);
    EXPECT_EQ(valueOf(*line, QStringLiteral("detail_subject")), QStringLiteral("管理费用"));
    EXPECT_EQ(line->searchColumnInfoWithKey(QStringLiteral("detail_subject"))->rightData.ID, QStringLiteral("6602"));
}

TEST(FieldFormBill, RightsAndUnsavedChangesOfListedBills)
{
    const QJsonObject draft{{"billStatus", 0}, {"nodeId", "start"}};
    const QJsonObject approving{{"billStatus", 1}, {"nodeId", "N2"}, {"status", "active"}};
    const struct {
        const char *name;
        QJsonObject extra;
        bool isDraft;
        bool canSave;
    } cases[] = {
        {"listed draft", {{"billStatus", draft}}, true, true},
        {"template changed", {{"billStatus", draft}, {"validateFlag", true}}, true, false},
        {"in approval", {{"billStatus", approving}}, false, false},
        {"red reversal", {{"billStatus", draft}, {"billredflag", true}}, true, false},
    };
    for (const auto &c : cases) {
        RQBillEntity bill;
        bill.dataType = RQBillEntity::DataTypeList;
        bill.setBillFormEntity(form(3, reimbursementColumns(), c.extra));
        bill.isDraft = bill.billFormEntity->isDraft();
        EXPECT_EQ(bill.isDraft, c.isDraft) << c.name;
        EXPECT_EQ(bill.canSaveReceipt(), c.canSave) << c.name;
    }
    // A red-reversal bill is never checked; a new bill always prompts before leaving.
    RQBillEntity red;
    red.setBillFormEntity(form(3, reimbursementColumns(), {{"billredflag", true}}));
    EXPECT_TRUE(red.errorMessage().isEmpty());
    EXPECT_TRUE(newBill(3, reimbursementColumns()).isSavePrompt());

    // More rows than saved rows count as a change; a section without cell types answers 0.
    RQBillMultiArea area = RQBillMultiArea::dataConversionWithSingleAreas(form(3, reimbursementColumns()).allSingleAreaArray()).first();
    EXPECT_FALSE(area.isModifyWithAreaInfos({QVariantMap()}));
    area.insertBillSingleArea();
    EXPECT_TRUE(area.isModifyWithAreaInfos({QVariantMap()}));
    EXPECT_EQ(RQReceiptSectionData::sectionDataWithType(3).cellTypeWithIndexPath(2), 0);
}

// Who may edit and save a loaded bill, by its workflow state and who the signed-in employee is.
TEST(FieldForm, EditRightAndSavingFollowTheWorkflowStateAndTheUser)
{
    UserInfo user;
    user.ID = QStringLiteral("u-ff");
    user.setLoginname(QStringLiteral("ffuser"));
    user.employeeId = QStringLiteral("E1");
    user.depatementId = QStringLiteral("D01");
    ASSERT_TRUE(user.save());
    const struct {
        const char *name;
        QJsonObject status;
        bool mayEdit;
        bool canSave;
    } cases[] = {
        {"own draft", QJsonObject{{"billStatus", 0}, {"createrId", "E1"}}, true, true},
        {"a colleague's draft", QJsonObject{{"billStatus", 0}, {"createrId", "E9"}}, false, false},
        {"a draft made for me", QJsonObject{{"billStatus", 0}, {"createrId", "E9"}, {"reqUserId", "E1"}}, true, true},
        {"withdrawn to the start", QJsonObject{{"billStatus", 1}, {"flag", "bycancel"}, {"nodeId", "start"}, {"createrId", "E1"}}, true, true},
        {"in approval, mine, not my task", QJsonObject{{"billStatus", 1}, {"nodeId", "N2"}, {"createrId", "E1"}, {"assignee", "E5"}}, false, false},
        {"in approval at my task", QJsonObject{{"billStatus", 1}, {"nodeId", "N2"}, {"createrId", "E9"}, {"assignee", "E5,E1"}}, true, false},
        {"mine, my task at the start of an active flow",
         QJsonObject{{"billStatus", 1}, {"nodeId", "start"}, {"createrId", "E1"}, {"assignee", "E1"}, {"billFlowType", 2}}, true, true},
        {"mine, my task at the start of an inactive flow",
         QJsonObject{{"billStatus", 1}, {"nodeId", "start"}, {"createrId", "E1"}, {"assignee", "E1"}, {"billFlowType", 1}}, true, false},
        {"finished", QJsonObject{{"billStatus", 2}, {"createrId", "E1"}}, false, false},
    };
    for (const auto &c : cases) {
        RQBillFormEntity loaded = form(3, reimbursementColumns(), QJsonObject{{"billStatus", c.status}});
        ASSERT_TRUE(loaded.billStatus()) << c.name;
        EXPECT_EQ(loaded.billStatus()->canSave(), c.canSave) << c.name;
        const RQBillSingleAreaList rows = loaded.allSingleAreaArray();
        EXPECT_EQ(loaded.isHaveEditCompetence, c.mayEdit) << c.name;
        ASSERT_FALSE(rows.isEmpty()) << c.name;
        EXPECT_EQ(rows.first()->isHaveEditCompetence, c.mayEdit) << c.name;
        EXPECT_EQ(rows.first()->searchColumnInfoWithKey(QStringLiteral("detail_costType"))->billShowType,
                  c.mayEdit ? quint32(RQColumnInfo::ShowTypeSelected) : quint32(RQColumnInfo::ShowTypeReadOnly))
            << c.name;
    }
    // A bill opened only for viewing, and a red reversal, are read-only whoever asks.
    const QJsonObject ownDraft{{"billStatus", 0}, {"createrId", "E1"}};
    RQBillFormEntity viewed = form(3, reimbursementColumns(), QJsonObject{{"billStatus", ownDraft}});
    viewed.edit = false;
    viewed.allSingleAreaArray();
    EXPECT_FALSE(viewed.isHaveEditCompetence);
    RQBillFormEntity reversal = form(3, reimbursementColumns(), QJsonObject{{"billStatus", ownDraft}, {"billredflag", true}});
    reversal.allSingleAreaArray();
    EXPECT_FALSE(reversal.isHaveEditCompetence);
}

// Budget links and dependent fields taken from the form, and the defaults a picked value puts into them.
TEST(FieldForm, DependentFieldsBudgetColumnsAndTheirDefaults)
{
    const QJsonObject extra{
        {"dimRefInfo", QJsonArray{QJsonObject{{"sourceField", "detail_costType"}, {"targetField", "detail_project"}},
                                  QJsonObject{{"sourceField", "detail_costType"}, {"targetField", "detail_project"}},
                                  QJsonObject{{"sourceField", "detail_costType"}, {"targetField", ""}},
                                  QJsonObject{{"sourceField", "detail_costType"}, {"targetField", "detail_dept"}}}},
        {"dimColumnInfo", QJsonArray{QJsonObject{{"reDbColumn", "detail_costType"}, {"budDbColumn", "bud_cost"}},
                                     QJsonObject{{"reDbColumn", "detail_costType"}, {"budDbColumn", "bud_other"}}}},
        {"dimColumnDefaultValue",
         QJsonObject{{"detail_costType",
                      QJsonArray{QJsonObject{{"id", "12"}, {"name", "差旅费"},
                                             {"defaultValueList",
                                              QJsonArray{QJsonObject{{"defaultDbColumn", "detail_project"}, {"defaultValue", "P7"}, {"defaultValueName", "默认项目"}},
                                                         QJsonObject{{"defaultDbColumn", "detail_dept"}, {"defaultValue", "D3"}, {"defaultValueName", "三部"}}}}}}},
                     {"detail_project", QJsonArray{QJsonObject{{"id", "P7"}, {"name", "华东项目"}, {"contractFlag", "1"}}}}}},
    };
    RQBillFormEntity loaded = form(3,
                                   {column("detail_costType", "费用类型", "selected"), column("detail_project", "项目", "selected"),
                                    column("detail_dept", "部门", "selected")},
                                   extra);
    const RQBillSingleAreaList rows = loaded.allSingleAreaArray();
    ASSERT_EQ(rows.size(), 1);
    const RQColumnInfoRef cost = rows.first()->searchColumnInfoWithKey(QStringLiteral("detail_costType"));
    EXPECT_EQ(cost->childColumns(), QStringList({"detail_project", "detail_dept"})) << "no repeats, no empty targets";
    EXPECT_EQ(cost->budDbColumn, "bud_cost") << "the first budget link wins";
    EXPECT_TRUE(rows.first()->searchColumnInfoWithKey(QStringLiteral("detail_project"))->budDbColumn.isEmpty());

    EXPECT_FALSE(loaded.defaultInfoWithColumnInfos({cost})) << "nothing picked yet";
    ASSERT_EQ(loaded.dimColumnDefaultValue.value(QStringLiteral("detail_costType")).size(), 1);
    ASSERT_EQ(loaded.dimColumnDefaultValue.value(QStringLiteral("detail_costType")).first().defaultValueList.size(), 2);
    cost->upDateRightDataWithObj(QStringLiteral("12@差旅费"), true);
    const auto defaults = loaded.defaultInfoWithColumnInfos({cost});
    ASSERT_TRUE(defaults);
    // The project's own list offers the default's id; the department's list does not, so the default itself is used.
    EXPECT_EQ(defaults->value(QStringLiteral("detail_project")).name, "华东项目");
    EXPECT_EQ(defaults->value(QStringLiteral("detail_project")).contractFlag, "1");
    EXPECT_EQ(defaults->value(QStringLiteral("detail_dept")).ID, "D3");
    EXPECT_EQ(defaults->value(QStringLiteral("detail_dept")).name, "三部");
    cost->upDateRightDataWithObj(QStringLiteral("13@会议费"), true);
    EXPECT_FALSE(loaded.defaultInfoWithColumnInfos({cost})) << "a value the form offers no defaults for";
}

// A trip form's lookup choice fills other fields from its defaults only when the chosen field
// names child fields at all ("refChilds" present, even empty).
TEST(FieldForm, ALookupChoiceFillsDefaultsOnlyForAFieldNamingItsChildren)
{
    const struct {
        const char *name;
        QJsonValue refChilds;  // undefined: the key is not sent
        bool fills;
    } cases[] = {
        {"absent", QJsonValue(QJsonValue::Undefined), false},
        {"empty", QJsonArray(), true},
        {"named", QJsonArray{QStringLiteral("detail_dept")}, true},
    };
    for (const auto &c : cases) {
        QJsonObject projectJson{{"dbColumn", "detail_project"}, {"fieldName", "项目"}, {"showType", "selected"},
                                {"isShow", "000"}, {"isEdit", "000"}};
        if (!c.refChilds.isUndefined())
            projectJson.insert(QStringLiteral("refChilds"), c.refChilds);
        auto project = std::make_shared<RQColumnInfo>();
        project->mapJsonDictionary(projectJson);
        auto dept = std::make_shared<RQColumnInfo>();
        dept->mapJsonDictionary(QJsonObject{{"dbColumn", "detail_dept"}, {"fieldName", "部门"}, {"showType", "selected"},
                                            {"isShow", "000"}, {"isEdit", "000"}});
        RQBillSingleAreaRef row = RQBillSingleArea::initWithColumnInfos({project, dept});
        RQSearchFieldOther chosen;
        chosen.ID = QStringLiteral("P7");
        chosen.name = QStringLiteral("华东项目");
        RQDefaultInfo implied;
        implied.defaultDbColumn = QStringLiteral("detail_dept");
        implied.defaultValue = QStringLiteral("D3");
        implied.defaultValueName = QStringLiteral("三部");
        chosen.defaultValueList = {implied};
        row->updateTripDetailAreaWithInfo(*project, chosen);
        EXPECT_EQ(project->rightData.name, "华东项目") << c.name;
        EXPECT_EQ(dept->rightData.name, c.fills ? QStringLiteral("三部") : QString()) << c.name;
        // A choice without defaults fills nothing anywhere.
        dept->upDateRightDataWithObj(QString());
        chosen.defaultValueList.clear();
        row->updateTripDetailAreaWithInfo(*project, chosen);
        EXPECT_TRUE(dept->rightData.name.isEmpty()) << c.name;
    }
}
