/*
 * Keeps the trip plans in memory as JSON and does the shared work on them: lookup, taking in sent
 * nodes, pricing and following the approval workflow. A desk must get true from ready() first, as
 * that loads the fixtures once and then brings plan states and bill amounts in line with the bill
 * ledger. Submitted nodes pass through sentNodes(), which numbers them, and then addNodes(), which
 * puts the new ones into a plan. The JSON containers are values, so a change is made on a copy and
 * has to be written back into m_plans. Amounts are summed in whole cents and turned into text only
 * at the end.
 */
#include "DemoTripPlans.h"

#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

// The table that drives the loops over node kinds. Flights must stay first: sentNodes(),
// tripPlansSentKey() and the fallback of kindOfList() take kinds().first() to be the flight kind.
const QList<DemoTripPlans::NodeKind> &DemoTripPlans::kinds()
{
    static const QList<NodeKind> all = {
        {"flightinfoList", "flightinfo", "fitemrecordidlist", "F", 1, 10000, 40000, 30000},
        {"hotelinfoList", "hotelinfo", "hitemrecordidlist", "H", 4, 9, 1, -1},
        {"carinfoList", "carinfo", "citemrecordidlist", "C", 8, 0, 3, 8},
        {"trainList", "traininfo", "titemrecordidlist", "T", 2, 1, 4, -2},
        {"otherList", "otherinfo", "oitemrecordidlist", "O", 16, 0, 0, 0},
    };
    return all;
}

// An unknown list name falls back to the flight kind, so callers should pass a name from the
// table.
const DemoTripPlans::NodeKind &DemoTripPlans::kindOfList(const QString &list)
{
    for (const NodeKind &kind : kinds()) {
        if (list == QLatin1String(kind.list))
            return kind;
    }
    return kinds().first();
}

// Clearing m_loaded makes the next ready() read the fixtures again. The counter restarts too, so
// the first id given out afterwards ends in 700001 again.
void DemoTripPlans::reset()
{
    m_loaded = false;
    m_plans = QJsonArray();
    m_carCosts = QJsonObject();
    m_form = QJsonObject();
    m_standards = DemoTravelStandards();
    m_employees = QJsonArray();
    m_counter = 0;
}

bool DemoTripPlans::ready(const DemoDeskCall &call)
{
    if (!load(call))
        return false;
    // States come before amounts because a price depends on the state: a "G" flight counts 0 at
    // 10000 and its full fare plus fee once approval has moved it to 40000.
    followWorkflow(call);
    followAmounts(call);
    return true;
}

bool DemoTripPlans::load(const DemoDeskCall &call)
{
    if (m_loaded)
        return true;
    QString error;
    const QJsonObject fixture = call.fixtures.object(QStringLiteral("trips/trip-plans.json"), &error);
    // Returning before m_loaded is set lets a later call try the read again.
    if (!error.isEmpty())
        return false;
    m_plans = fixture.value(QLatin1String("plans")).toArray();
    // The fixture's tickets point at the rules page of this back end, whose port is known only now,
    // as the tickets of a train search do.
    const QString rules = call.backend.baseUrl().section(QStringLiteral("://"), 1) + QStringLiteral("/train-rules.html?trainnumber=");
    for (qsizetype p = 0; p < m_plans.size(); ++p) {
        QJsonObject plan = m_plans.at(p).toObject();
        QJsonArray trains = plan.value(QLatin1String("trainList")).toArray();
        for (qsizetype n = 0; n < trains.size(); ++n) {
            QJsonObject train = trains.at(n).toObject();
            // A rule already given in the fixture is kept.
            if (text(train, "rule").isEmpty())
                train.insert(QStringLiteral("rule"), rules + text(train, "trainnumber"));
            trains.replace(n, train);
        }
        // Without this check a plan that has no trains would gain an empty "trainList".
        if (!trains.isEmpty())
            plan.insert(QStringLiteral("trainList"), trains);
        m_plans.replace(p, plan);
    }
    m_carCosts = fixture.value(QLatin1String("carCosts")).toObject();
    m_form = call.fixtures.object(QStringLiteral("trips/travel-plan-form.json"));
    m_standards = DemoTravelStandards(call.fixtures.object(QStringLiteral("trips/travel-standards.json")));
    m_employees = call.fixtures.object(QStringLiteral("people/employees.json")).value(QLatin1String("employees")).toArray();
    // Set last, when every member is filled; from then on the in-memory plans, with their changes,
    // are used and the fixture is not read again.
    m_loaded = true;
    return true;
}

// Gives the position of the first match. The indexes hold only until plans or nodes are removed or
// reordered.
std::optional<DemoTripPlans::NodeAt> DemoTripPlans::findNode(const QString &loginName, const QString &list,
                                                                      const QString &orderId) const
{
    // A node without an order number reads as "", so an empty search would otherwise match the
    // first such node.
    if (orderId.isEmpty())
        return std::nullopt;
    for (qsizetype p = 0; p < m_plans.size(); ++p) {
        const QJsonObject plan = m_plans.at(p).toObject();
        if (plan.value(QLatin1String("loginname")).toString() != loginName)
            continue;
        const QJsonArray nodes = plan.value(list).toArray();
        for (qsizetype n = 0; n < nodes.size(); ++n) {
            if (nodes.at(n).toObject().value(QLatin1String("orderid")).toString() == orderId)
                return std::pair{p, n};
        }
    }
    return std::nullopt;
}

std::optional<DemoTripPlans::NodeAt> DemoTripPlans::findNodeById(const QString &loginName, const QString &list,
                                                                          const QString &id) const
{
    // Guards against matching nodes that lack an "id" or "billnum", which read as "".
    if (id.isEmpty())
        return std::nullopt;
    for (qsizetype p = 0; p < m_plans.size(); ++p) {
        const QJsonObject plan = m_plans.at(p).toObject();
        if (!sameLogin(text(plan, "loginname"), loginName))
            continue;
        const QJsonArray nodes = plan.value(list).toArray();
        for (qsizetype n = 0; n < nodes.size(); ++n) {
            const QJsonObject node = nodes.at(n).toObject();
            // A sent flight can be named either way, for example by "F700001" or "FB700001".
            if (text(node, "id") == id || text(node, "billnum") == id)
                return std::pair{p, n};
        }
    }
    return std::nullopt;
}

// Returns a copy; changes to it do not reach the plan, for which setNodeField() is the way.
QJsonObject DemoTripPlans::node(NodeAt at, const QString &list) const
{
    return m_plans.at(at.first).toObject().value(list).toArray().at(at.second).toObject();
}

// Changes one field by unpacking plan, list and node and putting each copy back into its parent,
// innermost first. Leaving out one of the write-backs would lose the change. The position must
// come from a lookup in the same list.
void DemoTripPlans::setNodeField(NodeAt at, const QString &list, const QString &key, const QJsonValue &value)
{
    QJsonObject plan = m_plans.at(at.first).toObject();
    QJsonArray nodes = plan.value(list).toArray();
    QJsonObject node = nodes.at(at.second).toObject();
    node.insert(key, value);
    nodes.replace(at.second, node);
    plan.insert(list, nodes);
    m_plans.replace(at.first, plan);
}

// The field is compared as text, so a number 12 in the plan matches the value "12". An empty value
// finds nothing, as it would otherwise match plans that lack the key.
std::optional<qsizetype> DemoTripPlans::findPlan(const QString &loginName, const QString &key, const QString &value) const
{
    if (value.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < m_plans.size(); ++i) {
        const QJsonObject plan = m_plans.at(i).toObject();
        if (sameLogin(text(plan, "loginname"), loginName) && plan.value(key).toVariant().toString() == value)
            return i;
    }
    return std::nullopt;
}

// Gives an empty object when no employee has the caller's login name, so callers can test
// isEmpty().
QJsonObject DemoTripPlans::employeeOf(const DemoDeskCall &call) const
{
    for (const QJsonValue &value : m_employees) {
        const QJsonObject employee = value.toObject();
        if (sameLogin(text(employee, "loginname"), call.loginName))
            return employee;
    }
    return {};
}

// Gathers nodes from three sources: the request field of each kind, round trips and international
// bookings. It only returns (list, node) pairs and stores nothing; addNodes() does that. Each node
// uses up a number even if addNodes() then drops it as a repeat, so ids may have gaps.
QList<std::pair<QString, QJsonObject>> DemoTripPlans::sentNodes(const DemoDeskCall &call, const QString &loginName)
{
    QList<std::pair<QString, QJsonObject>> nodes;
    auto give = [this, &nodes, &loginName](const NodeKind &kind, QJsonObject node) {
        // Raised before use, so after a reset the first flight gets id "F700001". The counter is
        // shared by all kinds and by nextNumber(), which keeps the numeric parts distinct.
        ++m_counter;
        node.remove(QStringLiteral("objectID"));
        node.insert(QStringLiteral("id"), QStringLiteral("%1%2").arg(QLatin1String(kind.prefix)).arg(700000 + m_counter));
        node.insert(QStringLiteral("tripType"), kind.tripType);
        node.insert(QStringLiteral("useflag"), QStringLiteral("0"));
        // A traveller already named in the node is kept; the given login name only fills a gap.
        if (text(node, "loginname").isEmpty())
            node.insert(QStringLiteral("loginname"), loginName);
        // An item with "rflag" "Y" was booked elsewhere and keeps the state it was sent with.
        if (text(node, "rflag") != QLatin1String("Y"))
            node.insert(QStringLiteral("status"), kind.firstStatus);
        // Uses the same number as the id, so "F700001" gets "FB700001"; followWorkflow() later
        // cuts the ticket number out of it.
        if (kind.tripType == 1)
            node.insert(QStringLiteral("billnum"), QStringLiteral("FB%1").arg(700000 + m_counter));
        nodes.append({QLatin1String(kind.list), node});
    };
    for (const NodeKind &kind : kinds()) {
        for (const QJsonValue &value : arrayField(call, QLatin1String(kind.field)))
            give(kind, value.toObject());
    }
    // A round trip arrives as one entry; the return leg's keys end in "1".
    for (const QJsonValue &value : arrayField(call, QStringLiteral("gobackflightinfo"))) {
        const QJsonObject entry = value.toObject();
        QJsonObject out;
        QJsonObject back;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // For example "flightnum" goes to the outward leg and "flightnum1" to the return leg
            // as "flightnum". The size check keeps a key that is just "1" from becoming empty. A
            // key sent without a "1" form is found on the outward leg only.
            if (it.key().size() > 1 && it.key().endsWith(QLatin1Char('1')))
                back.insert(it.key().chopped(1), it.value());
            else
                out.insert(it.key(), it.value());
        }
        give(kinds().first(), out);
        give(kinds().first(), back);
    }
    // An international booking arrives as its passenger name record.
    for (const QJsonValue &value : arrayField(call, QStringLiteral("interflightinfo"))) {
        const QJsonObject entry = value.toObject();
        // The record is JSON text inside JSON: "pnrinfo" is a string holding an array, and its
        // "passenger" and "flightInfo" are strings holding arrays again. Only the first record and
        // the first passenger are used.
        const QJsonObject pnr = QJsonDocument::fromJson(text(entry, "pnrinfo").toUtf8()).array().first().toObject();
        QJsonObject node = pnr;
        node.remove(QStringLiteral("flightInfo"));
        node.remove(QStringLiteral("passenger"));
        node.remove(QStringLiteral("cabinPrice"));
        const QJsonObject passenger = QJsonDocument::fromJson(text(pnr, "passenger").toUtf8()).array().first().toObject();
        // The passenger's fields are laid over the record's, so they win where both have the same
        // key.
        for (auto it = passenger.begin(); it != passenger.end(); ++it)
            node.insert(it.key(), it.value());
        node.insert(QStringLiteral("cabingroups"), QJsonDocument::fromJson(text(pnr, "flightInfo").toUtf8()).array());
        // The other flight nodes spell these keys in lower case, and tripPlansSentKey() looks for
        // "fromcity" and "tocity"; without the copies the legs could not be told apart by city.
        node.insert(QStringLiteral("fromcity"), pnr.value(QLatin1String("fromCity")));
        node.insert(QStringLiteral("fromcityname"), pnr.value(QLatin1String("fromCityName")));
        node.insert(QStringLiteral("tocity"), pnr.value(QLatin1String("toCity")));
        node.insert(QStringLiteral("tocityname"), pnr.value(QLatin1String("toCityName")));
        // Channel 6 makes flightCents() treat the node as an international ticket and take its
        // taxes from "taxamount".
        node.insert(QStringLiteral("orderchannel"), 6);
        // The record names the taxes "totalTax"; a plan's node keeps them as "taxamount".
        if (pnr.contains(QLatin1String("totalTax")))
            node.insert(QStringLiteral("taxamount"), node.take(QStringLiteral("totalTax")));
        node.insert(QStringLiteral("amount"), QString::number(pnr.value(QLatin1String("amount")).toDouble()));
        node.insert(QStringLiteral("secretkey"), entry.value(QLatin1String("secretkey")));
        node.insert(QStringLiteral("requesttime"), entry.value(QLatin1String("requestTime")));
        give(kinds().first(), node);
    }
    return nodes;
}

namespace {

// What tells a sent node from one sent before: its client record id, and for a flight also the
// leg, as a traveller's legs of one booking share one record id.
QString tripPlansSentKey(const QString &list, const QJsonObject &node)
{
    const QString recordId = DemoTripPlans::text(node, "itemrecordid");
    // Kinds other than flights are known by the record id alone. An empty id is returned as it is,
    // which addNodes() takes as "cannot be compared".
    if (recordId.isEmpty() || list != QLatin1String(DemoTripPlans::kinds().first().list))
        return recordId;
    QStringList key{recordId};
    // Gives a key such as "r1|2026-12-20|X1|A|B", so the return leg with the same record id "r1"
    // still counts as a different node.
    for (const char *field : {"flightdate", "flightnum", "fromcity", "tocity"})
        key.append(DemoTripPlans::text(node, field));
    return key.join(QLatin1Char('|'));
}

} // namespace

// Works on the caller's plan object, not on m_plans, so the caller has to store the plan
// afterwards. A result of 0 means that every node was a repeat or none was sent.
int DemoTripPlans::addNodes(QJsonObject &plan, const QList<std::pair<QString, QJsonObject>> &nodes)
{
    QStringList held;
    for (const NodeKind &kind : kinds()) {
        for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray())
            held.append(tripPlansSentKey(QLatin1String(kind.list), node.toObject()));
    }
    // "maindetailarry" is JSON kept as text. It is parsed here, extended below and written back as
    // text, so marks already in it stay.
    QJsonObject sentKinds = QJsonDocument::fromJson(text(plan, "maindetailarry").toUtf8()).object();
    int added = 0;
    for (const auto &[list, node] : nodes) {
        const QString key = tripPlansSentKey(list, node);
        // A node without a record id has an empty key and is stored each time it is sent.
        if (!key.isEmpty() && held.contains(key))
            continue; // sent before: answered, not stored twice
        // Remembering the key also catches the same node sent twice within one submission.
        held.append(key);
        QJsonArray array = plan.value(list).toArray();
        array.append(node);
        plan.insert(list, array);
        static const QHash<int, QString> flags = {{1, QStringLiteral("fid")}, {2, QStringLiteral("tid")}, {4, QStringLiteral("hid")},
                                                  {8, QStringLiteral("cid")}, {16, QStringLiteral("oid")}};
        // Marks which kinds the plan holds: after a flight and a hotel the text is
        // {"fid":"1","hid":"1"}.
        sentKinds.insert(flags.value(kindOfList(list).tripType), QStringLiteral("1"));
        ++added;
    }
    plan.insert(QStringLiteral("maindetailarry"), QString::fromUtf8(QJsonDocument(sentKinds).toJson(QJsonDocument::Compact)));
    // Recomputed from all nodes, old and new, rather than added up, so that states and
    // cancellations are taken into account.
    plan.insert(QStringLiteral("billamount"), money(planCents(plan)));
    return added;
}

namespace {

// Reads a number or its text; a missing or unreadable value counts 0. Rounding matters: 19.99 *
// 100 falls just below 1999 in floating point and plain truncation would give 1998.
qint64 tripCents(const QJsonObject &node, const char *key)
{
    return std::llround(node.value(QLatin1String(key)).toVariant().toString().toDouble() * 100);
}

qint64 tripCents(const QJsonObject &node, std::initializer_list<const char *> keys)
{
    qint64 sum = 0;
    for (const char *key : keys)
        sum += tripCents(node, key);
    return sum;
}

// Accepts 4 and "4" alike. A missing state reads as 0, so the case 0 branches of the callers also
// cover nodes without one.
int tripState(const QJsonObject &node, const char *key)
{
    return node.value(QLatin1String(key)).toVariant().toString().toInt();
}

// "T" and "G" orders carry a service fee; a "G" order counts nothing while it is being booked.
int tripOrderType(const QJsonObject &node)
{
    const QString type = DemoTripPlans::text(node, "ordertype");
    // Gives 1 for "T", 2 for "G" and 0 for anything else, so callers test for non-zero when a fee
    // applies and for 2 when only "G" matters.
    return type == QLatin1String("T") ? 1 : type == QLatin1String("G") ? 2 : 0;
}

// The order of the checks decides the price: cancellation first, then an entered amount for an
// item booked elsewhere, and only then fare, taxes and state.
qint64 flightCents(const QJsonObject &node)
{
    const bool cancelled = DemoTripPlans::text(node, "useflag") == QLatin1String("1");
    const int status = tripState(node, "status");
    // A cancelled flight counts nothing unless its state is 50202, where "refundamount" and "fee"
    // remain. cancelNode() sets 30000, so a flight cancelled there counts 0.
    if (cancelled)
        return status == 50202 ? tripCents(node, {"refundamount", "fee"}) : 0;
    // The entered amount counts whatever the state. Without an "amount" key the item is priced
    // like a normal ticket.
    if (DemoTripPlans::text(node, "rflag") == QLatin1String("Y") && node.contains(QLatin1String("amount")))
        return tripCents(node, "amount");
    qint64 taxes = 0;
    // An international ticket: booked through channel 6, or an order that lists its legs.
    if (DemoTripPlans::text(node, "orderchannel") == QLatin1String("6")
        || !node.value(QLatin1String("flightDetails")).toArray().isEmpty()) {
        taxes = tripCents(node, "taxamount");
    } else {
        taxes = tripCents(node, {"airportprice", "fuelprice"});
        // The adult fields are a fallback for nodes whose plain tax fields are both absent or
        // zero; adding both pairs would count the taxes twice.
        if (taxes == 0)
            taxes = tripCents(node, {"adultairportprice", "adultfuelprice"});
    }
    const qint64 fare = tripCents(node, "finallyprice") + taxes;
    // With fare 500, taxes 70, fee 15 and type "G", state 10000 counts 0 and state 40000 counts
    // 58500 cents. Type "T" counts 57000 at 10000, as its fee joins only in the first group.
    // States not listed count nothing.
    switch (status) {
    case 0: case 20200: case 31000: case 40000: case 50201: case 50301: case 80000:
        return fare + (tripOrderType(node) != 0 ? tripCents(node, "fee") : 0);
    case 10000: case 20000: case 40100:
        return tripOrderType(node) == 2 ? 0 : fare;
    case 50202:
        return tripCents(node, {"refundamount", "fee"});
    default:
        return 0;
    }
}

qint64 trainCents(const QJsonObject &node)
{
    const bool supplementary = DemoTripPlans::text(node, "rflag") == QLatin1String("Y");
    // "orderfee" is a charge apart from "fee". It stays due even when the ticket is cancelled, but
    // not for an item booked elsewhere.
    const qint64 fee = supplementary ? 0 : tripCents(node, "orderfee");
    // Trains are priced by "orderstatus", not by the "status" field that the other kinds use.
    const int status = tripState(node, "orderstatus");
    // With "orderfee" 5, "refundamount" 20 and "fee" 10, a cancelled ticket counts 3500 cents in
    // state 13 or 15 and 500 in another state.
    if (DemoTripPlans::text(node, "useflag") == QLatin1String("1"))
        return fee + (status == 13 || status == 15 ? tripCents(node, {"refundamount", "fee"}) : 0);
    if (supplementary && node.contains(QLatin1String("amount")))
        return tripCents(node, "amount");
    // With price 100, "orderfee" 5, "fee" 3 and type "G", state 1 counts 0 and state 4, which
    // approval sets, counts 10800 cents.
    switch (status) {
    case -1: case 4: case 7: case 12:
        return tripCents(node, "price") + fee + (tripOrderType(node) != 0 ? tripCents(node, "fee") : 0);
    case 0: case 1: case 3:
        return tripOrderType(node) == 2 ? 0 : tripCents(node, "price") + fee;
    case 13: case 15:
        return tripCents(node, {"refundamount", "fee"}) + fee;
    default:
        return 0;
    }
}

qint64 hotelCents(const QJsonObject &node)
{
    if (DemoTripPlans::text(node, "useflag") == QLatin1String("1"))
        return 0;
    // An item booked elsewhere counts as it was entered.
    const int status = DemoTripPlans::text(node, "rflag") == QLatin1String("Y") ? 0 : tripState(node, "status");
    // Holds both the first state 9 and the booked state 1, so approval leaves a stay's amount as
    // it was; the cancelled state -1 is not in it.
    static const QList<int> counted = {0, 1, 3, 4, 6, 9};
    return counted.contains(status) ? tripCents(node, "amount") : 0;
}

qint64 carCents(const QJsonObject &node)
{
    // With "amount" 200 and "cancelfee" 30, a car in state 3 counts 23000 cents, and a cancelled
    // one 3000.
    const int status = DemoTripPlans::text(node, "rflag") == QLatin1String("Y") ? 0 : tripState(node, "status");
    static const QList<int> lost = {-1, 8, 9, 10};
    const bool counts = DemoTripPlans::text(node, "useflag") != QLatin1String("1") && !lost.contains(status);
    // A cancellation fee is paid whatever became of the car.
    return (counts ? tripCents(node, "amount") : 0) + tripCents(node, "cancelfee");
}

} // namespace

// Picks the pricing rule by trip type. The default serves the "otherList" items, which have no
// states to weigh: they count in full until cancelled.
qint64 DemoTripPlans::nodeCents(const NodeKind &kind, const QJsonObject &node)
{
    switch (kind.tripType) {
    case 1: return flightCents(node);
    case 2: return trainCents(node);
    case 4: return hotelCents(node);
    case 8: return carCents(node);
    default: return text(node, "useflag") == QLatin1String("1") ? 0 : tripCents(node, "amount");
    }
}

qint64 DemoTripPlans::planCents(const QJsonObject &plan)
{
    qint64 total = 0;
    for (const NodeKind &kind : kinds()) {
        for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray())
            total += nodeCents(kind, node.toObject());
    }
    // Refund amounts may be negative in the data; a sum of -500 cents is shown as 0.
    return std::max<qint64>(0, total);
}

// Two decimals in every case: 58500 gives "585.00" and 5 gives "0.05".
QString DemoTripPlans::money(qint64 cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}

// Reads the stored plan, so a desk must write its own copy back before calling this. Replacing the
// plan with an older copy afterwards would undo the raise. A missing version counts as 0 and
// becomes "1".
void DemoTripPlans::bump(qsizetype planIndex)
{
    QJsonObject plan = m_plans.at(planIndex).toObject();
    plan.insert(QStringLiteral("version"), QString::number(text(plan, "version").toInt() + 1));
    m_plans.replace(planIndex, plan);
}

// The two ledger keys are bookkeeping for followWorkflow() and stay out of replies. They are
// removed from a copy, so the stored plan keeps its link to the bill.
QJsonObject DemoTripPlans::stamped(const QJsonObject &plan) const
{
    QJsonObject reply = plan;
    reply.remove(QStringLiteral("ledgerId"));
    reply.remove(QStringLiteral("ledgerStatus"));
    reply.insert(QStringLiteral("currenttime"), now());
    return reply;
}

void DemoTripPlans::followWorkflow(const DemoDeskCall &call)
{
    for (qsizetype i = 0; i < m_plans.size(); ++i) {
        QJsonObject plan = m_plans.at(i).toObject();
        const QString ledgerId = text(plan, "ledgerId");
        const DemoBillLedger::Bill *bill = ledgerId.isEmpty() ? nullptr : call.bills.find(ledgerId);
        // "ledgerStatus" is the bill status last acted on. Skipping an unchanged one makes each
        // change take effect once; otherwise the version would rise with every request.
        if (!bill || bill->status == text(plan, "ledgerStatus"))
            continue;
        plan.insert(QStringLiteral("ledgerStatus"), bill->status);
        if (bill->status == QLatin1String("approving")) {
            plan.insert(QStringLiteral("finishflag"), 1);
        } else if (bill->status == QLatin1String("approved")) {
            // Approval books every node that was booked in the application and issues the tickets.
            plan.insert(QStringLiteral("finishflag"), 2);
            plan.insert(QStringLiteral("approvalflag"), 1);
            for (const NodeKind &kind : kinds()) {
                QJsonArray nodes = plan.value(QLatin1String(kind.list)).toArray();
                for (qsizetype n = 0; n < nodes.size(); ++n) {
                    QJsonObject node = nodes.at(n).toObject();
                    // Every node of the plan was approved with it.
                    node.insert(QStringLiteral("approvalflag"), 1);
                    // Only a node still in its first state is booked. Items booked elsewhere,
                    // cancelled nodes and nodes that have moved on keep their state.
                    if (text(node, "rflag") != QLatin1String("Y") && text(node, "useflag") != QLatin1String("1")
                        && node.value(QLatin1String("status")).toInt() == kind.firstStatus) {
                        node.insert(QStringLiteral("status"), kind.bookedStatus);
                        // "FB700001" without its first two characters gives the ticket number
                        // "781-700001".
                        if (kind.tripType == 1 && text(node, "ticketnum").isEmpty())
                            node.insert(QStringLiteral("ticketnum"), QStringLiteral("781-%1").arg(text(node, "billnum").mid(2)));
                        // A train ticket is issued: it carries its state in "orderstatus" and
                        // needs order and ticket numbers to be refunded or rebooked.
                        if (kind.tripType == 2 && node.value(QLatin1String("orderstatus")).toInt() < 4) {
                            // For id "T700012" the order number becomes "TRT700012", the ticket
                            // number "E700012", and "cxin" takes the last two digits, 12. Values
                            // already present are kept.
                            const QString id = text(node, "id");
                            node.insert(QStringLiteral("orderstatus"), 4);
                            if (text(node, "orderid").isEmpty())
                                node.insert(QStringLiteral("orderid"), QStringLiteral("TR") + id);
                            if (text(node, "ticketno").isEmpty())
                                node.insert(QStringLiteral("ticketno"), QStringLiteral("E") + id.mid(1));
                            if (text(node, "cxin").isEmpty())
                                node.insert(QStringLiteral("cxin"), QStringLiteral("05车%1F号").arg(id.right(2)));
                        }
                    }
                    // Outside the condition above, as "approvalflag" must be saved for nodes that
                    // were not booked too.
                    nodes.replace(n, node);
                }
                plan.insert(QLatin1String(kind.list), nodes);
            }
        } else if (bill->status == QLatin1String("returned") || bill->status == QLatin1String("withdrawn")) {
            plan.insert(QStringLiteral("finishflag"), 3);
        } else if (bill->status == QLatin1String("terminated")) {
            plan.insert(QStringLiteral("finishflag"), 7);
        }
        // Raised on the local copy: bump() would change the stored plan, which the next line then
        // overwrites.
        plan.insert(QStringLiteral("version"), QString::number(text(plan, "version").toInt() + 1));
        m_plans.replace(i, plan);
    }
}

// Writes each plan's amount into its bill through the ledger's own pointer, so whoever reads the
// bill sees it. An amount that a desk changes after ready() is carried over here by the next
// ready().
void DemoTripPlans::followAmounts(const DemoDeskCall &call)
{
    for (const QJsonValue &value : std::as_const(m_plans)) {
        const QJsonObject plan = value.toObject();
        if (DemoBillLedger::Bill *bill = call.bills.find(text(plan, "ledgerId")))
            bill->data.insert(QStringLiteral("amount"), money(planCents(plan)));
    }
}

QJsonObject DemoTripPlans::cancelNode(const DemoDeskCall &call, const QString &list, const QString &id)
{
    const auto at = findNodeById(call.loginName, list, id);
    if (!at)
        return orderNotFound();
    // A repeated cancellation is refused before anything is written, so the version does not rise
    // again.
    if (text(node(*at, list), "useflag") == QLatin1String("1"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单已取消"));
    setNodeField(*at, list, QStringLiteral("useflag"), QStringLiteral("1"));
    // The state comes from the kind's table row: -1 for a hotel, 30000 for a flight. "useflag" is
    // what the pricing functions check first.
    setNodeField(*at, list, QStringLiteral("status"), kindOfList(list).cancelledStatus);
    bump(at->first);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("订单已取消"));
}

bool DemoTripPlans::sameCompany(const QJsonObject &plan, const QJsonObject &other)
{
    // Compared as text, so 7 and "7" are the same company.
    const QString one = plan.value(QLatin1String("companyid")).toVariant().toString();
    const QString two = other.value(QLatin1String("companyid")).toVariant().toString();
    return one.isEmpty() || two.isEmpty() || one == two;
}

// A missing field, broken JSON and JSON that is not an array all give an empty array; a caller
// that must tell them apart has to parse the field itself.
QJsonArray DemoTripPlans::arrayField(const DemoDeskCall &call, const QString &name)
{
    return QJsonDocument::fromJson(call.request.field(name).toUtf8()).array();
}

// Makes numbers and strings comparable as text. Missing keys, null, arrays and objects all give
// "", so a nested list is readable this way only if it was sent as JSON text.
QString DemoTripPlans::text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

bool DemoTripPlans::sameLogin(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Keeps the first eight digits: "2026-12-20 08:00:00" becomes "20261220". Month and day must have
// two digits, or digits of the next part move up.
QString DemoTripPlans::dayOf(const QString &date)
{
    QString digits;
    for (const QChar c : date) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits.left(8);
}

QString DemoTripPlans::now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject DemoTripPlans::planNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
}

QJsonObject DemoTripPlans::orderNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单不存在"));
}

// Static like its neighbours, so a desk can answer with it when it got no plans object. It reports
// a server error, whereas an unknown plan or order is a bad parameter.
QJsonObject DemoTripPlans::unavailable()
{
    return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("行程数据暂不可用"));
}
