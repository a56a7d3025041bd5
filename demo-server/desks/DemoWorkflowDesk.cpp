/*
 * Serves the approval side of the demo server: task lists, bill progress, approvals and returns,
 * co-signing, copies, delegations and the home page count. Each request passes through answer(),
 * which loads the fixture once, refreshes the trip plans and dates undated bills before it picks a
 * handler by action name. The handlers share the call's bill ledger, and rowOf() turns a ledger
 * bill into the row that lists, progress, copies and department choices read. Copies and
 * delegations live in this desk, keyed by lower-case login, until reset().
 */
#include "DemoWorkflowDesk.h"

#include "DemoTripDesk.h"
#include "DemoTripItemsDesk.h"

#include "DemoAccountBook.h"
#include "DemoBillScreening.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QStringList>

#include <algorithm>

namespace {

// A new action name must be added to the list in handles() and given a branch in answer() or in
// move(). A name that is listed but has no branch falls through to move() and ends in its
// UnknownAction answer.
const QString kToDoList = QStringLiteral("qryCurrentUserToDoList");
const QString kDoneList = QStringLiteral("qryCurrentUserComplateTaskList");
const QString kMyBills = QStringLiteral("queryCurrentUserDataList");
const QString kTask = QStringLiteral("queryBillFlowApp");
const QString kProgress = QStringLiteral("queryFlowProgress");
const QString kBatchAgree = QStringLiteral("batchApproval");
const QString kAgreeWithData = QStringLiteral("billSkipWorkFlowActionApp");
const QString kReturn = QStringLiteral("backBillWorkFlowActionApp");
const QString kReject = QStringLiteral("approvalRejectedApp");
const QString kDelete = QStringLiteral("deleteBillFormApp");
const QString kPreviousNodes = QStringLiteral("queryPreviousNodes");
const QString kSendBack = QStringLiteral("sendBackTask");
const QString kCallBack = QStringLiteral("callBackTask");
const QString kUrge = QStringLiteral("flowReminders");
const QString kExistEndorser = QStringLiteral("existEndorserApp");
const QString kEndorse = QStringLiteral("endorseBillWorkFlowActionApp");
const QString kAddition = QStringLiteral("additionTask");
const QString kCopyOf = QStringLiteral("copyOfApprovalApp");
const QString kCopyList = QStringLiteral("queryCopyOfApprovalListApp");
const QString kDelegatePersons = QStringLiteral("queryDelegatePersonApp");
const QString kDelegations = QStringLiteral("findCorpDelegateTaskList");
const QString kDeleteDelegation = QStringLiteral("deleteAutoDelegateByIds");
const QString kAddDelegation = QStringLiteral("setAutoDelegateProcess");
// The home page's data carries the number of bills waiting for the signed-in user.
const QString kMainPage = QStringLiteral("queryMainPageDataApp");
const QString kMainPageFixture = QStringLiteral("home-main-page-data.json");
const QString kTaskDepts = QStringLiteral("queryTaskDeptApp");

// The format has a fixed width and runs from year to second, so comparing two such texts compares
// the times. The sorts and date filters below depend on this, as do left(10) for the day and
// left(16) for the minute.
QString workflowNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Going through a variant lets a number read as text too, so a stored 2 gives "2" where
// QJsonValue::toString() would give an empty text. A missing key gives an empty text, which
// callers use as their test for "not set".
QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

// The employee record of a login in its first corporation (empty for an unknown login).
QJsonObject employeeOf(const DemoDeskCall &call, const QString &loginName)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(loginName);
    if (!account || account->corporations.isEmpty())
        return {};
    return account->corporations.first().userInfo;
}

// The main row of a bill the bill desk filed from a submit body ("DATA" → "main"), empty for
// the flat records of the fixture.
QJsonObject workflowMainRow(const DemoBillLedger::Bill &bill)
{
    // "main" may be a single object or an array of rows, of which the first counts. An absent or
    // empty array ends as an empty object.
    const QJsonValue main = bill.data.value(QLatin1String("DATA")).toObject().value(QLatin1String("main"));
    if (main.isObject())
        return main.toObject();
    return main.toArray().first().toObject();
}

// A value of the bill's stored data (or of its main row) under the first of the keys that
// holds one.
QString dataValue(const DemoBillLedger::Bill &bill, std::initializer_list<const char *> keys)
{
    const QJsonObject main = workflowMainRow(bill);
    // Key order outranks source: the first key is tried in the stored data and then in the main
    // row before the second key is looked at. An object stands for its "LABEL", and an empty text,
    // a null or a boolean moves the search on. Numbers are written as money, so 1280 becomes
    // "1280.00"; read a numeric id or kind some other way.
    for (const char *key : keys) {
        for (const QJsonObject *source : {&bill.data, &main}) {
            QJsonValue value = source->value(QLatin1String(key));
            if (value.isObject())
                value = value.toObject().value(QLatin1String("LABEL"));
            if (value.isString() && !value.toString().isEmpty())
                return value.toString();
            if (value.isDouble())
                return QString::number(value.toDouble(), 'f', 2);
        }
    }
    return QString();
}

// When the bill was filed: the fixture's time, else the time this desk first saw it.
QString createdOf(const DemoBillLedger::Bill &bill)
{
    // The workflow time is the one answer() stamps on a bill whose data has no "createTime", so
    // after that step this is not empty for a ledger bill.
    const QString filed = text(bill.data, "createTime");
    return filed.isEmpty() ? text(bill.workflow, "createTime") : filed;
}

// A list row of the bill with its workflow task, as the server's lists send it.
QJsonObject rowOf(const DemoDeskCall &call, const DemoBillLedger::Bill &bill)
{
    // Values stored with the bill win over the applicant's employee record, which fills in name,
    // id and department when the bill has none. The filters and other handlers read this row
    // instead of the bill, so changing a key or a fallback here also changes what they match.
    QJsonObject row;
    const QJsonObject applicant = employeeOf(call, bill.loginName);
    const QJsonObject approver = employeeOf(call, DemoBillLedger::approverOf(bill));
    const QString reqUser = dataValue(bill, {"reqUser"}).isEmpty() ? text(applicant, "name") : dataValue(bill, {"reqUser"});
    const QString reqUserId =
        dataValue(bill, {"reqUserId"}).isEmpty() ? text(applicant, "employeeId") : dataValue(bill, {"reqUserId"});
    // The first key that holds a value wins, so a plain "amount" hides the "main_" totals of a
    // submitted form. A numeric amount comes out with two decimals, and a text amount stays as it
    // was stored.
    const QString amount = dataValue(bill, {"amount", "totalAmount", "main_amount", "main_totalAmount", "main_sum",
                                                  "main_originalCurrencySum"});
    row.insert(QStringLiteral("id"), bill.mainId);
    row.insert(QStringLiteral("billNo"), bill.billNo);
    row.insert(QStringLiteral("typeId"), bill.billInfoId);
    row.insert(QStringLiteral("billName"), dataValue(bill, {"billName", "main_billName", "billTypeName", "BILLNAME"}).isEmpty()
                                               ? QStringLiteral("费用报销单")
                                               : dataValue(bill, {"billName", "main_billName", "billTypeName", "BILLNAME"}));
    row.insert(QStringLiteral("billType"), DemoWorkflowDesk::kindOf(bill));
    row.insert(QStringLiteral("amount"), amount);
    row.insert(QStringLiteral("totalAmount"), amount);
    row.insert(QStringLiteral("memo"), dataValue(bill, {"memo", "main_remark", "remark"}));
    row.insert(QStringLiteral("reqUser"), reqUser);
    row.insert(QStringLiteral("reqUserId"), reqUserId);
    row.insert(QStringLiteral("reqDept"), dataValue(bill, {"reqDept"}).isEmpty() ? text(applicant, "depatementId")
                                                                                 : dataValue(bill, {"reqDept"}));
    row.insert(QStringLiteral("deptName"), dataValue(bill, {"deptName"}).isEmpty() ? text(applicant, "depatementName")
                                                                                   : dataValue(bill, {"deptName"}));
    // The creator falls back to the applicant values worked out above, not straight to the
    // employee record, so a bill that names its own applicant but no creator shows the same person
    // twice.
    row.insert(QStringLiteral("createrId"), dataValue(bill, {"createrId"}).isEmpty() ? reqUserId
                                                                                     : dataValue(bill, {"createrId"}));
    row.insert(QStringLiteral("creater"), dataValue(bill, {"creater"}).isEmpty() ? reqUser : dataValue(bill, {"creater"}));
    row.insert(QStringLiteral("dimAccount"), QStringLiteral("托维克斯演示集团"));
    row.insert(QStringLiteral("corpId"), bill.corpId);
    const QString created = createdOf(bill);
    row.insert(QStringLiteral("createTime"), created);
    row.insert(QStringLiteral("createDate"), created.left(10));
    row.insert(QStringLiteral("completeTime"), text(bill.workflow, "completeTime"));
    // The files a bill carries: counted on a colleague's bill, else the photos saved with it.
    int attachments = bill.data.value(QLatin1String("attachmentCount")).toInt();
    // A stored count wins even when it is 0, which is why the key's presence is tested and not its
    // value. Without it, two entries under "file" and one under "images" give 3.
    if (!bill.data.contains(QLatin1String("attachmentCount")))
        attachments = int(bill.data.value(QLatin1String("DATA")).toObject().value(QLatin1String("file")).toArray().size()
                          + bill.data.value(QLatin1String("images")).toArray().size());
    row.insert(QStringLiteral("attachmentCount"), attachments);
    row.insert(QStringLiteral("overBudgetFlag"), dataValue(bill, {"overBudgetFlag"}));
    const QJsonArray detail = bill.data.value(QLatin1String("detail")).toArray();
    if (!detail.isEmpty())
        row.insert(QStringLiteral("detail"), detail);
    // The task id is derived from the bill, so a bill has one task id through its whole life: main
    // id "1001" gives "TK-1001".
    row.insert(QStringLiteral("taskId"), QStringLiteral("TK-") + bill.mainId);
    // A trip plan says so, and the lists open it on the trip plan screen.
    if (bill.billInfoId == QLatin1String("TRIP"))
        row.insert(QStringLiteral("tmId"), bill.billInfoId);
    row.insert(QStringLiteral("pattern"), QStringLiteral("0"));

    // The status fields and the node come from one state computed by the ledger, so they agree
    // with each other within a row.
    const DemoBillLedger::TaskState state = DemoBillLedger::taskStateOf(bill);
    row.insert(QStringLiteral("billStatus"), state.billStatus);
    row.insert(QStringLiteral("status"), state.status);
    if (!state.flag.isEmpty())
        row.insert(QStringLiteral("flag"), state.flag);
    // The recall mark follows the same status that move() demands before it lets the applicant
    // take a bill back.
    row.insert(QStringLiteral("recall"), bill.status == QLatin1String("approving"));
    row.insert(QStringLiteral("nodeId"), state.nodeId);
    row.insert(QStringLiteral("nodeName"), state.nodeName);
    // The assignee is whoever has to act next: the approver, the applicant, or nobody, in which
    // case the id is empty.
    row.insert(QStringLiteral("assignee"), state.turn == DemoBillLedger::Turn::Approver    ? text(approver, "employeeId")
                                           : state.turn == DemoBillLedger::Turn::Applicant ? reqUserId
                                                                                           : QString());
    return row;
}

// Callers pass rows that are already filtered and sorted, so the total counts the matches and not
// just the page. The page key is a parameter because the copy list sends "pageNo" where the other
// lists send "pageNum".
QJsonObject pageOf(const QList<QJsonObject> &rows, const DemoHttpRequest &request, const char *pageKey = "pageNum")
{
    const int pageNum = std::max(1, request.field(QString::fromLatin1(pageKey)).toInt());
    // A missing or unreadable page size reads as 0 and is raised to 1, so such a request gets one
    // row per page; sizes above 200 are cut to 200.
    const int pageSize = std::clamp(request.field(QStringLiteral("pageSize")).toInt(), 1, 200);
    QJsonArray data;
    // With 45 rows and a size of 20, page 2 covers indexes 20 to 39 and page 3 covers 40 to 44. A
    // page past the end returns no rows but keeps the total. The product is computed in qsizetype
    // so that a large page number does not overflow an int.
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < rows.size() && i < qsizetype(pageNum) * pageSize; ++i)
        data.append(rows.at(i));
    QJsonObject envelope = DemoEnvelope::success(
        QJsonObject{{QStringLiteral("total"), double(rows.size())}, {QStringLiteral("data"), data}});
    // The count is sent twice, as a number inside the data and as text beside it.
    envelope.insert(QStringLiteral("recordsTotal"), QString::number(rows.size()));
    return envelope;
}

// The filter of the approval lists: applicant name, bill number, dates and departments.
bool matchesApprovalFilter(const QJsonObject &row, const DemoHttpRequest &request)
{
    // Each condition applies only when its field is filled, and the filled ones must hold
    // together. The name match is case-sensitive, while the bill number match ignores case.
    const QString name = request.field(QStringLiteral("name")).trimmed();
    if (!name.isEmpty() && !text(row, "reqUser").contains(name))
        return false;
    const QString billNo = request.field(QStringLiteral("billNo")).trimmed();
    if (!billNo.isEmpty() && !text(row, "billNo").contains(billNo, Qt::CaseInsensitive))
        return false;
    // Days are compared as yyyy-MM-dd text and both ends are included: a bill of 2024-05-10 passes
    // when start and end are both 2024-05-10. The request must use the same zero-padded form for
    // the comparison to hold.
    const QString day = text(row, "createTime").left(10);
    const QString start = request.field(QStringLiteral("startValue"));
    if (!start.isEmpty() && day < start)
        return false;
    const QString end = request.field(QStringLiteral("endValue"));
    if (!end.isEmpty() && day > end)
        return false;
    const QString departments = request.field(QStringLiteral("requestDeptName"));
    // The field carries department names joined by "、", and the row's name must equal one of them
    // in full. These are the names taskDepartments() offers.
    if (!departments.isEmpty() && !departments.split(QStringLiteral("、")).contains(text(row, "deptName")))
        return false;
    return true;
}

DemoBillLedger::Bill *billByNumber(DemoBillLedger &ledger, const QString &billNo)
{
    // Without this guard a request that lacks the number would match a bill that has no number
    // itself.
    if (billNo.isEmpty())
        return nullptr;
    for (const DemoBillLedger::Bill &bill : ledger.bills()) {
        // The loop sees constant bills, so the hit is looked up again by its main id to give
        // callers a pointer they can change. With duplicate numbers the first bill wins.
        if (bill.billNo == billNo)
            return ledger.find(bill.mainId);
    }
    return nullptr;
}

// The bill in approval whose task the caller holds, else none.
DemoBillLedger::Bill *taskOfCaller(const DemoDeskCall &call, DemoBillLedger::Bill *bill)
{
    // A null bill is accepted, so callers can pass a lookup's result straight in and test once. A
    // missing bill and a bill waiting for someone else then end in the same answer.
    if (!bill || !DemoBillLedger::isAwaiting(*bill, call.loginName))
        return nullptr;
    return bill;
}

// The names of the bill types of a "[id,id]" text, as the delegation list shows them: the
// bill types of the workflow bills, which is what the delegation form's bill-type chooser offers.
QString billTypeNames(const QJsonObject &workflow, QString ids)
{
    // The id-to-name table is built from the three bill groups of the fixture, and the first name
    // found for an id stays.
    QHash<QString, QString> names;
    for (const char *group : {"todo", "done", "mine"}) {
        for (const QJsonValue &value : workflow.value(QLatin1String(group)).toArray()) {
            const QJsonObject bill = value.toObject();
            const QString id = bill.value(QLatin1String("billInfoId")).toString();
            const QString name = bill.value(QLatin1String("data")).toObject().value(QLatin1String("billName")).toString();
            if (!id.isEmpty() && !name.isEmpty() && !names.contains(id))
                names.insert(id, name);
        }
    }
    ids.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QStringList shown;
    // An id without a known name is shown as it is: "[T1,T2]" with a name for T1 alone gives that
    // name, then "、T2". Blanks around an id are trimmed before the lookup.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        shown << names.value(id.trimmed(), id.trimmed());
    return shown.join(QStringLiteral("、"));
}

QJsonObject notYours()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("待办任务不存在或已处理"));
}

} // namespace

// The bill's own "billType" comes first, then the template's "BILLTYPE", and "3" when neither is
// set. The template value avoids dataValue(), which would turn a numeric 3 into "3.00".
QString DemoWorkflowDesk::kindOf(const DemoBillLedger::Bill &bill)
{
    const QString own = dataValue(bill, {"billType"});
    if (!own.isEmpty())
        return own;
    // The template's kind is a whole number.
    const QJsonValue templateKind = bill.data.value(QLatin1String("BILLTYPE"));
    return templateKind.isUndefined() || templateKind.isNull() ? QStringLiteral("3") : templateKind.toVariant().toString();
}

bool DemoWorkflowDesk::handles(const QString &action) const
{
    // The list is built on the first call and kept, since it does not depend on the desk's state.
    static const QStringList actions = {
        kToDoList,  kDoneList, kMyBills,   kTask,    kProgress,        kBatchAgree,       kAgreeWithData,
        kReturn,    kReject,   kDelete,    kPreviousNodes, kSendBack,  kCallBack,         kUrge,
        kExistEndorser, kEndorse, kAddition, kCopyOf,      kCopyList,         kDelegatePersons,
        kDelegations, kDeleteDelegation, kAddDelegation, kMainPage, kTaskDepts};
    return actions.contains(action);
}

// Clearing the seeded flag makes the next request load the fixture again. The bills themselves
// belong to the call's ledger, which is not touched here. With the counter back at 0, new copy and
// delegation ids start over, so the stored entries have to be cleared along with it.
void DemoWorkflowDesk::reset()
{
    m_seeded = false;
    m_fixture = {};
    m_copyTasks.clear();
    m_delegations.clear();
    m_counter = 0;
}

void DemoWorkflowDesk::seed(const DemoDeskCall &call)
{
    // answer() calls this for each request, and the flag limits the work to the first one after
    // construction or reset(). The fixture is kept as a member because the route, copies,
    // delegations and bill type names are read from it later.
    if (m_seeded)
        return;
    m_seeded = true;
    m_fixture = call.fixtures.object(BillsFixture);
    call.bills.seed(m_fixture);
}

QJsonObject DemoWorkflowDesk::answer(const DemoDeskCall &call)
{
    // Seeding comes first because the later steps and the handlers work on the ledger and on
    // m_fixture.
    seed(call);
    // A trip plan's bill carries the plan's amount as its nodes stand now.
    DemoTripDesk::readyPlans(call);
    // Bills the bill desk filed carry no time of their own: they date from when this desk first
    // sees them, so a fresh submit heads the lists.
    for (const DemoBillLedger::Bill &listed : call.bills.bills()) {
        // The stamp is written to the ledger's own bill, found by its main id, so the next request
        // reads the same time and the bill keeps its place in the lists. A bill that already has a
        // time is left alone.
        if (createdOf(listed).isEmpty()) {
            if (DemoBillLedger::Bill *bill = call.bills.find(listed.mainId))
                bill->workflow.insert(QStringLiteral("createTime"), workflowNow());
        }
    }
    const QString &action = call.action;
    if (action == kMainPage)
        return mainPage(call);
    if (action == kTaskDepts)
        return taskDepartments(call);
    if (action == kToDoList || action == kDoneList || action == kMyBills || action == kTask)
        return lists(call);
    if (action == kProgress || action == kPreviousNodes)
        return history(call);
    if (action == kExistEndorser || action == kEndorse || action == kAddition)
        return signers(call);
    if (action == kCopyOf || action == kCopyList)
        return copies(call);
    if (action == kDelegatePersons || action == kDelegations || action == kDeleteDelegation || action == kAddDelegation)
        return delegation(call);
    // Whatever was not picked above goes to move(), including a name no branch knows.
    return move(call);
}

QJsonObject DemoWorkflowDesk::lists(const DemoDeskCall &call)
{
    const QString &action = call.action;
    const DemoHttpRequest &request = call.request;
    if (action == kTask) {
        // This action returns one bill as a bare row, found by its number, and skips the filters
        // and paging below.
        const DemoBillLedger::Bill *bill = billByNumber(call.bills, request.field(QStringLiteral("businessKey")));
        if (!bill)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        return DemoEnvelope::success(rowOf(call, *bill));
    }
    // The two kinds of list filter differently: the caller's own bills use the screening parsed
    // here, the to-do and done lists use matchesApprovalFilter(). An empty optional therefore
    // means "approval list" in the loop, and a screening that cannot be parsed ends the request
    // with its own message.
    std::optional<DemoBillScreening> screening;
    if (action == kMyBills) {
        QString error;
        screening = DemoBillScreening::fromRequest(request, &error);
        if (!screening)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, error);
    }
    // Newest first, as the server sorts its lists.
    QList<DemoBillLedger::Bill> bills = call.bills.bills();
    // The sort works on a copy, leaving the ledger's order unchanged. Bills filed in the same
    // second keep their ledger order because the sort is stable.
    std::stable_sort(bills.begin(), bills.end(), [](const DemoBillLedger::Bill &a, const DemoBillLedger::Bill &b) {
        return createdOf(a) > createdOf(b);
    });
    QList<QJsonObject> rows;
    for (const DemoBillLedger::Bill &bill : bills) {
        // A bill or a call without a corporation matches any corporation; a bill is skipped only
        // when both are set and differ. mainPage() and taskDepartments() apply the same rule, so
        // change the three together.
        if (!bill.corpId.isEmpty() && !call.corpId.isEmpty() && bill.corpId != call.corpId)
            continue;
        bool listed = false;
        if (action == kToDoList)
            listed = DemoBillLedger::isAwaiting(bill, call.loginName);
        else if (action == kDoneList)
            listed = DemoBillLedger::handledBy(bill, call.loginName);
        else
            listed = DemoBillLedger::sameLogin(bill.loginName, call.loginName);
        if (!listed)
            continue;
        QJsonObject row = rowOf(call, bill);
        // The filter reads the finished row and not the bill, so it sees the same fallback names
        // and departments the user sees.
        if (screening ? !screening->matches(row) : !matchesApprovalFilter(row, request))
            continue;
        if (action == kDoneList) {
            // The row's status describes the bill, which may still be waiting for somebody. In the
            // done list it is replaced, since the caller's own part is finished.
            row.insert(QStringLiteral("status"), QStringLiteral("complete"));
            row.insert(QStringLiteral("completeTime"), text(bill.workflow, "completeTime"));
        }
        rows.append(row);
    }
    if (action == kDoneList) {
        // The done list is ordered by completion time instead. As this sort is stable too, rows
        // with equal or empty completion times stay in the newest-filed order from the first sort.
        std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return text(a, "completeTime") > text(b, "completeTime");
        });
    }
    return pageOf(rows, request);
}

QJsonObject DemoWorkflowDesk::mainPage(const DemoDeskCall &call)
{
    QString error;
    const QJsonObject fixture = call.fixtures.object(kMainPageFixture, &error);
    // The fixture supplies the rest of the page, so a load error ends the request here instead of
    // sending a page with just the two computed fields.
    if (!error.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::ServerException, error);
    qint64 waiting = 0;
    for (const DemoBillLedger::Bill &bill : call.bills.bills()) {
        // The count uses the same corporation and waiting tests as the to-do list, so it equals
        // that list's total when no filter is set.
        const bool ownCorporation = bill.corpId.isEmpty() || call.corpId.isEmpty() || bill.corpId == call.corpId;
        if (ownCorporation && DemoBillLedger::isAwaiting(bill, call.loginName))
            ++waiting;
    }
    QJsonObject data = fixture.value(QLatin1String("rspData")).toObject();
    data.insert(QStringLiteral("missionCount"), double(waiting));
    // The coming trips are the employee's own plans, never the fixture's.
    data.insert(QStringLiteral("travelList"), DemoTripItemsDesk::travelList(call, this));
    return DemoEnvelope::success(data, fixture.value(QLatin1String("rspMsg")).toString());
}

QJsonObject DemoWorkflowDesk::taskDepartments(const DemoDeskCall &call)
{
    // Each department once, by its name, in the order the names sort.
    QMap<QString, QString> departments;
    for (const DemoBillLedger::Bill &bill : call.bills.bills()) {
        if (!bill.corpId.isEmpty() && !call.corpId.isEmpty() && bill.corpId != call.corpId)
            continue;
        // Departments come from bills the caller has waiting or has handled, which are the two
        // lists the department filter serves.
        if (!DemoBillLedger::isAwaiting(bill, call.loginName) && !DemoBillLedger::handledBy(bill, call.loginName))
            continue;
        const QJsonObject row = rowOf(call, bill);
        const QString name = text(row, "deptName");
        // Names are unique in the map, so when two bills share a department name the id of the
        // first one stays.
        if (!name.isEmpty() && !departments.contains(name))
            departments.insert(name, text(row, "reqDept"));
    }
    QJsonArray rows;
    // A department without an id uses its name as the id, so the chooser still gets a non-empty
    // value.
    for (auto it = departments.cbegin(); it != departments.cend(); ++it)
        rows.append(QJsonObject{{QStringLiteral("id"), it.value().isEmpty() ? it.key() : it.value()},
                                {QStringLiteral("name"), it.key()}});
    return DemoEnvelope::success(rows);
}

QJsonObject DemoWorkflowDesk::history(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    const DemoBillLedger::Bill *bill = call.bills.find(request.field(QStringLiteral("main_id")));
    if (!bill)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    const QJsonArray route = m_fixture.value(QLatin1String("route")).toArray();
    if (call.action == kPreviousNodes) {
        QJsonArray nodes;
        for (const QJsonValue &node : route) {
            // The nodes a bill can be sent back to are those before "N2", the node sendBackTask
            // refuses as a target. The route's order matters here, because the loop stops at the
            // first "N2" and ignores what follows.
            if (text(node.toObject(), "nodeId") == QLatin1String("N2"))
                break;
            nodes.append(QJsonObject{{QStringLiteral("nodeId"), text(node.toObject(), "nodeId")},
                                     {QStringLiteral("nodeName"), text(node.toObject(), "nodeName")}});
        }
        return DemoEnvelope::success(nodes);
    }
    // queryFlowProgress: the submit, the first approval, what happened since, and the node that waits.
    const QJsonObject row = rowOf(call, *bill);
    const QString created = text(row, "createTime");
    QJsonArray steps;
    // A draft has not been submitted, so its progress is an empty list and not an error.
    if (bill->status == QLatin1String("draft"))
        return DemoEnvelope::success(steps);
    steps.append(DemoBillLedger::stepOf(text(row, "reqUser"), text(row, "reqUserId"), QStringLiteral("complete"),
                        QStringLiteral("提交单据"), QString(), created, created));
    // The first approval is read from the second node of the route. If the route has fewer than
    // two nodes, the step is still added with empty names. It starts and ends at the filing time,
    // because no separate time is kept for it.
    const QJsonObject first = route.size() > 1 ? route.at(1).toObject() : QJsonObject();
    steps.append(DemoBillLedger::stepOf(text(first, "approverName"), text(first, "approverId"), QStringLiteral("complete"),
                        text(first, "nodeName"), QStringLiteral("同意"), created, created));
    // These are the steps that move() recorded, in stored order, so they must come after the two
    // fixed steps and before the waiting one.
    for (const QJsonValue &step : bill->workflow.value(QLatin1String("history")).toArray())
        steps.append(step);
    // A bill can be approved without recorded steps, for example when it was loaded that way. Its
    // final approval is then rebuilt from the workflow's comment and completion time. The test for
    // an empty history keeps an approval recorded by move() from showing twice.
    if (bill->status == QLatin1String("approved") && bill->workflow.value(QLatin1String("history")).toArray().isEmpty()) {
        const QJsonObject approver = employeeOf(call, DemoBillLedger::approverOf(*bill));
        steps.append(DemoBillLedger::stepOf(text(approver, "name"), text(approver, "employeeId"), QStringLiteral("complete"),
                            QStringLiteral("财务经理审批"), text(bill->workflow, "comment"), created,
                            text(bill->workflow, "completeTime")));
    }
    // The waiting node goes last, marked "active" and with no end time, since nobody has acted on
    // it yet.
    if (bill->status == QLatin1String("approving")) {
        const QJsonObject approver = employeeOf(call, DemoBillLedger::approverOf(*bill));
        steps.append(DemoBillLedger::stepOf(text(approver, "name"), text(approver, "employeeId"), QStringLiteral("active"),
                            QStringLiteral("财务经理审批"), QString(), created, QString()));
    }
    return DemoEnvelope::success(steps);
}

QJsonObject DemoWorkflowDesk::move(const DemoDeskCall &call)
{
    const QString &action = call.action;
    const DemoHttpRequest &request = call.request;
    // The caller's record signs the steps added below. An unknown login gives empty names, but the
    // task and ownership checks are made on the login itself.
    const QJsonObject me = employeeOf(call, call.loginName);
    const QString myName = text(me, "name");
    const QString myId = text(me, "employeeId");

    // Both agree actions end in the same loop: the batch brings a JSON array of main ids, the
    // single agree contributes a list of one.
    if (action == kBatchAgree || action == kAgreeWithData) {
        QStringList mainIds;
        if (action == kBatchAgree) {
            // Ids may be sent as texts or numbers. Text that is not a JSON array gives no ids, and
            // the request then ends in notYours().
            for (const QJsonValue &id : QJsonDocument::fromJson(request.field(QStringLiteral("mainIdJsonstr")).toUtf8()).array())
                mainIds << id.toVariant().toString();
        } else {
            // A field-list bill's agree carries its whole body, naming the bill by its number.
            QString mainId = request.field(QStringLiteral("main_id"));
            // "main_id" wins when it is filled; the bill number is consulted only without it.
            if (mainId.isEmpty()) {
                if (const DemoBillLedger::Bill *named = billByNumber(call.bills, request.field(QStringLiteral("mainBillNo"))))
                    mainId = named->mainId;
            }
            mainIds << mainId;
        }
        // The presence of "comment" decides, not its content: an empty "comment" hides
        // "form_explain", and the step then reads "同意".
        const QString comment = request.hasField(QStringLiteral("comment")) ? request.field(QStringLiteral("comment"))
                                                                            : request.field(QStringLiteral("form_explain"));
        int done = 0;
        for (const QString &mainId : mainIds) {
            DemoBillLedger::Bill *bill = taskOfCaller(call, call.bills.find(mainId));
            // A bill the caller cannot act on is skipped without stopping the batch. With three
            // ids of which one is not the caller's task, two are approved and the answer is a
            // success; the request fails only when none was approved.
            if (!bill)
                continue;
            // The recorded step is what history() shows later, and its presence stops that method
            // from rebuilding an approval of its own.
            DemoBillLedger::addStep(*bill, DemoBillLedger::stepOf(myName, myId, QStringLiteral("complete"), QStringLiteral("财务经理审批"),
                                  comment.isEmpty() ? QStringLiteral("同意") : comment, createdOf(*bill),
                                  workflowNow()));
            DemoBillLedger::finishTask(*bill, call.loginName, QStringLiteral("approved"));
            ++done;
        }
        if (done == 0)
            return notYours();
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("审批成功"));
    }
    if (action == kReturn || action == kReject) {
        DemoBillLedger::Bill *bill = taskOfCaller(call, billByNumber(call.bills, request.field(QStringLiteral("businessKey"))));
        if (!bill)
            return notYours();
        // "backType" matters for a return alone: "001" records "backzs" and any other value
        // "backzj". A rejection records "turnDown" whatever the type says. The bill itself ends as
        // "terminated" after a rejection and as "returned" after either kind of return.
        const bool straight = request.field(QStringLiteral("backType")) == QLatin1String("001");
        const QString status = action == kReject ? QStringLiteral("turnDown")
                                                 : (straight ? QStringLiteral("backzs") : QStringLiteral("backzj"));
        DemoBillLedger::addStep(*bill, DemoBillLedger::stepOf(myName, myId, status, QStringLiteral("财务经理审批"), request.field(QStringLiteral("comment")),
                              createdOf(*bill), workflowNow()));
        DemoBillLedger::finishTask(*bill, call.loginName, action == kReject ? QStringLiteral("terminated") : QStringLiteral("returned"));
        return DemoEnvelope::success(QJsonValue(), action == kReject ? QStringLiteral("驳回成功") : QStringLiteral("退回成功"));
    }
    if (action == kSendBack) {
        DemoBillLedger::Bill *bill = taskOfCaller(call, call.bills.find(request.field(QStringLiteral("main_id"))));
        if (!bill)
            return notYours();
        const QString comment = request.field(QStringLiteral("comment"));
        // Unlike the agree and return branches, this one insists on a comment, and one made of
        // blanks counts as empty.
        if (comment.trimmed().isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("审批意见不能为空"));
        const QString target = request.field(QStringLiteral("targetNodeId"));
        bool known = false;
        for (const QJsonValue &node : m_fixture.value(QLatin1String("route")).toArray())
            known = known || text(node.toObject(), "nodeId") == target;
        // The target must be a node of the fixture's route other than "N2", the approver's own
        // node. history() offers its choices from the same route, so both places depend on that
        // id.
        if (!known || target == QLatin1String("N2"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("退回环节不存在"));
        const bool straight = request.field(QStringLiteral("backType")) == QLatin1String("001");
        DemoBillLedger::addStep(*bill, DemoBillLedger::stepOf(myName, myId, straight ? QStringLiteral("backzs") : QStringLiteral("backzj"),
                              QStringLiteral("财务经理审批"), comment, createdOf(*bill), workflowNow()));
        // The target node and the reason are kept in the bill's workflow data, beside the history
        // step, which carries neither of them.
        bill->workflow.insert(QStringLiteral("backTo"), target);
        bill->workflow.insert(QStringLiteral("backResonType"), request.field(QStringLiteral("backResonType")));
        DemoBillLedger::finishTask(*bill, call.loginName, QStringLiteral("returned"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("退回成功"));
    }
    if (action == kCallBack) {
        DemoBillLedger::Bill *bill = call.bills.find(request.field(QStringLiteral("main_id")));
        // Taking a bill back belongs to the applicant, not to the approver, so ownership is tested
        // here instead of taskOfCaller(). The bill must still be in approval; after the status
        // below is set, a second request is refused.
        if (!bill || !DemoBillLedger::sameLogin(bill->loginName, call.loginName) || bill->status != QLatin1String("approving"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据已处理，不能撤回"));
        DemoBillLedger::addStep(*bill, DemoBillLedger::stepOf(myName, myId, QStringLiteral("cancel"), QStringLiteral("撤回单据"), QString(),
                              createdOf(*bill), workflowNow()));
        bill->status = QStringLiteral("withdrawn");
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("撤回成功"));
    }
    if (action == kUrge)
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("催办成功"));
    if (action == kDelete) {
        DemoBillLedger::Bill *bill = billByNumber(call.bills, request.field(QStringLiteral("businessKey")));
        // Another person's bill gets the same answer as a missing one. A bill of the caller's own
        // is then removed only as a draft, so submitted bills stay in the ledger.
        if (!bill || !DemoBillLedger::sameLogin(bill->loginName, call.loginName))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        if (bill->status != QLatin1String("draft"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据已提交，不能删除"));
        call.bills.remove(bill->mainId);
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(action));
}

// These three actions check the request and answer it without changing the bill, so the co-signers
// do not appear in history() or in the assignee of a row.
QJsonObject DemoWorkflowDesk::signers(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    if (call.action == kExistEndorser) {
        const DemoBillLedger::Bill *bill = billByNumber(call.bills, request.field(QStringLiteral("businessKey")));
        if (!bill)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        // The applicant's id is taken from the row, so it also works for a bill that stores none
        // and relies on the employee record.
        const QString applicantId = text(rowOf(call, *bill), "reqUserId");
        if (request.field(QStringLiteral("userId")) == applicantId)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该人员已在审批流程中"));
        return DemoEnvelope::success();
    }
    if (call.action == kEndorse) {
        const QJsonArray assignees = QJsonDocument::fromJson(request.field(QStringLiteral("assignee")).toUtf8()).array();
        // The first entry alone is examined: the list must not be empty and its first person must
        // have an id. Text that is not a JSON array counts as an empty list.
        if (assignees.isEmpty() || text(assignees.first().toObject(), "id").isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择加签人"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("加签成功"));
    }
    // additionTask
    const QJsonArray assignees = QJsonDocument::fromJson(request.field(QStringLiteral("assigneeListJSONStr")).toUtf8()).array();
    // Missing people and an unknown bill share one answer here.
    if (assignees.isEmpty() || !call.bills.find(request.field(QStringLiteral("main_id"))))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择加签人员"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("加签成功"));
}

QJsonObject DemoWorkflowDesk::copies(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    if (call.action == kCopyOf) {
        const DemoBillLedger::Bill *bill = billByNumber(call.bills, request.field(QStringLiteral("billnumber")));
        // Receivers are employee ids separated by commas, and empty parts are dropped, so a field
        // holding just "," counts as no receiver.
        const QStringList receivers = request.field(QStringLiteral("senduserid")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!bill)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        if (receivers.isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择抄送人"));
        const QJsonObject row = rowOf(call, *bill);
        const QJsonObject sender = employeeOf(call, call.loginName);
        // Employee ids are turned into logins by walking the accounts, because copies are stored
        // by login. An id that belongs to no account's first corporation adds nothing, and the
        // request still succeeds.
        for (const DemoAccountBook::Account &account : call.backend.accounts().accounts()) {
            if (account.corporations.isEmpty()
                || !receivers.contains(text(account.corporations.first().userInfo, "employeeId")))
                continue;
            const QJsonObject status = QJsonObject{{QStringLiteral("billStatus"), row.value(QLatin1String("billStatus"))}};
            // The entry is a snapshot: a later change of the bill does not update its status or
            // amount. Lower-casing the login here must match the lookup in the list branch. New
            // copies go to the front, and the first one after a reset gets the id "CC2001". The
            // "status" field holds the numeric state as text, which is the form the list's filter
            // compares.
            m_copyTasks[account.loginName.toLower()].prepend(QJsonObject{
                {QStringLiteral("id"), QStringLiteral("CC%1").arg(2000 + ++m_counter)},
                {QStringLiteral("billNumber"), bill->billNo},
                {QStringLiteral("billStatus"), row.value(QLatin1String("billStatus")).toInt() == 2 ? QStringLiteral("审批结束")
                                                                                                   : QStringLiteral("审批中")},
                {QStringLiteral("billName"), text(row, "billName")},
                {QStringLiteral("status"), QString::number(status.value(QLatin1String("billStatus")).toInt())},
                {QStringLiteral("totalAmount"), text(row, "totalAmount")},
                {QStringLiteral("billId"), bill->mainId},
                {QStringLiteral("nodeId"), text(row, "nodeId")},
                {QStringLiteral("createUser"), text(row, "reqUser")},
                {QStringLiteral("sendUser"), text(sender, "name")},
                {QStringLiteral("sendDate"), workflowNow().left(16)},
                {QStringLiteral("memo"), text(row, "memo")},
                // A plan's copy names the plan, so that it opens on the plan screen.
                {QStringLiteral("tmId"), bill->billInfoId == QLatin1String("TRIP") ? bill->mainId : QString()}});
        }
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("抄送成功"));
    }
    // queryCopyOfApprovalListApp: the copies sent to the caller, then the fixture's.
    QList<QJsonObject> rows = m_copyTasks.value(call.loginName.toLower());
    // The fixture's copies are appended to a local list at each request, so they are shown to any
    // caller and never become part of the stored ones.
    for (const QJsonValue &task : m_fixture.value(QLatin1String("copyTasks")).toArray())
        rows.append(task.toObject());
    const QString number = request.field(QStringLiteral("billNumber"));
    const QStringList billIds = request.field(QStringLiteral("billId")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString person = request.field(QStringLiteral("createUser"));
    const QStringList states = request.field(QStringLiteral("billStatus")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QJsonObject> kept;
    for (const QJsonObject &row : std::as_const(rows)) {
        if (!number.isEmpty() && !text(row, "billNumber").contains(number, Qt::CaseInsensitive))
            continue;
        // The filter names bill types; a row names its bill, whose type the ledger knows.
        const DemoBillLedger::Bill *bill = billByNumber(call.bills, text(row, "billNumber"));
        // If the ledger no longer holds the bill, or never did, the row's own "billId" is compared
        // instead. For a trip plan that is in the ledger, a filter of "TRIP" matches.
        if (!billIds.isEmpty() && !billIds.contains(bill ? bill->billInfoId : text(row, "billId")))
            continue;
        if (!person.isEmpty() && !text(row, "createUser").contains(person))
            continue;
        // The states are compared as whole texts, so a filter of "1,2" keeps rows whose status is
        // "1" or "2".
        if (!states.isEmpty() && !states.contains(text(row, "status")))
            continue;
        kept.append(row);
    }
    return pageOf(kept, request, "pageNo");
}

QJsonObject DemoWorkflowDesk::delegation(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    const QString key = call.loginName.toLower();
    // The list is created the first time a login asks, for any of the four actions. The key is
    // stored even when the list is empty, so the "demo" login does not get the fixture's entries
    // back after deleting them.
    if (!m_delegations.contains(key)) {
        QList<QJsonObject> initial;
        if (DemoBillLedger::sameLogin(call.loginName, QStringLiteral("demo"))) {
            for (const QJsonValue &entry : m_fixture.value(QLatin1String("delegations")).toArray())
                initial.append(entry.toObject());
        }
        m_delegations.insert(key, initial);
    }
    // This is a reference into the stored map, so the deletion and the insertion below change the
    // desk's state directly. Do not add another key to the map while it is in use.
    QList<QJsonObject> &mine = m_delegations[key];
    if (call.action == kDelegatePersons) {
        QList<QJsonObject> persons;
        for (const QJsonValue &person : m_fixture.value(QLatin1String("delegatePersons")).toArray())
            persons.append(person.toObject());
        return pageOf(persons, request);
    }
    if (call.action == kDelegations)
        return pageOf(mine, request);
    if (call.action == kDeleteDelegation) {
        const QString id = request.field(QStringLiteral("ids"));
        const qsizetype before = mine.size();
        // The size before and after tells whether a row was removed, and an unknown id therefore
        // ends in a failure. The search covers just the caller's own list.
        mine.erase(std::remove_if(mine.begin(), mine.end(), [&id](const QJsonObject &row) { return text(row, "id") == id; }),
                   mine.end());
        if (before == mine.size())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("委托不存在"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    // setAutoDelegateProcess
    const QString attorney = request.field(QStringLiteral("attorney"));
    const QDate start = QDate::fromString(request.field(QStringLiteral("startTime")), QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(request.field(QStringLiteral("endTime")), QStringLiteral("yyyy-MM-dd"));
    if (attorney.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择受委托人"));
    // The attorney is an employee id, so it is compared with the caller's employee id and not with
    // the login.
    if (attorney == text(employeeOf(call, call.loginName), "employeeId"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("不能委托给自己,请重新选择"));
    // fromString() gives an invalid date for a missing field as well as for a malformed one. This
    // test must precede the order check, which needs two real dates.
    if (!start.isValid() || !end.isValid())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择委托时间"));
    // Equal dates pass, so a delegation may last a single day.
    if (end < start)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("结束时间不能早于开始时间"));
    QString kinds = request.field(QStringLiteral("entrustType"));
    // The brackets are removed before storing, so "[1,2]" is kept as "1,2".
    kinds.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The newest delegation goes first. "attorney" stores the label to display, while the checks
    // above used the id. The counter is shared with the copies, so after one copy "CC2001" the
    // next delegation is "AD3002"; ids stay unique but may skip numbers.
    mine.prepend(QJsonObject{{QStringLiteral("id"), QStringLiteral("AD%1").arg(3000 + ++m_counter)},
                             {QStringLiteral("assignee"), text(employeeOf(call, call.loginName), "employeeId")},
                             {QStringLiteral("attorney"), request.field(QStringLiteral("attorneyLabel"))},
                             {QStringLiteral("start_time"), start.toString(Qt::ISODate)},
                             {QStringLiteral("end_time"), end.toString(Qt::ISODate)},
                             {QStringLiteral("billName"), billTypeNames(m_fixture, request.field(QStringLiteral("billType")))},
                             {QStringLiteral("entrustType"), kinds}});
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("委托成功"));
}
