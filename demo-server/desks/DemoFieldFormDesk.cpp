#include "DemoFieldFormDesk.h"

#include "DemoAccountBook.h"
#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>

#include <optional>

namespace {

const QStringList kFieldFormActions = {
    QStringLiteral("searchBillFiledsCustomActionApp"), QStringLiteral("editAndShowBillFormActionApp"),
    QStringLiteral("saveBillBusinesFormApp"),          QStringLiteral("saveBillBusinesFormSubmitApp"),
    QStringLiteral("billRedRushApp"),                  QStringLiteral("existsLoanBillApp"),
    QStringLiteral("checkIsReimbursementApp"),
};

const QString kFieldFormMark = QStringLiteral("fieldForm");

struct FieldFormArea
{
    const char *code;  // the area's word code
    const char *number;
    const char *name;
};

const FieldFormArea kFieldFormAreas[] = {
    {"detail", "000", "费用明细"}, {"payment", "001", "付款信息"}, {"repay", "002", "还款信息"},
    {"rever", "003", "冲销信息"},  {"share", "004", "分摊信息"},
};

const FieldFormArea *fieldFormArea(const QString &code)
{
    for (const FieldFormArea &area : kFieldFormAreas) {
        if (code == QLatin1String(area.code))
            return &area;
    }
    return nullptr;
}

// One field: key, label, the server's display kind and whether it must be filled.
QJsonObject fieldFormColumn(const QString &key, const QString &label, const QString &showType, bool required = true)
{
    const QString code = key.section(QLatin1Char('_'), 0, 0);
    const FieldFormArea *area = fieldFormArea(code);
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("COL-") + key},
                       {QStringLiteral("dbColumn"), key},
                       {QStringLiteral("fieldName"), label},
                       {QStringLiteral("showType"), showType},
                       {QStringLiteral("areaCode"), code},
                       {QStringLiteral("area"), area ? QString::fromLatin1(area->number) : QString()},
                       {QStringLiteral("areaName"), area ? QString::fromUtf8(area->name) : QString()},
                       {QStringLiteral("isShow"), QStringLiteral("000")},
                       {QStringLiteral("isEdit"), QStringLiteral("000")},
                       {QStringLiteral("isBackEdit"), QStringLiteral("000")},
                       {QStringLiteral("isNotNull"), required ? QStringLiteral("000") : QStringLiteral("001")},
                       {QStringLiteral("dataTypeId"), QStringLiteral("DT-") + key}};
}

QJsonObject fieldFormRight(const QJsonObject &column)
{
    QJsonObject right;
    for (const char *key : {"area", "areaCode", "isShow", "isEdit", "isBackEdit", "isNotNull"})
        right.insert(QLatin1String(key), column.value(QLatin1String(key)));
    right.insert(QStringLiteral("itemId"), column.value(QLatin1String("dbColumn")));
    return right;
}

QJsonObject fieldFormMainRight(const char *key, bool required)
{
    return QJsonObject{{QStringLiteral("area"), QStringLiteral("005")},       {QStringLiteral("areaCode"), QStringLiteral("main")},
                       {QStringLiteral("itemId"), QLatin1String(key)},        {QStringLiteral("isShow"), QStringLiteral("000")},
                       {QStringLiteral("isEdit"), QStringLiteral("000")},     {QStringLiteral("isBackEdit"), QStringLiteral("000")},
                       {QStringLiteral("isNotNull"), required ? QStringLiteral("000") : QStringLiteral("001")}};
}

struct FieldFormType
{
    const char *billId;
    const char *billName;
    quint32 billType;
    const char *classify;
};

const FieldFormType kFieldFormTypes[] = {
    {"BI001", "费用申请单", 1, "1"}, {"BI005", "日常报销单", 3, "2"}, {"BI006", "差旅报销单", 10, "2"},
    {"BI008", "借款单", 4, "2"},     {"BI009", "还款单", 5, "2"},     {"BI011", "会议费报销单", 3, "2"},
};

const FieldFormType *fieldFormType(const QString &billId)
{
    // The type list of the lookups names the same types "BT…".
    QString id = billId;
    if (id.startsWith(QLatin1String("BT")))
        id.replace(0, 2, QStringLiteral("BI"));
    for (const FieldFormType &type : kFieldFormTypes) {
        if (id == QLatin1String(type.billId))
            return &type;
    }
    return nullptr;
}

QJsonArray fieldFormColumns(const FieldFormType &type)
{
    const auto col = [](const char *key, const char *label, const char *showType, bool required = true) {
        return fieldFormColumn(QString::fromLatin1(key), QString::fromUtf8(label), QString::fromLatin1(showType), required);
    };
    // A meeting's venue and services are bought under a contract, which each line may name; the
    // payment may follow one of the contract's pay plans. Like every reimbursement form, its lines
    // carry the invoice type, whose fields hold the line's price-and-tax total the bill adds up.
    if (QLatin1String(type.billId) == QLatin1String("BI011"))
        return {col("detail_costType", "费用类型", "selected"), col("detail_contract", "关联合同", "selected", false),
                col("detail_invoicetype", "发票类型", "selected", false), col("detail_originalCurrencySum", "金额", "text"), col("detail_remark", "说明", "text", false),
                col("payment_planecode", "付款计划", "selected", false),
                col("payment_getName", "收款人", "selected"), col("payment_getAccount", "收款账号", "text"),
                col("payment_getBankBranch", "开户行", "text", false), col("payment_originalCurrencySum", "付款金额", "text")};
    switch (type.billType) {
    case 1:
        return {col("detail_costType", "费用类型", "selected"), col("detail_originalCurrencySum", "申请金额", "text"),
                col("detail_remark", "说明", "text", false)};
    case 3:
        return {col("detail_costType", "费用类型", "selected"), col("detail_invoicetype", "发票类型", "selected", false),
                col("detail_originalCurrencySum", "金额", "text"), col("detail_remark", "说明", "text", false),
                col("payment_getName", "收款人", "selected"), col("payment_getAccount", "收款账号", "text"),
                col("payment_getBankBranch", "开户行", "text", false), col("payment_originalCurrencySum", "付款金额", "text"),
                col("rever_advanceBillNo", "借款单号", "selected"), col("rever_avail", "未核销金额", "none", false),
                col("rever_originalCurrency", "本次核销金额", "text"), col("share_dept", "分摊部门", "selected"),
                col("share_originalCurrency", "分摊金额", "text")};
    case 4:
        return {col("detail_costType", "借款用途", "selected"), col("detail_originalCurrencySum", "借款金额", "text"),
                col("payment_getName", "收款人", "selected"), col("payment_getAccount", "收款账号", "text"),
                col("payment_originalCurrencySum", "付款金额", "text")};
    case 5:
        return {col("repay_paySide", "还款方式", "selected"), col("repay_originalCurrencySum", "还款金额", "text"),
                col("rever_advanceBillNo", "借款单号", "selected"), col("rever_avail", "未还金额", "none", false),
                col("rever_originalCurrency", "本次还款金额", "text")};
    case 10:
        return {col("detail_detailtype", "明细类型", "none", false), col("detail_dzno", "行程单号", "selected", false),
                col("detail_invoicetype", "发票类型", "selected", false), col("detail_originalCurrencySum", "金额", "text"),
                col("payment_getName", "收款人", "selected"), col("payment_getAccount", "收款账号", "text"),
                col("payment_originalCurrencySum", "付款金额", "text")};
    default:
        return {};
    }
}

QString fieldFormText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toDouble(), 'f', 2) : value.toString();
}

QJsonObject fieldFormEmployee(const DemoDeskCall &call)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    if (!account || account->corporations.isEmpty())
        return {};
    return account->corporations.first().userInfo;
}

// The people the signed-in employee may fill bills for, from the workflow fixture.
QJsonArray fieldFormDelegates(const DemoDeskCall &call)
{
    return call.fixtures.object(QStringLiteral("approvals/workflow-bills.json")).value(QLatin1String("delegatePersons")).toArray();
}

bool fieldFormMayActFor(const DemoDeskCall &call, const QString &employeeId)
{
    if (employeeId.isEmpty())
        return false;
    if (employeeId == fieldFormText(fieldFormEmployee(call), "employeeId"))
        return true;
    for (const QJsonValue &person : fieldFormDelegates(call)) {
        if (person.toObject().value(QLatin1String("id")).toString() == employeeId)
            return true;
    }
    return false;
}

// An amount text with at most two places; none otherwise.
std::optional<qint64> fieldFormCents(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,13}(\\.\\d{1,2})?$"));
    if (!pattern.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    const bool negative = parts.first().startsWith(QLatin1Char('-'));
    qint64 cents = qAbs(parts.first().toLongLong()) * 100;
    if (parts.size() == 2)
        cents += parts.at(1).leftJustified(2, QLatin1Char('0')).toLongLong();
    return negative ? -cents : cents;
}

DemoBillLedger::Bill *fieldFormBill(const DemoDeskCall &call, const QString &billNo)
{
    for (DemoBillLedger::Bill *bill : call.bills.billsOf(call.loginName)) {
        if (bill->billNo == billNo && bill->data.value(kFieldFormMark).toBool())
            return bill;
    }
    return nullptr;
}

// A bill the caller may open: any of the corporation's bills filed on a field list (a
// colleague's to read only, unless it waits for the caller).
const DemoBillLedger::Bill *fieldFormReadableBill(const DemoDeskCall &call, const QString &billNo)
{
    if (DemoBillLedger::Bill *own = fieldFormBill(call, billNo))
        return own;
    for (const DemoBillLedger::Bill &listed : call.bills.bills()) {
        if (listed.billNo == billNo && listed.data.value(kFieldFormMark).toBool()
            && (listed.corpId.isEmpty() || listed.corpId == call.corpId))
            return call.bills.find(listed.mainId);
    }
    return nullptr;
}

// The name part of an "id@name" value.
QString fieldFormName(const QString &value)
{
    return value.contains(QLatin1Char('@')) ? value.section(QLatin1Char('@'), 1) : value;
}

// A colleague's finished application that the related-bill lookup lists: the corporation keeps
// it, so it opens (read-only) from the lookup like any bill filed on the application form.
std::optional<DemoBillLedger::Bill> fieldFormRelatedBill(const DemoDeskCall &call, const QString &billNo)
{
    for (const QJsonValue &value : call.fixtures.object(QStringLiteral("lookups/related-bills.json")).value(QLatin1String("bills")).toArray()) {
        const QJsonObject related = value.toObject();
        if (related.value(QLatin1String("billNo")).toString() != billNo)
            continue;
        QJsonArray lines;
        QString firstDay;
        for (const QJsonValue &line : related.value(QLatin1String("detailInfo")).toArray()) {
            const QJsonObject source = line.toObject().value(QLatin1String("sourceInfo")).toObject();
            const QJsonObject referred = line.toObject().value(QLatin1String("refDetailInfo")).toObject();
            lines.append(QJsonObject{{QStringLiteral("detail_no"), QString::number(lines.size() + 1)},
                                     {QStringLiteral("detail_costType"), referred.value(QLatin1String("detail_costType"))},
                                     {QStringLiteral("detail_originalCurrencySum"), fieldFormText(referred, "detail_originalCurrencySum")},
                                     {QStringLiteral("detail_remark"), source.value(QLatin1String("detail_remark"))}});
            if (firstDay.isEmpty())
                firstDay = source.value(QLatin1String("detail_billingtime")).toString();
        }
        // The lookup names the applicant; the bill names them, and their department, by id too.
        const QString applicant = fieldFormText(related, "requserId");
        QJsonObject colleague;
        for (const QJsonValue &employee : call.fixtures.object(QStringLiteral("people/employees.json")).value(QLatin1String("employees")).toArray()) {
            if (fieldFormText(employee.toObject(), "name") == applicant)
                colleague = employee.toObject();
        }
        DemoBillLedger::Bill bill;
        bill.mainId = fieldFormText(related, "id");
        bill.billNo = billNo;
        bill.billInfoId = QStringLiteral("BI001");
        bill.corpId = call.corpId;
        bill.status = QStringLiteral("finished");
        bill.data = QJsonObject{
            {kFieldFormMark, true},
            {QStringLiteral("reqUserId"), fieldFormText(colleague, "empid")},
            {QStringLiteral("createrId"), fieldFormText(colleague, "empid")},
            {QStringLiteral("createTime"), firstDay + QStringLiteral(" 09:00:00")},
            {QStringLiteral("DATA"),
             QJsonObject{{QStringLiteral("detail"), lines},
                         {QStringLiteral("main"),
                          QJsonArray{QJsonObject{{QStringLiteral("main_requserId"), fieldFormText(colleague, "empid") + QLatin1Char('@') + applicant},
                                                 {QStringLiteral("main_reqDept"), fieldFormText(colleague, "deptid") + QLatin1Char('@') + fieldFormText(related, "reqDept")},
                                                 {QStringLiteral("main_originalCurrencySum"), fieldFormText(related, "originalCurrencySum")},
                                                 {QStringLiteral("main_summary"), applicant + QStringLiteral("的出差申请")}}}}}}};
        return bill;
    }
    return std::nullopt;
}

// The reimbursement a trip plan starts: one travel line per booked node with its price, the
// plan's number on each line, and the total as the bill's amount.
QJsonObject fieldFormTripReimbursement(const QJsonObject &plan)
{
    const QString number = fieldFormText(plan, "billnumber");
    const auto cents = [](const QJsonObject &node, std::initializer_list<const char *> keys) {
        qint64 sum = 0;
        for (const char *key : keys)
            sum += fieldFormCents(fieldFormText(node, key)).value_or(0);
        return sum;
    };
    struct Kind {
        const char *list;
        const char *order;
        const char *type;
        std::initializer_list<const char *> price;
    };
    const Kind kinds[] = {{"flightinfoList", "P", "机票", {"finallyprice", "airportprice", "fuelprice", "fee"}},
                          {"hotelinfoList", "H", "酒店", {"amount"}},
                          {"trainList", "Z", "火车票", {"price", "orderfee"}},
                          {"carinfoList", "C", "用车", {"amount"}},
                          {"otherList", "Y", "其他费用", {"amount"}}};
    QJsonArray lines;
    qint64 total = 0;
    for (const Kind &kind : kinds) {
        for (const QJsonValue &value : plan.value(QLatin1String(kind.list)).toArray()) {
            const qint64 amount = cents(value.toObject(), kind.price);
            if (amount <= 0)
                continue;
            total += amount;
            const QString text = QString::number(amount / 100.0, 'f', 2);
            lines.append(QJsonObject{{QStringLiteral("detail_orderType"), QLatin1String(kind.order)},
                                     {QStringLiteral("detail_detailtype"), QString::fromUtf8(kind.type)},
                                     {QStringLiteral("detail_dzno"), number},
                                     {QStringLiteral("detail_originalCurrencySum"), text},
                                     {QStringLiteral("detail_taxpricetotal"), text}});
        }
    }
    const QString memo = fieldFormText(plan, "memo");
    return QJsonObject{
        {QStringLiteral("billId"), QStringLiteral("BI006")},
        {QStringLiteral("trip_billnumber"), number},
        {QStringLiteral("detail"), lines},
        {QStringLiteral("main"),
         QJsonArray{QJsonObject{{QStringLiteral("main_originalCurrencySum"), QString::number(total / 100.0, 'f', 2)},
                                {QStringLiteral("main_summary"), QStringLiteral("出差报销 ") + (memo.isEmpty() ? number : memo)}}}},
    };
}

} // namespace

bool DemoFieldFormDesk::handles(const QString &action) const
{
    return kFieldFormActions.contains(action);
}

QJsonObject DemoFieldFormDesk::answer(const DemoDeskCall &call)
{
    if (call.action == kFieldFormActions.at(0))
        return newForm(call);
    if (call.action == kFieldFormActions.at(1))
        return savedForm(call);
    if (call.action == kFieldFormActions.at(2))
        return save(call, false);
    if (call.action == kFieldFormActions.at(3))
        return save(call, true);
    if (call.action == kFieldFormActions.at(4))
        return redRush(call);
    if (call.action == kFieldFormActions.at(5))
        return existsLoan(call);
    return checkReimbursement(call);
}

QJsonObject DemoFieldFormDesk::summaryOf(const DemoBillLedger::Bill &bill)
{
    QJsonObject summary = bill.data;
    const QJsonObject data = bill.data.value(QLatin1String("DATA")).toObject();
    const QJsonArray mains = data.value(QLatin1String("main")).toArray();
    const QJsonObject main = mains.isEmpty() ? QJsonObject() : mains.first().toObject();
    const auto fill = [&summary](const char *key, const QString &value) {
        if (fieldFormText(summary, key).isEmpty() && !value.isEmpty())
            summary.insert(QLatin1String(key), value);
    };
    const QString applicant = fieldFormText(main, "main_requserId");
    fill("reqUserId", applicant.section(QLatin1Char('@'), 0, 0));
    fill("reqUser", fieldFormName(applicant));
    const QString department = fieldFormText(main, "main_reqDept");
    fill("reqDept", department.section(QLatin1Char('@'), 0, 0));
    fill("deptName", fieldFormName(department));
    fill("memo", fieldFormText(main, "main_remark"));
    fill("memo", fieldFormText(main, "main_summary"));
    fill("amount", fieldFormText(main, "main_originalCurrencySum"));
    if (!summary.contains(QLatin1String("detail"))) {
        QJsonArray lines;
        for (const QJsonValue &value : data.value(QLatin1String("detail")).toArray()) {
            const QJsonObject row = value.toObject();
            const QString type = fieldFormText(row, "detail_costType");
            lines.append(QJsonObject{{QStringLiteral("subject"), type.isEmpty() ? fieldFormText(row, "detail_detailtype") : fieldFormName(type)},
                                     {QStringLiteral("originalCurrencySum"), fieldFormText(row, "detail_originalCurrencySum")}});
        }
        summary.insert(QStringLiteral("detail"), lines);
    }
    return summary;
}

namespace {

// How a field-list row's value is named on a template row: its column there, and whether it is
// a choice (shown by name, kept by id) or a plain value.
struct FieldFormTemplateColumn
{
    const char *fieldKey;
    const char *templateArea;
    const char *templateKey;
    enum Kind { Plain, Choice, NameOnly, Rate } kind;
};

const FieldFormTemplateColumn kFieldFormTemplateColumns[] = {
    {"detail_costType", "detail", "detail_expenseType", FieldFormTemplateColumn::Choice},
    {"detail_originalCurrencySum", "detail", "detail_originalCurrencySum", FieldFormTemplateColumn::Plain},
    {"detail_notaxmoney", "detail", "detail_notaxmoney", FieldFormTemplateColumn::Plain},
    {"detail_taxmoney", "detail", "detail_taxmoney", FieldFormTemplateColumn::Plain},
    {"detail_taxpricetotal", "detail", "detail_taxpricetotal", FieldFormTemplateColumn::Plain},
    {"detail_taxRate", "detail", "detail_taxRate", FieldFormTemplateColumn::Rate},
    {"detail_invoicecode", "detail", "detail_invoicecode", FieldFormTemplateColumn::Plain},
    {"detail_invoicenum", "detail", "detail_invoicenum", FieldFormTemplateColumn::Plain},
    {"detail_billingtime", "detail", "detail_billingtime", FieldFormTemplateColumn::Plain},
    {"detail_remark", "detail", "detail_remark", FieldFormTemplateColumn::Plain},
    // A loan's lines are its purposes.
    {"detail_costType", "lend", "lend_purpose", FieldFormTemplateColumn::NameOnly},
    {"detail_originalCurrencySum", "lend", "lend_originalCurrencySum", FieldFormTemplateColumn::Plain},
    {"repay_paySide", "lend", "lend_purpose", FieldFormTemplateColumn::NameOnly},
    {"repay_originalCurrencySum", "lend", "lend_originalCurrencySum", FieldFormTemplateColumn::Plain},
    {"payment_getName", "payment", "payment_receiveName", FieldFormTemplateColumn::Choice},
    {"payment_getAccount", "payment", "payment_bankaccountid", FieldFormTemplateColumn::Plain},
    {"payment_getBankBranch", "payment", "payment_bankName", FieldFormTemplateColumn::Plain},
    {"payment_originalCurrencySum", "payment", "payment_payableAmount", FieldFormTemplateColumn::Plain},
    {"payment_originalCurrencySum", "payment", "payment_originalCurrencySum", FieldFormTemplateColumn::Plain},
    {"rever_advanceBillNo", "rever", "rever_dzBillNo", FieldFormTemplateColumn::Choice},
    {"rever_avail", "rever", "rever_availAmount", FieldFormTemplateColumn::Plain},
    {"rever_avail", "rever", "rever_avail", FieldFormTemplateColumn::Plain},
    {"rever_originalCurrency", "rever", "rever_originalCurrency", FieldFormTemplateColumn::Plain},
    {"share_dept", "share", "share_ownerDept", FieldFormTemplateColumn::Choice},
    {"share_originalCurrency", "share", "share_originalCurrency", FieldFormTemplateColumn::Plain},
    {"share_connid", "share", "share_connNo", FieldFormTemplateColumn::Plain},
};

// An "id@name" value as a template choice.
QJsonObject fieldFormChoice(const QString &value)
{
    const QString id = value.contains(QLatin1Char('@')) ? value.section(QLatin1Char('@'), 0, 0) : value;
    return QJsonObject{{QStringLiteral("LABEL"), fieldFormName(value)}, {QStringLiteral("VALUE"), id}};
}

// A field list's rate is a percent ("6", "6%"); a template's a fraction ("0.06").
QString fieldFormRateFraction(const QString &value)
{
    QString percent = fieldFormName(value).trimmed();
    if (percent.endsWith(QLatin1Char('%')))
        percent.chop(1);
    bool number = false;
    const double rate = percent.toDouble(&number);
    return number ? QString::number(rate / 100.0, 'g', 6) : QString();
}

} // namespace

QJsonObject DemoFieldFormDesk::withOwnRows(const DemoBillLedger::Bill &bill, const QJsonArray &templateAreas, QJsonObject data)
{
    QStringList present;
    for (const QJsonValue &area : templateAreas)
        present.append(area.toObject().value(QLatin1String("AREA_CODE")).toString());
    const QJsonObject own = bill.data.value(QLatin1String("DATA")).toObject();
    QHash<QString, QJsonArray> rowsByArea;
    for (const FieldFormArea &fieldArea : kFieldFormAreas) {
        const QJsonArray rows = own.value(QLatin1String(fieldArea.code)).toArray();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            QHash<QString, QJsonObject> made;
            for (const FieldFormTemplateColumn &column : kFieldFormTemplateColumns) {
                const QString fieldKey = QLatin1String(column.fieldKey);
                const QString area = QLatin1String(column.templateArea);
                if (fieldKey.section(QLatin1Char('_'), 0, 0) != QLatin1String(fieldArea.code) || !present.contains(area)
                    || !row.contains(fieldKey))
                    continue;
                // A loan form keeps its lines in the loan area, any other in its detail area.
                if (QLatin1String(fieldArea.code) == QLatin1String("detail") && area == QLatin1String("lend")
                    && present.contains(QStringLiteral("detail")))
                    continue;
                const QString value = fieldFormText(row, column.fieldKey);
                QJsonObject &target = made[area];
                switch (column.kind) {
                case FieldFormTemplateColumn::Choice:
                    target.insert(QLatin1String(column.templateKey), fieldFormChoice(value));
                    break;
                case FieldFormTemplateColumn::NameOnly:
                    target.insert(QLatin1String(column.templateKey), fieldFormName(value));
                    break;
                case FieldFormTemplateColumn::Rate:
                    target.insert(QLatin1String(column.templateKey), fieldFormRateFraction(value));
                    break;
                case FieldFormTemplateColumn::Plain:
                    target.insert(QLatin1String(column.templateKey), value);
                    break;
                }
            }
            for (auto it = made.begin(); it != made.end(); ++it) {
                QJsonArray &list = rowsByArea[it.key()];
                it.value().insert(it.key() + QStringLiteral("_no"), QString::number(list.size() + 1));
                list.append(it.value());
            }
        }
    }
    // Every area the bill's rows may fill shows just its own rows (none where it has none).
    for (const FieldFormTemplateColumn &column : kFieldFormTemplateColumns) {
        const QString area = QLatin1String(column.templateArea);
        if (present.contains(area))
            data.insert(area, rowsByArea.value(area));
    }
    return data;
}

QJsonObject DemoFieldFormDesk::formOf(const QString &billId)
{
    const FieldFormType *type = fieldFormType(billId);
    if (!type)
        return {};
    const QJsonArray columns = fieldFormColumns(*type);
    QJsonArray columnRights;
    QJsonArray areaRights;
    QStringList areas;
    for (const QJsonValue &column : columns) {
        columnRights.append(fieldFormRight(column.toObject()));
        const QString code = column.toObject().value(QLatin1String("areaCode")).toString();
        if (areas.contains(code))
            continue;
        areas.append(code);
        const FieldFormArea *area = fieldFormArea(code);
        areaRights.append(QJsonObject{{QStringLiteral("area"), QLatin1String(area->number)},
                                      {QStringLiteral("areaCode"), code},
                                      {QStringLiteral("areaName"), QString::fromUtf8(area->name)},
                                      {QStringLiteral("isShow"), QStringLiteral("000")},
                                      {QStringLiteral("isEdit"), QStringLiteral("000")}});
    }
    columnRights.append(fieldFormMainRight("main_summary", false));
    columnRights.append(fieldFormMainRight("main_remark", false));
    columnRights.append(fieldFormMainRight("main_requestBillNo", false));
    const QJsonObject costTypes{
        {QStringLiteral("detail_costType"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("12")}, {QStringLiteral("name"), QStringLiteral("差旅费")}},
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("13")}, {QStringLiteral("name"), QStringLiteral("办公费")}}}}};
    return QJsonObject{
        {QStringLiteral("billName"), QString::fromUtf8(type->billName)},
        {QStringLiteral("billType"), qint64(type->billType)},
        {QStringLiteral("billClassify"), QLatin1String(type->classify)},
        {QStringLiteral("billTempletVersion"), QStringLiteral("V1")},
        {QStringLiteral("paymentShow"), QStringLiteral("1")},
        {QStringLiteral("budgetShow"), QStringLiteral("001")},
        {QStringLiteral("columnInfo"), columns},
        {QStringLiteral("columnRightInfo"), columnRights},
        {QStringLiteral("areaRightInfo"), areaRights},
        {QStringLiteral("otherRightInfo"),
         QJsonArray{QJsonObject{{QStringLiteral("accessCode"), QStringLiteral("viewAttachment")}, {QStringLiteral("enable"), QStringLiteral("000")}},
                    QJsonObject{{QStringLiteral("accessCode"), QStringLiteral("operateAttachment")}, {QStringLiteral("enable"), QStringLiteral("000")}}}},
        {QStringLiteral("dimColumnDefaultValue"), costTypes},
    };
}

QJsonObject DemoFieldFormDesk::newForm(const DemoDeskCall &call)
{
    QJsonObject form = formOf(call.request.field(QStringLiteral("billId")));
    if (form.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据类型不存在"));
    form.insert(QStringLiteral("delegateList"), fieldFormDelegates(call));
    return DemoEnvelope::success(form);
}

QJsonObject DemoFieldFormDesk::savedForm(const DemoDeskCall &call)
{
    call.bills.seed(call.fixtures.object(QStringLiteral("approvals/workflow-bills.json")));
    const QString billNo = call.request.field(QStringLiteral("businessKey"));
    const DemoBillLedger::Bill *bill = fieldFormReadableBill(call, billNo);
    std::optional<DemoBillLedger::Bill> related;
    if (!bill && (related = fieldFormRelatedBill(call, billNo)))
        bill = &*related;
    if (!bill)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    QJsonObject form = formOf(bill->billInfoId);
    const QString employeeId = fieldFormText(fieldFormEmployee(call), "employeeId");
    const bool own = bill->loginName.compare(call.loginName, Qt::CaseInsensitive) == 0;
    form.insert(QStringLiteral("data"), bill->data.value(QLatin1String("DATA")));
    form.insert(QStringLiteral("delegateList"), fieldFormDelegates(call));
    form.insert(QStringLiteral("billCreatTime"), bill->data.value(QLatin1String("createTime")));
    // The task's node and whose turn it is follow the bill through its whole life.
    const DemoBillLedger::TaskState state = DemoBillLedger::taskStateOf(*bill);
    const bool callersTurn = state.turn == DemoBillLedger::Turn::Applicant ? own
                           : state.turn == DemoBillLedger::Turn::Approver  ? DemoBillLedger::isAwaiting(*bill, call.loginName)
                                                                           : false;
    // The workflow record names the bill by its number and its form.
    QJsonObject task{{QStringLiteral("billNo"), bill->billNo},
                     {QStringLiteral("billId"), bill->billInfoId},
                     {QStringLiteral("billStatus"), state.billStatus},
                     {QStringLiteral("status"), state.status},
                     {QStringLiteral("nodeId"), state.nodeId},
                     {QStringLiteral("taskId"), QStringLiteral("TK-") + bill->mainId},
                     {QStringLiteral("createrId"), bill->data.value(QLatin1String("createrId"))},
                     {QStringLiteral("reqUserId"), bill->data.value(QLatin1String("reqUserId"))},
                     {QStringLiteral("assignee"), callersTurn ? employeeId : QString()}};
    if (!state.flag.isEmpty())
        task.insert(QStringLiteral("flag"), state.flag);
    form.insert(QStringLiteral("billStatus"), task);
    // A reversed bill names its red bill and may not be reversed again.
    const QString redNumber = bill->data.value(QLatin1String("redbillnumber")).toString();
    if (!redNumber.isEmpty()) {
        form.insert(QStringLiteral("redbillnumber"), redNumber);
        form.insert(QStringLiteral("main_redStatus"), 2);
    }
    form.insert(QStringLiteral("billredflag"), bill->data.value(QLatin1String("billredflag")).toBool());
    const QJsonArray images = bill->data.value(QLatin1String("images")).toArray();
    form.insert(QStringLiteral("images"), QJsonObject{{QStringLiteral("attachmentList"), images},
                                                      {QStringLiteral("succNum"), QString::number(images.size())},
                                                      {QStringLiteral("failNum"), QStringLiteral("0")},
                                                      {QStringLiteral("maxIndex"), QString::number(images.size())}});
    return DemoEnvelope::success(form);
}

QJsonObject DemoFieldFormDesk::save(const DemoDeskCall &call, bool submit)
{
    const DemoHttpRequest &request = call.request;
    const QString billId = request.field(QStringLiteral("billId"));
    const FieldFormType *type = fieldFormType(billId);
    if (!type)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据类型不存在"));
    const QJsonDocument titleDocument = QJsonDocument::fromJson(request.field(QStringLiteral("title[]")).toUtf8());
    if (!titleDocument.isObject())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据主表信息不完整"));
    const QJsonObject title = titleDocument.object();
    const std::optional<qint64> cents = fieldFormCents(fieldFormText(title, "main_originalCurrencySum"));
    if (!cents || *cents < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据金额不正确"));
    const QString applicant = fieldFormText(title, "main_requserId").section(QLatin1Char('@'), 0, 0);
    if (!fieldFormMayActFor(call, applicant))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("无权为该人员填写单据"));

    QJsonObject rows;
    for (const FieldFormArea &area : kFieldFormAreas) {
        const QString key = QLatin1String(area.code) + QStringLiteral("[]");
        if (!request.hasField(key))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(request.field(key).toUtf8());
        if (!document.isArray())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("%1格式不正确").arg(QString::fromUtf8(area.name)));
        rows.insert(QLatin1String(area.code), document.array());
    }
    if (submit && fieldFormColumns(*type).first().toObject().value(QLatin1String("areaCode")) == QLatin1String("detail")
        && rows.value(QLatin1String("detail")).toArray().isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请填写费用明细"));

    // A save or submit repeated after a lost reply names the same record id: it answers the bill
    // it made the first time.
    const QString recordId = request.field(QStringLiteral("billrecordid"));
    const QString mainBillNo = request.field(QStringLiteral("mainBillNo"));
    DemoBillLedger::Bill *existing = !mainBillNo.isEmpty() ? fieldFormBill(call, mainBillNo) : nullptr;
    if (!existing && !recordId.isEmpty()) {
        for (DemoBillLedger::Bill *bill : call.bills.billsOf(call.loginName)) {
            if (bill->data.value(kFieldFormMark).toBool() && bill->data.value(QLatin1String("billrecordid")).toString() == recordId)
                existing = bill;
        }
        if (existing)
            return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), existing->billNo}});
    }
    if (!mainBillNo.isEmpty() && !existing)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    if (existing && existing->status == QLatin1String("approving") && !request.hasField(QStringLiteral("taskId")))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据审批中，不能修改"));
    if (existing && existing->status != QLatin1String("approving") && !DemoBillLedger::isOpenForChanges(*existing))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据已审批结束，不能修改"));

    QJsonObject main = title;
    for (const char *key : {"main_remark", "main_summary"})
        main.insert(QLatin1String(key), request.field(QLatin1String(key)));
    QJsonObject saved = rows;
    saved.insert(QStringLiteral("main"), QJsonArray{main});

    DemoBillLedger::Bill bill = existing ? *existing : DemoBillLedger::Bill();
    bill.billInfoId = QString::fromLatin1(type->billId);
    bill.loginName = call.loginName;
    bill.corpId = call.corpId;
    bill.status = submit ? QStringLiteral("approving") : QStringLiteral("draft");
    QJsonObject data = bill.data;
    data.insert(kFieldFormMark, true);
    data.insert(QStringLiteral("billrecordid"), existing ? data.value(QLatin1String("billrecordid")).toString() : recordId);
    data.insert(QStringLiteral("billName"), QString::fromUtf8(type->billName));
    data.insert(QStringLiteral("billType"), QString::number(type->billType));
    data.insert(QStringLiteral("amount"), fieldFormText(title, "main_originalCurrencySum"));
    data.insert(QStringLiteral("reqUserId"), applicant);
    data.insert(QStringLiteral("createrId"), fieldFormText(fieldFormEmployee(call), "employeeId"));
    data.insert(QStringLiteral("reqUser"), fieldFormText(title, "main_requser"));
    data.insert(QStringLiteral("memo"), request.field(QStringLiteral("main_remark")));
    if (!data.contains(QLatin1String("createTime")))
        data.insert(QStringLiteral("createTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    data.insert(QStringLiteral("DATA"), saved);
    bill.data = data;
    const QString mainId = call.bills.store(bill);
    const DemoBillLedger::Bill *stored = call.bills.find(mainId);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), stored->billNo}, {QStringLiteral("main_id"), mainId}},
                                 submit ? QStringLiteral("提交成功") : QStringLiteral("保存成功"));
}

QJsonObject DemoFieldFormDesk::redRush(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    DemoBillLedger::Bill *bill = fieldFormBill(call, request.field(QStringLiteral("billnumber")));
    if (!bill)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    if (request.hasField(QStringLiteral("voucherDate"))
        && !QDate::fromString(request.field(QStringLiteral("voucherDate")), QStringLiteral("yyyy-MM-dd")).isValid())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("凭证日期格式不正确"));
    if (bill->data.value(QLatin1String("redbillnumber")).isString())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该单据已红冲"));
    // Only an approved loan, advance or reimbursement that is not itself a red bill is reversed.
    const int billType = bill->data.value(QLatin1String("billType")).toString().toInt();
    if (bill->status != QLatin1String("approved") || bill->data.value(QLatin1String("billredflag")).toBool()
        || (billType != 2 && billType != 3 && billType != 4))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该单据不能红冲"));
    DemoBillLedger::Bill red = *bill;
    red.mainId.clear();
    red.billNo.clear();
    red.status = QStringLiteral("finished");
    red.data.insert(QStringLiteral("billredflag"), true);
    red.data.insert(QStringLiteral("billrecordid"), QString());
    red.data.insert(QStringLiteral("voucherDate"), request.field(QStringLiteral("voucherDate")));
    const QString redId = call.bills.store(red);
    const QString redNumber = call.bills.find(redId)->billNo;
    bill = fieldFormBill(call, request.field(QStringLiteral("billnumber")));
    bill->data.insert(QStringLiteral("redbillnumber"), redNumber);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("redbillnumber"), redNumber}}, QStringLiteral("红冲成功"));
}

QJsonObject DemoFieldFormDesk::existsLoan(const DemoDeskCall &call)
{
    const QString employeeId = call.request.field(QStringLiteral("reqUserId"));
    if (!fieldFormMayActFor(call, employeeId))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("无权查询该人员的借款单"));
    int open = 0;
    for (const DemoBillLedger::Bill &bill : call.bills.bills()) {
        if (bill.data.value(kFieldFormMark).toBool() && bill.data.value(QLatin1String("billType")).toString() == QLatin1String("4")
            && bill.data.value(QLatin1String("reqUserId")).toString() == employeeId && bill.status != QLatin1String("draft"))
            ++open;
    }
    if (open == 0)
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("message"), QString()}});
    // One open loan is a reminder, more stop a new loan; the application words both itself.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("type"), open == 1 ? 2 : 3}, {QStringLiteral("message"), QString()}});
}

QJsonObject DemoFieldFormDesk::checkReimbursement(const DemoDeskCall &call)
{
    const QString planId = call.request.field(QStringLiteral("billmainid"));
    DemoTripDesk *trips = call.backend.desk<DemoTripDesk>();
    const QJsonArray *plans = trips ? trips->livePlans(call) : nullptr;
    if (!plans)
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("行程数据暂不可用"));
    for (const QJsonValue &value : *plans) {
        const QJsonObject plan = value.toObject();
        if (planId.isEmpty() || fieldFormText(plan, "billmainid") != planId)
            continue;
        // Only the owner reimburses, and only a plan that was approved.
        if (!DemoBillLedger::sameLogin(fieldFormText(plan, "loginname"), call.loginName))
            break;
        if (plan.value(QLatin1String("finishflag")).toInt() != 2)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程未审批通过，不能报销"));
        const QJsonObject reply = fieldFormTripReimbursement(plan);
        return DemoEnvelope::success(reply);
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
}
