#include "BillTestFixture.h"

#include "RQDetailAreaEntity.h"
#include "RQReceiptCheckSetting.h"
#include "RQReceiptManager.h"
#include "UserDefaultsFile.h"

#include <QSettings>

#include <QJsonArray>

namespace {

// A bill whose areas hold the given columns (every column an editable text or amount column).
RQReceiptEntity validationReceipt(quint64 billType, const QList<QPair<QString, QStringList>> &areas, const QJsonObject &data,
                                  const QStringList &rules)
{
    RQReceiptEntity receipt;
    receipt.BILLTYPE = billType;
    receipt.CHECK_SETTING = rules;
    for (const auto &[code, columns] : areas) {
        BaseAreaEntity area;
        area.setAreaCode(code);
        area.areaName = code + QStringLiteral("区");
        area.isEdit = true;
        area.isMore = code != QLatin1String("main");
        for (const QString &columnCode : columns) {
            RQColumnEntity column;
            column.COL_CODE = columnCode;
            column.COL_NAME = columnCode;
            column.COL_ISEDIT = true;
            column.setColType(columnCode.contains(QLatin1String("Currency")) || columnCode.contains(QLatin1String("Amount"))
                                  ? QStringLiteral("AMOUNT")
                                  : QStringLiteral("TEXT"));
            area.columns.append(column);
        }
        receipt.TEMPLATE.append(area);
    }
    receipt.DATA = data;
    return receipt;
}

QJsonArray validationRows(const QString &key, const QStringList &values)
{
    QJsonArray rows;
    for (const QString &value : values)
        rows.append(QJsonObject{{key, value}});
    return rows;
}

} // namespace

TEST_F(BillTest, ARequiredSummaryIsReportedBeforeAnyRule)
{
    RQReceiptManager manager;
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    receipt.CHECK_SETTING = {QStringLiteral("_logic_valid6")};
    manager.setReceiptEntity(receipt);
    manager.mainEntity()->setLabel(QStringLiteral("main_billDate"), QStringLiteral("2024-03-15"));
    manager.mainEntity()->setLabel(QStringLiteral("main_originalCurrencySum"), QStringLiteral("10.00"));
    BaseAreaRef detail = manager.detailsEntity()->areas.first();
    detail->setLabel(QStringLiteral("detail_expenseType"), QStringLiteral("住宿费"));
    detail->setLabel(QStringLiteral("detail_startDate"), QStringLiteral("2024-03-14"));
    detail->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("8.00"));
    manager.paymentsEntity()->areas.first()->setLabel(QStringLiteral("payment_receiveName"), QStringLiteral("张伟"));
    EXPECT_FALSE(manager.canSubmitReceipt());
    EXPECT_EQ(m_hudTexts, QStringList{QStringLiteral("请填写摘要")});

    // The travel form keeps its summary in its remark row.
    for (const RQAreasRef &list : std::as_const(manager.areasArray)) {
        if (list->areaCode() == QLatin1String("remark"))
            list->firstArea()->setLabel(QStringLiteral("main_remark"), QStringLiteral("客户拜访"));
    }
    m_hudTexts.clear();
    EXPECT_FALSE(manager.canSubmitReceipt());
    EXPECT_EQ(m_hudTexts, QStringList{RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid6"))});
    EXPECT_EQ(m_hudTexts.first(), "-[RQReceiptManager(Check) _logic_valid6]");

    m_hudTexts.clear();
    detail->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("10.00"));
    EXPECT_TRUE(manager.canSubmitReceipt());
    EXPECT_TRUE(m_hudTexts.isEmpty());
}

TEST_F(BillTest, AmountRulesCompareAtTwoDecimalPlacesAndUnknownNamesAreSkipped)
{
    struct RuleCase { const char *detail; const char *payment; QStringList rules; bool passes; };
    const RuleCase cases[] = {
        {"100.00", "99.99", {QStringLiteral("_logic_valid2")}, false},
        {"100.004", "100.00", {QStringLiteral("_logic_valid2")}, true},
        {"100.00", "99.99", {QStringLiteral("expense05"), QStringLiteral("_Logic_Valid2"), QStringLiteral("errorAlert001:")}, true},
        {"100.00", "99.99", {QStringLiteral("_logic_valid1"), QStringLiteral("_logic_valid2")}, false},
    };
    for (const RuleCase &c : cases) {
        const QJsonObject data{{QStringLiteral("detail"), validationRows(QStringLiteral("detail_originalCurrencySum"), {QLatin1String(c.detail)})},
                               {QStringLiteral("payment"), validationRows(QStringLiteral("payment_originalCurrencySum"), {QLatin1String(c.payment)})}};
        RQReceiptManager manager;
        manager.setReceiptEntity(validationReceipt(3, {{QStringLiteral("detail"), {QStringLiteral("detail_originalCurrencySum")}},
                                                       {QStringLiteral("payment"), {QStringLiteral("payment_originalCurrencySum")}}},
                                                   data, c.rules));
        m_hudTexts.clear();
        EXPECT_EQ(manager.canSubmitReceipt(), c.passes) << c.detail << " " << c.rules.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(m_hudTexts.isEmpty(), c.passes);
        if (!c.passes) {
            EXPECT_EQ(m_hudTexts.first(), "-[RQReceiptManager(Check) _logic_valid2]");
        }
    }
}

TEST_F(BillTest, RulesOfTheCatalogue)
{
    using Areas = QList<QPair<QString, QStringList>>;
    const QStringList detailColumns{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("detail_dzBillDetailId"),
                                    QStringLiteral("detail_surplusAmount")};
    const QStringList reverColumns{QStringLiteral("rever_originalCurrency"), QStringLiteral("rever_dzbilldetailid"),
                                   QStringLiteral("rever_avail")};
    auto details = [](std::initializer_list<std::tuple<const char *, const char *, const char *>> rows) {
        QJsonArray array;
        for (const auto &[amount, id, open] : rows) {
            QJsonObject row{{QStringLiteral("detail_originalCurrencySum"), QLatin1String(amount)},
                            {QStringLiteral("detail_dzBillDetailId"), QLatin1String(id)}};
            if (open)
                row.insert(QStringLiteral("detail_surplusAmount"), QLatin1String(open));
            array.append(row);
        }
        return array;
    };
    auto revers = [](std::initializer_list<std::tuple<const char *, const char *, const char *>> rows) {
        QJsonArray array;
        for (const auto &[amount, id, open] : rows)
            array.append(QJsonObject{{QStringLiteral("rever_originalCurrency"), QLatin1String(amount)},
                                     {QStringLiteral("rever_dzbilldetailid"), QLatin1String(id)},
                                     {QStringLiteral("rever_avail"), QLatin1String(open)}});
        return array;
    };
    struct CatalogueCase { const char *name; quint64 billType; Areas areas; QJsonObject data; QString message; };
    const QList<CatalogueCase> cases = {
        {"apply03", 1, {{QStringLiteral("detail"), detailColumns}}, {{QStringLiteral("detail"), details({{"-5", "", nullptr}})}}, QString()},
        {"apply03", 1, {{QStringLiteral("detail"), detailColumns}}, {{QStringLiteral("detail"), details({{"0", "", nullptr}})}},
         QStringLiteral("申请金额必须大于0")},
        {"apply03", 1, {}, {}, QStringLiteral("申请金额必须大于0")},
        {"repayment01", 5, {}, {}, QString()},
        {"repayment01", 5, {{QStringLiteral("repay"), {QStringLiteral("repay_originalCurrencySum")}}},
         {{QStringLiteral("repay"), validationRows(QStringLiteral("repay_originalCurrencySum"), {QStringLiteral("10")})}},
         QStringLiteral("repay区金额必须等于冲销区金额")},
        {"_logic_valid6", 3, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("1")})}},
         RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid6"))},
        {"_logic_valid2", 3, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}}, {}, QString()},
        // One source line counts once, with its first line's open amount: 150 > 100 fails.
        {"_logic_valid7", 3, {{QStringLiteral("detail"), detailColumns}},
         {{QStringLiteral("detail"), details({{"70", "L1", "100"}, {"80", "L1", "80"}})}},
         RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid7"))},
        {"_logic_valid7", 3, {{QStringLiteral("detail"), detailColumns}},
         {{QStringLiteral("detail"), details({{"60", "L1", "100"}, {"40", "L1", "80"}})}}, QString()},
        {"_logic_valid11", 3, {{QStringLiteral("detail"), detailColumns}},
         {{QStringLiteral("detail"), details({{"60", "L1", ""}, {"50", "L1", "100"}})}},
         RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid11"))},
        {"_logic_valid12", 5, {{QStringLiteral("rever"), reverColumns}},
         {{QStringLiteral("rever"), revers({{"30", "L9", "50"}, {"40", "L9", "100"}})}},
         RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid12"))},
        {"_logic_valid13", 5, {{QStringLiteral("rever"), reverColumns}},
         {{QStringLiteral("rever"), revers({{"30", "", "50"}})}}, QString()},
        {"_logic_valid13", 5, {{QStringLiteral("rever"), reverColumns}},
         {{QStringLiteral("rever"), revers({{"30", "L9", "50"}})}}, RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid13"))},
        {"adjust01", 6, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("0.001")})}}, QString()},
        {"expense09", 3, {{QStringLiteral("detail"), detailColumns}},
         {{QStringLiteral("detail"), details({{"60", "", nullptr}})}}, QStringLiteral("detail区必须进行分摊，请检查！")},
        // Rules that name the areas they compare.
        {"apply01", 1, {{QStringLiteral("lend"), {QStringLiteral("lend_originalCurrencySum")}}, {QStringLiteral("payment"), {QStringLiteral("payment_originalCurrencySum")}}},
         {{QStringLiteral("lend"), validationRows(QStringLiteral("lend_originalCurrencySum"), {QStringLiteral("300")})},
          {QStringLiteral("payment"), validationRows(QStringLiteral("payment_originalCurrencySum"), {QStringLiteral("200")})}},
         QStringLiteral("lend区金额必须等于付款区实付金额")},
        {"apply01", 1, {{QStringLiteral("lend"), {QStringLiteral("lend_originalCurrencySum")}}},
         {{QStringLiteral("lend"), validationRows(QStringLiteral("lend_originalCurrencySum"), {QStringLiteral("300")})}}, QString()},
        {"apply02", 1, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}, {QStringLiteral("lend"), {QStringLiteral("lend_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("100")})},
          {QStringLiteral("lend"), validationRows(QStringLiteral("lend_originalCurrencySum"), {QStringLiteral("100.01")})}},
         QStringLiteral("lend区金额必须小于等于主表区金额")},
        {"apply02", 1, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}, {QStringLiteral("lend"), {QStringLiteral("lend_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("100")})},
          {QStringLiteral("lend"), validationRows(QStringLiteral("lend_originalCurrencySum"), {QStringLiteral("100")})}},
         QString()},
        {"expense11", 3, {{QStringLiteral("detail"), detailColumns}, {QStringLiteral("standard"), {QStringLiteral("standard_amount")}}},
         {{QStringLiteral("detail"), details({{"60", "", nullptr}})},
          {QStringLiteral("standard"), validationRows(QStringLiteral("standard_amount"), {QStringLiteral("50")})}},
         QStringLiteral("standard区金额和detail区金额之和不相等，请检查！")},
        {"_logic_valid23", 4, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}, {QStringLiteral("payment"), {QStringLiteral("payment_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("100")})},
          {QStringLiteral("payment"), validationRows(QStringLiteral("payment_originalCurrencySum"), {QStringLiteral("90")})}},
         QStringLiteral("主表区金额必须等于payment区实付金额汇总")},
        {"loan01", 4, {{QStringLiteral("main"), {QStringLiteral("main_originalCurrencySum")}}},
         {{QStringLiteral("main"), validationRows(QStringLiteral("main_originalCurrencySum"), {QStringLiteral("100")})}}, QString()},
    };
    for (const CatalogueCase &c : cases) {
        RQReceiptManager manager;
        manager.setReceiptEntity(validationReceipt(c.billType, c.areas, c.data, {QLatin1String(c.name)}));
        m_hudTexts.clear();
        for (const RQAreasRef &list : std::as_const(manager.areasArray))
            list->calculateTotalOriginalCurrency();
        EXPECT_EQ(manager.checkSetting(), c.message.isEmpty()) << c.name << " " << c.message.toStdString();
        EXPECT_EQ(m_hudTexts.value(0), c.message) << c.name;
    }
}

// Raw tests read a row's amount as the number its text holds, past two places too; plain sums
// add those numbers and compare at two places.
TEST_F(BillTest, RawTestsAndPlainSumsReadTheAmountsAsTheyStand)
{
    const QStringList mainColumns{QStringLiteral("main_originalCurrencySum")};
    const QStringList detailColumns{QStringLiteral("detail_originalCurrencySum")};
    const QStringList paymentColumns{QStringLiteral("payment_originalCurrencySum")};
    const QStringList reverColumns{QStringLiteral("rever_originalCurrency")};
    const struct {
        const char *rule;
        quint64 billType;
        const char *main;
        const char *detail;
        const char *payment;
        const char *rever;
        QString message;
    } cases[] = {
        {"adjust01", 6, "0.001", "0", "0", "0", QStringLiteral("单据金额不为零，请检查！")},
        {"adjust01", 6, "0.00", "0", "0", "0", QString()},
        {"expense03", 3, "0", "0", "-0.001", "0", QStringLiteral("payment区实付金额必须大于等于0")},
        {"expense03", 3, "0", "0", "0.00", "0", QString()},
        {"apply03", 1, "0", "0.004", "0", "0", QString()},
        {"apply03", 1, "0", "0", "0", "0", QStringLiteral("申请金额必须大于0")},
        {"_logic_valid22", 5, "100", "0", "60.004", "40", QString()},
        {"_logic_valid22", 5, "100", "0", "60.006", "40", RQReceiptCheckSetting::ownName(QStringLiteral("_logic_valid22"))},
    };
    for (const auto &c : cases) {
        const QJsonObject data{{QStringLiteral("main"), validationRows(mainColumns.first(), {QStringLiteral("0")})},
                               {QStringLiteral("detail"), validationRows(detailColumns.first(), {QStringLiteral("0")})},
                               {QStringLiteral("payment"), validationRows(paymentColumns.first(), {QStringLiteral("0")})},
                               {QStringLiteral("rever"), validationRows(reverColumns.first(), {QStringLiteral("0")})}};
        RQReceiptManager manager;
        manager.setReceiptEntity(validationReceipt(c.billType,
                                                   {{QStringLiteral("main"), mainColumns},
                                                    {QStringLiteral("detail"), detailColumns},
                                                    {QStringLiteral("payment"), paymentColumns},
                                                    {QStringLiteral("rever"), reverColumns}},
                                                   data, {QLatin1String(c.rule)}));
        // The amounts as a computation left them, past two places.
        const auto put = [&manager](const QString &code, const QString &column, const char *amount) {
            for (const RQAreasRef &list : std::as_const(manager.areasArray)) {
                if (list->areaCode() == code)
                    list->areas.first()->setLabel(column, QLatin1String(amount));
            }
        };
        put(QStringLiteral("main"), mainColumns.first(), c.main);
        put(QStringLiteral("detail"), detailColumns.first(), c.detail);
        put(QStringLiteral("payment"), paymentColumns.first(), c.payment);
        put(QStringLiteral("rever"), reverColumns.first(), c.rever);
        for (const RQAreasRef &list : std::as_const(manager.areasArray))
            list->calculateTotalOriginalCurrency();
        m_hudTexts.clear();
        EXPECT_EQ(manager.checkSetting(), c.message.isEmpty()) << c.rule << " " << c.payment;
        EXPECT_EQ(m_hudTexts.value(0), c.message) << c.rule;
    }
}

TEST_F(BillTest, InvoiceFieldsAreCheckedByInvoiceKind)
{
    const QStringList columns{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("detail_invoiceType"),
                              QStringLiteral("detail_invoice_detail_id"), QStringLiteral("detail_item15"),
                              QStringLiteral("detail_item07"), QStringLiteral("detail_item06"), QStringLiteral("detail_item14")};
    auto kind = [](const char *attrValue) {
        // The picked kind record is kept whole in the value's data.
        QJsonObject picked{{QStringLiteral("LABEL"), QStringLiteral("发票")}, {QStringLiteral("VALUE"), QStringLiteral("1")}};
        if (attrValue)
            picked.insert(QStringLiteral("attrValue"), QLatin1String(attrValue));
        return picked;
    };
    const QJsonObject deemed{{QStringLiteral("LABEL"), QStringLiteral("视同销售")}, {QStringLiteral("VALUE"), QStringLiteral("SY2018081000484151")}};
    const QJsonObject ownUse{{QStringLiteral("LABEL"), QStringLiteral("自用")}, {QStringLiteral("VALUE"), QStringLiteral("SY01")}};
    struct InvoiceCase { QJsonObject row; QStringList dropColumns; QString message; };
    const QList<InvoiceCase> cases = {
        {{{QStringLiteral("detail_invoiceType"), kind("SPCLVAT")}}, {QStringLiteral("detail_invoice_detail_id")}, QStringLiteral("请选择发票抬头")},
        {{{QStringLiteral("detail_invoiceType"), kind("GENVAT")}, {QStringLiteral("detail_item07"), ownUse}}, {}, QString()},
        {{{QStringLiteral("detail_invoiceType"), kind("GENVAT")}, {QStringLiteral("detail_item07"), deemed}}, {}, QStringLiteral("请选择视同销售税率")},
        {{{QStringLiteral("detail_invoiceType"), kind("ELEC")}, {QStringLiteral("detail_item07"), ownUse}}, {}, QStringLiteral("请关联发票")},
        {{{QStringLiteral("detail_invoiceType"), kind(nullptr)}}, {}, QString()},
        {{}, {}, QString()},
    };
    for (const InvoiceCase &c : cases) {
        QStringList kept = columns;
        for (const QString &dropped : c.dropColumns)
            kept.removeAll(dropped);
        RQReceiptManager manager;
        manager.setReceiptEntity(validationReceipt(3, {{QStringLiteral("detail"), kept}}, {{QStringLiteral("detail"), QJsonArray{c.row}}}, {}));
        m_hudTexts.clear();
        EXPECT_EQ(manager.checkInvoice(), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(m_hudTexts.value(0), c.message);
    }

}

TEST_F(BillTest, InvoiceFieldLengthsAndSharedLines)
{
    RQReceiptManager manager;
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    receipt.CHECK_SETTING = {QStringLiteral("_logic_valid_invoiceType"), QStringLiteral("_logic_valid8")};
    manager.setReceiptEntity(receipt);
    auto detail = std::dynamic_pointer_cast<RQDetailAreaEntity>(manager.detailsEntity()->areas.first());
    detail->invoiceEntity->setLabel(QStringLiteral("detail_invoicecode"), QStringLiteral("31001800211"));
    EXPECT_FALSE(manager.checkSetting());
    EXPECT_EQ(m_hudTexts.value(0), "单据发票代码只能为10位或12位");
    detail->invoiceEntity->setLabel(QStringLiteral("detail_invoicecode"), QStringLiteral("310018002111"));
    m_hudTexts.clear();
    EXPECT_TRUE(manager.checkSetting());

    detail->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("100"));
    detail->shareEntity = manager.detailsEntity()->copySharesEntityWithIndexPath(0);
    detail->shareEntity->areas.first()->setLabel(QStringLiteral("share_originalCurrency"), QStringLiteral("99"));
    EXPECT_FALSE(manager.checkSetting());
    EXPECT_EQ(m_hudTexts.value(0), "费用明细金额必须等于对应分摊行金额汇总");
}
