/*
 * Answers the pick-list and search requests of the demo server from JSON fixtures: field values,
 * related bills, bill types, payees, contracts, budgets and sample invoices. A request enters
 * through answer(), which compares the action name with a few dedicated methods and passes the
 * rest to chooserAnswer(). Both read a fixture through the call, reshape its rows to the keys the
 * asking screen expects, usually narrow them with lookupFiltered() and cut them with lookupPage(),
 * then wrap the result in a DemoEnvelope. Nothing is kept between calls, so requests may come in
 * any order and the same request over the same fixtures gets the same answer.
 */
#include "DemoLookupDesk.h"

#include "DemoBillDesk.h"
#include "DemoEnvelope.h"
#include "DemoFieldFormDesk.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QHash>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

// Holds "values" (lists by column key) and "fallback" for searchFieldData(), and "taxRates",
// "invoiceTypes" and "subjectTree" for chooserAnswer().
const QString kLookupFieldValues = QStringLiteral("lookups/field-values.json");
// One "bills" array serves three uses: the related-bill search, the bill detail and the loan bill
// chooser. A change to a bill here shows in all of them.
const QString kLookupRelatedBills = QStringLiteral("lookups/related-bills.json");
// "groups" feeds billTypes() and "types" feeds billTypesOfClassify(). They are separate lists, and
// a type's id is "billInfoId" in the first and "id" in the second.
const QString kLookupBillTypes = QStringLiteral("lookups/bill-types.json");
// "employees" and "suppliers" are the source of the people choosers as well as the payee lists.
// Each branch copies the fields it needs under its own key names, except the "payment_getName"
// search, which sends the rows as they are stored.
const QString kLookupPayees = QStringLiteral("lookups/payees.json");
// "contracts" is an array of contracts, while "payPlans" is an object keyed by contract id. The
// ids must agree for a chosen contract to show its plans.
const QString kLookupContracts = QStringLiteral("lookups/contracts.json");
const QString kLookupBudgets = QStringLiteral("lookups/budgets.json");
const QString kLookupInvoices = QStringLiteral("lookups/invoices.json");

// The exact action names this desk answers. A name added here also needs a branch in answer() or
// chooserAnswer(), or the request ends in the UnknownAction failure; a branch without its name
// here is not claimed by handles(). The spelling must be the same in both places, including
// "qryCoditionSelection".
const QSet<QString> &lookupDeskActions()
{
    // A function-local static is built once, on the first call, and later calls share the same set
    // by reference.
    static const QSet<QString> actions = {
        QStringLiteral("searchFieldDataApp"), QStringLiteral("queryBillDetailListApp"),
        QStringLiteral("qryBillType"),        QStringLiteral("queryBillTypeApp"),
        QStringLiteral("editContractApp"),    QStringLiteral("tripplanBudgetDeptsApp"),
        QStringLiteral("queryBudgetApp"),
        QStringLiteral("qryWfTaskAllEmp"),    QStringLiteral("qryInvoiceAuthEmp"),
        QStringLiteral("qryObjectInfoByTypeCode"), QStringLiteral("qryCoditionSelection"),
        QStringLiteral("invoiceAuthorization"), QStringLiteral("queryBillSend"),
        QStringLiteral("qrySubjectSelection"), QStringLiteral("getSubjectListApp"),
        QStringLiteral("queryApplicantApp"),  QStringLiteral("queryBillAndGroupAction3_0"),
        QStringLiteral("qryInvoiceChoiceData"), QStringLiteral("qryDetailInvoiceViewData"),
        QStringLiteral("qryPaymentInfoReceiveType"), QStringLiteral("qryPayerEmpList"),
        QStringLiteral("qryPayerSupplierList"), QStringLiteral("qryLoanBillSelection"),
        QStringLiteral("qryLoanBillLines"),   QStringLiteral("qryReqUserSelection"),
        QStringLiteral("qryPayeeListApp"),
    };
    return actions;
}

// Tells whether a row contains the text in at least one of its top-level string values, ignoring
// case. Keys are not searched, and numbers, booleans, arrays and nested objects are passed over,
// so an amount stored as a JSON number is not found by typing it. Ids and codes stored as strings
// do count as matches.
bool lookupRowMatches(const QJsonObject &row, const QString &text)
{
    if (text.isEmpty())
        return true;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.value().isString() && it.value().toString().contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Keeps the matching rows in their original order. Filter before paging: lookupPage() counts the
// rows it is given, so filtering a finished page would leave a wrong total and miss matches on
// other pages.
QJsonArray lookupFiltered(const QJsonArray &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    QJsonArray kept;
    for (const QJsonValue &row : rows) {
        if (lookupRowMatches(row.toObject(), text))
            kept.append(row);
    }
    return kept;
}

} // namespace

bool DemoLookupDesk::handles(const QString &action) const
{
    // Each demo invoice names its own lines action ("qryInvoiceLinesINV0001").
    return lookupDeskActions().contains(action) || action.startsWith(QLatin1String("qryInvoiceLines"));
}

// Cuts one page out of the rows; "total" counts all rows passed in, not those on the page. With 23
// rows, page 3 and size 10, start is 20 and rows 20 to 22 are sent with total 23. Page 4 starts at
// 30, past the end, and gives an empty "data" with the same total.
QJsonObject DemoLookupDesk::lookupPage(const QJsonArray &rows, int pageNum, int pageSize)
{
    // Page numbers count from 1. Callers convert the field with toInt(), which gives 0 for text
    // that is not a number, and that becomes page 1 here.
    pageNum = std::max(1, pageNum);
    // A size of 0 or less becomes 1, so a page that lies within the rows holds at least one. 9999
    // is the upper limit, and the contract search uses it to ask for everything at once.
    pageSize = std::clamp(pageSize, 1, 9999);
    QJsonArray page;
    // The cast comes before the multiplication so that it is done in qsizetype. Page 300000 with
    // size 9999 starts at 2999690001, which a 32-bit int cannot hold but a 64-bit qsizetype can.
    const qsizetype start = qsizetype(pageNum - 1) * pageSize;
    for (qsizetype i = start; i < rows.size() && i < start + pageSize; ++i)
        page.append(rows.at(i));
    return QJsonObject{{QStringLiteral("total"), rows.size()}, {QStringLiteral("data"), page}};
}

// Picks the method by exact action name. What is not matched here falls to chooserAnswer(), whose
// last line refuses unknown names, so each path returns an envelope.
QJsonObject DemoLookupDesk::answer(const DemoDeskCall &call)
{
    if (call.action == QLatin1String("searchFieldDataApp"))
        return searchFieldData(call);
    if (call.action == QLatin1String("queryBillDetailListApp"))
        return billDetailList(call);
    if (call.action == QLatin1String("qryBillType"))
        return billTypes(call);
    if (call.action == QLatin1String("queryBillTypeApp"))
        return billTypesOfClassify(call);
    if (call.action == QLatin1String("editContractApp"))
        return contractDetail(call);
    // The departments and the budget are sent as the fixture holds them, without search or paging.
    // A missing key turns into an empty array or object, which is still answered as a success.
    if (call.action == QLatin1String("tripplanBudgetDeptsApp"))
        return DemoEnvelope::success(call.fixtures.object(kLookupBudgets).value(QLatin1String("depts")).toArray());
    if (call.action == QLatin1String("queryBudgetApp"))
        return DemoEnvelope::success(call.fixtures.object(kLookupBudgets).value(QLatin1String("budget")).toObject());
    return chooserAnswer(call);
}

// A chain of tests on the action name, each branch returning its own answer. The row keys differ
// from branch to branch because each asking screen reads its own names; the fixture's "dept", for
// example, goes out as "dept_name" or "payment_receiveDeptName".
QJsonObject DemoLookupDesk::chooserAnswer(const DemoDeskCall &call) const
{
    const DemoHttpRequest &request = call.request;
    const QJsonObject values = call.fixtures.object(kLookupFieldValues);
    // Both actions get the same colleague list, reduced to id, name and department.
    if (call.action == QLatin1String("qryWfTaskAllEmp") || call.action == QLatin1String("qryInvoiceAuthEmp")) {
        QJsonArray people;
        for (const QJsonValue &value : call.fixtures.object(kLookupPayees).value(QLatin1String("employees")).toArray()) {
            const QJsonObject employee = value.toObject();
            people.append(QJsonObject{{QStringLiteral("id"), employee.value(QLatin1String("id"))},
                                      {QStringLiteral("name"), employee.value(QLatin1String("name"))},
                                      {QStringLiteral("dept_name"), employee.value(QLatin1String("dept"))}});
        }
        const int pageNum = request.field(QStringLiteral("pageNum")).toInt();
        const int pageSize = request.hasField(QStringLiteral("pageSize")) ? request.field(QStringLiteral("pageSize")).toInt() : 15;
        // The filter runs on the reduced rows, so "name" can match an id or a department too, but
        // not a fixture field left out above, such as a bank account. Just the "data" array is
        // sent, without the total.
        return DemoEnvelope::success(lookupPage(lookupFiltered(people, request.field(QStringLiteral("name"))), pageNum, pageSize)
                                         .value(QLatin1String("data")));
    }
    if (call.action == QLatin1String("qryObjectInfoByTypeCode"))
        return DemoEnvelope::success(values.value(QLatin1String("taxRates")).toArray());
    if (call.action == QLatin1String("qryCoditionSelection")) {
        // The return screen asks the same action for the reasons a bill can be sent back for.
        if (call.request.field(QStringLiteral("value")) == QStringLiteral("单据退回原因"))
            return DemoEnvelope::success(call.fixtures.object(QStringLiteral("approvals/workflow-bills.json"))
                                             .value(QLatin1String("reasons")).toArray());
        // Any other "value", or none at all, gets the invoice types.
        return DemoEnvelope::success(values.value(QLatin1String("invoiceTypes")).toArray());
    }
    // Both actions receive the whole invoice table: "head" describes the columns and "data" holds
    // the rows, with no search or paging.
    if (call.action == QLatin1String("qryInvoiceChoiceData") || call.action == QLatin1String("qryDetailInvoiceViewData")) {
        const QJsonObject invoices = call.fixtures.object(kLookupInvoices);
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("head"), invoices.value(QLatin1String("head"))},
                                                 {QStringLiteral("data"), invoices.value(QLatin1String("data"))}});
    }
    if (call.action.startsWith(QLatin1String("qryInvoiceLines"))) {
        const QJsonObject invoices = call.fixtures.object(kLookupInvoices);
        // What follows the prefix is the invoice's key: "qryInvoiceLinesINV0001" gives "INV0001".
        // The prefix alone gives an empty key.
        const QString key = call.action.mid(int(qstrlen("qryInvoiceLines")));
        const QJsonObject lines = invoices.value(QLatin1String("lines")).toObject();
        // Tests for the key rather than for an empty list, so an invoice that exists but has no
        // lines still succeeds with empty data.
        if (!lines.contains(key))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("发票不存在"));
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("head"), invoices.value(QLatin1String("lineHead"))},
                                                 {QStringLiteral("data"), lines.value(key)}});
    }
    // Offers the related bills as loans to choose from. Each row carries in "ajaxUrl" the request
    // for its own lines: bill number "B7" gives "qryLoanBillLines.ajax?billNo=B7&kind=loan". The
    // "qryLoanBillLines" branch below reads "billNo" from it and does not look at "kind".
    if (call.action == QLatin1String("qryLoanBillSelection")) {
        QJsonArray rows;
        for (const QJsonValue &value : call.fixtures.object(kLookupRelatedBills).value(QLatin1String("bills")).toArray()) {
            const QJsonObject bill = value.toObject();
            const QString billNo = bill.value(QLatin1String("billNo")).toString();
            rows.append(QJsonObject{{QStringLiteral("main_billNo"), billNo},
                                    {QStringLiteral("main_reqUser_label"), bill.value(QLatin1String("requserId"))},
                                    {QStringLiteral("main_originalCurrencySum"), bill.value(QLatin1String("originalCurrencySum"))},
                                    {QStringLiteral("ajaxUrl"), QStringLiteral("qryLoanBillLines.ajax?billNo=%1&kind=loan").arg(billNo)}});
        }
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), rows}});
    }
    if (call.action == QLatin1String("qryReqUserSelection")) {
        // The applicants of a record column: the company's employees a page at a time, searched
        // by a part of the name or staff number the picker sends as "main_reqUser".
        const QString search = request.field(QStringLiteral("main_reqUser")).trimmed();
        QJsonArray rows;
        for (const QJsonValue &value : call.fixtures.object(kLookupPayees).value(QLatin1String("employees")).toArray()) {
            const QJsonObject employee = value.toObject();
            const QString name = employee.value(QLatin1String("name")).toString();
            const QString number = employee.value(QLatin1String("no")).toString();
            // A row stays if either the name or the staff number contains the text. This
            // comparison is case-sensitive, unlike the one in lookupFiltered(), and looks at these
            // two fields alone, so a department name finds nobody.
            if (!search.isEmpty() && !name.contains(search) && !number.contains(search))
                continue;
            // The row names the colleague only: a key named after another column of the bill
            // ("main_reqUser_label") would write into that column when the row is picked.
            rows.append(QJsonObject{{QStringLiteral("value"), employee.value(QLatin1String("id"))},
                                    {QStringLiteral("label"), name},
                                    {QStringLiteral("emp_no"), number},
                                    {QStringLiteral("dept_name"), employee.value(QLatin1String("dept"))}});
        }
        const int pageNum = request.field(QStringLiteral("pageNum")).toInt();
        const int pageSize = request.hasField(QStringLiteral("pageSize")) ? request.field(QStringLiteral("pageSize")).toInt() : 10;
        QJsonObject page = lookupPage(rows, pageNum, pageSize);
        // This answer keeps "total" and "data" and adds the column titles beside them. Each
        // "fieldId" must be a key of the rows built above; "value" has no title here because it is
        // the id behind the pick, not a column.
        page.insert(QStringLiteral("head"),
                    QJsonArray{QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("姓名")}, {QStringLiteral("fieldId"), QStringLiteral("label")}},
                               QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("工号")}, {QStringLiteral("fieldId"), QStringLiteral("emp_no")}},
                               QJsonObject{{QStringLiteral("fieldName"), QStringLiteral("部门")}, {QStringLiteral("fieldId"), QStringLiteral("dept_name")}}});
        return DemoEnvelope::success(page);
    }
    // Returns the lines of the first bill with this number; a number that no bill has ends in the
    // failure after the loop.
    if (call.action == QLatin1String("qryLoanBillLines")) {
        const QString billNo = request.field(QStringLiteral("billNo"));
        for (const QJsonValue &value : call.fixtures.object(kLookupRelatedBills).value(QLatin1String("bills")).toArray()) {
            const QJsonObject bill = value.toObject();
            if (bill.value(QLatin1String("billNo")).toString() != billNo)
                continue;
            QJsonArray lines;
            for (const QJsonValue &line : bill.value(QLatin1String("detailInfo")).toArray()) {
                // A line's shown fields are those inside its "sourceInfo"; the other keys of the
                // line are dropped.
                QJsonObject shown = line.toObject().value(QLatin1String("sourceInfo")).toObject();
                // Stamps the loan's number on each line, so that a picked line still tells which
                // bill it came from. insert() replaces a value already stored under this key.
                shown.insert(QStringLiteral("rever_jkBillNo"), billNo);
                lines.append(shown);
            }
            return DemoEnvelope::success(QJsonObject{{QStringLiteral("head"), bill.value(QLatin1String("detailHead"))},
                                                     {QStringLiteral("data"), lines}});
        }
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    }
    // Maps each kind of receiver to the request that lists it. The two urls name the actions
    // answered by the next branch, so renaming one means changing both places and
    // lookupDeskActions().
    if (call.action == QLatin1String("qryPaymentInfoReceiveType")) {
        return DemoEnvelope::success(QJsonObject{
            {QStringLiteral("EMP"), QJsonObject{{QStringLiteral("url"), QStringLiteral("qryPayerEmpList.ajax")}}},
            {QStringLiteral("SUPPLIER"), QJsonObject{{QStringLiteral("url"), QStringLiteral("qryPayerSupplierList.ajax")}}}});
    }
    if (call.action == QLatin1String("qryPayerEmpList") || call.action == QLatin1String("qryPayerSupplierList")) {
        // This flag decides three things that must stay in step: the request field searched by,
        // the fixture list read and the keys of the rows built.
        const bool suppliers = call.action == QLatin1String("qryPayerSupplierList");
        const QString search = request.field(suppliers ? QStringLiteral("supplier_name") : QStringLiteral("emp_name"));
        QJsonArray rows;
        const QJsonObject payees = call.fixtures.object(kLookupPayees);
        for (const QJsonValue &value : payees.value(suppliers ? QLatin1String("suppliers") : QLatin1String("employees")).toArray()) {
            const QJsonObject payee = value.toObject();
            const QString name = payee.value(QLatin1String("name")).toString();
            // Matches the name alone and is case-sensitive; an empty search keeps every row.
            if (!search.isEmpty() && !name.contains(search))
                continue;
            if (suppliers)
                rows.append(QJsonObject{{QStringLiteral("supplier_id"), payee.value(QLatin1String("id"))},
                                        {QStringLiteral("supplier_name"), name},
                                        {QStringLiteral("payment_receiveCity"), payee.value(QLatin1String("code"))},
                                        {QStringLiteral("payment_receiveAccount"), payee.value(QLatin1String("bankAccountNo"))},
                                        {QStringLiteral("payment_receiveBankBranch"), payee.value(QLatin1String("bankName"))},
                                        {QStringLiteral("payment_receiveName"), name}});
            else
                rows.append(QJsonObject{{QStringLiteral("emp_id"), payee.value(QLatin1String("id"))},
                                        {QStringLiteral("emp_name"), name},
                                        {QStringLiteral("emp_no"), payee.value(QLatin1String("no"))},
                                        {QStringLiteral("payment_receiveDeptName"), payee.value(QLatin1String("dept"))}});
        }
        const int pageNum = request.field(QStringLiteral("pageNum")).toInt();
        const int pageSize = request.hasField(QStringLiteral("pageSize")) ? request.field(QStringLiteral("pageSize")).toInt() : 15;
        // Sends the bare array of the page. The total is dropped, so the caller cannot learn from
        // this answer how many rows there are.
        return DemoEnvelope::success(lookupPage(rows, pageNum, pageSize).value(QLatin1String("data")));
    }
    if (call.action == QLatin1String("qryPayeeListApp"))
        return payeeList(call);
    // The department must be given, but it does not select the rows: any non-empty "deptid" gets
    // the same first twelve employees, or fewer if the fixture holds fewer.
    if (call.action == QLatin1String("queryApplicantApp")) {
        if (request.field(QStringLiteral("deptid")).isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少部门"));
        QJsonArray applicants;
        const QJsonArray employees = call.fixtures.object(kLookupPayees).value(QLatin1String("employees")).toArray();
        for (qsizetype i = 0; i < employees.size() && applicants.size() < 12; ++i) {
            const QJsonObject employee = employees.at(i).toObject();
            applicants.append(QJsonObject{{QStringLiteral("empid"), employee.value(QLatin1String("id"))},
                                          {QStringLiteral("username"), employee.value(QLatin1String("name"))}});
        }
        return DemoEnvelope::success(applicants);
    }
    if (call.action == QLatin1String("queryBillAndGroupAction3_0")) {
        // The bill names of the bills the lists hold, so that a name chosen in a filter finds
        // its bills: each bill type once, by its id.
        const QJsonObject workflow = call.fixtures.object(QStringLiteral("approvals/workflow-bills.json"));
        // A QMap iterates in key order, so the names go out sorted by id as text, whatever order
        // the bills have; "10" comes before "9".
        QMap<QString, QJsonObject> types;
        for (const char *group : {"todo", "done", "mine"}) {
            for (const QJsonValue &value : workflow.value(QLatin1String(group)).toArray()) {
                const QJsonObject bill = value.toObject();
                const QString id = bill.value(QLatin1String("billInfoId")).toString();
                const QJsonObject data = bill.value(QLatin1String("data")).toObject();
                if (id.isEmpty() || types.contains(id))
                    continue;
                types.insert(id, QJsonObject{{QStringLiteral("id"), id},
                                             {QStringLiteral("billname"), data.value(QLatin1String("billName"))},
                                             {QStringLiteral("billType"), data.value(QLatin1String("billType"))}});
            }
        }
        QJsonArray names;
        // std::as_const makes the loop use the const iterators, so that iterating does not ask the
        // Qt container to detach.
        for (const QJsonObject &type : std::as_const(types))
            names.append(type);
        return DemoEnvelope::success(names);
    }
    // The subjects are the cost types that searchFieldData() offers for "detail_costType", under
    // the same ids, so both choosers agree. They all share one "dimid".
    if (call.action == QLatin1String("getSubjectListApp")) {
        QJsonArray subjects;
        for (const QJsonValue &value : values.value(QLatin1String("values")).toObject().value(QLatin1String("detail_costType")).toArray()) {
            const QJsonObject cost = value.toObject();
            subjects.append(QJsonObject{{QStringLiteral("id"), cost.value(QLatin1String("id"))},
                                        {QStringLiteral("name"), cost.value(QLatin1String("name"))},
                                        {QStringLiteral("dimid"), QStringLiteral("DIM-SUBJECT")}});
        }
        return DemoEnvelope::success(subjects);
    }
    if (call.action == QLatin1String("qrySubjectSelection"))
        return DemoEnvelope::success(values.value(QLatin1String("subjectTree")).toArray());
    // Confirms with a message and null data; nothing is recorded here.
    if (call.action == QLatin1String("invoiceAuthorization"))
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("授权成功"));
    // Checks merely that some "ids" were sent. They are not looked up among the employees, and no
    // copy is stored.
    if (call.action == QLatin1String("queryBillSend")) {
        if (request.field(QStringLiteral("ids")).isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请至少选择一名人员！"));
        return DemoEnvelope::success(QStringLiteral("抄送成功"));
    }
    // Repeats the action name in the message, which shows at once which name lacks a branch.
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(call.action));
}

// Builds one list out of two fixture lists, colleagues first and suppliers after them, and then
// filters it. The result is not paged, so its length is bounded by the two counts given to add().
QJsonObject DemoLookupDesk::payeeList(const DemoDeskCall &call) const
{
    // The payee column of the demo forms: colleagues and suppliers with their bank cards. A pick
    // fills the payee ("label", "value") and the row's account and bank columns by their codes.
    static const QJsonArray head{
        QJsonObject{{QStringLiteral("fieldId"), QStringLiteral("label")}, {QStringLiteral("fieldName"), QStringLiteral("收款人")}},
        QJsonObject{{QStringLiteral("fieldId"), QStringLiteral("payeeKind")}, {QStringLiteral("fieldName"), QStringLiteral("类型")}},
        QJsonObject{{QStringLiteral("fieldId"), QStringLiteral("payment_bankName")}, {QStringLiteral("fieldName"), QStringLiteral("开户银行")}},
        QJsonObject{{QStringLiteral("fieldId"), QStringLiteral("payment_bankaccountid")}, {QStringLiteral("fieldName"), QStringLiteral("银行账号")}},
    };
    const QJsonObject payees = call.fixtures.object(kLookupPayees);
    QJsonArray rows;
    // Appends at most "count" people, all marked with the same kind. The limit applies before the
    // search, so the filter sees no more than 30 colleagues and 20 suppliers, and a name at
    // position 31 of the employees is not found.
    auto add = [&rows](const QJsonArray &people, const QString &kind, qsizetype count) {
        for (qsizetype i = 0; i < people.size() && i < count; ++i) {
            const QJsonObject payee = people.at(i).toObject();
            rows.append(QJsonObject{{QStringLiteral("label"), payee.value(QLatin1String("name"))},
                                    {QStringLiteral("value"), payee.value(QLatin1String("id"))},
                                    {QStringLiteral("payeeKind"), kind},
                                    {QStringLiteral("payment_bankName"), payee.value(QLatin1String("bankName"))},
                                    {QStringLiteral("payment_bankaccountid"), payee.value(QLatin1String("bankAccountNo"))}});
        }
    };
    // The first colleagues and suppliers are enough to choose from on a phone; the list filters
    // them as the user types.
    add(payees.value(QLatin1String("employees")).toArray(), QStringLiteral("员工"), 30);
    add(payees.value(QLatin1String("suppliers")).toArray(), QStringLiteral("供应商"), 20);
    const QString search = call.request.field(QStringLiteral("name"));
    // The search looks at every string of the row, not just the payee's name: a bank name or part
    // of an account number matches, and "供应商" lists the suppliers.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("head"), head}, {QStringLiteral("data"), lookupFiltered(rows, search)}},
                                 QStringLiteral("查询成功"));
}

// Answers the value search of one form column. The columns with their own source are tested first;
// any other column falls through to the value lists at the end. Most branches search by
// "searchStr", but contracts and payees use "name", and payment plans are chosen by contract
// rather than by text.
QJsonObject DemoLookupDesk::searchFieldData(const DemoDeskCall &call) const
{
    const DemoHttpRequest &request = call.request;
    const QString column = request.field(QStringLiteral("dbColumn"));
    const int pageNum = request.field(QStringLiteral("pageNum")).toInt();
    // hasField() tells an absent size from one that was sent: absent means 15, while a sent 0 goes
    // on to lookupPage() and becomes 1.
    const int pageSize = request.hasField(QStringLiteral("pageSize")) ? request.field(QStringLiteral("pageSize")).toInt() : 15;
    const QString search = request.field(QStringLiteral("searchStr"));
    if (column.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少字段"));

    // These three columns all refer to another bill, so they share one list.
    if (column == QLatin1String("detail_dzno") || column == QLatin1String("rever_advanceBillNo")
        || column == QLatin1String("main_requestBillNo")) {
        QJsonArray bills;
        for (const QJsonValue &value : call.fixtures.object(kLookupRelatedBills).value(QLatin1String("bills")).toArray()) {
            QJsonObject bill = value.toObject();
            // The list carries the bills; their lines come with "queryBillDetailListApp".
            bill.remove(QStringLiteral("detailInfo"));
            bill.remove(QStringLiteral("detailHead"));
            bills.append(bill);
        }
        return DemoEnvelope::success(lookupPage(lookupFiltered(bills, search), pageNum, pageSize));
    }
    // Payees and contracts are searched by the "name" their lookups send.
    const QString name = request.field(QStringLiteral("name"));
    if (column == QLatin1String("detail_contract")) {
        const QJsonArray contracts = call.fixtures.object(kLookupContracts).value(QLatin1String("contracts")).toArray();
        QJsonArray named;
        for (const QJsonValue &contract : contracts) {
            // Compares the contract's name only, so text that occurs just in another field does
            // not match. An empty "name" is contained in any string and keeps all contracts.
            if (contract.toObject().value(QLatin1String("name")).toString().contains(name, Qt::CaseInsensitive))
                named.append(contract);
        }
        // Without a page size the contracts come in one page of up to 9999 instead of the usual
        // 15.
        return DemoEnvelope::success(lookupPage(named, pageNum, request.hasField(QStringLiteral("pageSize")) ? pageSize : 9999));
    }
    if (column == QLatin1String("payment_getName")) {
        const QJsonObject payees = call.fixtures.object(kLookupPayees);
        const QString type = request.field(QStringLiteral("type"));
        // Type "2" means suppliers; any other type, or none, means employees.
        const QJsonArray rows = payees.value(type == QLatin1String("2") ? QLatin1String("suppliers") : QLatin1String("employees")).toArray();
        return DemoEnvelope::success(lookupPage(lookupFiltered(rows, name), pageNum, pageSize));
    }
    if (column == QLatin1String("payment_planecode")) {
        const QString contractId = request.field(QStringLiteral("contractId"));
        if (contractId.isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("尚未关联合同，请先关联合同"));
        // An id without plans gives an empty array and so a successful page with total 0. Only a
        // missing contract id is refused, with a message asking for the contract first.
        const QJsonArray plans = call.fixtures.object(kLookupContracts).value(QLatin1String("payPlans")).toObject().value(contractId).toArray();
        return DemoEnvelope::success(lookupPage(plans, pageNum, pageSize));
    }
    // Unlike the column tests above, this one ignores case, as the value lists below do.
    if (column.compare(QLatin1String("detail_dimAccount"), Qt::CaseInsensitive) == 0) {
        // The department a trip's cost is borne by: one of the budget departments, as the trip
        // confirmations' own budget department list offers them.
        QJsonArray departments;
        for (const QJsonValue &value : call.fixtures.object(kLookupBudgets).value(QLatin1String("depts")).toArray()) {
            const QJsonObject department = value.toObject();
            departments.append(QJsonObject{{QStringLiteral("id"), department.value(QLatin1String("id"))},
                                           {QStringLiteral("name"), department.value(QLatin1String("name"))},
                                           {QStringLiteral("pId"), 0},
                                           {QStringLiteral("open"), false}});
        }
        return DemoEnvelope::success(lookupPage(lookupFiltered(departments, search), pageNum, pageSize));
    }
    const QJsonObject fixture = call.fixtures.object(kLookupFieldValues);
    const QJsonObject values = fixture.value(QLatin1String("values")).toObject();
    // Forms spell a column's key in either case ("detail_invoicetype", "detail_invoiceType").
    QString key = fixture.value(QLatin1String("fallback")).toString();
    // Starts from the fallback list's key and replaces it when a key equals the column apart from
    // case, so column "detail_invoicetype" finds a list stored as "detail_invoiceType". The
    // fixture's spelling is kept because value() below is case-sensitive. If the fallback key has
    // no list either, the answer is an empty page, not a failure.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            key = it.key();
    }
    return DemoEnvelope::success(lookupPage(lookupFiltered(values.value(key).toArray(), search), pageNum, pageSize));
}

// Sends the first bill with this number whole, including the "detailInfo" and "detailHead" that
// the search list in searchFieldData() takes out.
QJsonObject DemoLookupDesk::billDetailList(const DemoDeskCall &call) const
{
    const QString billNo = call.request.field(QStringLiteral("billNo"));
    for (const QJsonValue &value : call.fixtures.object(kLookupRelatedBills).value(QLatin1String("bills")).toArray()) {
        const QJsonObject bill = value.toObject();
        if (bill.value(QLatin1String("billNo")).toString() == billNo)
            return DemoEnvelope::success(bill);
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
}

QJsonObject DemoLookupDesk::billTypes(const DemoDeskCall &call) const
{
    // The fill-a-bill grid opens a new bill on its template: it offers the types that have one.
    QJsonArray groups;
    for (const QJsonValue &groupValue : call.fixtures.object(kLookupBillTypes).value(QLatin1String("groups")).toArray()) {
        QJsonObject group = groupValue.toObject();
        QJsonArray types;
        for (const QJsonValue &typeValue : group.value(QLatin1String("result")).toArray()) {
            const QJsonObject type = typeValue.toObject();
            const QString id = type.value(QLatin1String("billInfoId")).toString();
            // An empty fixture name from templateFixture() means the type has no template, and it
            // is skipped.
            if (!DemoBillDesk::templateFixture(id).isEmpty())
                types.append(type);
        }
        // A group left without types is dropped, so the grid gets no empty heading. Of a group
        // with three types of which one has a template, that one remains.
        if (types.isEmpty())
            continue;
        // The group is a copy of the fixture's. Replacing "result" keeps its other keys and leaves
        // the fixture as it was.
        group.insert(QStringLiteral("result"), types);
        groups.append(group);
    }
    return DemoEnvelope::success(groups);
}

// Lists the types whose "billClassify" equals the requested one exactly, case included. The
// account id must be present but does not affect the list. A classify that no type has gives an
// empty list, not a failure.
QJsonObject DemoLookupDesk::billTypesOfClassify(const DemoDeskCall &call) const
{
    const QString classify = call.request.field(QStringLiteral("billClassify"));
    if (call.request.field(QStringLiteral("accountId")).isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少用户"));
    QJsonArray types;
    for (const QJsonValue &value : call.fixtures.object(kLookupBillTypes).value(QLatin1String("types")).toArray()) {
        // Only the types that have a field-list form: the field-list screen opens no other.
        if (value.toObject().value(QLatin1String("billClassify")).toString() == classify
            && !DemoFieldFormDesk::formOf(value.toObject().value(QLatin1String("id")).toString()).isEmpty())
            types.append(value);
    }
    return DemoEnvelope::success(types);
}

// Looks up one contract by its exact id in the list that the "detail_contract" search offers, so
// an id picked there is found here. The contract is sent as stored.
QJsonObject DemoLookupDesk::contractDetail(const DemoDeskCall &call) const
{
    const QString id = call.request.field(QStringLiteral("contractId"));
    for (const QJsonValue &value : call.fixtures.object(kLookupContracts).value(QLatin1String("contracts")).toArray()) {
        if (value.toObject().value(QLatin1String("id")).toString() == id)
            return DemoEnvelope::success(value);
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("合同不存在"));
}
