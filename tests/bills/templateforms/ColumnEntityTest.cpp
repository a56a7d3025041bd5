#include "BillTestFixture.h"

#include "RQColumnEntity.h"
#include "RQTemplateEntity.h"
#include "RQTemplateEntityViewController.h"

#include <QJsonObject>

namespace {

RQColumnEntity columnFromJson(const char *type, bool edit, const char *code = "main_field",
                              const QJsonObject &extra = QJsonObject())
{
    QJsonObject object{{QStringLiteral("COL_CODE"), QLatin1String(code)},
                       {QStringLiteral("COL_NAME"), QStringLiteral("事由")},
                       {QStringLiteral("COL_TYPE"), QLatin1String(type)},
                       {QStringLiteral("COL_ISEDIT"), edit}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return RQColumnEntity::fromJson(object);
}

} // namespace

TEST_F(BillTest, ColumnTypeAndEditabilityGiveTheDisplayKind)
{
    struct KindCase { const char *type; bool edit; quint32 kind; };
    const KindCase cases[] = {
        {"TEXT", true, 0},      {"TEXT", false, 8},     {"SELECT", true, 1},  {"TABLE", true, 1},
        {"SELECT", false, 8},   {"TEXTAREA", true, 2},  {"DATE", true, 3},    {"TIME", true, 4},
        {"HIDDEN", true, 5},    {"HIDDEN", false, 5},   {"AMOUNT", true, 6},  {"AMOUNT", false, 8},
        {"NUMBER", true, 7},    {"SWITCH", true, 9},    {"SWITCH", false, 8}, {"RADIO", true, 8},
        {"", true, 8},
    };
    for (const KindCase &c : cases)
        EXPECT_EQ(columnFromJson(c.type, c.edit).showType, c.kind) << c.type << " edit " << c.edit;
    // The invoice link is a lookup whatever its type says, unless hidden.
    EXPECT_EQ(columnFromJson("TEXT", false, "detail_invoice_detail_id").showType, 1u);
    EXPECT_EQ(columnFromJson("HIDDEN", true, "detail_invoice_detail_id").showType, 5u);
}

TEST_F(BillTest, AmountAndNumberColumnsShowZeroOverTheirDefault)
{
    const QJsonObject defaults{{QStringLiteral("COL_DEFVALUE"),
                                QJsonObject{{QStringLiteral("LABEL"), QStringLiteral("12.5")}, {QStringLiteral("VALUE"), QStringLiteral("CNY")}}}};
    const RQColumnEntity amount = columnFromJson("AMOUNT", true, "detail_amount", defaults);
    EXPECT_EQ(amount.rightData().label, "0.00");
    EXPECT_EQ(amount.rightData().value, "CNY");
    EXPECT_EQ(columnFromJson("NUMBER", false, "detail_days", defaults).rightData().label, "0");
    EXPECT_EQ(columnFromJson("TEXT", true, "detail_city", defaults).rightData().label, "12.5");
}

TEST_F(BillTest, LookupAddressesReadAjaxAsAppAndOnlyBareActionsAreAccepted)
{
    RQColumnEntity column;
    column.COL_SELECT_URL = QStringLiteral("qryPaymentInfoReceiveType.ajax");
    EXPECT_EQ(column.urlString(), "qryPaymentInfoReceiveType.app");
    EXPECT_EQ(column.lookupAction().value_or(QString()), "qryPaymentInfoReceiveType");
    for (const char *refused : {"http://evil.example/steal.ajax", "../admin/list.ajax", "list.ajax?x=1", "a/b.ajax"}) {
        column.COL_SELECT_URL = QLatin1String(refused);
        EXPECT_FALSE(column.lookupAction()) << refused;
    }
    column.COL_SELECT_URL.clear();
    EXPECT_TRUE(column.urlString().isEmpty());
}

TEST_F(BillTest, RequiredColumnsNameWhatIsMissingOrTooLong)
{
    struct CheckCase { const char *type; bool required; const char *label; const char *maxLength; QString message; };
    const CheckCase cases[] = {
        {"DATE", true, "", "", QStringLiteral("请选择事由")},
        {"SELECT", true, "", "", QStringLiteral("请选择事由")},
        {"TIME", true, "", "", QStringLiteral("请选择事由")},
        {"TEXT", true, "", "", QStringLiteral("请填写事由")},
        {"TEXTAREA", true, "", "", QStringLiteral("请填写事由")},
        {"TEXT", true, "一二三四五六七八九十一", "10", QStringLiteral("事由不能大于10个字符")},
        {"TEXT", true, "一二三四五六七八九十", "10", QString()},
        {"TEXT", false, "一二三四五六七八九十一", "10", QString()},
        {"SWITCH", true, "", "", QString()},
        {"DATE", false, "", "", QString()},
    };
    for (const CheckCase &c : cases) {
        QJsonObject extra;
        extra.insert(QStringLiteral("COL_REQUIRED"), c.required);
        if (*c.maxLength)
            extra.insert(QStringLiteral("COL_MAXLENTH"), QLatin1String(c.maxLength));
        RQColumnEntity column = columnFromJson(c.type, true, "main_reason", extra);
        column.rightData().label = QString::fromUtf8(c.label);
        const std::optional<RQError> error = column.checkNoEmptyAndFillLength();
        EXPECT_EQ(error ? error->domain() : QString(), c.message) << c.type << " " << c.label;
        if (error) {
            EXPECT_EQ(error->code(), -1);
        }
    }
}

TEST_F(BillTest, ColumnsSubmitTheirValueElseTheirLabel)
{
    RQColumnEntity column;
    column.COL_CODE = QStringLiteral("detail_city");
    column.rightData().label = QStringLiteral("上海");
    EXPECT_EQ(column.submitParameter(), (QJsonObject{{QStringLiteral("detail_city"), QStringLiteral("上海")}}));
    column.rightData().value = QStringLiteral("310000");
    EXPECT_EQ(column.submitParameter().value(QLatin1String("detail_city")).toString(), "310000");
    column.clearRightData();
    EXPECT_EQ(column.submitParameter().value(QLatin1String("detail_city")).toString(), "");
    column.COL_CODE.clear();
    EXPECT_TRUE(column.submitParameter().isEmpty());
}

TEST_F(BillTest, StatusColumnNamesTheBillStatus)
{
    RQColumnEntity column;
    column.COL_CODE = QStringLiteral("main_billStatus");
    column.rightData().value = QStringLiteral("3");
    EXPECT_EQ(column.billStatusInfoOfNameAndImage(), (QStringList{QStringLiteral("已终止"), QStringLiteral("invoice_refusal_icon")}));
    column.rightData().value.clear();
    EXPECT_EQ(column.billStatusInfoOfNameAndImage().first(), "待处理");
    column.COL_CODE = QStringLiteral("main_other");
    EXPECT_EQ(column.billStatusInfoOfNameAndImage(), (QStringList{QString(), QString()}));
}

TEST_F(BillTest, NumberColumnsHoldSixtyFourBitValues)
{
    RQColumnEntity column = columnFromJson("NUMBER", true);
    column.rightData().label = QStringLiteral("9000000000");
    EXPECT_EQ(column.numberValue(), Q_INT64_C(9000000000));
}

TEST_F(BillTest, AnEntryFormSavesOnlyThroughOneBareAction)
{
    RQTemplateEntity entry;
    entry.SAVEURL = QStringLiteral("saveTravelStandard.ajax?billId=B1&type=2");
    const auto save = entry.saveAction();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->action, "saveTravelStandard");
    EXPECT_EQ(save->parameters.value(QStringLiteral("type")).toString(), "2");
    // A pair takes the last piece after "="; a piece without one stands for itself.
    entry.SAVEURL = QStringLiteral("saveTaxOutApp.ajax?a=1=2&flag&b=3");
    const auto pairs = entry.saveAction();
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs->parameters.value(QStringLiteral("a")).toString(), "2");
    EXPECT_EQ(pairs->parameters.value(QStringLiteral("flag")).toString(), "flag");
    EXPECT_EQ(pairs->parameters.value(QStringLiteral("b")).toString(), "3");
    for (const char *refused : {"saveTravelStandard.app", "a.ajax?x=1.ajax?y=2", "http://h/save.ajax?x=1", "../save.ajax?x=1"}) {
        entry.SAVEURL = QLatin1String(refused);
        RQError error;
        EXPECT_FALSE(entry.saveAction(&error)) << refused;
        EXPECT_EQ(error.domain(), "保存地址异常");
    }
}

TEST(TemplateEntryRowTest, AFieldsRowFitsItsWrappedNameAndIsNeverLowerThan44)
{
    EXPECT_EQ(RQTemplateEntityViewController::rowHeightForFieldName(QString()), 44);
    EXPECT_EQ(RQTemplateEntityViewController::rowHeightForFieldName(QStringLiteral("税额")), 44);
    // A name that wraps at 90 points over several lines makes its row taller.
    const QString longName = QStringLiteral("本次进项税额转出金额（按发票认证结果填写）");
    const double oneLine = RQTemplateEntityViewController::rowHeightForFieldName(QStringLiteral("税"));
    EXPECT_GT(RQTemplateEntityViewController::rowHeightForFieldName(longName), 44);
    EXPECT_GT(RQTemplateEntityViewController::rowHeightForFieldName(longName), oneLine);
}
