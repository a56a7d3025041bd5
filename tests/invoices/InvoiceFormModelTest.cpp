#include "RQColumnEntity.h"
#include "RQInvoiceTemplateEntity.h"
#include "RQInvoiceViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// One template column as the server writes it (a JSON object in the answer's list).
RQInvoiceTemplateEntity formModelColumn(const char *json)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(json)).object();
    return BaseEntity::dataWithJsonDictonary<RQInvoiceTemplateEntity>(QJsonValue(object)).value();
}

} // namespace

// The server's template becomes the form: which columns show, in which area, how they are edited.
TEST(InvoiceFormModel, TemplateColumnsBecomeTheMainAndDetailAreas)
{
    const QList<RQInvoiceTemplateEntity> columns{
        formModelColumn(R"({"id":"7","area":"main","col_code":"invoice_code","col_name":"发票代码","col_type":"TEXT",
                            "isEdit":"Y","isRequer":"Y","maxlength":"12"})"),
        formModelColumn(R"({"area":"main","col_code":"buyer_tel","col_name":"电话","isShow":"N","isEdit":"Y"})"),
        formModelColumn(R"({"area":"main","col_code":"invoice_type","col_name":"发票类型","col_type":"HIDDEN","isEdit":"Y"})"),
        formModelColumn(R"({"area":"main","col_code":"seller_name","col_name":"销售方","col_type":"","isEdit":"Y",
                            "isRequer":"y","maxlength":"abc"})"),
        formModelColumn(R"({"area":"main","col_code":"check_code","col_name":"校验码","col_type":"TEXT","isEdit":"1",
                            "maxlength":6})"),
        formModelColumn(R"({"area":"other","col_code":"remark","col_name":"备注","isEdit":"Y"})"),
        formModelColumn(R"({"area":"detail","col_code":"tax_free_amount","col_name":"金额","col_type":"AMOUNT","isEdit":"Y",
                            "isRequer":"Y"})"),
    };
    EXPECT_EQ(columns.first().ID, "7");

    RQInvoiceViewModel model;
    EXPECT_EQ(model.columnOfCellForRowAtIndexPath(0, 0), nullptr) << "no form before a template";
    model.commonInitWithTemplateColumns(columns);
    ASSERT_EQ(model.TEMPLATE.size(), 2);
    EXPECT_EQ(model.TEMPLATE.first()->areaCode, "invoice_main_area");
    EXPECT_EQ(model.TEMPLATE.first()->areaName, "发票主表");
    EXPECT_FALSE(model.TEMPLATE.first()->isMore);
    EXPECT_EQ(model.TEMPLATE.last()->areaCode, "invoice_detail_area");
    EXPECT_EQ(model.TEMPLATE.last()->areaName, "发票明细");
    EXPECT_TRUE(model.TEMPLATE.last()->isMore);

    const struct
    {
        int section;
        int row;
        const char *code;
        const char *type;
        quint32 kind;
        bool required;
        qint64 maxLength; // -1: not a text column
    } rows[] = {
        {0, 0, "invoice_code", "TEXT", RQColumnEntity::ShowText, true, 12},
        // "N" leaves the telephone out; a hidden column still shows, read-only.
        {0, 1, "invoice_type", "HIDDEN", RQColumnEntity::ShowHidden, false, 0},
        // No type is a text area; only "Y" makes a column required; no number is no limit.
        {0, 2, "seller_name", "TEXTAREA", RQColumnEntity::ShowTextArea, false, 0},
        // Only "Y" makes a column editable; a length sent as a number counts.
        {0, 3, "check_code", "TEXT", RQColumnEntity::ShowReadOnly, false, 6},
        // Every detail section shows the detail columns, the line's buttons last.
        {1, 0, "tax_free_amount", "AMOUNT", RQColumnEntity::ShowAmount, true, 0},
        {3, 0, "tax_free_amount", "AMOUNT", RQColumnEntity::ShowAmount, true, 0},
        {2, 1, "operation", "", RQColumnEntity::ShowOperation, false, -1},
    };
    for (const auto &r : rows) {
        const RQColumnEntity *column = model.columnOfCellForRowAtIndexPath(r.section, r.row);
        ASSERT_NE(column, nullptr) << r.section << "," << r.row;
        EXPECT_EQ(column->COL_CODE, QString::fromLatin1(r.code)) << r.section << "," << r.row;
        EXPECT_EQ(column->COL_TYPE, QString::fromLatin1(r.type)) << r.code;
        EXPECT_EQ(column->showType, r.kind) << r.code;
        EXPECT_EQ(column->COL_REQUIRED, r.required) << r.code;
        if (r.maxLength >= 0) {
            EXPECT_EQ(column->maxLength(), r.maxLength) << r.code;
        }
    }
    // The area "other" is dropped: the main area ends with the check code.
    EXPECT_EQ(model.columnOfCellForRowAtIndexPath(0, 4), nullptr);
    EXPECT_EQ(model.columnOfCellForRowAtIndexPath(1, 2), nullptr);
    EXPECT_EQ(model.templateAreas().first().columns.size(), 4);

    // A new template replaces the old; one without detail columns keeps the line's buttons.
    model.commonInitWithTemplateColumns({formModelColumn(R"({"area":"main","col_code":"invoice_num","isEdit":"Y"})")});
    ASSERT_EQ(model.TEMPLATE.size(), 2);
    EXPECT_EQ(model.TEMPLATE.first()->columns.size(), 1);
    ASSERT_EQ(model.TEMPLATE.last()->columns.size(), 1);
    EXPECT_EQ(model.TEMPLATE.last()->columns.first().COL_CODE, "operation");
}
