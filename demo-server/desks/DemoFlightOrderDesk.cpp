/*
 * Lists a user's flight orders and applies refunds, changes and withdrawn changes to the tickets
 * in them. The desk keeps no orders itself: it borrows the live trip plans from the trip desk and
 * edits them in place, so a later list shows the result. The three edits find the ticket by login,
 * bill and ticket number, check its status, then write the changed node back. A change also adds a
 * new ticket that points to the old one through "changeof", and withdrawing it uses that link to
 * remove the ticket again.
 */
#include "DemoFlightOrderDesk.h"

#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QString kOrderList = QStringLiteral("queryOrderListApp");
const QStringList kRefunds = {QStringLiteral("flightRefundApplyApp"), QStringLiteral("interFlightRefundApplyApp")};
const QStringList kRevokes = {QStringLiteral("revokeChangeApplyApp"), QStringLiteral("revokeInterFlightChangeApplyApp")};
const QStringList kChangesInTrip = {QStringLiteral("flightChangeApplyApp"), QStringLiteral("interFlightChangeApplyApp")};
const QStringList kChangesAfter = {QStringLiteral("flightChangeApplyAfterApp"), QStringLiteral("interFlightChangeApplyAfterApp")};
const QString kFlights = QStringLiteral("flightinfoList");

// Going through QVariant lets numbers and strings read alike, so 3 and "3" both give "3"; a
// missing key gives an empty string.
QString foText(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

bool foSameLogin(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QJsonObject foNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单不存在"));
}

// Qt's JSON containers hand out copies, so the node, the list and the plan each have to be put
// back for the change to reach the live data. The version is stored as text and goes up by one,
// "7" to "8"; a missing one counts as 0. Both indexes must be valid.
void foSetNode(QJsonArray &plans, qsizetype plan, qsizetype node, const QJsonObject &value)
{
    QJsonObject p = plans.at(plan).toObject();
    QJsonArray nodes = p.value(kFlights).toArray();
    nodes.replace(node, value);
    p.insert(kFlights, nodes);
    p.insert(QStringLiteral("version"), QString::number(foText(p, "version").toInt() + 1));
    plans.replace(plan, p);
}

} // namespace

bool DemoFlightOrderDesk::handles(const QString &action) const
{
    return action == kOrderList || kRefunds.contains(action) || kRevokes.contains(action) || kChangesInTrip.contains(action)
        || kChangesAfter.contains(action);
}

// Order lists are accepted only for querytype "1"; the other actions need no further test.
bool DemoFlightOrderDesk::takes(const QString &action, const DemoHttpRequest &request) const
{
    return action != kOrderList || request.field(QStringLiteral("querytype")) == QLatin1String("1");
}

// Returns positions, not the ticket, because the callers have to write back to the same place.
// They hold only as long as nothing is inserted or removed ahead of them.
std::optional<DemoFlightOrderDesk::At> DemoFlightOrderDesk::findTicket(const QJsonArray &plans, const QString &loginName,
                                                                       const QString &billNum, const QString &ticketNum) const
{
    // Without this test an empty number in the request would match a node that lacks the field,
    // since both read as empty text.
    if (billNum.isEmpty() || ticketNum.isEmpty())
        return std::nullopt;
    for (qsizetype p = 0; p < plans.size(); ++p) {
        const QJsonObject plan = plans.at(p).toObject();
        if (!foSameLogin(foText(plan, "loginname"), loginName))
            continue;
        const QJsonArray nodes = plan.value(kFlights).toArray();
        for (qsizetype n = 0; n < nodes.size(); ++n) {
            const QJsonObject node = nodes.at(n).toObject();
            if (foText(node, "billnum") == billNum && foText(node, "ticketnum") == ticketNum)
                return At{p, n};
        }
    }
    return std::nullopt;
}

QJsonObject DemoFlightOrderDesk::answer(const DemoDeskCall &call)
{
    DemoTripDesk *trips = call.backend.desk<DemoTripDesk>();
    // The pointer leads to the trip desk's own array, so the edits below need no separate save.
    QJsonArray *plans = trips ? trips->livePlans(call) : nullptr;
    if (!plans)
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("行程数据暂不可用"));
    if (call.action == kOrderList)
        return answerOrders(call, *plans);
    if (kRefunds.contains(call.action))
        return answerRefund(call, *plans);
    if (kRevokes.contains(call.action))
        return answerRevoke(call, *plans);
    // Whatever is left is taken as a change, so a new action in handles needs its own branch
    // above.
    return answerChange(call, *plans);
}

// Turns each flight node into an order of its own: the plan's fields form the base and the node's
// fields go over them. Live orders come first, then the matching ones from the fixture, and the
// page is cut from the joined list.
QJsonObject DemoFlightOrderDesk::answerOrders(const DemoDeskCall &call, const QJsonArray &plans) const
{
    QJsonArray orders;
    for (const QJsonValue &value : plans) {
        const QJsonObject plan = value.toObject();
        if (!foSameLogin(foText(plan, "loginname"), call.loginName))
            continue;
        QJsonObject header = plan;
        // Dropping the nested lists keeps them from being repeated in each order. With the plan's
        // "id" gone too, an order shows the ticket's id or none.
        for (const char *key : {"flightinfoList", "hotelinfoList", "carinfoList", "trainList", "otherList", "ledgerId",
                                "ledgerStatus", "useflag", "approvalflag", "id"})
            header.remove(QLatin1String(key));
        for (const QJsonValue &node : plan.value(kFlights).toArray()) {
            QJsonObject order = header;
            const QJsonObject flight = node.toObject();
            for (auto it = flight.begin(); it != flight.end(); ++it) {
                // A node the app sent carries an empty "billnumber": the plan's stays.
                if (it.value().toVariant().toString().isEmpty() && !foText(header, qPrintable(it.key())).isEmpty())
                    continue;
                order.insert(it.key(), it.value());
            }
            // The order carries the plan's reason, not a supplementary one.
            order.insert(QStringLiteral("memo"), plan.value(QLatin1String("memo")));
            orders.append(order);
        }
    }
    for (const QJsonValue &old : call.fixtures.object(QStringLiteral("orders-demo.json"))
                                     .value(QLatin1String("orders")).toObject().value(QLatin1String("1")).toArray()) {
        if (foSameLogin(foText(old.toObject(), "loginname"), call.loginName))
            orders.append(old);
    }
    // A missing or unreadable number becomes 1, so a request without a page size gets a single
    // order.
    const int pageNum = std::max(1, call.request.field(QStringLiteral("pageNum")).toInt());
    const int pageSize = std::max(1, call.request.field(QStringLiteral("pageSize")).toInt());
    QJsonArray page;
    // Page 3 with size 10 starts at index 20. The widening comes before the multiplication, so
    // large page numbers do not overflow int on 64-bit systems; a page past the end is empty and
    // still a success.
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < orders.size() && page.size() < pageSize; ++i)
        page.append(orders.at(i));
    return DemoEnvelope::success(page);
}

QJsonObject DemoFlightOrderDesk::answerRefund(const DemoDeskCall &call, QJsonArray &plans)
{
    const auto at = findTicket(plans, call.loginName, call.request.field(QStringLiteral("billNum")),
                               call.request.field(QStringLiteral("ticketNum")));
    if (!at)
        return foNotFound();
    const QJsonObject plan = plans.at(at->plan).toObject();
    QJsonObject node = plan.value(kFlights).toArray().at(at->node).toObject();
    const int finish = plan.value(QLatin1String("finishflag")).toInt();
    // Both values must be stored as numbers, since toInt on a JSON string gives 0 and the request
    // would be refused.
    if (node.value(QLatin1String("status")).toInt() != 40000 || (finish != 2 && finish != 3))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前机票状态不能退票"));
    node.insert(QStringLiteral("status"), 50201);
    node.insert(QStringLiteral("explain"), call.request.field(QStringLiteral("explain")));
    foSetNode(plans, at->plan, at->node, node);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("退票申请已提交"));
}

// The old ticket is "改期中" with the new flight named on it; the new ticket joins the target
// plan, waiting to be issued, until the change is issued or withdrawn.
QJsonObject DemoFlightOrderDesk::answerChange(const DemoDeskCall &call, QJsonArray &plans)
{
    const auto at = findTicket(plans, call.loginName, call.request.field(QStringLiteral("billNum")),
                               call.request.field(QStringLiteral("ticketNum")));
    if (!at)
        return foNotFound();
    const QJsonObject plan = plans.at(at->plan).toObject();
    QJsonObject node = plan.value(kFlights).toArray().at(at->node).toObject();
    const int finish = plan.value(QLatin1String("finishflag")).toInt();
    if (node.value(QLatin1String("status")).toInt() != 40000 || (finish != 2 && finish != 3))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前机票状态不能改签"));
    const QString from = foText(plan, "billnumber");
    if (call.request.field(QStringLiteral("frombillnumber")) != from)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("原机票不在该行程单中"));
    const QString target = call.request.field(QStringLiteral("tobillnumber"));
    qsizetype targetIndex = -1;
    // The search does not stop at the first hit, so the last plan with this number and login is
    // the one used.
    for (qsizetype p = 0; p < plans.size(); ++p) {
        const QJsonObject other = plans.at(p).toObject();
        if (foSameLogin(foText(other, "loginname"), call.loginName) && foText(other, "billnumber") == target)
            targetIndex = p;
    }
    if (targetIndex < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
    if (!DemoTripPlans::sameCompany(plans.at(at->plan).toObject(), plans.at(targetIndex).toObject()))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能改签到相同公司下的行程单中"));
    const bool sameTrip = target == from;
    // The action and the target have to agree: the in-trip actions need the ticket's own plan, the
    // other two need a different one.
    if (sameTrip != kChangesInTrip.contains(call.action))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("改签行程单不正确"));
    const QString toFlight = call.request.field(QStringLiteral("toflightnum"));
    node.insert(QStringLiteral("status"), 50301);
    node.insert(QStringLiteral("tobillnumber"), target);
    node.insert(QStringLiteral("toflightnum"), toFlight);
    foSetNode(plans, at->plan, at->node, node);

    // Makes the new ids distinct: with the counter at 1 the ticket gets "F880001" and the bill
    // number "FC80001".
    ++m_counter;
    QJsonObject ticket;
    for (const char *key : {"flightnum", "airline", "airlinename", "fromcity", "fromcityname", "tocity", "tocityname", "takeofftime",
                            "landingtime", "flightdate", "finallyprice", "airportprice", "fuelprice", "takeoffportname",
                            "landingportname", "fromterminal", "toterminal", "basecabin", "cabin", "planetype"}) {
        // Only fields present in the request are copied, so an absent one stays absent instead of
        // becoming empty text.
        if (call.request.hasField(QLatin1String(key)))
            ticket.insert(QLatin1String(key), call.request.field(QLatin1String(key)));
    }
    ticket.insert(QStringLiteral("id"), QStringLiteral("F8%1").arg(80000 + m_counter));
    ticket.insert(QStringLiteral("billnum"), QStringLiteral("FC%1").arg(80000 + m_counter));
    ticket.insert(QStringLiteral("tripType"), 1);
    ticket.insert(QStringLiteral("useflag"), QStringLiteral("0"));
    ticket.insert(QStringLiteral("rflag"), QStringLiteral("N"));
    // No "ticketnum" is set here, so findTicket cannot pick this ticket for a refund or another
    // change until it has one.
    ticket.insert(QStringLiteral("status"), 40100);
    ticket.insert(QStringLiteral("loginname"), call.loginName);
    ticket.insert(QStringLiteral("passengername"), node.value(QLatin1String("passengername")));
    ticket.insert(QStringLiteral("frombillnumber"), from);
    ticket.insert(QStringLiteral("fromflightnum"), foText(node, "flightnum"));
    // The link answerRevoke searches for; without it the new ticket would stay behind when the
    // change is withdrawn.
    ticket.insert(QStringLiteral("changeof"), foText(node, "billnum"));
    if (call.request.hasField(QStringLiteral("delayflag")))
        ticket.insert(QStringLiteral("delayflag"), call.request.field(QStringLiteral("delayflag")));
    // Read again after foSetNode on purpose. In a change within the same trip this is the plan
    // just updated, and an older copy would undo the status set on the old ticket.
    QJsonObject targetPlan = plans.at(targetIndex).toObject();
    QJsonArray targetNodes = targetPlan.value(kFlights).toArray();
    targetNodes.append(ticket);
    targetPlan.insert(kFlights, targetNodes);
    plans.replace(targetIndex, targetPlan);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已提交"));
}

QJsonObject DemoFlightOrderDesk::answerRevoke(const DemoDeskCall &call, QJsonArray &plans)
{
    const auto at = findTicket(plans, call.loginName, call.request.field(QStringLiteral("billNum")),
                               call.request.field(QStringLiteral("ticketNum")));
    if (!at)
        return foNotFound();
    QJsonObject node = plans.at(at->plan).toObject().value(kFlights).toArray().at(at->node).toObject();
    if (node.value(QLatin1String("status")).toInt() != 50301)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前机票没有改签中的申请"));
    // findTicket has refused empty numbers, so this one is not empty. That matters below, where
    // tickets without "changeof" read as empty text and would otherwise be removed too.
    const QString billNum = foText(node, "billnum");
    // A change can start only from 40000, so this restores the earlier status, and the ticket can
    // be refunded or changed again.
    node.insert(QStringLiteral("status"), 40000);
    node.remove(QStringLiteral("tobillnumber"));
    node.remove(QStringLiteral("toflightnum"));
    foSetNode(plans, at->plan, at->node, node);
    // The ticket the change would have issued goes away.
    for (qsizetype p = 0; p < plans.size(); ++p) {
        QJsonObject plan = plans.at(p).toObject();
        QJsonArray nodes = plan.value(kFlights).toArray();
        // Runs backwards so that removing an entry does not shift those still to be visited. All
        // plans are searched, because the new ticket may sit in another plan than the old one.
        for (qsizetype n = nodes.size() - 1; n >= 0; --n) {
            if (foText(nodes.at(n).toObject(), "changeof") == billNum)
                nodes.removeAt(n);
        }
        plan.insert(kFlights, nodes);
        plans.replace(p, plan);
    }
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已撤销"));
}
