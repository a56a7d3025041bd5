/*
 * Answers the trip plan actions: creating plans, adding and moving nodes, changing state, listing
 * and checking. answer() readies the plan store, m_plans, and hands it to one method per group of
 * actions. Plans are JSON values, so a method that edits one copies it out, changes the copy, puts
 * it back with replace() and then calls bump() on its index. A plan is tied by ledgerId to a bill
 * in the ledger, whose status is set along with finishflag on submission, withdrawal and
 * termination. Other desks reach the same store through readyPlans().
 */
#include "DemoTripDesk.h"

#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QDate>
#include <QJsonDocument>

namespace {

// These names are matched letter by letter, spelling included. A new action has to be added both
// to handles() and to answer(), because answer() sends whatever it does not recognise to
// answerLookup().
const QString kTripQuery = QStringLiteral("queryTripPlanApp");
const QString kCreate = QStringLiteral("creatTripPlanApp");
const QString kAdd = QStringLiteral("addTripPlanItemApp");
const QString kResubmit = QStringLiteral("submitTripPlanItemApp");
const QString kChange = QStringLiteral("changeTripPlanItemApp");
const QString kRegain = QStringLiteral("workFlowRegainActionApp");
const QString kStop = QStringLiteral("endBillWorkFlowActionApp");
const QString kEnd = QStringLiteral("endTripPlanApp");
const QString kList = QStringLiteral("queryTripPlanListApp");
const QString kKnownIds = QStringLiteral("queryBillRecordIdListApp");
const QString kExists = QStringLiteral("checkTripPlanItemExistApp");
const QString kStandards = QStringLiteral("cotrolStandardsValidateApp");
const QString kForm = QStringLiteral("queryTravelPlanDetailFiledsApp");
const QString kTravelCodes = QStringLiteral("queryTravelCodeApp");
const QString kAtPerson = QStringLiteral("aitOtherPersonApp");

// The colleagues' applications the related-bill lookup lists; those with a trip plan ("tmId")
// open as that plan, which the server keeps with the corporation's plans.
const QString kTripDeskRelatedBills = QStringLiteral("lookups/related-bills.json");

// A colleague's approved plan for a related application with a trip plan: one supplementary
// expense per line of the application. None for any other number.
std::optional<QJsonObject> tripDeskRelatedPlan(const DemoDeskCall &call, const QString &billNumber)
{
    for (const QJsonValue &value : call.fixtures.object(kTripDeskRelatedBills).value(QLatin1String("bills")).toArray()) {
        const QJsonObject related = value.toObject();
        // A tmId shorter than two characters counts as no trip plan, so such an application is
        // passed over even when its number matches.
        if (related.value(QLatin1String("billNo")).toString() != billNumber || related.value(QLatin1String("tmId")).toString().size() < 2)
            continue;
        QJsonArray others;
        QString first;
        QString last;
        QString memo;
        const QJsonArray lines = related.value(QLatin1String("detailInfo")).toArray();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QJsonObject source = lines.at(i).toObject().value(QLatin1String("sourceInfo")).toObject();
            const QString day = source.value(QLatin1String("detail_billingtime")).toString();
            // Days are compared as text, which puts dates written year first in the right order.
            // Lines on the 5th, 3rd and 9th of a month give first as the 3rd and last as the 9th.
            first = first.isEmpty() || day < first ? day : first;
            last = day > last ? day : last;
            // The first remark that is not empty becomes the reason of the whole plan.
            if (memo.isEmpty())
                memo = source.value(QLatin1String("detail_remark")).toString();
            // A number is written with two decimals, 120.5 as "120.50", while an amount already
            // stored as text is passed on as it is.
            const QJsonValue amount = source.value(QLatin1String("detail_originalCurrencySum"));
            // The id is the application's id with the line number counted from 1, so it stays the
            // same each time the plan is built.
            others.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-%2").arg(related.value(QLatin1String("id")).toString()).arg(i + 1)},
                                      {QStringLiteral("tripType"), 16},
                                      {QStringLiteral("approvalflag"), 1},
                                      {QStringLiteral("useflag"), QStringLiteral("0")},
                                      {QStringLiteral("rflag"), QStringLiteral("Y")},
                                      {QStringLiteral("amount"), amount.isDouble() ? QString::number(amount.toDouble(), 'f', 2) : amount.toString()},
                                      {QStringLiteral("begintime"), day},
                                      {QStringLiteral("otherList"), source.value(QLatin1String("detail_costType_label"))}});
        }
        const QString person = related.value(QLatin1String("requserId")).toString();
        // Built for the reply and not added to the store here, so the actions that change a stored
        // plan have nothing to work on. Flags 2 and 1 present it as approved.
        return QJsonObject{{QStringLiteral("billnumber"), billNumber},
                           {QStringLiteral("billmainid"), related.value(QLatin1String("id"))},
                           {QStringLiteral("uname"), person},
                           {QStringLiteral("reqUser"), person},
                           {QStringLiteral("deptname"), related.value(QLatin1String("reqDept"))},
                           {QStringLiteral("finishflag"), 2},
                           {QStringLiteral("approvalflag"), 1},
                           {QStringLiteral("memo"), memo},
                           {QStringLiteral("tbegindate"), first},
                           {QStringLiteral("tenddate"), last},
                           {QStringLiteral("otherList"), others}};
    }
    return std::nullopt;
}

} // namespace

bool DemoTripDesk::handles(const QString &action) const
{
    static const QStringList actions = {kTripQuery, kCreate, kAdd, kResubmit, kChange, kRegain, kStop, kEnd, kList, kKnownIds, kExists,
                                        kStandards, kForm, kTravelCodes, kAtPerson};
    return actions.contains(action);
}

void DemoTripDesk::reset()
{
    m_plans.reset();
}

// The way in for other desks, which thereby work on the same plans as this one. Null means that
// the backend has no trip desk or that the plans could not be made ready, and callers have to test
// for it.
DemoTripPlans *DemoTripDesk::readyPlans(const DemoDeskCall &call)
{
    DemoTripDesk *trips = call.backend.desk<DemoTripDesk>();
    return trips && trips->m_plans.ready(call) ? &trips->m_plans : nullptr;
}

// Hands out the stored array itself and not a copy: what a caller changes through the pointer is
// changed for all the actions here. The desk keeps ownership.
QJsonArray *DemoTripDesk::livePlans(const DemoDeskCall &call)
{
    return m_plans.ready(call) ? &m_plans.plans() : nullptr;
}

QJsonObject DemoTripDesk::answer(const DemoDeskCall &call)
{
    // The store has to be ready before any method below touches it; they rely on this and do not
    // ask again.
    if (!m_plans.ready(call))
        return DemoTripPlans::unavailable();
    DemoTripPlans &plans = m_plans;
    if (call.action == kTripQuery)
        return answerQuery(plans, call);
    if (call.action == kCreate)
        return answerCreate(plans, call);
    // Adding and resubmitting share one method, because a resubmission may bring new nodes as
    // well. The flag selects the allowed states and whether approval starts again.
    if (call.action == kAdd || call.action == kResubmit)
        return answerAddNodes(plans, call, call.action == kResubmit);
    if (call.action == kChange)
        return answerMove(plans, call);
    if (call.action == kRegain || call.action == kStop || call.action == kEnd)
        return answerState(plans, call);
    if (call.action == kList)
        return answerList(plans, call);
    if (call.action == kKnownIds)
        return answerKnownIds(plans, call);
    if (call.action == kExists)
        return answerExists(plans, call);
    if (call.action == kStandards)
        return answerStandards(plans, call);
    return answerLookup(plans, call);
}

// The employee's own plans come first, and the colleagues' related applications are tried only
// when none of them has the number.
QJsonObject DemoTripDesk::answerQuery(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const QString billNumber = call.request.field(QStringLiteral("billnumber"));
    for (const QJsonValue &value : std::as_const(plans.plans())) {
        const QJsonObject plan = value.toObject();
        if (plan.value(QLatin1String("loginname")).toString() == call.loginName
            && plan.value(QLatin1String("billnumber")).toString() == billNumber) {
            // What goes out is the result of stamped(), not the bare stored object; the list
            // action does the same.
            return DemoEnvelope::success(plans.stamped(plan));
        }
    }
    if (const std::optional<QJsonObject> related = tripDeskRelatedPlan(call, billNumber))
        return DemoEnvelope::success(plans.stamped(*related));
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
}

QJsonObject DemoTripDesk::answerCreate(DemoTripPlans &plans, const DemoDeskCall &call)
{
    // The two checks below compare the request with the employee record. Each applies only when
    // the request sends the value and a record was found, so a filing without reqUserId and rankid
    // passes.
    const QJsonObject employee = plans.employeeOf(call);
    const QString requester = call.request.field(QStringLiteral("reqUserId"));
    if (!requester.isEmpty() && !employee.isEmpty() && requester != DemoTripPlans::text(employee, "empid"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("申请人与当前登录人不符"));
    const QString rank = call.request.field(QStringLiteral("rankid"));
    if (!rank.isEmpty() && !employee.isEmpty() && rank != DemoTripPlans::text(employee, "rank"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("职级与员工档案不符"));

    const QString recordId = call.request.field(QStringLiteral("billrecordid"));
    // The record id comes from the client and makes creation repeatable: sending the same one
    // again returns the numbers of the plan already held and creates neither a second plan nor a
    // second bill.
    if (const auto known = plans.findPlan(call.loginName, QStringLiteral("billrecordid"), recordId)) {
        const QJsonObject plan = plans.plans().at(*known).toObject();
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), plan.value(QLatin1String("billnumber"))},
                                                 {QStringLiteral("billmainid"), plan.value(QLatin1String("billmainid"))},
                                                 {QStringLiteral("version"), plan.value(QLatin1String("version"))}},
                                     QStringLiteral("行程规划单已提交"));
    }

    // Year and month, then a running number above 600000: a nextNumber() of 7 in January gives A,
    // the year, 01 and 600007.
    const QString billNumber = QStringLiteral("A%1%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMM"))).arg(600000 + plans.nextNumber());
    // The plan belongs to the company sent, else to the corporation signed in; its code is that
    // company's id, which a change of ticket compares.
    const QString company = call.request.field(QStringLiteral("corpid")).isEmpty() ? call.corpId
                                                                                    : call.request.field(QStringLiteral("corpid"));
    // A new plan starts in approval, with finishflag 1, and at version 1. It is a local value
    // until the append at the end, so a refusal has to come before that point and later fields
    // have to be inserted before it.
    QJsonObject plan{{QStringLiteral("billnumber"), billNumber},
                     {QStringLiteral("billrecordid"), recordId},
                     {QStringLiteral("loginname"), call.loginName},
                     {QStringLiteral("uname"), call.request.field(QStringLiteral("reqUser"))},
                     {QStringLiteral("reqUser"), call.request.field(QStringLiteral("reqUser"))},
                     {QStringLiteral("reqUserId"), requester},
                     {QStringLiteral("createrId"), DemoTripPlans::text(employee, "empid")},
                     {QStringLiteral("deptid"), call.request.field(QStringLiteral("deptid"))},
                     {QStringLiteral("deptname"), call.request.field(QStringLiteral("deptname"))},
                     {QStringLiteral("companyid"), company},
                     {QStringLiteral("companycode"), company},
                     {QStringLiteral("companyname"), call.request.field(QStringLiteral("corpname"))},
                     {QStringLiteral("memo"), call.request.field(QStringLiteral("memo"))},
                     {QStringLiteral("tbegindate"), call.request.field(QStringLiteral("tbegindate"))},
                     {QStringLiteral("tenddate"), call.request.field(QStringLiteral("tenddate"))},
                     {QStringLiteral("finishflag"), 1},
                     {QStringLiteral("approvalflag"), 0},
                     {QStringLiteral("version"), QStringLiteral("1")},
                     {QStringLiteral("createtime"), DemoTripPlans::now()},
                     {QStringLiteral("budgetShow"), QStringLiteral("000")},
                     {QStringLiteral("overbudgetflag"), QStringLiteral("0")}};
    // Comes before the bill is built: billamount, which the bill copies below, is not among the
    // fields set above and can only come from adding the nodes.
    plans.addNodes(plan, plans.sentNodes(call, call.loginName));
    // The plan's form row is kept with the form's fields, so that the plan shows it with captions.
    const QJsonObject row = QJsonDocument::fromJson(call.request.field(QStringLiteral("detail[]")).toUtf8()).object();
    // A missing or malformed detail[] parses to an empty object, and the plan then has no "data"
    // at all.
    if (!row.isEmpty())
        plan.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("columnInfo"), plans.form().value(QLatin1String("columnInfo"))},
                                                        {QStringLiteral("detail"), QJsonArray{row}}});

    // The ledger entry carries the same bill number, so that the plan also exists as a bill that
    // can be approved.
    DemoBillLedger::Bill bill;
    bill.billNo = billNumber;
    bill.billInfoId = QStringLiteral("TRIP");
    bill.loginName = call.loginName;
    bill.corpId = call.corpId;
    bill.status = QStringLiteral("approving");
    bill.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("行程规划单")},
                            {QStringLiteral("billType"), QStringLiteral("9")},
                            {QStringLiteral("amount"), DemoTripPlans::text(plan, "billamount")},
                            {QStringLiteral("memo"), DemoTripPlans::text(plan, "memo")},
                            {QStringLiteral("reqUser"), DemoTripPlans::text(plan, "reqUser")},
                            {QStringLiteral("reqUserId"), requester}};
    const QString mainId = call.bills.store(bill);
    plan.insert(QStringLiteral("billmainid"), mainId);
    // answerAddNodes() and answerState() find the bill again through ledgerId; without it they
    // would change the plan and leave the bill behind.
    plan.insert(QStringLiteral("ledgerId"), mainId);
    plan.insert(QStringLiteral("ledgerStatus"), QStringLiteral("approving"));
    // Appended last, because the array stores a copy and later inserts into plan would be lost.
    // The position matters too: the order list takes the end of the array as the newest plan.
    plans.plans().append(plan);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), billNumber},
                                             {QStringLiteral("billmainid"), mainId},
                                             {QStringLiteral("version"), QStringLiteral("1")}},
                                 QStringLiteral("行程规划单已提交"));
}

QJsonObject DemoTripDesk::answerAddNodes(DemoTripPlans &plans, const DemoDeskCall &call, bool resubmit)
{
    const auto at = plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return DemoTripPlans::planNotFound();
    QJsonObject plan = plans.plans().at(*at).toObject();
    const int state = plan.value(QLatin1String("finishflag")).toInt();
    // A resubmission needs a withdrawn plan, state 3. Plain adding is allowed in 0, 2 and 3, so
    // neither is possible while a plan is in approval (1), nor after it was stopped (7) or ended
    // (8).
    if (resubmit ? state != 3 : (state != 0 && state != 2 && state != 3))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前行程状态不能提交节点"));
    const QJsonObject edit = DemoTripPlans::arrayField(call, QStringLiteral("maininfo")).first().toObject();
    for (const char *key : {"tbegindate", "tenddate", "memo"}) {
        // An empty value leaves the plan's own in place, so the dates and the reason can be
        // replaced this way but not cleared.
        if (!DemoTripPlans::text(edit, key).isEmpty())
            plan.insert(QLatin1String(key), edit.value(QLatin1String(key)));
    }
    // Works on the local copy and returns how many nodes were taken, which the reply reports as
    // "added".
    const int added = plans.addNodes(plan, plans.sentNodes(call, DemoTripPlans::text(plan, "loginname")));
    if (resubmit) {
        // The plan goes back into approval, and the bill follows if the ledger has one.
        // ledgerStatus is the plan's copy of the bill's status and is set together with it.
        plan.insert(QStringLiteral("finishflag"), 1);
        if (DemoBillLedger::Bill *bill = call.bills.find(DemoTripPlans::text(plan, "ledgerId"))) {
            bill->status = QStringLiteral("approving");
            plan.insert(QStringLiteral("ledgerStatus"), bill->status);
        }
    }
    // bump() gets only the index and so works on the stored plan. The edited copy has to be in
    // place first, and the version for the reply has to be read from the store afterwards.
    plans.plans().replace(*at, plan);
    plans.bump(*at);
    const QJsonObject stored = plans.plans().at(*at).toObject();
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), stored.value(QLatin1String("billnumber"))},
                                             {QStringLiteral("billmainid"), stored.value(QLatin1String("billmainid"))},
                                             {QStringLiteral("version"), stored.value(QLatin1String("version"))},
                                             {QStringLiteral("added"), added}},
                                 resubmit ? QStringLiteral("行程规划单已重新提交") : QStringLiteral("节点已提交"));
}

QJsonObject DemoTripDesk::answerMove(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto from = plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("oldbillnumber")));
    const auto to = plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    // Source and target have to be two different plans of this login. With the same plan on both
    // sides, the two copies below would overwrite each other.
    if (!from || !to || *from == *to)
        return DemoTripPlans::planNotFound();
    // Both are copies, and the store is not written until at least one node has moved, so a
    // refusal leaves both plans as they were.
    QJsonObject source = plans.plans().at(*from).toObject();
    QJsonObject target = plans.plans().at(*to).toObject();
    if (!DemoTripPlans::sameCompany(source, target))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能改签到相同公司下的行程单中"));
    int moved = 0;
    // Pairs the request field with the node list of the plan. Domestic and international flights
    // arrive in separate fields but live in one list.
    const std::pair<const char *, const char *> fields[] = {{"flightinfo", "flightinfoList"}, {"interflightinfo", "flightinfoList"},
                                                            {"hotelinfo", "hotelinfoList"}, {"carinfo", "carinfoList"},
                                                            {"traininfo", "trainList"}, {"otherinfo", "otherList"}};
    for (const auto &[field, list] : fields) {
        for (const QJsonValue &id : DemoTripPlans::arrayField(call, QLatin1String(field))) {
            QJsonArray nodes = source.value(QLatin1String(list)).toArray();
            for (qsizetype n = 0; n < nodes.size(); ++n) {
                // Compared as text, so an id sent as a number finds its node as well.
                if (DemoTripPlans::text(nodes.at(n).toObject(), "id") != id.toVariant().toString())
                    continue;
                QJsonArray into = target.value(QLatin1String(list)).toArray();
                // The node is appended to the target before it is removed from the source, since
                // after removeAt() the index n would name the next node.
                into.append(nodes.at(n));
                target.insert(QLatin1String(list), into);
                nodes.removeAt(n);
                ++moved;
                // One id moves one node, and the index is no longer valid after the removal.
                break;
            }
            // Written back after each id, because the next one reads the list from source again.
            // An id sent twice therefore finds nothing the second time and is not moved twice.
            source.insert(QLatin1String(list), nodes);
        }
    }
    // Ids that match nothing are skipped silently as long as another one moved; only a request
    // that moves nothing at all is refused.
    if (moved == 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("没有可移动的节点"));
    // replace() keeps the positions, so both indexes stay valid for the second write and for the
    // two bumps.
    plans.plans().replace(*from, source);
    plans.plans().replace(*to, target);
    plans.bump(*from);
    plans.bump(*to);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("节点已移动"));
}

// Moves a plan from one finishflag to the next. Withdrawing takes 1 to 3, stopping takes 1, 2 or 3
// to 7, and ending takes 2 to 8; any other start is refused before anything is written. States 7
// and 8 are final here, as no branch starts from them.
QJsonObject DemoTripDesk::answerState(DemoTripPlans &plans, const DemoDeskCall &call)
{
    // Ending names the plan by its billmainid, while the two workflow actions send the bill number
    // as businessKey.
    const bool byMainId = call.action == kEnd;
    const auto at = byMainId ? plans.findPlan(call.loginName, QStringLiteral("billmainid"), call.request.field(QStringLiteral("billmainid")))
                             : plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("businessKey")));
    if (!at)
        return DemoTripPlans::planNotFound();
    QJsonObject plan = plans.plans().at(*at).toObject();
    const int state = plan.value(QLatin1String("finishflag")).toInt();
    // Null when the ledger has no such bill; the plan still changes state, which is why the uses
    // below test it.
    DemoBillLedger::Bill *bill = call.bills.find(DemoTripPlans::text(plan, "ledgerId"));
    QString message;
    if (call.action == kRegain) {
        if (state != 1)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前行程不在审批中，不能撤回"));
        plan.insert(QStringLiteral("finishflag"), 3);
        if (bill)
            bill->status = QStringLiteral("withdrawn");
        message = QStringLiteral("撤回成功");
    } else if (call.action == kStop) {
        if (state != 1 && state != 2 && state != 3)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前行程不能终止"));
        plan.insert(QStringLiteral("finishflag"), 7);
        if (bill)
            bill->status = QStringLiteral("terminated");
        message = QStringLiteral("行程已终止");
    } else {
        if (state != 2)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前行程不能结束"));
        // The bill's status is not changed here: the trip is over, but its approval stands.
        plan.insert(QStringLiteral("finishflag"), 8);
        message = QStringLiteral("行程已结束");
    }
    // Also done after ending, so that the plan's copy matches whatever status the bill has by now.
    if (bill)
        plan.insert(QStringLiteral("ledgerStatus"), bill->status);
    plans.plans().replace(*at, plan);
    plans.bump(*at);
    return DemoEnvelope::success(QJsonValue(), message);
}

// Filters in two stages: the query type chooses the plans that qualify for a purpose, and the
// optional fields then narrow them down. Paging comes last, so that the total counts the matches
// and not the page.
QJsonObject DemoTripDesk::answerList(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const int queryType = call.request.field(QStringLiteral("querytype")).toInt();
    const int pageNo = std::max(1, call.request.field(QStringLiteral("pageNo")).toInt());
    // A page size that is missing, unreadable, zero or negative becomes 15.
    const int pageSize = std::max(1, call.request.field(QStringLiteral("pageSize")).toInt() > 0 ? call.request.field(QStringLiteral("pageSize")).toInt() : 15);
    const QString billNumber = call.request.field(QStringLiteral("billnumber"));
    const QString from = DemoTripPlans::dayOf(call.request.field(QStringLiteral("begintdate")));
    const QString to = DemoTripPlans::dayOf(call.request.field(QStringLiteral("enddate")));
    const QString startTime = DemoTripPlans::dayOf(call.request.field(QStringLiteral("starttime")));
    const QString endTime = DemoTripPlans::dayOf(call.request.field(QStringLiteral("endtime")));
    // A comma-separated list such as "2,3". Empty parts are dropped, so an empty field gives an
    // empty list, which means no filter.
    const QStringList states = call.request.field(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString keyword = call.request.field(QStringLiteral("formmemo"));

    QJsonArray matches;
    for (const QJsonValue &value : std::as_const(plans.plans())) {
        const QJsonObject plan = value.toObject();
        if (!DemoTripPlans::sameLogin(DemoTripPlans::text(plan, "loginname"), call.loginName))
            continue;
        const int state = plan.value(QLatin1String("finishflag")).toInt();
        const QString begin = DemoTripPlans::dayOf(DemoTripPlans::text(plan, "tbegindate"));
        const QString end = DemoTripPlans::dayOf(DemoTripPlans::text(plan, "tenddate"));
        bool keep = true;
        switch (queryType) {
        case 1: keep = state == 1; break;                                                  // in approval
        // The plan has to enclose the whole period asked for: a trip from the 3rd to the 9th fits
        // the 4th to the 8th, but not the 2nd to the 8th. An empty bound is not checked.
        case 2: keep = (state == 0 || state == 2 || state == 3) && (from.isEmpty() || begin <= from) && (to.isEmpty() || end >= to); break;
        case 3: keep = state == 2 || state == 3; break;                                    // where a changed ticket may go
        // The plan with the number sent is left out, since answerMove() refuses a plan as its own
        // target.
        case 4: keep = state == 2 && DemoTripPlans::text(plan, "billnumber") != billNumber; break;        // where a node may move
        // Other types, a missing one included, take plans in every state, or just the one whose
        // bill number was sent.
        default: keep = queryType != 2 && (billNumber.isEmpty() || DemoTripPlans::text(plan, "billnumber") == billNumber); break;
        }
        if (keep && !states.isEmpty())
            keep = states.contains(QString::number(state));
        // The keyword may stand anywhere in the reason or in the bill number, and upper and lower
        // case count as different.
        if (keep && !keyword.isEmpty())
            keep = DemoTripPlans::text(plan, "memo").contains(keyword) || DemoTripPlans::text(plan, "billnumber").contains(keyword);
        // Unlike query type 2, these two tests ask only for an overlap: a trip from the 3rd to the
        // 9th is kept for the 8th to the 12th, because it ends after the 8th and begins before the
        // 12th.
        if (keep && !startTime.isEmpty())
            keep = end >= startTime;
        if (keep && !endTime.isEmpty())
            keep = begin <= endTime;
        if (keep)
            matches.append(plans.stamped(plan));
    }
    QJsonArray page;
    // Widened before multiplying, so a large page number cannot overflow int. A page beyond the
    // last match comes back empty, with the total still right.
    for (qsizetype i = qsizetype(pageNo - 1) * pageSize; i < matches.size() && page.size() < pageSize; ++i)
        page.append(matches.at(i));

    // The unsent copies the phone asks about that are already here.
    QJsonArray known;
    for (const QJsonValue &id : DemoTripPlans::arrayField(call, QStringLiteral("billrecordidlist"))) {
        if (plans.findPlan(call.loginName, QStringLiteral("billrecordid"), id.toVariant().toString()))
            known.append(id);
    }
    // The known ids are looked up among the employee's stored plans, so neither the filters nor
    // the page affects them.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), page},
                                             {QStringLiteral("total"), matches.size()},
                                             {QStringLiteral("billrecordidlist"), known}});
}

// Tells a client which of its record ids the server already holds, for plans and for each kind of
// node. The reply uses the request's own field names, and a list with no known id is returned
// empty rather than left out.
QJsonObject DemoTripDesk::answerKnownIds(DemoTripPlans &plans, const DemoDeskCall &call)
{
    QJsonObject reply;
    QJsonArray trips;
    for (const QJsonValue &id : DemoTripPlans::arrayField(call, QStringLiteral("billrecordidlist"))) {
        if (plans.findPlan(call.loginName, QStringLiteral("billrecordid"), id.toVariant().toString()))
            trips.append(id);
    }
    reply.insert(QStringLiteral("billrecordidlist"), trips);
    for (const DemoTripPlans::NodeKind &kind : DemoTripPlans::kinds()) {
        // Collected over all the employee's plans whatever their state, so a node in a stopped or
        // ended plan still counts as known.
        QStringList held;
        for (const QJsonValue &value : std::as_const(plans.plans())) {
            const QJsonObject plan = value.toObject();
            if (!DemoTripPlans::sameLogin(DemoTripPlans::text(plan, "loginname"), call.loginName))
                continue;
            for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray())
                held.append(DemoTripPlans::text(node.toObject(), "itemrecordid"));
        }
        QJsonArray ids;
        for (const QJsonValue &id : DemoTripPlans::arrayField(call, QLatin1String(kind.known))) {
            // Nodes stored without an itemrecordid put empty text into held; without the first
            // test an empty id would be reported as known.
            if (!id.toVariant().toString().isEmpty() && held.contains(id.toVariant().toString()))
                ids.append(id);
        }
        reply.insert(QLatin1String(kind.known), ids);
    }
    return DemoEnvelope::success(reply);
}

// Looks for a node that would book the same thing for the same traveller twice. The first clash
// found ends the search with a failure that describes it; success means that no clash was found
// among flights, trains and hotels.
QJsonObject DemoTripDesk::answerExists(DemoTripPlans &plans, const DemoDeskCall &call)
{
    auto liveNodes = [&plans, &call](const char *list) {
        QList<QJsonObject> nodes;
        for (const QJsonValue &value : std::as_const(plans.plans())) {
            const QJsonObject plan = value.toObject();
            const int state = plan.value(QLatin1String("finishflag")).toInt();
            // Stopped (7) and ended (8) plans no longer block a new booking, and neither do nodes
            // with useflag "1" in the plans that remain.
            if (!DemoTripPlans::sameLogin(DemoTripPlans::text(plan, "loginname"), call.loginName) || state == 7 || state == 8)
                continue;
            for (const QJsonValue &node : plan.value(QLatin1String(list)).toArray()) {
                if (DemoTripPlans::text(node.toObject(), "useflag") != QLatin1String("1"))
                    nodes.append(node.toObject());
            }
        }
        return nodes;
    };
    for (const QJsonValue &value : DemoTripPlans::arrayField(call, QStringLiteral("flightinfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("flightinfoList")) {
            // A node is not compared with itself, so one that is being edited does not clash with
            // its own stored copy. The stored idnumber may hold several travellers separated by
            // commas, and the one asked about has to be among them. The flight's day comes from
            // flightdate, or from takeofftime where that is empty.
            if (DemoTripPlans::text(node, "id") != DemoTripPlans::text(asked, "id") && DemoTripPlans::text(node, "idnumber").split(QLatin1Char(',')).contains(DemoTripPlans::text(asked, "idnumber"))
                && DemoTripPlans::text(node, "flightnum") == DemoTripPlans::text(asked, "flightnum")
                && DemoTripPlans::dayOf(DemoTripPlans::text(node, "flightdate").isEmpty() ? DemoTripPlans::text(node, "takeofftime") : DemoTripPlans::text(node, "flightdate")) == DemoTripPlans::dayOf(DemoTripPlans::text(asked, "flightdate")))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter,
                                             QStringLiteral("%1 已有%2航班的行程节点").arg(DemoTripPlans::text(asked, "flightdate"), DemoTripPlans::text(asked, "flightnum")));
        }
    }
    for (const QJsonValue &value : DemoTripPlans::arrayField(call, QStringLiteral("traininfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("trainList")) {
            // The same pattern as for flights: another node's id, the traveller within a
            // comma-separated idcard, then the train number and begintime.
            if (DemoTripPlans::text(node, "id") != DemoTripPlans::text(asked, "id") && DemoTripPlans::text(node, "idcard").split(QLatin1Char(',')).contains(DemoTripPlans::text(asked, "idcard"))
                && DemoTripPlans::text(node, "trainnumber") == DemoTripPlans::text(asked, "trainnumber") && DemoTripPlans::text(node, "begintime") == DemoTripPlans::text(asked, "begintime"))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter,
                                             QStringLiteral("已有%1车次的行程节点").arg(DemoTripPlans::text(asked, "trainnumber")));
        }
    }
    for (const QJsonValue &value : DemoTripPlans::arrayField(call, QStringLiteral("hotelinfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("hotelinfoList")) {
            // Guests are stored as objects in an array and not as comma-separated text, so each
            // one is compared in turn.
            bool guest = false;
            for (const QJsonValue &g : node.value(QLatin1String("guestinfoarray")).toArray())
                guest = guest || DemoTripPlans::text(g.toObject(), "idcard") == DemoTripPlans::text(asked, "idcard");
            // Note the two spellings: the stored node has citycode, the request cityCode. Both
            // days have to agree, regardless of the time of day, so a stay from the 3rd to the 5th
            // does not clash with one from the 4th to the 6th.
            if (guest && DemoTripPlans::text(node, "id") != DemoTripPlans::text(asked, "id") && DemoTripPlans::text(node, "citycode") == DemoTripPlans::text(asked, "cityCode")
                && DemoTripPlans::dayOf(DemoTripPlans::text(node, "intime")) == DemoTripPlans::dayOf(DemoTripPlans::text(asked, "intime")) && DemoTripPlans::dayOf(DemoTripPlans::text(node, "outtime")) == DemoTripPlans::dayOf(DemoTripPlans::text(asked, "outtime")))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("入住人已有相同日期的酒店节点"));
        }
    }
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("没有重复的行程节点"));
}

QJsonObject DemoTripDesk::answerStandards(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const QJsonArray items = DemoTripPlans::arrayField(call, QStringLiteral("rankjson"));
    // An empty or unreadable list is refused, so that it cannot pass for a check with no findings.
    if (items.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("没有需要校验的差旅标准"));
    QString error;
    const std::optional<QJsonArray> rows = plans.standards().check(items, &error);
    // One item with an unknown rank fails the whole request, with the text that check() put into
    // error.
    if (!rows)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, error);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), *rows}});
}

QJsonObject DemoTripDesk::answerLookup(DemoTripPlans &plans, const DemoDeskCall &call)
{
    // Only the columns are sent; the form fixture also holds the travel codes, which have their
    // own action below.
    if (call.action == kForm)
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("columnInfo"), plans.form().value(QLatin1String("columnInfo"))}});
    if (call.action == kTravelCodes)
        return DemoEnvelope::success(plans.form().value(QLatin1String("travelCodes")));
    // The one left: a reminder to the people named on a plan.
    if (!plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billNumber"))))
        return DemoTripPlans::planNotFound();
    // Checked after the plan, so an unknown bill number is reported first.
    if (call.request.field(QStringLiteral("byAssigne")).isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择提醒的人员"));
    // The reminder is only confirmed: neither the plan nor the ledger is changed.
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("已提醒"));
}
