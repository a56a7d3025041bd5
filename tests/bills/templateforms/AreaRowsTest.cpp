#include "BillTestFixture.h"

#include "RQAreasEntity.h"
#include "RQDetailAreaEntity.h"
#include "RQPaymentAreaEntity.h"

#include <QJsonArray>

namespace {

QJsonObject areaLink(int number)
{
    return QJsonObject{{QStringLiteral("LABEL"), QString::number(number)}, {QStringLiteral("VALUE"), QString()}};
}

QJsonObject travelDataWithThreeDetails()
{
    QJsonArray details;
    for (int i = 1; i <= 3; ++i)
        details.append(QJsonObject{{QStringLiteral("detail_no"), QString::number(i)},
                                   {QStringLiteral("detail_city"), QStringList{QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州")}.at(i - 1)},
                                   {QStringLiteral("detail_originalCurrencySum"), 100.0 * i},
                                   {QStringLiteral("detail_expenseType"),
                                    QJsonObject{{QStringLiteral("LABEL"), QStringLiteral("住宿费")}, {QStringLiteral("VALUE"), QStringLiteral("HOTEL")}}}});
    const QJsonArray shares{
        QJsonObject{{QStringLiteral("share_connNo"), areaLink(2)}, {QStringLiteral("share_originalCurrency"), QStringLiteral("120")}},
        QJsonObject{{QStringLiteral("share_connNo"), areaLink(2)}, {QStringLiteral("share_originalCurrency"), QStringLiteral("80")}},
        QJsonObject{{QStringLiteral("share_connNo"), QStringLiteral("1")}, {QStringLiteral("share_originalCurrency"), QStringLiteral("5")}},
    };
    return QJsonObject{{QStringLiteral("detail"), details}, {QStringLiteral("share"), shares}};
}

RQAreasRef areaListOfType(const QList<RQAreasRef> &lists, qint64 type)
{
    for (const RQAreasRef &list : lists) {
        if (list->areaType() == type)
            return list;
    }
    return {};
}

} // namespace

TEST_F(BillTest, AreaCodesAreMatchedExactly)
{
    EXPECT_EQ(BaseAreaEntity::typeForAreaCode(QStringLiteral("detail")), 2);
    EXPECT_EQ(BaseAreaEntity::typeForAreaCode(QStringLiteral("Detail")), 0);
    EXPECT_EQ(BaseAreaEntity::typeForAreaCode(QStringLiteral("voucher")), 13);
    BaseAreaEntity row;
    row.setAreaCode(QStringLiteral("lend"));
    EXPECT_EQ(row.type(), 9);
    EXPECT_EQ(row.operationKey(), "lend_operation");
    EXPECT_EQ(row.hangBianHaoKey(), "lend_no");
    EXPECT_EQ(row.keyOriginalCurrency(), "lend_originalCurrencySum");
}

TEST_F(BillTest, DataFillsRowsInOrderAndLinksShareRowsByLineNumber)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"), travelDataWithThreeDetails());
    const QList<RQAreasRef> lists = receipt.conversionTemplateDatas();
    // Invoice, share and (outside bill type 5) write-off areas make no list of their own.
    QStringList codes;
    for (const RQAreasRef &list : lists)
        codes.append(list->areaCode());
    EXPECT_EQ(codes, (QStringList{QStringLiteral("main"), QStringLiteral("detail"), QStringLiteral("payment"), QStringLiteral("remark"),
                                  QStringLiteral("file")}));

    const RQAreasRef details = areaListOfType(lists, BaseAreaEntity::AreaDetail);
    ASSERT_EQ(details->areas.size(), 3);
    EXPECT_EQ(details->areas.at(2)->labelOf(QStringLiteral("detail_city")), "广州");
    EXPECT_EQ(details->areas.at(1)->labelOf(QStringLiteral("detail_originalCurrencySum")), "200.00");
    EXPECT_EQ(details->areas.at(0)->findColumnWithKey(QStringLiteral("detail_expenseType"))->rightData().value, "HOTEL");
    EXPECT_EQ(details->areas.at(2)->current_area_no(), "3");

    auto *first = dynamic_cast<RQDetailAreaEntity *>(details->areas.at(0).get());
    auto *second = dynamic_cast<RQDetailAreaEntity *>(details->areas.at(1).get());
    ASSERT_TRUE(first && second);
    // A link given as plain text attaches nowhere.
    EXPECT_FALSE(first->shareEntity);
    ASSERT_TRUE(second->shareEntity);
    ASSERT_EQ(second->shareEntity->areas.size(), 2);
    EXPECT_EQ(second->shareEntity->areas.at(1)->labelOf(QStringLiteral("share_originalCurrency")), "80.00");
    ASSERT_TRUE(second->invoiceEntity);
    EXPECT_EQ(second->invoiceEntity->areaCode, "voice");

    details->calculateTotalOriginalCurrency();
    EXPECT_EQ(details->totalCurrency.toText(), "600.00");
    const QJsonObject body = details->submitParameter();
    EXPECT_EQ(body.value(QLatin1String("detail")).toArray().size(), 3);
    EXPECT_TRUE(body.value(QLatin1String("detail")).toArray().at(0).toObject().value(QLatin1String("voice")).isObject());
    const QJsonArray shares = body.value(QLatin1String("share")).toArray();
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares.at(0).toObject().value(QLatin1String("share_connNo")).toString(), "2");
}

TEST_F(BillTest, WriteOffAreaIsAListOnlyForBillTypeFiveAndAHiddenVoucherAreaStaysEmpty)
{
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    EXPECT_FALSE(areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaRever));
    receipt.BILLTYPE = 5;
    EXPECT_TRUE(areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaRever));

    BaseAreaEntity voucher;
    voucher.setAreaCode(QStringLiteral("voucher"));
    voucher.isShow = false;
    receipt.TEMPLATE.append(voucher);
    const RQAreasRef vouchers = receipt.conversionTemplateNoDatas().last();
    EXPECT_TRUE(vouchers->areas.isEmpty());
    EXPECT_TRUE(vouchers->submitParameter().isEmpty());
}

TEST_F(BillTest, ClearingAPaymentRowKeepsItsNumberOperationAndLinks)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef payments = areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaPayment);
    auto payment = std::dynamic_pointer_cast<RQPaymentAreaEntity>(payments->areas.first());
    ASSERT_TRUE(payment);
    payment->setLabel(QStringLiteral("payment_operation"), QStringLiteral("edit"));
    payment->setLabel(QStringLiteral("payment_payableAmount"), QStringLiteral("300.00"));
    payment->setLabel(QStringLiteral("payment_bankName"), QStringLiteral("招商银行"));
    RQColumnEntity link;
    link.COL_CODE = QStringLiteral("payment_connNo");
    link.rightData().label = QStringLiteral("7");
    payment->columns.append(link);
    payment->reverEntity = std::make_shared<RQAreasEntity>();
    payment->clearData();
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_no")), "1");
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_operation")), "edit");
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_connNo")), "7");
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_payableAmount")), "0.00");
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_bankName")), "");
    EXPECT_FALSE(payment->reverEntity);
}

TEST_F(BillTest, APickedPayeeFillsTheRowByItsOwnCodes)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const BaseAreaRef payment = areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaPayment)->areas.first();
    const RQColumnEntity column = *payment->findColumnWithKey(QStringLiteral("payment_receiveName"));
    payment->updateAreaDataWithColumn(column, QJsonObject{{QStringLiteral("label"), QStringLiteral("张伟")},
                                                          {QStringLiteral("value"), QStringLiteral("E1024")},
                                                          {QStringLiteral("payment_bankaccountid"), QStringLiteral("6225880212345678")}});
    const RQColumnEntity *picked = payment->findColumnWithKey(QStringLiteral("payment_receiveName"));
    EXPECT_EQ(picked->rightData().label, "张伟");
    EXPECT_EQ(picked->rightData().value, "E1024");
    EXPECT_EQ(picked->rightData().data.value(QLatin1String("payment_bankaccountid")).toString(), "6225880212345678");
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_bankaccountid")), "6225880212345678");
}

TEST_F(BillTest, TypedAmountsRecomputeTheirRow)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const BaseAreaRef detail = areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaDetail)->areas.first();
    int blocks = 0;
    auto counted = [&blocks] { ++blocks; };
    detail->setLabel(QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
    detail->setLabel(QStringLiteral("detail_taxRate"), QStringLiteral("0.06"));
    detail->automaticCalculationAmountWithColumn(QStringLiteral("detail_notaxmoney"), counted);
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_taxmoney")), "6.00");
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_taxpricetotal")), "106.00");
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_originalCurrencySum")), "106.00");
    detail->automaticCalculationAmountWithColumn(QStringLiteral("detail_city"), counted);
    EXPECT_EQ(blocks, 1);

    const BaseAreaRef payment = areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaPayment)->areas.first();
    payment->setLabel(QStringLiteral("payment_payableAmount"), QStringLiteral("100"));
    payment->setLabel(QStringLiteral("payment_reverAmount"), QStringLiteral("120"));
    payment->automaticCalculationAmountWithColumn(QStringLiteral("payment_reverAmount"), counted);
    EXPECT_EQ(payment->labelOf(QStringLiteral("payment_originalCurrencySum")), "0.00");
    EXPECT_EQ(blocks, 2);

    BaseAreaEntity rever = *receipt.areaEntityWithAreaType(BaseAreaEntity::AreaRever);
    rever.setLabel(QStringLiteral("rever_availAmount"), QStringLiteral("300"));
    rever.setLabel(QStringLiteral("rever_originalCurrency"), QStringLiteral("500"));
    rever.automaticCalculationAmountWithColumn(QStringLiteral("rever_originalCurrency"));
    EXPECT_EQ(rever.labelOf(QStringLiteral("rever_originalCurrency")), "300.00");
}

TEST_F(BillTest, InvoiceCodesAreReadFromTheirQRText)
{
    const RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    const RQAreasRef details = areaListOfType(receipt.conversionTemplateNoDatas(), BaseAreaEntity::AreaDetail);
    auto detail = std::dynamic_pointer_cast<RQDetailAreaEntity>(details->areas.first());
    ASSERT_TRUE(detail && detail->invoiceEntity);
    int blocks = 0;
    EXPECT_FALSE(detail->autofillScanningResult(QStringLiteral("01,10,31001800211,12345678,100.00,20240315,x,y"), [&blocks] { ++blocks; }));
    EXPECT_EQ(m_hudTexts.value(0), "发票信息解析失败，请手工填写发票信息");
    EXPECT_TRUE(detail->invoiceEntity->labelOf(QStringLiteral("detail_invoicecode")).isEmpty());

    EXPECT_TRUE(detail->autofillScanningResult(QStringLiteral("01,10,310018002111,12345678,100,20240315,x,y"), [&blocks] { ++blocks; }));
    EXPECT_EQ(detail->invoiceEntity->labelOf(QStringLiteral("detail_invoicecode")), "310018002111");
    EXPECT_EQ(detail->invoiceEntity->labelOf(QStringLiteral("detail_billingtime")), "2024-03-15");
    // The row's default tax rate 0.06 turns the amount into the line's total.
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_originalCurrencySum")), "106.00");
    EXPECT_EQ(blocks, 1);

    // A date that is not yyyyMMdd still fills the row, with no billing date.
    EXPECT_TRUE(detail->autofillScanningResult(QStringLiteral("01,10,3100180021,87654321,50,2024-03-15,x,y"), [&blocks] { ++blocks; }));
    EXPECT_EQ(m_hudTexts.size(), 1);
    EXPECT_EQ(detail->invoiceEntity->labelOf(QStringLiteral("detail_invoicecode")), "3100180021");
    EXPECT_EQ(detail->invoiceEntity->labelOf(QStringLiteral("detail_invoicenum")), "87654321");
    EXPECT_EQ(detail->invoiceEntity->labelOf(QStringLiteral("detail_billingtime")), "");
    EXPECT_EQ(detail->labelOf(QStringLiteral("detail_originalCurrencySum")), "53.00");
    EXPECT_EQ(blocks, 2);
}

TEST_F(BillTest, RowAmountsListsAndCollectedValues)
{
    BaseAreaEntity budget;
    budget.setAreaCode(QStringLiteral("budget"));
    for (const auto &[code, label] : {std::pair{"budget_amount1", "10.5"}, std::pair{"budget_amount2", "4.5"},
                                      std::pair{"budget_rate", "99"}}) {
        RQColumnEntity column;
        column.COL_CODE = QLatin1String(code);
        column.rightData().label = QLatin1String(label);
        budget.columns.append(column);
    }
    EXPECT_EQ(budget.amount().toText(), "15.00");
    EXPECT_EQ(budget.findColumnsWithKeys({QStringLiteral("budget_amount2"), QStringLiteral("budget_amount1")}).size(), 1);
    EXPECT_EQ(budget.findColumnsWithKeys({QStringLiteral("budget_amount2"), QStringLiteral("budget_amount1")}).first()->COL_CODE,
              "budget_amount1");
    EXPECT_TRUE(budget.findColumnsWithKeys({}).isEmpty());

    RQAreasEntity contracts;
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_shared<BaseAreaEntity>();
        row->setAreaCode(QStringLiteral("detail"));
        RQColumnEntity column;
        column.COL_CODE = QStringLiteral("detail_contract_id");
        row->columns.append(column);
        contracts.areas.append(row);
    }
    EXPECT_EQ(contracts.getDetailContractIds(), ",");
}
