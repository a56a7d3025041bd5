/*
 * Pins how bill fields, rows and areas behave, along with the invoice record and its template
 * check. Small helpers build fields with open rights and gather them into detail and sharing rows,
 * which the tests change through the field, the row or the area before reading the outcome back.
 * Fields and rows are held by shared pointers, so a test that keeps a field or row sees changes
 * made through its owner. Links between detail and sharing rows are stored on both sides, so the
 * link tests look at both ends. Order matters in many tests, where one step leaves the state that
 * the next one starts from.
 */
#include "BaseAreaEntity.h"
#include "InvoiceInfoPageApp.h"
#include "MyInvoiceEntity.h"
#include "RQBillMultiArea.h"
#include "RQBillSingleArea.h"
#include "RQColumnInfo.h"
#include "RQReceiptSectionData.h"
#include "RQSearchFieldOther.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Opens the show and edit rights together with the edit competence, so a field built here is not
// blocked by its rights and a test sees just the rule it is after. An empty value leaves the field
// untouched instead of storing an empty text in it.
RQColumnInfoRef fieldRowsField(const QString &column, const QString &label, const QString &value = QString())
{
    auto field = std::make_shared<RQColumnInfo>();
    field->dbColumn = column;
    field->fieldName = label;
    field->isShow = field->isEdit = QStringLiteral("000");
    field->isHaveEditCompetence = true;
    if (!value.isEmpty())
        field->upDateRightDataWithObj(value, true);
    return field;
}

// The row keeps the given field pointers and does not clone them. Tests rely on this when they
// hold a field and watch the row clear it, or put one field into two rows.
RQBillSingleAreaRef fieldRowsRow(const QString &areaCode, const QList<RQColumnInfoRef> &fields)
{
    RQAreaRightInfo rights;
    rights.areaCode = areaCode;
    RQBillSingleAreaRef row = RQBillSingleArea::initWithInfo(rights);
    // A row without the show right passes its checks unexamined, so the helper has to make the row
    // visible for errorMessage to reach the fields.
    row->isShow = QStringLiteral("000");
    row->addColumnInfosFromArray(fields);
    return row;
}

// A detail row of the given order type and detail type name, with a cost type whose choice
// the sharing row's subject depends on, and two invoice fields.
RQBillSingleAreaRef fieldRowsDetail(const QString &orderType, const QString &typeName, const QString &cost)
{
    RQColumnInfoRef costType = fieldRowsField(QStringLiteral("detail_costType"), QStringLiteral("费用类型"), cost);
    costType->refChilds = QJsonArray{QStringLiteral("share_subject")};
    RQBillSingleAreaRef row = fieldRowsRow(QStringLiteral("detail"),
                                           {costType,
                                            fieldRowsField(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("金额"), QStringLiteral("120.50")),
                                            fieldRowsField(QStringLiteral("detail_invoicecode"), QStringLiteral("发票代码"), QStringLiteral("1100182130")),
                                            fieldRowsField(QStringLiteral("detail_taxRate"), QStringLiteral("税率"), QStringLiteral("6"))});
    // Tests for null and not for empty: an order type of "" is written to info as an empty text,
    // while QString() leaves the key out altogether. The order type test needs both cases.
    if (!orderType.isNull())
        row->info.insert(QStringLiteral("detail_orderType"), orderType);
    if (!typeName.isNull())
        row->info.insert(QStringLiteral("detail_detailtype"), typeName);
    return row;
}

// The link field detail_detailNo starts empty because linking fills in its text. The default
// amount is a plain addend for the total tests, for example 30.10 + 20.25 = 50.35.
RQBillSingleAreaRef fieldRowsShare(const QString &amount = QStringLiteral("30.10"))
{
    return fieldRowsRow(QStringLiteral("share"),
                        {fieldRowsField(QStringLiteral("detail_detailNo"), QStringLiteral("关联明细")),
                         fieldRowsField(QStringLiteral("share_subject"), QStringLiteral("分摊科目"), QStringLiteral("S1@办公费")),
                         fieldRowsField(QStringLiteral("share_originalCurrency"), QStringLiteral("分摊金额"), amount)});
}

// Codes are plain Latin text, but the names are Chinese and must be decoded as UTF-8, or the
// expected messages built from them would not match.
RQColumnEntity fieldRowsInvoiceColumn(const char *code, const char *name, bool required = true)
{
    RQColumnEntity column;
    column.COL_CODE = QString::fromLatin1(code);
    column.COL_NAME = QString::fromUtf8(name);
    column.COL_REQUIRED = required;
    return column;
}

// Returns a marker for a column the row lacks, so a check for an empty value cannot pass merely
// because the field is missing.
QString fieldRowsValue(const RQBillSingleArea &row, const QString &column)
{
    const RQColumnInfoRef field = row.searchColumnInfoWithKey(column);
    return field ? field->rightData.name : QStringLiteral("<no field>");
}

} // namespace

// The right is compared as a whole text: a longer run of zeros, a different last digit, the empty
// text and the null text all count as no.
TEST(FieldRowColumnInfo, RightsAreYesOnlyForThreeZeros)
{
    const struct { const char *right; bool yes; } rows[] = {{"000", true}, {"0000", false}, {"yes", false}, {"001", false}, {"", false}};
    for (const auto &row : rows)
        EXPECT_EQ(RQAreaRightInfo::boolWithString(QString::fromLatin1(row.right)), row.yes) << row.right;
    EXPECT_FALSE(RQAreaRightInfo::boolWithString(QString()));

    // A bill sent back is edited by its back-edit right alone.
    RQColumnInfo returned;
    returned.isHaveEditCompetence = true;
    // isEdit alone would allow editing here. With isBack set, the back-edit right "001" decides
    // instead, and the lookup kind asked for by showType gives way to read-only.
    returned.isEdit = QStringLiteral("000");
    returned.isBackEdit = QStringLiteral("001");
    returned.isBack = true;
    returned.showType = QStringLiteral("selected");
    EXPECT_FALSE(returned.isEditEqual000());
    returned.updateShowTypeWithIsServerData(true);
    EXPECT_EQ(returned.billShowType, quint32(RQColumnInfo::ShowTypeReadOnly));
}

TEST(FieldRowColumnInfo, ShowTypesLimitsAndPlaceholders)
{
    // The same "text" show type becomes an amount for detail_taxmoney and plain text for
    // detail_remark, so the column name takes part in the choice. Limits follow the column too: 9,
    // 8 and 1e13 for the special ones here and 100 for the rest. The label is the same in each
    // row, so the placeholders differ just in their verb: fill in for typed kinds, choose for
    // selected and date kinds, nothing for read-only.
    const struct { const char *column; const char *showType; quint32 kind; double limit; const char *placeholder; } rows[] = {
        {"detail_taxmoney", "text", RQColumnInfo::ShowTypeAmount, 9, "请填写税额"},
        {"detail_remark", "text", RQColumnInfo::ShowTypeText, 100, "请填写税额"},
        {"detail_costType", "selected", RQColumnInfo::ShowTypeSelected, 100, "请选择税额"},
        {"detail_date", "date", RQColumnInfo::ShowTypeDate, 100, "请选择税额"},
        {"detail_invoicenum", "text", RQColumnInfo::ShowTypeText, 8, "请填写税额"},
        {"repay_originalCurrencySum", "text", RQColumnInfo::ShowTypeAmount, 1e13, "请填写税额"},
        {"detail_note", "none", RQColumnInfo::ShowTypeReadOnly, 100, ""},
    };
    for (const auto &row : rows) {
        RQColumnInfo field;
        field.dbColumn = QString::fromLatin1(row.column);
        field.fieldName = QStringLiteral("税额");
        field.showType = QString::fromLatin1(row.showType);
        field.isEdit = QStringLiteral("000");
        field.isHaveEditCompetence = true;
        field.updateShowTypeWithIsServerData(true);
        field.updateFillContentLength();
        field.updatePlaceholder();
        EXPECT_EQ(field.billShowType, row.kind) << row.column;
        EXPECT_EQ(field.fillContentLength, row.limit) << row.column;
        EXPECT_EQ(field.placeholder, QString::fromUtf8(row.placeholder)) << row.column;
    }
    // The factory sets the kind directly, so no rights or show type need to be worked out first.
    // The placeholder names the limit of 100 even though updateFillContentLength has not been
    // called here.
    RQColumnInfo longText = RQColumnInfo::infoWithDbColumn(QStringLiteral("main_remark"), QStringLiteral("事由"), RQColumnInfo::ShowTypeLongText);
    longText.updatePlaceholder();
    EXPECT_EQ(longText.placeholder, QStringLiteral("请填写事由,100字以内"));
}

// One field is reused through the first half, so each step also shows what is left over from the
// step before it.
TEST(FieldRowColumnInfo, StoredValuesAndWhatIsSent)
{
    RQColumnInfo field;
    field.dbColumn = QStringLiteral("detail_costType");
    // The incoming separator "@#" and the plain "@" are both understood, but nameAndIDString joins
    // the parts with "@" alone.
    field.upDateRightDataWithObj(QStringLiteral("12@#差旅费"), true);
    EXPECT_EQ(field.nameAndIDString(), QStringLiteral("12@差旅费"));
    // A text without a separator replaces just the name. The id "12" from the step before stays in
    // place, so a caller that wants it gone must clear it.
    field.upDateRightDataWithObj(QStringLiteral("差旅费"), true);
    EXPECT_EQ(field.rightData.ID, QStringLiteral("12"));
    // With more than two parts the first becomes the id and the last the name, and the middle part
    // "b" is dropped.
    field.upDateRightDataWithObj(QStringLiteral("a@b@c"), true);
    EXPECT_EQ(field.rightData.ID, QStringLiteral("a"));
    EXPECT_EQ(field.rightData.name, QStringLiteral("c"));
    field.upDateRightDataWithObj(QStringList{QStringLiteral("7"), QStringLiteral("住宿费")});
    EXPECT_EQ(field.nameAndIDString(), QStringLiteral("7@住宿费"));
    // An id without a name is sent as the empty name, never as the bare id.
    field.rightData.name.clear();
    EXPECT_EQ(field.nameAndIDString(), QStringLiteral(""));

    RQColumnInfo deductible;
    deductible.dbColumn = QStringLiteral("detail_isdeductible");
    // This column does not use the id and name form: "10" is shown as a word and sent back as the
    // bare code "1".
    deductible.upDateRightDataWithObj(QStringLiteral("10"));
    EXPECT_EQ(deductible.rightData.name, QStringLiteral("可抵扣"));
    EXPECT_EQ(deductible.nameAndIDString(), QStringLiteral("1"));
    // The field already read 可抵扣, so this check tells that an unknown value does not blank or
    // change the text, not which of the two ways it came about.
    deductible.upDateRightDataWithObj(QStringLiteral("x"));
    EXPECT_EQ(deductible.rightData.name, QStringLiteral("可抵扣"));

    RQColumnInfo once;
    once.setBillId(QStringLiteral("B1"));
    // The first bill id wins, and a later call with another id is ignored without an error.
    once.setBillId(QStringLiteral("B2"));
    EXPECT_EQ(once.billId, QStringLiteral("B1"));
}

TEST(FieldRowColumnInfo, DisplayTextsAndChecks)
{
    // Rates are read as a number and printed again with a percent sign: "0.060" loses its trailing
    // zero, "abc" becomes 0, the leading space of " 9" is skipped and "13%" does not gain a second
    // sign. An amount gets two decimals when read-only, while an editable one keeps the text as
    // typed, so "12.5" stays "12.5" there. In "106.005元" the third decimal rounds up to 106.01.
    const struct { const char *column; quint32 kind; const char *value; const char *shown; } shown[] = {
        {"detail_taxRate", RQColumnInfo::ShowTypeSelected, "6", "6%"},
        {"detail_taxRate", RQColumnInfo::ShowTypeSelected, "0.060", "0.06%"},
        {"detail_taxRate", RQColumnInfo::ShowTypeSelected, "abc", "0%"},
        {"detail_taxRate", RQColumnInfo::ShowTypeSelected, "13%", "13%"},
        {"detail_taxRate", RQColumnInfo::ShowTypeSelected, " 9", "9%"},
        {"detail_taxmoney", RQColumnInfo::ShowTypeReadOnly, "12.5", "12.50"},
        {"detail_taxmoney", RQColumnInfo::ShowTypeAmount, "12.5", "12.5"},
        // A read-only amount is its text read as a number: its leading number, or 0.
        {"detail_notaxmoney", RQColumnInfo::ShowTypeReadOnly, "待定", "0.00"},
        {"detail_taxpricetotal", RQColumnInfo::ShowTypeReadOnly, "106.005元", "106.01"},
    };
    for (const auto &row : shown) {
        RQColumnInfo field;
        field.dbColumn = QString::fromLatin1(row.column);
        // The kind is set by hand, which bypasses the rights and the show type, so showContent is
        // tested on the column and kind alone.
        field.billShowType = row.kind;
        field.upDateRightDataWithObj(QString::fromLatin1(row.value));
        EXPECT_EQ(field.showContent(), QString::fromUtf8(row.shown)) << row.column << " " << row.value;
    }

    // An invoice code may have exactly 10 or 12 characters, so 11 fails although it lies between
    // them. An invoice number must have exactly 8, with one fewer and one more both refused. An
    // empty message means the value is accepted.
    const struct { const char *column; const char *value; const char *message; } lengths[] = {
        {"detail_invoicecode", "12345678901", "单据发票代码只能为10位或12位"},
        {"detail_invoicecode", "1234567890", ""},
        {"detail_invoicecode", "123456789012", ""},
        {"detail_invoicenum", "1234567", "单据发票号码只能为8位"},
        {"detail_invoicenum", "123456789", "单据发票号码只能为8位"},
        {"detail_invoicenum", "12345678", ""},
    };
    for (const auto &row : lengths) {
        RQColumnInfo field;
        field.dbColumn = QString::fromLatin1(row.column);
        field.updateFillContentLength();
        field.upDateRightDataWithObj(QString::fromLatin1(row.value));
        EXPECT_EQ(field.fillContentExceed(), QString::fromUtf8(row.message)) << row.column << " " << row.value;
    }

    // A required field made on the device fails even when its show right would hide it.
    RQColumnInfo link = RQColumnInfo::infoWithDbColumn(QStringLiteral("detail_detailNo"), QStringLiteral("关联明细"), RQColumnInfo::ShowTypeSelected);
    link.isShow = QStringLiteral("001");
    // The link field has its own message, where an ordinary field would ask for a choice by its
    // label. While it is unfilled it adds no key to what is sent.
    EXPECT_EQ(link.checkContent(), QStringLiteral("请关联明细条目"));
    EXPECT_TRUE(link.submitDictionary().isEmpty());
}

// A word code and its numeric code lead to the same kind, and the kind is one above the number:
// "000" gives 1 and "005" gives 6. The next number, "006", and the empty text give 0.
TEST(FieldRowAreas, AreaKindsFromEitherCode)
{
    const struct { const char *code; quint32 type; } rows[] = {
        {"detail", 1}, {"000", 1}, {"payment", 2}, {"001", 2}, {"repay", 3}, {"rever", 4}, {"003", 4},
        {"share", 5}, {"004", 5}, {"main", 6}, {"005", 6}, {"006", 0}, {"", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQAreaCommonInfo::areaTypeWithCode(QString::fromLatin1(row.code)), row.type) << row.code;
}

TEST(FieldRowAreas, TypedTextsChoicesAndDictionaries)
{
    RQBillSingleAreaRef row = fieldRowsDetail(QString(), QString(), QStringLiteral("C1@餐费"));
    RQColumnInfoRef child = fieldRowsField(QStringLiteral("detail_subject"), QStringLiteral("科目"), QStringLiteral("K1@招待"));
    // Adding fields to a row that already has some extends it: the cost type built by the helper
    // is still found afterwards.
    row->addColumnInfosFromArray({child});
    // Replaces the helper's dependant, which lives in the sharing row, by one in this same row, so
    // that clearing can be seen on child.
    row->searchColumnInfoWithKey(QStringLiteral("detail_costType"))->refChilds = QJsonArray{QStringLiteral("detail_subject")};

    RQColumnInfoRef amount = row->searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum"));
    // A typed text is written to the field and also to info under the column name, unlike the
    // lookup choice below, which updates the field alone.
    row->updateAreaDataWithInfo(*amount, QStringLiteral("88.00"));
    EXPECT_EQ(amount->rightData.name, QStringLiteral("88.00"));
    EXPECT_EQ(row->info.value(QStringLiteral("detail_originalCurrencySum")).toString(), QStringLiteral("88.00"));

    // A lookup choice clears the fields depending on it and leaves info alone.
    RQSearchFieldOther choice;
    choice.ID = QStringLiteral("C2");
    choice.name = QStringLiteral("交通费");
    RQColumnInfoRef cost = row->searchColumnInfoWithKey(QStringLiteral("detail_costType"));
    row->updateAreaDataWithInfo(*cost, choice);
    EXPECT_EQ(cost->nameAndIDString(), QStringLiteral("C2@交通费"));
    EXPECT_TRUE(child->rightData.name.isEmpty());
    EXPECT_FALSE(row->info.contains(QStringLiteral("detail_costType")));

    // A dictionary first clears the dependants of the fields it names, then applies all of it.
    child->upDateRightDataWithObj(QStringLiteral("K1@招待"), true);
    // Clearing comes before applying, so a dictionary that carries both a parent and its child
    // keeps the child's new value. The field receives the split id "C3", while info keeps the text
    // exactly as it came, separator included.
    row->updateAreaDataWithInfo(QVariantMap{{QStringLiteral("detail_costType"), QStringLiteral("C3@#住宿费")}});
    EXPECT_EQ(cost->rightData.ID, QStringLiteral("C3"));
    EXPECT_TRUE(child->rightData.name.isEmpty());
    EXPECT_EQ(row->info.value(QStringLiteral("detail_costType")).toString(), QStringLiteral("C3@#住宿费"));

    row->info.insert(QStringLiteral("detail_note"), QStringLiteral("old"));
    // The named key is taken out of info and not overwritten with "new", which sets this call
    // apart from updateAreaDataWithInfo.
    row->upDateColumnInfosAndNoSaveWithDictionary(QVariantMap{{QStringLiteral("detail_note"), QStringLiteral("new")}});
    EXPECT_FALSE(row->info.contains(QStringLiteral("detail_note")));

    // The row holds both columns, yet a single field comes back, so a caller must not expect one
    // result per key.
    EXPECT_EQ(row->searchColumnInfosWithKeys({QStringLiteral("detail_taxRate"), QStringLiteral("detail_costType")}).size(), 1);
}

TEST(FieldRowAreas, DefaultsAndParentsDecideWhatIsCleared)
{
    RQColumnInfoRef parent = fieldRowsField(QStringLiteral("detail_dept"), QStringLiteral("部门"));
    parent->defalutValue = QStringLiteral("D1");
    parent->defalutValueName = QStringLiteral("财务部");
    parent->refChilds = QJsonArray{QStringLiteral("detail_project")};
    RQColumnInfoRef child = fieldRowsField(QStringLiteral("detail_project"), QStringLiteral("项目"));
    child->defalutValue = QStringLiteral("P1");
    child->defalutValueName = QStringLiteral("默认项目");
    child->refParents = QJsonArray{QStringLiteral("detail_dept")};
    RQBillSingleAreaRef row = fieldRowsRow(QStringLiteral("detail"), {parent, child});
    // Copies the defaults into the fields, so parent holds D1 and child holds P1 before the first
    // clearing.
    row->updateAreaDefautValue();

    row->clearAreasColumnInfosDataWithInfo(*parent);
    EXPECT_EQ(child->rightData.ID, QStringLiteral("P1")) << "a child keeps its default while its parent keeps its own";
    // The parent now holds D2, which differs from its default D1. The child's default no longer
    // fits it, so the same call that spared the child before now empties it.
    parent->upDateRightDataWithObj(QStringLiteral("D2@人事部"), true);
    row->clearAreasColumnInfosDataWithInfo(*parent);
    EXPECT_TRUE(child->rightData.name.isEmpty());

    // A field without children clears nothing, not even its parents.
    child->upDateRightDataWithObj(QStringLiteral("P2@二期"), true);
    row->clearAreasColumnInfosDataWithInfo(*child);
    EXPECT_EQ(parent->rightData.ID, QStringLiteral("D2"));
}

TEST(FieldRowAreas, LookupParametersComeFromTheRow)
{
    // This field also lists the project as its child, but it has no value. It must be left out of
    // the parameters, which is why sourceDim below names the department alone.
    RQColumnInfoRef emptyParent = fieldRowsField(QStringLiteral("detail_company"), QStringLiteral("公司"));
    emptyParent->refChilds = QJsonArray{QStringLiteral("detail_project")};
    RQColumnInfoRef parent = fieldRowsField(QStringLiteral("detail_dept"), QStringLiteral("部门"), QStringLiteral("D1@财务部"));
    parent->refChilds = QJsonArray{QStringLiteral("detail_project")};
    parent->budDbColumn = QStringLiteral("bud_dept");
    RQColumnInfoRef target = fieldRowsField(QStringLiteral("detail_project"), QStringLiteral("项目"));
    target->budDbColumn = QStringLiteral("bud_project");
    RQBillSingleAreaRef row = fieldRowsRow(QStringLiteral("detail"), {emptyParent, parent, target});

    // The target lists no parents itself. They are found by going through the row for fields whose
    // refChilds name it. A parent with a value adds its budDbColumn and value to budgetParam,
    // giving bud_dept with "D1@财务部", while sourceDim and targetDim use the dbColumn names.
    row->updateParameterAtColumnInfo(*target);
    // Compared as parsed JSON, so spacing or key order in the stored text does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(target->budgetParam.toUtf8()).object(), (QJsonObject{{QStringLiteral("bud_dept"), QStringLiteral("D1@财务部")}}));
    EXPECT_EQ(target->sourceDim, QStringLiteral("detail_dept"));
    EXPECT_EQ(target->targetDim, QStringLiteral("detail_project"));
    EXPECT_EQ(target->dimRefValue, QStringLiteral("D1@财务部"));

    // The same target is placed in a row without parents while it still carries the parameters
    // from above. The update has to overwrite them, or a lookup would go out with the department
    // of another row.
    RQBillSingleAreaRef lone = fieldRowsRow(QStringLiteral("detail"), {target});
    lone->updateParameterAtColumnInfo(*target);
    EXPECT_EQ(target->budgetParam, QStringLiteral("{}"));
    EXPECT_TRUE(target->sourceDim.isEmpty());
    EXPECT_TRUE(target->dimRefValue.isEmpty());
}

TEST(FieldRowAreas, HiddenRowsPassAndCopiesStartAsTheRulesSay)
{
    // The factory returns a field by value and rows hold shared pointers, so it is wrapped here.
    // The factory is used because it makes the field required, which errorMessage needs in order
    // to complain.
    auto required = std::make_shared<RQColumnInfo>(
        RQColumnInfo::infoWithDbColumn(QStringLiteral("detail_reason"), QStringLiteral("事由"), RQColumnInfo::ShowTypeText));
    RQBillSingleAreaRef row = fieldRowsRow(QStringLiteral("detail"), {required});
    EXPECT_EQ(row->errorMessage(), QStringLiteral("请填写事由"));
    row->isShow = QStringLiteral("001");
    EXPECT_TRUE(row->errorMessage().isEmpty());

    // A copied detail row keeps its values but has number 0 and field objects of its own. If the
    // fields were shared, editing the copy would change the original.
    RQBillSingleAreaRef detail = fieldRowsDetail(QStringLiteral("Y"), QString(), QStringLiteral("C1@餐费"));
    RQBillSingleAreaRef detailCopy = detail->copyArea();
    EXPECT_EQ(detailCopy->number, 0);
    EXPECT_EQ(fieldRowsValue(*detailCopy, QStringLiteral("detail_costType")), QStringLiteral("餐费"));
    EXPECT_NE(detailCopy->searchColumnInfoWithKey(QStringLiteral("detail_costType")), detail->searchColumnInfoWithKey(QStringLiteral("detail_costType")));
    RQBillSingleAreaRef share = fieldRowsShare();
    // Gives info something to lose. A copied sharing row drops both the field values and info,
    // whereas a copied detail row keeps its values.
    share->info.insert(QStringLiteral("share_no"), QStringLiteral("1"));
    RQBillSingleAreaRef shareCopy = share->copyArea();
    EXPECT_FALSE(shareCopy->isFillInfo());
    EXPECT_TRUE(shareCopy->info.isEmpty());
}

// The order type is matched as a whole: "P" is refused but "ZP" is offered, so neither a prefix
// nor a contained letter counts. A missing or unknown type is offered too.
TEST(FieldRowLinks, OrderTypesDecideWhichDetailRowsAreOffered)
{
    const struct { const char *orderType; bool offered; } rows[] = {
        {"P", false}, {"H", false}, {"C", false}, {"Z", true}, {"ZP", true}, {"Y", true}, {"", true}, {nullptr, true}, {"X", true},
    };
    for (const auto &row : rows) {
        // A fresh area for each order type keeps earlier rows from influencing the answer.
        RQBillMultiArea details;
        details.areaType = RQAreaCommonInfo::AreaTypeDetail;
        const QString type = row.orderType ? QString::fromLatin1(row.orderType) : QString();
        RQBillSingleAreaRef detail = fieldRowsDetail(type, QString(), QString());
        details.multiAreaArray().append(detail);
        EXPECT_EQ(details.areasOfCanRelated().contains(detail), row.offered) << (row.orderType ? row.orderType : "(none)");
    }
}

TEST(FieldRowLinks, ShareRowRelinksDroppingTheEarlierLinkBothWays)
{
    RQBillSingleAreaRef first = fieldRowsDetail(QStringLiteral("Y"), QStringLiteral("差旅费明细"), QStringLiteral("C1@餐费"));
    first->number = 1;
    RQBillSingleAreaRef second = fieldRowsDetail(QString(), QString(), QStringLiteral("C2@交通费"));
    second->number = 2;
    RQBillSingleAreaRef share = fieldRowsShare();

    // Counts how often the callback runs, which should be once for each change of link and not
    // once for each call.
    int blocks = 0;
    // Linking writes to both rows. The sharing row takes over the detail row's number and shows
    // its detail type name as the link text.
    share->addRelatedArea(first, [&] { ++blocks; });
    EXPECT_EQ(blocks, 1);
    EXPECT_TRUE(first->isRelatedToArea(share.get()));
    EXPECT_EQ(share->relatedNumber, 1);
    EXPECT_EQ(fieldRowsValue(*share, QStringLiteral("detail_detailNo")), QStringLiteral("差旅费明细"));
    // The chosen row's cost type has the share subject as a child: the subject is cleared.
    EXPECT_TRUE(fieldRowsValue(*share, QStringLiteral("share_subject")).isEmpty());

    // The same row again changes nothing and runs no block.
    share->searchColumnInfoWithKey(QStringLiteral("share_subject"))->upDateRightDataWithObj(QStringLiteral("S2@会议费"), true);
    share->addRelatedArea(first, [&] { ++blocks; });
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(fieldRowsValue(*share, QStringLiteral("share_subject")), QStringLiteral("会议费"));

    // A sharing row holds one detail row at a time, so the second link first undoes the earlier
    // one at both ends. This detail row has no detail type name, so the link text falls back to
    // 已关联.
    share->addRelatedArea(second, [&] { ++blocks; });
    EXPECT_EQ(blocks, 2);
    EXPECT_FALSE(first->isRelatedToArea(share.get()));
    EXPECT_FALSE(share->isRelatedToArea(first.get()));
    EXPECT_TRUE(second->isRelatedToArea(share.get()));
    EXPECT_EQ(share->relatedAreas(), RQBillSingleAreaList{second});
    EXPECT_EQ(share->relatedNumber, 2);
    EXPECT_EQ(fieldRowsValue(*share, QStringLiteral("detail_detailNo")), QStringLiteral("已关联"));

    // Without a block the link is made but dependants stay.
    RQBillSingleAreaRef other = fieldRowsShare(QStringLiteral("20.25"));
    other->addRelatedArea(second);
    EXPECT_EQ(fieldRowsValue(*other, QStringLiteral("share_subject")), QStringLiteral("办公费"));
    // A detail row may have several sharing rows. Here both count, 30.10 + 20.25 = 50.35, while
    // the first detail row no longer takes part.
    EXPECT_EQ(second->relatedAreaTotalAmount()->toText(), QStringLiteral("50.35"));
}

TEST(FieldRowLinks, AreasNumberAddAndRemoveRows)
{
    RQBillMultiArea details;
    details.areaName = QStringLiteral("费用明细");
    details.areaType = RQAreaCommonInfo::AreaTypeDetail;
    RQBillSingleAreaRef first = fieldRowsDetail(QStringLiteral("Y"), QString(), QStringLiteral("C1@餐费"));
    // multiAreaArray hands out the area's own list, so appending to it puts the row in directly,
    // without the numbering that insertBillSingleArea does.
    details.multiAreaArray().append(first);
    details.insertBillSingleArea();
    // Moves the number away from the list position. The next row then gets 4, one above this
    // number, where counting rows would have given 3. Numbers stay distinct this way after rows in
    // the middle are removed.
    details.multiAreaArray().at(1)->number = 3;
    details.insertBillSingleArea();
    ASSERT_EQ(details.multiAreaArray().size(), 3);
    EXPECT_EQ(details.multiAreaArray().at(2)->number, 4);
    // The area's title is put on the first row and not repeated on the second, while the right to
    // add a row has moved on to the last one.
    EXPECT_EQ(details.multiAreaArray().at(0)->areaName, QStringLiteral("费用明细"));
    EXPECT_TRUE(details.multiAreaArray().at(1)->areaName.isEmpty());
    EXPECT_FALSE(details.multiAreaArray().at(0)->canAddArea);
    EXPECT_TRUE(details.multiAreaArray().at(2)->canAddArea);

    // Dropping every sharing row of a deleted detail row leaves one empty row numbered 0 and
    // leaves the links alone; removing the detail row then unlinks the rows it listed.
    RQBillMultiArea shares;
    shares.areaType = RQAreaCommonInfo::AreaTypeShare;
    RQBillSingleAreaRef s1 = fieldRowsShare();
    shares.multiAreaArray().append(s1);
    shares.insertBillSingleArea();
    RQBillSingleAreaRef s2 = shares.multiAreaArray().at(1);
    // The inserted row has the same fields as the one before it but no amount, so 5 is set by
    // hand. The total below is then 30.10 + 5 = 35.10.
    s2->searchColumnInfoWithKey(QStringLiteral("share_originalCurrency"))->upDateRightDataWithObj(QStringLiteral("5"));
    s1->addRelatedArea(first);
    s2->addRelatedArea(first);
    EXPECT_EQ(first->relatedAreaTotalAmount()->toText(), QStringLiteral("35.10"));
    shares.removeAreas(first->relatedAreas());
    ASSERT_EQ(shares.multiAreaArray().size(), 1);
    EXPECT_EQ(shares.multiAreaArray().first()->number, 0);
    EXPECT_FALSE(shares.multiAreaArray().first()->isFillInfo());
    EXPECT_FALSE(shares.multiAreaArray().first()->canDeleteArea);
    EXPECT_TRUE(shares.multiAreaArray().first()->relatedAreas().isEmpty());
    EXPECT_EQ(first->relatedAreas().size(), 2);
    EXPECT_EQ(s1->relatedAreas().size(), 1);

    // The detail row still lists its sharing rows at this point, and that list is what the
    // unlinking works from. The test owns s1 and s2 itself, so they can be checked although they
    // have left the sharing area.
    details.removeBillSingleArea(first);
    EXPECT_EQ(details.multiAreaArray().size(), 2);
    EXPECT_TRUE(s1->relatedAreas().isEmpty());
    EXPECT_TRUE(s2->relatedAreas().isEmpty());
}

TEST(FieldRowLinks, LoadedSharingRowsLinkByTheirNumbers)
{
    RQBillMultiArea details;
    RQBillSingleAreaRef d1 = fieldRowsDetail(QStringLiteral("Y"), QStringLiteral("餐饮"), QString());
    // Loaded rows carry their numbers as texts in info. A sharing row finds its detail row where
    // share_connid equals detail_no, here "7" on both sides.
    d1->info.insert(QStringLiteral("detail_no"), QStringLiteral("7"));
    RQBillSingleAreaRef d2 = fieldRowsDetail(QStringLiteral("Y"), QString(), QString());
    details.multiAreaArray() = {d1, d2};
    RQBillMultiArea shares;
    RQBillSingleAreaRef linked = fieldRowsShare();
    linked->info.insert(QStringLiteral("share_no"), QStringLiteral("2"));
    linked->info.insert(QStringLiteral("share_connid"), QStringLiteral("7"));
    RQBillSingleAreaRef stray = fieldRowsShare();
    stray->info.insert(QStringLiteral("share_connid"), QStringLiteral("9"));
    shares.multiAreaArray() = {linked, stray};

    // Also turns the stored texts into row numbers, so detail_no "7" gives d1 number 7 and
    // share_no "2" gives the sharing row number 2.
    details.updateSingleAreaRelatedInfoWithMultiArea(shares);
    EXPECT_EQ(d1->number, 7);
    EXPECT_EQ(linked->number, 2);
    EXPECT_EQ(linked->relatedNumber, 7);
    EXPECT_EQ(linked->relatedAreas(), RQBillSingleAreaList{d1});
    EXPECT_EQ(fieldRowsValue(*linked, QStringLiteral("detail_detailNo")), QStringLiteral("餐饮"));
    EXPECT_TRUE(stray->relatedAreas().isEmpty());
    // No detail row has number 9, so the row stays unlinked. Its stored link text is left in info
    // and not wiped.
    EXPECT_EQ(stray->info.value(QStringLiteral("share_connid")).toString(), QStringLiteral("9"));
}

TEST(FieldRowLinks, StartedRowsBecomeRequiredAndWriteOffIdsJoin)
{
    RQBillMultiArea details;
    RQBillSingleAreaRef filled = fieldRowsDetail(QStringLiteral("Y"), QString(), QStringLiteral("C1@餐费"));
    filled->info.insert(QStringLiteral("detail_dzBillDetailId"), QStringLiteral("DZ1"));
    RQBillSingleAreaRef empty = fieldRowsRow(QStringLiteral("detail"), {fieldRowsField(QStringLiteral("detail_costType"), QStringLiteral("费用类型"))});
    empty->info.insert(QStringLiteral("detail_dzBillDetailId"), QStringLiteral("DZ2"));
    details.multiAreaArray() = {filled, empty};
    // A row counts as started once a field in it has a value. The ids put into info do not count,
    // so the second row stays optional despite its DZ2.
    details.changeAreaIsNotNull();
    EXPECT_TRUE(filled->areaArray().first()->isNotNullEqual000());
    EXPECT_FALSE(empty->areaArray().first()->isNotNullEqual000());

    RQAreaCommonInfo writeOff;
    writeOff.areaType = RQAreaCommonInfo::AreaTypeRever;
    // The ids of both rows are joined by a comma, including that of the row without field values.
    EXPECT_EQ(details.detailAreaDongZhiDanBillIdsWithArea(writeOff), QStringLiteral("DZ1,DZ2"));
    RQAreaCommonInfo payment;
    payment.areaType = RQAreaCommonInfo::AreaTypePayment;
    // A payment area gets a null text and not merely an empty one, so a caller can tell that no
    // ids apply to this kind.
    EXPECT_TRUE(details.detailAreaDongZhiDanBillIdsWithArea(payment).isNull());
}

TEST(InvoiceRecord, AmountsReadWithTwoDecimalsAndTheIdTravelsAsId)
{
    // The amount is stored as text and formatted when it is read. Text that is not a number gives
    // 0.00, a third decimal is rounded so that "0.005" becomes 0.01, and large values get neither
    // separators nor an exponent. The JSON carries the formatted text and not the stored one.
    const struct { const char *stored; const char *read; } amounts[] = {
        {"12.5", "12.50"}, {"abc", "0.00"}, {"", "0.00"}, {"1234567.891", "1234567.89"}, {"0.005", "0.01"},
    };
    for (const auto &row : amounts) {
        InvoiceInfoPageApp invoice;
        invoice.setAmount(QString::fromLatin1(row.stored));
        EXPECT_EQ(invoice.amount(), QString::fromLatin1(row.read)) << row.stored;
        EXPECT_EQ(invoice.jsonDictionary().value(QStringLiteral("amount")).toString(), QString::fromLatin1(row.read));
    }
    // The JSON key "id" is stored as invoice_id and written back as "id", so the member name must
    // not appear in the output. The numeric rate 6 is taken in as the text "6". tax_amount is
    // absent here and still comes out as 0.00.
    const auto invoice = BaseEntity::dataWithJsonDictonary<InvoiceInfoPageApp>(QJsonValue(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("INV-1")},
        {QStringLiteral("invoice_code"), QStringLiteral("011001900111")},
        {QStringLiteral("detailData"), QJsonArray{QJsonObject{{QStringLiteral("detail_name"), QStringLiteral("餐饮服务")},
                                                               {QStringLiteral("tax_rate_value"), 6}}}}}));
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->invoice_id, QStringLiteral("INV-1"));
    ASSERT_EQ(invoice->detailData.size(), 1);
    EXPECT_EQ(invoice->detailData.first().tax_rate_value, QStringLiteral("6"));
    const QJsonObject json = invoice->jsonDictionary();
    EXPECT_EQ(json.value(QStringLiteral("id")).toString(), QStringLiteral("INV-1"));
    EXPECT_FALSE(json.contains(QStringLiteral("invoice_id")));
    EXPECT_EQ(json.value(QStringLiteral("tax_amount")).toString(), QStringLiteral("0.00"));

    InvoiceInfoPageApp byName;
    // Members can be reached by name, and the returned flag tells whether the name exists. An
    // unknown name is refused and not stored.
    EXPECT_TRUE(byName.setValueForKey(QStringLiteral("seller_name"), QStringLiteral("某某公司")));
    EXPECT_EQ(byName.valueForKey(QStringLiteral("seller_name")).toString(), QStringLiteral("某某公司"));
    EXPECT_FALSE(byName.setValueForKey(QStringLiteral("no_such_field"), QStringLiteral("x")));
}

TEST(InvoiceRecord, TemplateCheckPutsLengthRulesBeforeMissingValues)
{
    BaseAreaEntity main;
    // All columns but the date are required, so an empty date shows that the template's flag is
    // respected.
    main.columns = {fieldRowsInvoiceColumn("buyer_name", "购买方名称"), fieldRowsInvoiceColumn("invoice_code", "发票代码"),
                    fieldRowsInvoiceColumn("invoice_num", "发票号码"), fieldRowsInvoiceColumn("check_code", "校验码"),
                    fieldRowsInvoiceColumn("seller_payer_num", "纳税人识别号"), fieldRowsInvoiceColumn("amount", "价税合计"),
                    fieldRowsInvoiceColumn("invoice_date", "开票日期", false)};
    BaseAreaEntity detail;
    detail.columns = {fieldRowsInvoiceColumn("detail_name", "名称"), fieldRowsInvoiceColumn("tax_rate_value", "税率")};

    // An empty invoice code breaks its length rule and gets that message, where an empty buyer
    // name gets the general one built from the column name. Ranges and fixed lengths differ: a
    // number of 10 characters passes and one of 11 fails, while a tax number of 16 fails although
    // 15 and 18 are both accepted. An empty amount passes even though it is required, and amount()
    // reads such a value as 0.00.
    const struct { const char *field; const char *value; const char *message; } rows[] = {
        {"invoice_code", "", "发票代码10-12位"},
        {"invoice_code", "12345678901234", "发票代码10-12位"},
        {"invoice_num", "12345678901", "发票号码8-10位"},
        {"invoice_num", "1234567890", ""},
        {"check_code", "1234567", "校验码为6位"},
        {"seller_payer_num", "1234567890123456", "纳税人识别号为15或18位"},
        {"seller_payer_num", "123456789012345678", ""},
        {"buyer_name", "", "请填写购买方名称"},
        {"invoice_date", "", ""},
        {"amount", "", ""},
    };
    for (const auto &row : rows) {
        // Starts from an invoice that passes every rule and changes one field, so the message can
        // come from that field alone.
        MyInvoiceEntity invoice;
        invoice.buyer_name = QStringLiteral("某某公司");
        invoice.invoice_code = QStringLiteral("1100182130");
        invoice.invoice_num = QStringLiteral("12345678");
        invoice.check_code = QStringLiteral("123456");
        invoice.seller_payer_num = QStringLiteral("123456789012345");
        // Must succeed, because a mistyped field name would leave the valid invoice unchanged and
        // the empty-message rows would pass for the wrong reason.
        ASSERT_TRUE(invoice.setValueForKey(QString::fromLatin1(row.field), QString::fromLatin1(row.value))) << row.field;
        EXPECT_EQ(invoice.checkModifyInvoiceInfoWithTemplate({main, detail}), QString::fromUtf8(row.message))
            << row.field << " = " << row.value;
    }

    MyInvoiceEntity complete;
    complete.buyer_name = QStringLiteral("某某公司");
    complete.invoice_code = QStringLiteral("1100182130");
    complete.invoice_num = QStringLiteral("12345678");
    complete.check_code = QStringLiteral("123456");
    complete.seller_payer_num = QStringLiteral("123456789012345");
    EXPECT_TRUE(complete.checkModifyInvoiceInfoWithTemplate({main, detail}).isEmpty()) << "no detail lines pass the detail step";
    InvoiceInfoPageApp line;
    // The line has a name but no tax rate, so the check gets past the invoice's own fields and
    // stops at the second template's rate column.
    line.detail_name = QStringLiteral("餐饮服务");
    complete.detailData = {line};
    EXPECT_EQ(complete.checkModifyInvoiceInfoWithTemplate({main, detail}), QStringLiteral("请填写税率"));
    ASSERT_EQ(complete.detailRows().size(), 1);
    EXPECT_EQ(complete.detailRows().first().detail_name, QStringLiteral("餐饮服务"));
}

TEST(FieldRowAreas, SectionsRowsFromJsonAndHiddenAreas)
{
    // Type 4 has the same heights as type 3 but starts closed. The unlisted type 42 gets no header
    // or footer and is open.
    const struct { quint32 type; double header; double footer; bool open; } sections[] = {
        {1, 15, 15, true}, {3, 44, 15, true}, {4, 44, 15, false}, {7, 0, 0, true}, {8, 15, 0, true}, {42, 0, 0, true},
    };
    for (const auto &row : sections) {
        const RQReceiptSectionData section = RQReceiptSectionData::sectionDataWithType(row.type);
        EXPECT_EQ(section.headerHeight, row.header) << row.type;
        EXPECT_EQ(section.footerHeight, row.footer) << row.type;
        EXPECT_EQ(section.isOpen(), row.open) << row.type;
    }
    RQReceiptSectionData cells = RQReceiptSectionData::sectionDataWithType(3);
    cells.cellTypeArray = {5, 1, 7};
    EXPECT_EQ(cells.cellTypeWithIndexPath(1), 1);
    // An index past the end falls back to the first cell type, 5, instead of reading outside the
    // list.
    EXPECT_EQ(cells.cellTypeWithIndexPath(9), 5);

    const RQBillSingleAreaRef row = RQBillSingleArea::areaWithJsonDictionary(QJsonObject{
        {QStringLiteral("areaCode"), QStringLiteral("share")},
        {QStringLiteral("areaArray"), QJsonArray{QJsonObject{{QStringLiteral("dbColumn"), QStringLiteral("share_dept")},
                                                             {QStringLiteral("refChilds"), QJsonArray{QStringLiteral("share_project")}}}}}});
    // Must hold before first() is called, since taking the first element of an empty list is not
    // allowed.
    ASSERT_EQ(row->areaArray().size(), 1);
    EXPECT_EQ(row->areaArray().first()->childColumns(), QStringList{QStringLiteral("share_project")});
    EXPECT_EQ(row->areaCode, QStringLiteral("share"));

    // Hidden by a show right other than "000", or by a first row without fields.
    RQBillMultiArea hidden;
    hidden.isShow = QStringLiteral("001");
    hidden.multiAreaArray().append(row);
    EXPECT_TRUE(hidden.isHiddenArea());
    // The row from the JSON has one field, so once the show right is given nothing hides the area
    // any more.
    hidden.isShow = QStringLiteral("000");
    EXPECT_FALSE(hidden.isHiddenArea());
    hidden.multiAreaArray() = {RQBillSingleArea::create()};
    EXPECT_TRUE(hidden.isHiddenArea());
}

TEST(FieldRowAreas, TotalsAndTheRowsAsSent)
{
    RQBillMultiArea details;
    details.areaCode = QStringLiteral("detail");
    details.areaType = RQAreaCommonInfo::AreaTypeDetail;
    const struct { const char *orderType; const char *amount; } lines[] = {
        {"Y", "100.10"}, {"P", "999.00"}, {"", "0.2"}, {"Z", "12abc"}, {"H", "5"}, {"", "n/a"},
    };
    for (const auto &line : lines) {
        RQBillSingleAreaRef row = fieldRowsDetail(QString::fromLatin1(line.orderType), QString(), QString());
        // Only info gets the new amount, while the field still holds 120.50 from the helper. The
        // total of 112.30 therefore shows that the sum is taken from info.
        row->info.insert(QStringLiteral("detail_originalCurrencySum"), QString::fromLatin1(line.amount));
        details.multiAreaArray().append(row);
    }
    details.calculateTotalAmount();
    // 100.10 + 0.20 + 12 (read by its leading number); the "P" and "H" lines do not count.
    EXPECT_EQ(details.totalAmount.toText(), QStringLiteral("112.30"));

    // A negative amount of -5.00 is not written to the row as it is but becomes 0.00.
    details.updateAreaAmount(RQMoney::fromCents(-500));
    EXPECT_EQ(fieldRowsValue(*details.multiAreaArray().first(), QStringLiteral("detail_originalCurrencySum")), QStringLiteral("0.00"));

    RQBillSingleAreaRef detail = details.multiAreaArray().first();
    detail->number = 2;
    detail->info.insert(QStringLiteral("detail_dzBillDetailId"), QStringLiteral("A@#B"));
    RQBillSingleAreaRef share = fieldRowsShare();
    // A related number without a real link. The row must not send it, so the link itself decides
    // whether share_connid goes out.
    share->relatedNumber = 9;
    QVariantMap sent = share->submitDictionary();
    EXPECT_FALSE(sent.contains(QStringLiteral("share_connid"))) << "an unlinked row sends no link";
    EXPECT_FALSE(sent.contains(QStringLiteral("detail_detailNo")));
    // Linking replaces the leftover 9 by the detail row's number 2, which is then sent as
    // share_connid. No callback is given, so the subject is kept and sent along.
    share->addRelatedArea(detail);
    sent = share->submitDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("share_connid")).toString(), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("share_no")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("share_subject")).toString(), QStringLiteral("S1@办公费"));

    // The key is the area code followed by "[]", and the value is JSON text and not a nested list,
    // which is why it is parsed again here. All six rows are sent, including the "P" and "H" rows
    // left out of the total. The rate goes out as "6" without the percent sign, and "@#" in an
    // info value becomes "@".
    const QVariantMap body = details.areaDictionary();
    ASSERT_TRUE(body.contains(QStringLiteral("detail[]")));
    const QJsonArray rows = QJsonDocument::fromJson(body.value(QStringLiteral("detail[]")).toString().toUtf8()).array();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("detail_no")).toString(), QStringLiteral("2"));
    EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("detail_dzBillDetailId")).toString(), QStringLiteral("A@B"));
    EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("detail_taxRate")).toString(), QStringLiteral("6"));
    // Without an area code there is no key to send the rows under, so the result is empty although
    // the area has a row.
    RQBillMultiArea noCode;
    noCode.multiAreaArray().append(share);
    EXPECT_TRUE(noCode.areaDictionary().isEmpty());
}
