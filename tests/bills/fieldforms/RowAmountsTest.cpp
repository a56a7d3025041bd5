#include "FieldFormTestSupport.h"
#include "TestSupport.h"

#include "RQBillSingleArea.h"
#include "RQSearchFieldOther.h"

#include <gtest/gtest.h>

using namespace fieldformtest;

namespace {

RQSearchFieldOther choice(const QString &id, const QString &name)
{
    RQSearchFieldOther value;
    value.ID = id;
    value.name = name;
    return value;
}

// Chooses the invoice type, rate and deductibility as the row's lookups would.
void chooseInvoice(RQBillSingleArea &row, const QString &type, const QString &rate, const QString &deductible = QString())
{
    row.updateAreaDataWithInfo(*row.searchColumnInfoWithKey(QStringLiteral("detail_invoicetype")), choice(QStringLiteral("T"), type));
    row.updateAreaDataWithInfo(*row.searchColumnInfoWithKey(QStringLiteral("detail_taxRate")), choice(rate, rate));
    if (!deductible.isEmpty()) {
        RQColumnInfo &flag = *row.searchColumnInfoWithKey(QStringLiteral("detail_isdeductible"));
        flag.upDateRightDataWithObj(deductible);
        row.updateAreaDataWithLocalInfo(flag);
    }
}

// Types an amount into a field and lets the amount rule follow, as the row cell does.
void type(RQBillSingleArea &row, const QString &column, const QString &text)
{
    RQColumnInfo &typed = *row.searchColumnInfoWithKey(column);
    row.updateAreaDataWithInfo(typed, text);
    row.autofillAmountWithInfo(typed);
}

QStringList amountsOf(const RQBillSingleArea &row)
{
    return {valueOf(row, QStringLiteral("detail_notaxmoney")), valueOf(row, QStringLiteral("detail_taxmoney")),
            valueOf(row, QStringLiteral("detail_taxpricetotal")), valueOf(row, QStringLiteral("detail_originalCurrencySum"))};
}

} // namespace

TEST(RowAmounts, LineAmountSplitsByInvoiceKindRateAndOrderKind)
{
    const struct {
        const char *invoice;
        const char *deductible;
        const char *orderType;
        const char *typed;
        QStringList expected;  // without tax, tax, total, line amount
    } cases[] = {
        {"增值税普通发票", "", "", "100", {"94.34", "5.66", "100.00", "100"}},
        {"增值税专用发票", "1", "", "100", {"100.00", "6.00", "106.00", "100"}},
        // A special invoice that may not be deducted carries its tax inside the line amount.
        {"增值税专用发票", "0", "", "106", {"100.00", "6.00", "106.00", "106"}},
        // Half a cent goes away from zero: 16.75 × 6 % is exactly 1.005.
        {"增值税专用发票", "1", "", "16.75", {"16.75", "1.01", "17.76", "16.75"}},
        {"增值税普通发票", "", "", "-20", {"0.00", "0.00", "0.00", "-20"}},
        // The tax is the exact share of the line, not 6 % of the amount without tax already
        // rounded (94.42 × 6 % would give 5.67), so the two parts still add up to the line.
        {"增值税专用发票", "0", "", "100.08", {"94.42", "5.66", "100.08", "100.08"}},
        {"增值税普通发票", "", "", "0.09", {"0.08", "0.01", "0.09", "0.09"}},
    };
    for (const auto &c : cases) {
        RQBillSingleAreaRef row = invoiceDetailRow();
        if (*c.orderType)
            row->info.insert(QStringLiteral("detail_orderType"), QString::fromLatin1(c.orderType));
        chooseInvoice(*row, QString::fromUtf8(c.invoice), QStringLiteral("6"), QString::fromLatin1(c.deductible));
        type(*row, QStringLiteral("detail_originalCurrencySum"), QString::fromLatin1(c.typed));
        EXPECT_EQ(amountsOf(*row), c.expected) << c.invoice << " " << c.typed;
    }
}

TEST(RowAmounts, OrderKindsOneTwoAndEightKeepTheirLineAmount)
{
    const struct { const char *orderType; bool keeps; } cases[] = {
        {"P", true}, {"H", true}, {"C", true}, {"Z", false}, {"Y", false}, {"", false},
    };
    for (const auto &c : cases) {
        RQBillSingleAreaRef row = invoiceDetailRow();
        row->info.insert(QStringLiteral("detail_orderType"), QString::fromLatin1(c.orderType));
        chooseInvoice(*row, QStringLiteral("增值税专用发票"), QStringLiteral("6"), QStringLiteral("0"));
        row->upDateColumnInfosWithDictionary({{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("50.00")}});
        type(*row, QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
        EXPECT_EQ(valueOf(*row, QStringLiteral("detail_taxpricetotal")), QStringLiteral("106.00")) << c.orderType;
        EXPECT_EQ(valueOf(*row, QStringLiteral("detail_originalCurrencySum")), c.keeps ? QStringLiteral("50.00") : QStringLiteral("106.00"))
            << c.orderType;
    }
}

TEST(RowAmounts, RateTaxAndDeductibilityChangesFollowTheStoredAmounts)
{
    RQBillSingleAreaRef row = invoiceDetailRow();
    chooseInvoice(*row, QStringLiteral("增值税专用发票"), QStringLiteral("6"), QStringLiteral("1"));
    type(*row, QStringLiteral("detail_originalCurrencySum"), QStringLiteral("200"));
    EXPECT_EQ(amountsOf(*row), (QStringList{"200.00", "12.00", "212.00", "200"}));

    // A new rate recomputes from the amount without tax.
    row->updateAreaDataWithInfo(*row->searchColumnInfoWithKey(QStringLiteral("detail_taxRate")), choice("9", "9"));
    EXPECT_EQ(amountsOf(*row), (QStringList{"200.00", "18.00", "218.00", "200.00"}));

    // A typed tax changes the total; the deductible line keeps the amount without tax.
    type(*row, QStringLiteral("detail_taxmoney"), QStringLiteral("20"));
    EXPECT_EQ(amountsOf(*row), (QStringList{"200.00", "20", "220.00", "200.00"}));

    // Not deductible any more: the line amount becomes the price-and-tax total.
    RQColumnInfo &flag = *row->searchColumnInfoWithKey(QStringLiteral("detail_isdeductible"));
    flag.upDateRightDataWithObj(QStringLiteral("0"));
    row->updateAreaDataWithLocalInfo(flag);
    EXPECT_EQ(valueOf(*row, QStringLiteral("detail_originalCurrencySum")), QStringLiteral("220.00"));

    // Rows that are not detail rows, and a row being loaded, are left alone.
    RQBillSingleAreaRef payment = row->copyArea();
    payment->areaType = RQAreaCommonInfo::AreaTypePayment;
    bool called = false;
    payment->autofillAmountWithAmount(QStringLiteral("5"), QStringLiteral("detail_originalCurrencySum"), {}, [&] { called = true; });
    EXPECT_FALSE(called);
    row->canModify = false;
    row->autofillAmountWithAmount(QStringLiteral("5"), QStringLiteral("detail_originalCurrencySum"), {}, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(valueOf(*row, QStringLiteral("detail_originalCurrencySum")), QStringLiteral("220.00"));
}

TEST(RowAmounts, InvoiceKindDecidesWhichInvoiceFieldsShowAndAreRequired)
{
    const struct { const char *name; quint32 type; bool hidden; bool required; } cases[] = {
        {"", 0, true, false}, {"增值税普通发票", 1, true, false}, {"增值税专用发票", 2, false, true},
    };
    for (const auto &c : cases) {
        RQBillSingleAreaRef row = invoiceDetailRow();
        row->updateAreaDataWithInfo(*row->searchColumnInfoWithKey(QStringLiteral("detail_invoicetype")),
                                    choice(QStringLiteral("T"), QString::fromUtf8(c.name)));
        EXPECT_EQ(row->invoiceType, c.type) << c.name;
        EXPECT_EQ(row->isShowDetailButton(), c.type == 1) << c.name;
        for (const QString &key : RQBillSingleArea::localInvoiceFields()) {
            const RQColumnInfoRef invoiceField = row->searchColumnInfoWithKey(key);
            EXPECT_EQ(invoiceField->hidden, c.hidden) << c.name << " " << key.toStdString();
            EXPECT_EQ(invoiceField->isNotNullEqual000(), c.required) << c.name << " " << key.toStdString();
        }
    }
    // An ordinary invoice shows its fields when the user asks, and its certification then.
    RQBillSingleAreaRef row = invoiceDetailRow();
    row->info.insert(QStringLiteral("detail_expenseshareId"), QStringLiteral("E7"));
    RQInvoiceInfo certified;
    certified.expenseshareId = QStringLiteral("E7");
    certified.cardStatus = QStringLiteral("1");
    row->updateCardStatusDataWithInvoiceInfos({certified});
    row->setInvoiceType(1);
    EXPECT_FALSE(row->isShowCertifcation());
    row->setHiddenInvoiceInfo(false);
    EXPECT_TRUE(row->isShowCertifcation());
    EXPECT_EQ(row->cardInfo()->cardResult(), QStringLiteral("认证通过"));
}

TEST(RowAmounts, ScannedInvoiceFillsTheRowOrChangesNothing)
{
    const struct {
        const char *text;
        const char *deductible;
        QStringList expected;  // code, number, without tax, date, tax, total, line amount
        bool read;
    } cases[] = {
        {"01,04,3100171130,12345678,200.00,20240315,,1234", "0",
         {"3100171130", "12345678", "200.00", "2024-03-15", "12.00", "212.00", "212.00"}, true},
        {"01,04,3100171130,12345678,200.00,20240315,,1234", "1",
         {"3100171130", "12345678", "200.00", "2024-03-15", "12.00", "212.00", "200.00"}, true},
        {"01,04,310017113012,12345678,10,20240315", "0", {"310017113012", "12345678", "10.00", "2024-03-15", "0.60", "10.60", "10.60"}, true},
        // A date that does not parse fills the row with no date.
        {"01,04,310017113012,12345678,10,2024-3-15", "0", {"310017113012", "12345678", "10.00", "", "0.60", "10.60", "10.60"}, true},
        {"01,04,31001711300,12345678,200.00,20240315", "0", {}, false},
        {"01,04,3100171130,1234567,200.00,20240315", "0", {}, false},
        {"01,04,3100171130,12345678,200.005,20240315", "0", {}, false},
        {"01,04,3100171130,12345678,2x0,20240315", "0", {}, false},
        {"01,04,3100171130,12345678,200.00", "0", {}, false},
    };
    for (const auto &c : cases) {
        HudTexts hud;
        RQBillSingleAreaRef row = invoiceDetailRow();
        chooseInvoice(*row, QStringLiteral("增值税专用发票"), QStringLiteral("6"), QString::fromLatin1(c.deductible));
        row->upDateColumnInfosWithDictionary({{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("1.00")}});
        const auto filledOf = [&row] {
            return QStringList{valueOf(*row, QStringLiteral("detail_invoicecode")), valueOf(*row, QStringLiteral("detail_invoicenum")),
                               valueOf(*row, QStringLiteral("detail_notaxmoney")), valueOf(*row, QStringLiteral("detail_billingtime")),
                               valueOf(*row, QStringLiteral("detail_taxmoney")), valueOf(*row, QStringLiteral("detail_taxpricetotal")),
                               valueOf(*row, QStringLiteral("detail_originalCurrencySum"))};
        };
        const QStringList before = filledOf();
        bool called = false;
        EXPECT_EQ(row->autofillScanningResult(QString::fromLatin1(c.text), [&] { called = true; }), c.read) << c.text;
        EXPECT_EQ(called, c.read) << c.text;
        const QStringList filled = filledOf();
        if (c.read) {
            EXPECT_EQ(filled, c.expected) << c.text;
            EXPECT_TRUE(hud.texts.isEmpty());
        } else {
            EXPECT_EQ(filled, before) << c.text;
            EXPECT_EQ(hud.texts, QStringList{QStringLiteral("发票信息解析失败，请手工填写发票信息")}) << c.text;
        }
    }
}

TEST(RowAmounts, RowsAreSentWithPlainAtSignsNumbersAndLinks)
{
    RQBillSingleAreaRef detail = row(QStringLiteral("detail"), {field(QStringLiteral("detail_costType"), QString(), QStringLiteral("12@#差旅费"))});
    detail->number = 2;
    detail->info.insert(QStringLiteral("detail_dept"), QStringLiteral("D1@#研发部"));
    detail->info.insert(QStringLiteral("detail_orderType"), QStringLiteral("Z"));
    const QVariantMap sent = detail->submitDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("detail_costType")).toString(), QStringLiteral("12@差旅费"));
    EXPECT_EQ(sent.value(QStringLiteral("detail_dept")).toString(), QStringLiteral("D1@研发部"));
    EXPECT_EQ(sent.value(QStringLiteral("detail_orderType")).toString(), QStringLiteral("Z"));
    EXPECT_EQ(sent.value(QStringLiteral("detail_no")).toString(), QStringLiteral("2"));
}

TEST(RowAmounts, TravelLinesShowWhatTheyMayDrawAndTheirPlanAmount)
{
    RQBillSingleAreaRef line = invoiceDetailRow();
    line->isChaiLvBaoXiao = true;
    line->info.insert(QStringLiteral("detail_orderType"), QStringLiteral("Z"));
    line->info.insert(QStringLiteral("detail_supplementAmount"), QStringLiteral("300.456"));
    const RQColumnInfo &amountField = *line->searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum"));
    EXPECT_EQ(line->amountAvailableWithInfo(amountField), QStringLiteral("(最多 300.46)"));
    line->info.insert(QStringLiteral("detail_orderType"), QStringLiteral("P"));
    EXPECT_TRUE(line->amountAvailableWithInfo(amountField).isEmpty());

    line->upDateColumnInfosWithDictionary({{QStringLiteral("detail_originalCurrencySum"), QStringLiteral("80")}});
    EXPECT_EQ(line->tripPlanAmount().toText(), QStringLiteral("80.00"));
    line->upDateColumnInfosWithDictionary({{QStringLiteral("detail_taxpricetotal"), QStringLiteral("90.5")}});
    EXPECT_EQ(line->tripPlanAmount().toText(), QStringLiteral("90.50"));
}

// The deductible state of a line is worked out from the values whose fields carry a deductible
// flag; it is what the line shows and what decides its amount.
TEST(RowAmounts, DeductibilityFollowsTheFlagsOfTheChosenValues)
{
    const struct {
        const char *name;
        const char *invoice;
        const char *costFlag;   // the cost type's flag; "" when that field carries none
        const char *projectFlag;
        const char *shown;
        const char *amount;     // the line amount after 100 without tax at 6%; "" not checked
    } cases[] = {
        {"every flag deductible", "增值税专用发票", "1", "1", "可抵扣", "100"},
        {"one flag not deductible", "增值税专用发票", "1", "0", "不可抵扣", "106.00"},
        {"the only flag deductible", "增值税专用发票", "", "1", "可抵扣", "100"},
        {"no field carries a flag", "增值税专用发票", "", "", "不可抵扣", "106.00"},
        {"an ordinary invoice", "增值税普通发票", "1", "1", "不可抵扣", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<RQColumnInfoRef> fields{field(QStringLiteral("detail_invoicetype")), field(QStringLiteral("detail_originalCurrencySum")),
                                      field(QStringLiteral("detail_costType")), field(QStringLiteral("detail_project"))};
        for (const QString &key : RQBillSingleArea::localInvoiceFields())
            fields.append(field(key));
        RQBillSingleAreaRef line = row(QStringLiteral("detail"), fields);
        line->isContainInvoice = true;
        chooseInvoice(*line, QString::fromUtf8(c.invoice), QStringLiteral("6"));
        const auto chooseFlagged = [&line](const QString &column, const char *flag) {
            RQColumnInfo &chosen = *line->searchColumnInfoWithKey(column);
            RQSearchFieldOther value = choice(column + QStringLiteral("-1"), column);
            if (*flag) {
                chosen.isDeductible = QStringLiteral("000");
                value.deductibleFlag = QString::fromUtf8(flag);
            }
            line->updateAreaDataWithInfo(chosen, value);
        };
        chooseFlagged(QStringLiteral("detail_costType"), c.costFlag);
        chooseFlagged(QStringLiteral("detail_project"), c.projectFlag);
        type(*line, QStringLiteral("detail_notaxmoney"), QStringLiteral("100"));
        line->updateAreaInvoiceDeductibleData();
        EXPECT_EQ(valueOf(*line, QStringLiteral("detail_isdeductible")), QString::fromUtf8(c.shown));
        EXPECT_EQ(line->canDeductible, QString::fromUtf8(c.shown) == QStringLiteral("可抵扣"));
        if (*c.amount) {
            EXPECT_EQ(valueOf(*line, QStringLiteral("detail_originalCurrencySum")), QString::fromUtf8(c.amount));
        }
    }
}
