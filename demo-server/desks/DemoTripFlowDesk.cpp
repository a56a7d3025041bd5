/*
 * Decides under whose login a trip plan request runs, then hands it back to the backend, where the
 * desks after this one do the work. The first request other than a task query files a colleague's
 * plan and notes its delegate in m_delegates, which both the list and the access check read.
 * Requests on a single plan find its bill in the shared ledger and then run as the caller, run as
 * the applicant, or are refused.
 */
#include "DemoTripFlowDesk.h"

#include "DemoAccountBook.h"
#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace {

const QString kFlowQuery = QStringLiteral("queryTripPlanApp");
const QString kFlowWithdraw = QStringLiteral("workFlowRegainActionApp");
const QString kFlowStop = QStringLiteral("endBillWorkFlowActionApp");
const QString kFlowEnd = QStringLiteral("endTripPlanApp");
const QString kFlowTask = QStringLiteral("queryBillFlowApp");
// The plan booked for a colleague is filed with the first trip request, so the bill lists and
// counts of a session that never asks for a trip stay those of the fixtures.
const QStringList kFlowListings = {QStringLiteral("queryTripPlanListApp")};

// Finds a trip bill by main id when key is "mainId", and by bill number for every other key. Bills
// of other kinds are passed over even when the number matches, so callers treat them as not found.
// The pointer comes from find, not from the loop variable, so it does not hang on the lifetime of
// the list being walked.
const DemoBillLedger::Bill *filedTrip(const DemoBillLedger &bills, const QString &key, const QString &value)
{
    if (value.isEmpty())
        return nullptr;
    for (const DemoBillLedger::Bill &bill : bills.bills()) {
        if (bill.billInfoId == DemoTripFlowDesk::TripKind && (key == QLatin1String("mainId") ? bill.mainId : bill.billNo) == value)
            return bills.find(bill.mainId);
    }
    return nullptr;
}

DemoHttpRequest formRequest(const QList<QPair<QString, QString>> &fields)
{
    return DemoHttpRequest::formPost(fields);
}

} // namespace

bool DemoTripFlowDesk::handles(const QString &action) const
{
    return action == kFlowQuery || action == kFlowWithdraw || action == kFlowStop || action == kFlowEnd || action == kFlowTask
           || kFlowListings.contains(action);
}

void DemoTripFlowDesk::reset()
{
    // Both go together: with the flag left set, the colleague's plan would not be filed again
    // after a reset.
    m_seeded = false;
    m_delegates.clear();
}

void DemoTripFlowDesk::seed(const DemoDeskCall &call)
{
    if (m_seeded)
        return;
    // Set before filing, so a plan that could not be created is not tried again until reset.
    m_seeded = true;
    // Files a one-day plan with a single "otherinfo" item and returns its bill number, or an empty
    // string when the reply carries none. The record id comes from the day, as in SEED-2027-01-11,
    // so a second plan on the same day would need another id.
    auto file = [&](const QString &memo, const QString &day) {
        const QJsonArray other{QJsonObject{{QStringLiteral("begintime"), day},
                                           {QStringLiteral("amount"), QStringLiteral("320")},
                                           {QStringLiteral("memo"), memo},
                                           {QStringLiteral("rflag"), QStringLiteral("Y")},
                                           {QStringLiteral("itemrecordid"), QStringLiteral("SEED-") + day}}};
        const DemoHttpRequest request =
            formRequest({{QStringLiteral("memo"), memo},
                         {QStringLiteral("tbegindate"), day},
                         {QStringLiteral("tenddate"), day},
                         {QStringLiteral("reqUser"), QStringLiteral("李娜")},
                         {QStringLiteral("corpname"), QStringLiteral("托维克斯演示集团")},
                         {QStringLiteral("otherinfo"), QString::fromUtf8(QJsonDocument(other).toJson(QJsonDocument::Compact))}});
        // Created under the colleague's login, which makes the colleague the applicant; the
        // delegate is known only through m_delegates.
        const QJsonObject reply =
            call.backend.answerAs(QStringLiteral("creatTripPlanApp"), request, QStringLiteral("twocorp"), call.corpId, this);
        return reply.value(QLatin1String("rspData")).toObject().value(QLatin1String("billnumber")).toString();
    };
    // The colleague's plan waiting for the approver is a fixture, filed with the other waiting bills.
    const QString delegated = file(QStringLiteral("上海展会布展（代订）"), QStringLiteral("2027-01-11"));
    if (!delegated.isEmpty())
        m_delegates.insert(delegated, QStringLiteral("demo"));
}

// Asks the later desks for the task first and builds one from the plan only when that reply's
// msgType is not "N". If the plan cannot be read either, the first reply is returned, so the
// caller sees the answer to its own question and not that of the inner query.
QJsonObject DemoTripFlowDesk::task(const DemoDeskCall &call)
{
    const QString billNumber = call.request.field(QStringLiteral("businessKey"));
    const QJsonObject filed = call.backend.answerAs(call.action, call.request, call.loginName, call.corpId, this);
    if (filed.value(QLatin1String("msgType")).toString() == QLatin1String("N"))
        return filed;
    // A plan of the fixtures, approved before the ledger existed: its task follows its state.
    const DemoHttpRequest ask = formRequest({{QStringLiteral("billnumber"), billNumber}, {QStringLiteral("querytype"), QStringLiteral("1")}});
    const QJsonObject read = call.backend.answerAs(kFlowQuery, ask, call.loginName, call.corpId, this);
    if (read.value(QLatin1String("msgType")).toString() != QLatin1String("N"))
        return filed;
    const QJsonObject plan = read.value(QLatin1String("rspData")).toObject();
    const int state = plan.value(QLatin1String("finishflag")).toInt();
    // The trip desk reads the caller's own plans only: the caller applied for it.
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    // An unknown account, or one without corporations, leaves both user ids empty; the task is
    // still answered.
    const QString owner = account && !account->corporations.isEmpty()
                              ? account->corporations.first().userInfo.value(QLatin1String("employeeId")).toString()
                              : QString();
    // State 7 must be tested before the range from 2 up, which would take it too. So 1 gives 1, 7
    // gives 3, 2 or 8 gives 2, and 0 or a missing finishflag gives 0. Only 1 yields an active task
    // at N2; the rest are complete at "end".
    const int billStatus = state == 1 ? 1 : state == 7 ? 3 : state >= 2 ? 2 : 0;
    QJsonObject row{{QStringLiteral("id"), plan.value(QLatin1String("billmainid"))},
                    {QStringLiteral("billNo"), billNumber},
                    {QStringLiteral("billName"), QStringLiteral("行程规划单")},
                    {QStringLiteral("tmId"), TripKind},
                    {QStringLiteral("taskId"), QStringLiteral("TK-") + plan.value(QLatin1String("billmainid")).toVariant().toString()},
                    {QStringLiteral("reqUserId"), owner},
                    {QStringLiteral("createrId"), owner},
                    {QStringLiteral("billStatus"), billStatus},
                    {QStringLiteral("status"), billStatus == 1 ? QStringLiteral("active") : QStringLiteral("complete")},
                    {QStringLiteral("recall"), false},
                    {QStringLiteral("pattern"), QStringLiteral("0")},
                    {QStringLiteral("nodeId"), billStatus == 1 ? QStringLiteral("N2") : QStringLiteral("end")}};
    return DemoEnvelope::success(row);
}

QJsonObject DemoTripFlowDesk::listWithDelegated(const DemoDeskCall &call)
{
    // A colleague's plans booked by the delegate appear in the delegate's list too, filtered as
    // the delegate asked: both lists are asked whole, then the delegate's page is cut.
    const auto wholeList = [](QList<QPair<QString, QString>> fields) {
        // The caller's own page fields are dropped first, so that the two appended below are the
        // only ones; the other filters stay as sent.
        fields.removeIf([](const QPair<QString, QString> &field) {
            return field.first == QLatin1String("pageNo") || field.first == QLatin1String("pageSize");
        });
        fields.append({QStringLiteral("pageNo"), QStringLiteral("1")});
        fields.append({QStringLiteral("pageSize"), QStringLiteral("100000")});
        return formRequest(fields);
    };
    const DemoHttpRequest whole = wholeList(call.request.fieldList());
    QJsonObject reply = call.backend.answerAs(call.action, whole, call.loginName, call.corpId, this);
    if (reply.value(QLatin1String("rspCode")).toString() != DemoEnvelope::Success)
        return reply;
    QJsonObject data = reply.value(QLatin1String("rspData")).toObject();
    QJsonArray rows = data.value(QLatin1String("data")).toArray();
    // A set, so a colleague with two delegated plans is asked once; asking twice would list both
    // plans twice.
    QSet<QString> applicants;
    for (auto it = m_delegates.cbegin(); it != m_delegates.cend(); ++it) {
        if (!DemoBillLedger::sameLogin(it.value(), call.loginName))
            continue;
        if (const DemoBillLedger::Bill *bill = filedTrip(call.bills, QStringLiteral("billNo"), it.key()))
            applicants.insert(bill->loginName);
    }
    for (const QString &applicant : std::as_const(applicants)) {
        const QJsonObject theirs = call.backend.answerAs(call.action, whole, applicant, call.corpId, this);
        for (const QJsonValue &row : theirs.value(QLatin1String("rspData")).toObject().value(QLatin1String("data")).toArray()) {
            // The colleague's list also holds plans that were not delegated, so each row is
            // checked by its own bill number. A failed reply has no rows and adds nothing.
            if (DemoBillLedger::sameLogin(m_delegates.value(row.toObject().value(QLatin1String("billnumber")).toString()), call.loginName))
                rows.append(row);
        }
    }
    // A missing or unreadable page number counts as 1 and a page size of zero or less as 15. With
    // 20 rows, page 2 of 15 starts at index 15 and holds 5 rows, while "total" stays 20. A page
    // past the end is empty.
    const int pageNo = std::max(1, call.request.field(QStringLiteral("pageNo")).toInt());
    const int asked = call.request.field(QStringLiteral("pageSize")).toInt();
    const int pageSize = asked > 0 ? asked : 15;
    QJsonArray page;
    for (qsizetype i = qsizetype(pageNo - 1) * pageSize; i < rows.size() && page.size() < pageSize; ++i)
        page.append(rows.at(i));
    data.insert(QStringLiteral("data"), page);
    data.insert(QStringLiteral("total"), rows.size());
    reply.insert(QStringLiteral("rspData"), data);
    return reply;
}

QJsonObject DemoTripFlowDesk::answer(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    // A bill's task is asked for by every bill screen: it files nothing.
    if (call.action == kFlowTask)
        return task(call);
    // Must come before the ledger lookup below, or a first request for the seeded plan would not
    // find its bill.
    seed(call);
    if (kFlowListings.contains(call.action))
        return listWithDelegated(call);
    // Ending a plan names it by main id, a query by "billnumber", and withdrawing or stopping by
    // "businessKey".
    const DemoBillLedger::Bill *bill = call.action == kFlowEnd
                                           ? filedTrip(call.bills, QStringLiteral("mainId"), request.field(QStringLiteral("billmainid")))
                                           : filedTrip(call.bills, QStringLiteral("billNo"),
                                                       request.field(call.action == kFlowQuery ? QStringLiteral("billnumber")
                                                                                               : QStringLiteral("businessKey")));
    // A bill or the applicant's own plan: the desks after this one answer as usual.
    if (!bill || DemoBillLedger::sameLogin(bill->loginName, call.loginName))
        return call.backend.answerAs(call.action, request, call.loginName, call.corpId, this);
    const bool delegate = DemoBillLedger::sameLogin(m_delegates.value(bill->billNo), call.loginName);
    const bool approver = DemoBillLedger::isAwaiting(*bill, call.loginName) || DemoBillLedger::handledBy(*bill, call.loginName);
    // Runs under the applicant's login because the trip desk acts on a plan only for its owner. A
    // delegate may use all four plan actions this way; someone the bill awaits, or who has handled
    // it, may only read.
    if (delegate || (approver && call.action == kFlowQuery))
        return call.backend.answerAs(call.action, request, bill->loginName, call.corpId, this);
    // Neither the applicant's nor delegated: refused.
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, call.action == kFlowQuery ? QStringLiteral("无权查看该行程单")
                                                                                       : QStringLiteral("您无权操作该行程单"));
}
