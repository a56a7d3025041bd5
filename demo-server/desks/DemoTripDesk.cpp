#include "DemoTripDesk.h"

#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>

namespace {

const QString kTripQuery = QStringLiteral("queryTripPlanApp");
// The colleagues' applications the related-bill lookup lists; those with a trip plan ("tmId")
// open as that plan, which the server keeps with the corporation's plans.
const QString kTripDeskRelatedBills = QStringLiteral("lookups/related-bills.json");

// A colleague's approved plan for a related application with a trip plan: one supplementary
// expense per line of the application. None for any other number.
std::optional<QJsonObject> tripDeskRelatedPlan(const DemoDeskCall &call, const QString &billNumber)
{
    for (const QJsonValue &value : call.fixtures.object(kTripDeskRelatedBills).value(QLatin1String("bills")).toArray()) {
        const QJsonObject related = value.toObject();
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
            first = first.isEmpty() || day < first ? day : first;
            last = day > last ? day : last;
            if (memo.isEmpty())
                memo = source.value(QLatin1String("detail_remark")).toString();
            const QJsonValue amount = source.value(QLatin1String("detail_originalCurrencySum"));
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
const QString kTrainRefund = QStringLiteral("trainRefundApplyApp");
const QString kTrainRevoke = QStringLiteral("revokeTrainChangeApplyApp");
const QString kTrainChange = QStringLiteral("trainChangeApplyApp");
const QString kTrainChangeAfter = QStringLiteral("trainChangeApplyAfterApp");
const QString kCarCancel = QStringLiteral("cancelOrder");
const QString kCarResend = QStringLiteral("resendCarRentOrder");
const QString kCarCost = QStringLiteral("getOrderCost");
const QString kCreate = QStringLiteral("creatTripPlanApp");
const QString kAdd = QStringLiteral("addTripPlanItemApp");
const QString kResubmit = QStringLiteral("submitTripPlanItemApp");
const QString kChange = QStringLiteral("changeTripPlanItemApp");
const QString kUpdate = QStringLiteral("updateTripPlanItemApp");
const QString kRegain = QStringLiteral("workFlowRegainActionApp");
const QString kStop = QStringLiteral("endBillWorkFlowActionApp");
const QString kEnd = QStringLiteral("endTripPlanApp");
const QString kDeleteItem = QStringLiteral("deleteTripPlanItemApp");
const QString kList = QStringLiteral("queryTripPlanListApp");
const QString kKnownIds = QStringLiteral("queryBillRecordIdListApp");
const QString kExists = QStringLiteral("checkTripPlanItemExistApp");
const QString kStandards = QStringLiteral("cotrolStandardsValidateApp");
const QString kForm = QStringLiteral("queryTravelPlanDetailFiledsApp");
const QString kTravelCodes = QStringLiteral("queryTravelCodeApp");
const QString kAtPerson = QStringLiteral("aitOtherPersonApp");
const QStringList kCancelActions = {QStringLiteral("flightOrderCancelApp"), QStringLiteral("cancelInterFlightApp"),
                                    QStringLiteral("cancelInterFlightBeforeApprovalApp"), QStringLiteral("cancelTrainOrderBeforeApp"),
                                    QStringLiteral("cancelHotelBeforeApp"), QStringLiteral("cancelCarOrderBeforeApp")};
const QString kTripTrains = QStringLiteral("trainList");
const QString kTripCars = QStringLiteral("carinfoList");

QJsonObject tripOrderNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单不存在"));
}

} // namespace

bool DemoTripDesk::handles(const QString &action) const
{
    static const QStringList actions = {kTripQuery, kTrainRefund, kTrainRevoke, kTrainChange, kTrainChangeAfter, kCarCancel, kCarResend, kCarCost, kCreate, kAdd,
                                        kResubmit, kChange, kUpdate, kRegain, kStop, kEnd, kDeleteItem, kList, kKnownIds, kExists,
                                        kStandards, kForm, kTravelCodes, kAtPerson};
    return actions.contains(action) || kCancelActions.contains(action);
}

void DemoTripDesk::reset()
{
    m_loaded = false;
    m_plans = QJsonArray();
    m_carCosts = QJsonObject();
    m_form = QJsonObject();
    m_standards = DemoTravelStandards();
    m_employees = QJsonArray();
    m_counter = 0;
}

bool DemoTripDesk::load(const DemoDeskCall &call)
{
    if (m_loaded)
        return true;
    QString error;
    const QJsonObject fixture = call.fixtures.object(QStringLiteral("trips/trip-plans.json"), &error);
    if (!error.isEmpty())
        return false;
    m_plans = fixture.value(QLatin1String("plans")).toArray();
    m_carCosts = fixture.value(QLatin1String("carCosts")).toObject();
    m_form = call.fixtures.object(QStringLiteral("trips/travel-plan-form.json"));
    m_standards = DemoTravelStandards(call.fixtures.object(QStringLiteral("trips/travel-standards.json")));
    m_employees = call.fixtures.object(QStringLiteral("people/employees.json")).value(QLatin1String("employees")).toArray();
    m_loaded = true;
    return true;
}

std::optional<std::pair<qsizetype, qsizetype>> DemoTripDesk::findNode(const QString &loginName, const QString &list,
                                                                      const QString &orderId) const
{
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

void DemoTripDesk::setNodeField(std::pair<qsizetype, qsizetype> at, const QString &list, const QString &key, const QJsonValue &value)
{
    QJsonObject plan = m_plans.at(at.first).toObject();
    QJsonArray nodes = plan.value(list).toArray();
    QJsonObject node = nodes.at(at.second).toObject();
    node.insert(key, value);
    nodes.replace(at.second, node);
    plan.insert(list, nodes);
    m_plans.replace(at.first, plan);
}

QJsonArray *DemoTripDesk::livePlans(const DemoDeskCall &call)
{
    if (!load(call))
        return nullptr;
    followWorkflow(call);
    return &m_plans;
}

QJsonObject DemoTripDesk::answer(const DemoDeskCall &call)
{
    if (!load(call))
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("行程数据暂不可用"));
    followWorkflow(call);
    if (call.action == kTripQuery)
        return answerQuery(call);
    if (call.action == kCreate)
        return answerCreate(call);
    if (call.action == kAdd || call.action == kResubmit)
        return answerAddNodes(call, call.action == kResubmit);
    if (call.action == kUpdate)
        return answerUpdate(call);
    if (call.action == kChange)
        return answerMove(call);
    if (call.action == kRegain || call.action == kStop || call.action == kEnd)
        return answerState(call);
    if (call.action == kDeleteItem)
        return answerDeleteNode(call);
    if (kCancelActions.contains(call.action))
        return answerCancelNode(call);
    if (call.action == kList)
        return answerList(call);
    if (call.action == kKnownIds)
        return answerKnownIds(call);
    if (call.action == kExists)
        return answerExists(call);
    if (call.action == kStandards)
        return answerStandards(call);
    if (call.action == kForm || call.action == kTravelCodes || call.action == kAtPerson)
        return answerLookup(call);
    if (call.action == kTrainRefund)
        return answerTrainRefund(call);
    if (call.action == kTrainChange || call.action == kTrainChangeAfter)
        return answerTrainChange(call);
    if (call.action == kTrainRevoke)
        return answerTrainRevoke(call);
    if (call.action == kCarCancel)
        return answerCarCancel(call);
    if (call.action == kCarResend)
        return answerCarResend(call);
    return answerCarCost(call);
}

QJsonObject DemoTripDesk::answerQuery(const DemoDeskCall &call)
{
    const QString billNumber = call.request.field(QStringLiteral("billnumber"));
    for (const QJsonValue &value : std::as_const(m_plans)) {
        const QJsonObject plan = value.toObject();
        if (plan.value(QLatin1String("loginname")).toString() == call.loginName
            && plan.value(QLatin1String("billnumber")).toString() == billNumber) {
            return DemoEnvelope::success(stamped(plan));
        }
    }
    if (const std::optional<QJsonObject> related = tripDeskRelatedPlan(call, billNumber))
        return DemoEnvelope::success(stamped(*related));
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
}

QJsonObject DemoTripDesk::answerTrainRefund(const DemoDeskCall &call)
{
    const auto at = findNode(call.loginName, kTripTrains, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return tripOrderNotFound();
    const QJsonObject node = m_plans.at(at->first).toObject().value(kTripTrains).toArray().at(at->second).toObject();
    if (node.value(QLatin1String("ticketno")).toString() != call.request.field(QStringLiteral("ticketno")))
        return tripOrderNotFound();
    if (node.value(QLatin1String("orderstatus")).toInt() != 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票状态不能退票"));
    setNodeField(*at, kTripTrains, QStringLiteral("orderstatus"), 12);
    setNodeField(*at, kTripTrains, QStringLiteral("explain"), call.request.field(QStringLiteral("explain")));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("退票申请已提交"));
}

// A rebook: only the owner's issued ticket, into one of the owner's own plans; the ticket is
// then "改签中" until the change is issued or withdrawn.
QJsonObject DemoTripDesk::answerTrainChange(const DemoDeskCall &call)
{
    const auto at = findNode(call.loginName, kTripTrains, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return tripOrderNotFound();
    const QJsonObject plan = m_plans.at(at->first).toObject();
    const QJsonObject node = plan.value(kTripTrains).toArray().at(at->second).toObject();
    if (node.value(QLatin1String("ticketno")).toString() != call.request.field(QStringLiteral("ticketno")))
        return tripOrderNotFound();
    if (node.value(QLatin1String("orderstatus")).toInt() != 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票状态不能改签"));
    if (call.request.field(QStringLiteral("frombillnumber")) != plan.value(QLatin1String("billnumber")).toString())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("原车票不在该行程单中"));
    const QString target = call.request.field(QStringLiteral("tobillnumber"));
    const auto targetAt = findPlan(call.loginName, QStringLiteral("billnumber"), target);
    if (!targetAt)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
    if (!sameCompany(plan, m_plans.at(*targetAt).toObject()))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能改签到相同公司下的行程单中"));
    const bool sameTrip = target == plan.value(QLatin1String("billnumber")).toString();
    if (sameTrip != (call.action == kTrainChange))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("改签行程单不正确"));
    setNodeField(*at, kTripTrains, QStringLiteral("orderstatus"), 7);
    setNodeField(*at, kTripTrains, QStringLiteral("totrainnumber"), call.request.field(QStringLiteral("trainnumber")));
    setNodeField(*at, kTripTrains, QStringLiteral("changeamount"), call.request.field(QStringLiteral("amount")));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已提交"));
}

QJsonObject DemoTripDesk::answerTrainRevoke(const DemoDeskCall &call)
{
    const auto at = findNode(call.loginName, kTripTrains, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return tripOrderNotFound();
    const QJsonObject node = m_plans.at(at->first).toObject().value(kTripTrains).toArray().at(at->second).toObject();
    if (node.value(QLatin1String("orderstatus")).toInt() != 7)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票没有改签中的申请"));
    setNodeField(*at, kTripTrains, QStringLiteral("orderstatus"), 4);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已撤销"));
}

QJsonObject DemoTripDesk::answerCarCancel(const DemoDeskCall &call)
{
    const auto at = findNode(call.loginName, kTripCars, call.request.field(QStringLiteral("order_id")));
    if (!at)
        return tripOrderNotFound();
    const QJsonObject node = m_plans.at(at->first).toObject().value(kTripCars).toArray().at(at->second).toObject();
    const int status = node.value(QLatin1String("status")).toInt();
    if (status < 0 || status > 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前订单状态不能取消"));
    // A driver on the way: the first request only names the fee.
    if (status == 4 && call.request.field(QStringLiteral("confirm")) != QLatin1String("1")) {
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("flag"), 1},
                                                 {QStringLiteral("msg"), QStringLiteral("司机已接单，现在取消将收取20元取消费。")}});
    }
    setNodeField(*at, kTripCars, QStringLiteral("status"), 8);
    if (status == 4)
        setNodeField(*at, kTripCars, QStringLiteral("cancelfee"), QStringLiteral("20"));
    // No message: the application says "取消订单成功" itself.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("flag"), 0}}, QString());
}

QJsonObject DemoTripDesk::answerCarResend(const DemoDeskCall &call)
{
    const QJsonArray sent = QJsonDocument::fromJson(call.request.field(QStringLiteral("carinfo")).toUtf8()).array();
    const QString orderId = sent.first().toObject().value(QLatin1String("orderid")).toString();
    const auto at = findNode(call.loginName, kTripCars, orderId);
    if (!at)
        return tripOrderNotFound();
    const QJsonObject node = m_plans.at(at->first).toObject().value(kTripCars).toArray().at(at->second).toObject();
    if (node.value(QLatin1String("status")).toInt() != 9)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只有预订失败的订单可以重新预订"));
    setNodeField(*at, kTripCars, QStringLiteral("status"), 0);
    setNodeField(*at, kTripCars, QStringLiteral("useflag"), QStringLiteral("0"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("已重新提交订单"));
}

QJsonObject DemoTripDesk::answerCarCost(const DemoDeskCall &call)
{
    const QString orderId = call.request.field(QStringLiteral("order_id"));
    if (!findNode(call.loginName, kTripCars, orderId) || !m_carCosts.contains(orderId))
        return tripOrderNotFound();
    return DemoEnvelope::success(m_carCosts.value(orderId).toObject());
}

// ---- stateful trip plans -----------------------------------------------------------------

namespace {

struct TdNodeKind {
    const char *list;     // the plan's list
    const char *field;    // the request field carrying nodes of the kind
    const char *known;    // the id-list key of "queryBillRecordIdListApp"
    const char *prefix;   // server ids
    int tripType;
    int firstStatus;      // once sent, before approval
    int bookedStatus;     // after approval
    int cancelledStatus;
};
const TdNodeKind tdKinds[] = {
    {"flightinfoList", "flightinfo", "fitemrecordidlist", "F", 1, 10000, 40000, 30000},
    {"hotelinfoList", "hotelinfo", "hitemrecordidlist", "H", 4, 9, 1, -1},
    {"carinfoList", "carinfo", "citemrecordidlist", "C", 8, 0, 3, 8},
    {"trainList", "traininfo", "titemrecordidlist", "T", 2, 1, 4, -2},
    {"otherList", "otherinfo", "oitemrecordidlist", "O", 16, 0, 0, 0},
};

const TdNodeKind &tdKindOfList(const QString &list)
{
    for (const TdNodeKind &kind : tdKinds) {
        if (list == QLatin1String(kind.list))
            return kind;
    }
    return tdKinds[0];
}

QString tdNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonArray tdArrayField(const DemoDeskCall &call, const QString &name)
{
    return QJsonDocument::fromJson(call.request.field(name).toUtf8()).array();
}

QString tdText(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

bool tdSameLogin(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QJsonObject tdPlanNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
}

QStringList tdItemRecordIds(const QJsonObject &plan)
{
    QStringList ids;
    for (const TdNodeKind &kind : tdKinds) {
        for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray()) {
            const QString id = tdText(node.toObject(), "itemrecordid");
            if (!id.isEmpty())
                ids.append(id);
        }
    }
    return ids;
}

// Day part of a loosely written date ("2026-12-20", "20261220", "2026-12-20 08:00:00").
QString tdDayOf(const QString &date)
{
    QString digits;
    for (const QChar c : date) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits.left(8);
}

} // namespace

QJsonObject DemoTripDesk::stamped(const QJsonObject &plan) const
{
    QJsonObject reply = plan;
    reply.remove(QStringLiteral("ledgerId"));
    reply.remove(QStringLiteral("ledgerStatus"));
    reply.insert(QStringLiteral("currenttime"), tdNow());
    return reply;
}

std::optional<qsizetype> DemoTripDesk::findPlan(const QString &loginName, const QString &key, const QString &value) const
{
    if (value.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < m_plans.size(); ++i) {
        const QJsonObject plan = m_plans.at(i).toObject();
        if (tdSameLogin(tdText(plan, "loginname"), loginName) && plan.value(key).toVariant().toString() == value)
            return i;
    }
    return std::nullopt;
}

std::optional<std::pair<qsizetype, qsizetype>> DemoTripDesk::findNodeById(const QString &loginName, const QString &list,
                                                                          const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    for (qsizetype p = 0; p < m_plans.size(); ++p) {
        const QJsonObject plan = m_plans.at(p).toObject();
        if (!tdSameLogin(tdText(plan, "loginname"), loginName))
            continue;
        const QJsonArray nodes = plan.value(list).toArray();
        for (qsizetype n = 0; n < nodes.size(); ++n) {
            const QJsonObject node = nodes.at(n).toObject();
            if (tdText(node, "id") == id || tdText(node, "billnum") == id)
                return std::pair{p, n};
        }
    }
    return std::nullopt;
}

QJsonObject DemoTripDesk::employeeOf(const DemoDeskCall &call) const
{
    for (const QJsonValue &value : m_employees) {
        const QJsonObject employee = value.toObject();
        if (tdSameLogin(tdText(employee, "loginname"), call.loginName))
            return employee;
    }
    return {};
}

void DemoTripDesk::bump(qsizetype planIndex)
{
    QJsonObject plan = m_plans.at(planIndex).toObject();
    plan.insert(QStringLiteral("version"), QString::number(tdText(plan, "version").toInt() + 1));
    m_plans.replace(planIndex, plan);
}

void DemoTripDesk::followWorkflow(const DemoDeskCall &call)
{
    for (qsizetype i = 0; i < m_plans.size(); ++i) {
        QJsonObject plan = m_plans.at(i).toObject();
        const QString ledgerId = tdText(plan, "ledgerId");
        const DemoBillLedger::Bill *bill = ledgerId.isEmpty() ? nullptr : call.bills.find(ledgerId);
        if (!bill || bill->status == tdText(plan, "ledgerStatus"))
            continue;
        plan.insert(QStringLiteral("ledgerStatus"), bill->status);
        if (bill->status == QLatin1String("approving")) {
            plan.insert(QStringLiteral("finishflag"), 1);
        } else if (bill->status == QLatin1String("approved")) {
            // Approval books every node that was booked in the application and issues the tickets.
            plan.insert(QStringLiteral("finishflag"), 2);
            plan.insert(QStringLiteral("approvalflag"), 1);
            for (const TdNodeKind &kind : tdKinds) {
                QJsonArray nodes = plan.value(QLatin1String(kind.list)).toArray();
                for (qsizetype n = 0; n < nodes.size(); ++n) {
                    QJsonObject node = nodes.at(n).toObject();
                    // Every node of the plan was approved with it.
                    node.insert(QStringLiteral("approvalflag"), 1);
                    if (tdText(node, "rflag") != QLatin1String("Y") && tdText(node, "useflag") != QLatin1String("1")
                        && node.value(QLatin1String("status")).toInt() == kind.firstStatus) {
                        node.insert(QStringLiteral("status"), kind.bookedStatus);
                        if (kind.tripType == 1 && tdText(node, "ticketnum").isEmpty())
                            node.insert(QStringLiteral("ticketnum"), QStringLiteral("781-%1").arg(tdText(node, "billnum").mid(2)));
                        // A train ticket is issued: it carries its state in "orderstatus" and
                        // needs order and ticket numbers to be refunded or rebooked.
                        if (kind.tripType == 2 && node.value(QLatin1String("orderstatus")).toInt() < 4) {
                            const QString id = tdText(node, "id");
                            node.insert(QStringLiteral("orderstatus"), 4);
                            if (tdText(node, "orderid").isEmpty())
                                node.insert(QStringLiteral("orderid"), QStringLiteral("TR") + id);
                            if (tdText(node, "ticketno").isEmpty())
                                node.insert(QStringLiteral("ticketno"), QStringLiteral("E") + id.mid(1));
                            if (tdText(node, "cxin").isEmpty())
                                node.insert(QStringLiteral("cxin"), QStringLiteral("05车%1F号").arg(id.right(2)));
                        }
                    }
                    nodes.replace(n, node);
                }
                plan.insert(QLatin1String(kind.list), nodes);
            }
        } else if (bill->status == QLatin1String("returned") || bill->status == QLatin1String("withdrawn")) {
            plan.insert(QStringLiteral("finishflag"), 3);
        } else if (bill->status == QLatin1String("terminated")) {
            plan.insert(QStringLiteral("finishflag"), 7);
        }
        plan.insert(QStringLiteral("version"), QString::number(tdText(plan, "version").toInt() + 1));
        m_plans.replace(i, plan);
    }
}

QList<std::pair<QString, QJsonObject>> DemoTripDesk::sentNodes(const DemoDeskCall &call, const QString &loginName)
{
    QList<std::pair<QString, QJsonObject>> nodes;
    auto give = [this, &nodes, &loginName](const TdNodeKind &kind, QJsonObject node) {
        ++m_counter;
        node.remove(QStringLiteral("objectID"));
        node.insert(QStringLiteral("id"), QStringLiteral("%1%2").arg(QLatin1String(kind.prefix)).arg(700000 + m_counter));
        node.insert(QStringLiteral("tripType"), kind.tripType);
        node.insert(QStringLiteral("useflag"), QStringLiteral("0"));
        if (tdText(node, "loginname").isEmpty())
            node.insert(QStringLiteral("loginname"), loginName);
        if (tdText(node, "rflag") != QLatin1String("Y"))
            node.insert(QStringLiteral("status"), kind.firstStatus);
        if (kind.tripType == 1)
            node.insert(QStringLiteral("billnum"), QStringLiteral("FB%1").arg(700000 + m_counter));
        nodes.append({QLatin1String(kind.list), node});
    };
    for (const TdNodeKind &kind : tdKinds) {
        for (const QJsonValue &value : tdArrayField(call, QLatin1String(kind.field)))
            give(kind, value.toObject());
    }
    // A round trip arrives as one entry; the return leg's keys end in "1".
    for (const QJsonValue &value : tdArrayField(call, QStringLiteral("gobackflightinfo"))) {
        const QJsonObject entry = value.toObject();
        QJsonObject out;
        QJsonObject back;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key().size() > 1 && it.key().endsWith(QLatin1Char('1')))
                back.insert(it.key().chopped(1), it.value());
            else
                out.insert(it.key(), it.value());
        }
        give(tdKinds[0], out);
        give(tdKinds[0], back);
    }
    // An international booking arrives as its passenger name record.
    for (const QJsonValue &value : tdArrayField(call, QStringLiteral("interflightinfo"))) {
        const QJsonObject entry = value.toObject();
        const QJsonObject pnr = QJsonDocument::fromJson(tdText(entry, "pnrinfo").toUtf8()).array().first().toObject();
        QJsonObject node = pnr;
        node.remove(QStringLiteral("flightInfo"));
        node.remove(QStringLiteral("passenger"));
        node.remove(QStringLiteral("cabinPrice"));
        const QJsonObject passenger = QJsonDocument::fromJson(tdText(pnr, "passenger").toUtf8()).array().first().toObject();
        for (auto it = passenger.begin(); it != passenger.end(); ++it)
            node.insert(it.key(), it.value());
        node.insert(QStringLiteral("cabingroups"), QJsonDocument::fromJson(tdText(pnr, "flightInfo").toUtf8()).array());
        node.insert(QStringLiteral("fromcity"), pnr.value(QLatin1String("fromCity")));
        node.insert(QStringLiteral("fromcityname"), pnr.value(QLatin1String("fromCityName")));
        node.insert(QStringLiteral("tocity"), pnr.value(QLatin1String("toCity")));
        node.insert(QStringLiteral("tocityname"), pnr.value(QLatin1String("toCityName")));
        node.insert(QStringLiteral("orderchannel"), 6);
        node.insert(QStringLiteral("amount"), QString::number(pnr.value(QLatin1String("amount")).toDouble()));
        node.insert(QStringLiteral("secretkey"), entry.value(QLatin1String("secretkey")));
        node.insert(QStringLiteral("requesttime"), entry.value(QLatin1String("requestTime")));
        give(tdKinds[0], node);
    }
    return nodes;
}

int DemoTripDesk::addNodes(QJsonObject &plan, const QList<std::pair<QString, QJsonObject>> &nodes)
{
    QStringList held = tdItemRecordIds(plan);
    QJsonObject kinds = QJsonDocument::fromJson(tdText(plan, "maindetailarry").toUtf8()).object();
    int added = 0;
    for (const auto &[list, node] : nodes) {
        const QString recordId = tdText(node, "itemrecordid");
        if (!recordId.isEmpty() && held.contains(recordId))
            continue; // sent before: answered, not stored twice
        held.append(recordId);
        QJsonArray array = plan.value(list).toArray();
        array.append(node);
        plan.insert(list, array);
        static const QHash<int, QString> flags = {{1, QStringLiteral("fid")}, {2, QStringLiteral("tid")}, {4, QStringLiteral("hid")},
                                                  {8, QStringLiteral("cid")}, {16, QStringLiteral("oid")}};
        kinds.insert(flags.value(tdKindOfList(list).tripType), QStringLiteral("1"));
        ++added;
    }
    plan.insert(QStringLiteral("maindetailarry"), QString::fromUtf8(QJsonDocument(kinds).toJson(QJsonDocument::Compact)));
    double total = 0;
    for (const TdNodeKind &kind : tdKinds) {
        for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray()) {
            const QJsonObject object = node.toObject();
            if (tdText(object, "useflag") != QLatin1String("1"))
                total += tdText(object, "amount").toDouble() + (kind.tripType == 1 ? tdText(object, "finallyprice").toDouble() : 0);
        }
    }
    plan.insert(QStringLiteral("billamount"), QString::number(total, 'f', 2));
    return added;
}

QJsonObject DemoTripDesk::answerCreate(const DemoDeskCall &call)
{
    const QJsonObject employee = employeeOf(call);
    const QString requester = call.request.field(QStringLiteral("reqUserId"));
    if (!requester.isEmpty() && !employee.isEmpty() && requester != tdText(employee, "empid"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("申请人与当前登录人不符"));
    const QString rank = call.request.field(QStringLiteral("rankid"));
    if (!rank.isEmpty() && !employee.isEmpty() && rank != tdText(employee, "rank"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("职级与员工档案不符"));

    const QString recordId = call.request.field(QStringLiteral("billrecordid"));
    if (const auto known = findPlan(call.loginName, QStringLiteral("billrecordid"), recordId)) {
        const QJsonObject plan = m_plans.at(*known).toObject();
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), plan.value(QLatin1String("billnumber"))},
                                                 {QStringLiteral("billmainid"), plan.value(QLatin1String("billmainid"))},
                                                 {QStringLiteral("version"), plan.value(QLatin1String("version"))}},
                                     QStringLiteral("行程规划单已提交"));
    }

    ++m_counter;
    const QString billNumber = QStringLiteral("A%1%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMM"))).arg(600000 + m_counter);
    QJsonObject plan{{QStringLiteral("billnumber"), billNumber},
                     {QStringLiteral("billrecordid"), recordId},
                     {QStringLiteral("loginname"), call.loginName},
                     {QStringLiteral("uname"), call.request.field(QStringLiteral("reqUser"))},
                     {QStringLiteral("reqUser"), call.request.field(QStringLiteral("reqUser"))},
                     {QStringLiteral("reqUserId"), requester},
                     {QStringLiteral("createrId"), tdText(employee, "empid")},
                     {QStringLiteral("deptid"), call.request.field(QStringLiteral("deptid"))},
                     {QStringLiteral("deptname"), call.request.field(QStringLiteral("deptname"))},
                     {QStringLiteral("companyid"), call.request.field(QStringLiteral("corpid"))},
                     {QStringLiteral("companyname"), call.request.field(QStringLiteral("corpname"))},
                     {QStringLiteral("memo"), call.request.field(QStringLiteral("memo"))},
                     {QStringLiteral("tbegindate"), call.request.field(QStringLiteral("tbegindate"))},
                     {QStringLiteral("tenddate"), call.request.field(QStringLiteral("tenddate"))},
                     {QStringLiteral("finishflag"), 1},
                     {QStringLiteral("approvalflag"), 0},
                     {QStringLiteral("version"), QStringLiteral("1")},
                     {QStringLiteral("createtime"), tdNow()},
                     {QStringLiteral("budgetShow"), QStringLiteral("000")},
                     {QStringLiteral("overbudgetflag"), QStringLiteral("0")}};
    addNodes(plan, sentNodes(call, call.loginName));

    DemoBillLedger::Bill bill;
    bill.billNo = billNumber;
    bill.billInfoId = QStringLiteral("TRIP");
    bill.loginName = call.loginName;
    bill.corpId = call.corpId;
    bill.status = QStringLiteral("approving");
    bill.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("行程规划单")},
                            {QStringLiteral("billType"), QStringLiteral("9")},
                            {QStringLiteral("amount"), tdText(plan, "billamount")},
                            {QStringLiteral("memo"), tdText(plan, "memo")},
                            {QStringLiteral("reqUser"), tdText(plan, "reqUser")},
                            {QStringLiteral("reqUserId"), requester}};
    const QString mainId = call.bills.store(bill);
    plan.insert(QStringLiteral("billmainid"), mainId);
    plan.insert(QStringLiteral("ledgerId"), mainId);
    plan.insert(QStringLiteral("ledgerStatus"), QStringLiteral("approving"));
    m_plans.append(plan);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), billNumber},
                                             {QStringLiteral("billmainid"), mainId},
                                             {QStringLiteral("version"), QStringLiteral("1")}},
                                 QStringLiteral("行程规划单已提交"));
}

QJsonObject DemoTripDesk::answerAddNodes(const DemoDeskCall &call, bool resubmit)
{
    const auto at = findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return tdPlanNotFound();
    QJsonObject plan = m_plans.at(*at).toObject();
    const int state = plan.value(QLatin1String("finishflag")).toInt();
    if (resubmit ? state != 3 : (state != 0 && state != 2 && state != 3))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前行程状态不能提交节点"));
    const QJsonObject edit = tdArrayField(call, QStringLiteral("maininfo")).first().toObject();
    for (const char *key : {"tbegindate", "tenddate", "memo"}) {
        if (!tdText(edit, key).isEmpty())
            plan.insert(QLatin1String(key), edit.value(QLatin1String(key)));
    }
    const int added = addNodes(plan, sentNodes(call, tdText(plan, "loginname")));
    if (resubmit) {
        plan.insert(QStringLiteral("finishflag"), 1);
        if (DemoBillLedger::Bill *bill = call.bills.find(tdText(plan, "ledgerId"))) {
            bill->status = QStringLiteral("approving");
            plan.insert(QStringLiteral("ledgerStatus"), bill->status);
        }
    }
    m_plans.replace(*at, plan);
    bump(*at);
    const QJsonObject stored = m_plans.at(*at).toObject();
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("billnumber"), stored.value(QLatin1String("billnumber"))},
                                             {QStringLiteral("billmainid"), stored.value(QLatin1String("billmainid"))},
                                             {QStringLiteral("version"), stored.value(QLatin1String("version"))},
                                             {QStringLiteral("added"), added}},
                                 resubmit ? QStringLiteral("行程规划单已重新提交") : QStringLiteral("节点已提交"));
}

QJsonObject DemoTripDesk::answerUpdate(const DemoDeskCall &call)
{
    const auto at = findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return tdPlanNotFound();
    QJsonObject plan = m_plans.at(*at).toObject();
    for (const char *key : {"tbegindate", "tenddate", "memo"}) {
        const QString value = call.request.field(QLatin1String(key));
        if (!value.isEmpty())
            plan.insert(QLatin1String(key), value);
    }
    // Edited nodes: "<kind>info" holds a JSON array of nodes, each naming a node of this plan by
    // its id: an item booked elsewhere of any kind, or a car. Texts are kept as sent; all or nothing.
    const std::pair<const char *, const char *> kinds[] = {{"flightinfo", "flightinfoList"}, {"traininfo", "trainList"},
                                                           {"hotelinfo", "hotelinfoList"}, {"carinfo", "carinfoList"},
                                                           {"otherinfo", "otherList"}};
    for (const auto &[field, list] : kinds) {
        const QString text = call.request.field(QLatin1String(field));
        if (text.isEmpty())
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        if (!document.isArray())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("节点数据格式错误"));
        QJsonArray nodes = plan.value(QLatin1String(list)).toArray();
        for (const QJsonValue &value : document.array()) {
            const QJsonObject edited = value.toObject();
            const QString id = edited.contains(QLatin1String("id")) ? tdText(edited, "id") : tdText(edited, "ID");
            qsizetype found = -1;
            for (qsizetype n = 0; n < nodes.size() && !id.isEmpty(); ++n) {
                if (tdText(nodes.at(n).toObject(), "id") == id)
                    found = n;
            }
            if (found < 0)
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程节点不存在"));
            QJsonObject node = nodes.at(found).toObject();
            if (tdText(node, "rflag") != QLatin1String("Y") && QLatin1String(field) != QLatin1String("carinfo"))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该行程节点不能修改"));
            for (auto it = edited.begin(); it != edited.end(); ++it) {
                if (it.key() != QLatin1String("id") && it.key() != QLatin1String("ID") && it.key() != QLatin1String("loginname")
                    && it.key() != QLatin1String("billnumber"))
                    node.insert(it.key(), it.value());
            }
            nodes.replace(found, node);
        }
        plan.insert(QLatin1String(list), nodes);
    }
    m_plans.replace(*at, plan);
    bump(*at);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("行程规划单已更新"));
}

bool DemoTripDesk::sameCompany(const QJsonObject &plan, const QJsonObject &other)
{
    const QString one = plan.value(QLatin1String("companyid")).toVariant().toString();
    const QString two = other.value(QLatin1String("companyid")).toVariant().toString();
    return one.isEmpty() || two.isEmpty() || one == two;
}

QJsonObject DemoTripDesk::answerMove(const DemoDeskCall &call)
{
    const auto from = findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("oldbillnumber")));
    const auto to = findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!from || !to || *from == *to)
        return tdPlanNotFound();
    QJsonObject source = m_plans.at(*from).toObject();
    QJsonObject target = m_plans.at(*to).toObject();
    if (!sameCompany(source, target))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能改签到相同公司下的行程单中"));
    int moved = 0;
    const std::pair<const char *, const char *> fields[] = {{"flightinfo", "flightinfoList"}, {"interflightinfo", "flightinfoList"},
                                                            {"hotelinfo", "hotelinfoList"}, {"carinfo", "carinfoList"},
                                                            {"traininfo", "trainList"}, {"otherinfo", "otherList"}};
    for (const auto &[field, list] : fields) {
        for (const QJsonValue &id : tdArrayField(call, QLatin1String(field))) {
            QJsonArray nodes = source.value(QLatin1String(list)).toArray();
            for (qsizetype n = 0; n < nodes.size(); ++n) {
                if (tdText(nodes.at(n).toObject(), "id") != id.toVariant().toString())
                    continue;
                QJsonArray into = target.value(QLatin1String(list)).toArray();
                into.append(nodes.at(n));
                target.insert(QLatin1String(list), into);
                nodes.removeAt(n);
                ++moved;
                break;
            }
            source.insert(QLatin1String(list), nodes);
        }
    }
    if (moved == 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("没有可移动的节点"));
    m_plans.replace(*from, source);
    m_plans.replace(*to, target);
    bump(*from);
    bump(*to);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("节点已移动"));
}

QJsonObject DemoTripDesk::answerState(const DemoDeskCall &call)
{
    const bool byMainId = call.action == kEnd;
    const auto at = byMainId ? findPlan(call.loginName, QStringLiteral("billmainid"), call.request.field(QStringLiteral("billmainid")))
                             : findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("businessKey")));
    if (!at)
        return tdPlanNotFound();
    QJsonObject plan = m_plans.at(*at).toObject();
    const int state = plan.value(QLatin1String("finishflag")).toInt();
    DemoBillLedger::Bill *bill = call.bills.find(tdText(plan, "ledgerId"));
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
        plan.insert(QStringLiteral("finishflag"), 8);
        message = QStringLiteral("行程已结束");
    }
    if (bill)
        plan.insert(QStringLiteral("ledgerStatus"), bill->status);
    m_plans.replace(*at, plan);
    bump(*at);
    return DemoEnvelope::success(QJsonValue(), message);
}

QJsonObject DemoTripDesk::answerDeleteNode(const DemoDeskCall &call)
{
    const auto at = findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return tdPlanNotFound();
    QJsonObject plan = m_plans.at(*at).toObject();
    int removed = 0;
    for (const TdNodeKind &kind : tdKinds) {
        const QJsonArray ids = tdArrayField(call, QLatin1String(kind.field));
        if (ids.isEmpty())
            continue;
        QJsonArray nodes = plan.value(QLatin1String(kind.list)).toArray();
        for (const QJsonValue &id : ids) {
            for (qsizetype n = 0; n < nodes.size(); ++n) {
                const QJsonObject node = nodes.at(n).toObject();
                if (tdText(node, "id") != id.toVariant().toString())
                    continue;
                if (tdText(node, "rflag") != QLatin1String("Y"))
                    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("预订的节点请取消订单"));
                nodes.removeAt(n);
                ++removed;
                break;
            }
        }
        plan.insert(QLatin1String(kind.list), nodes);
    }
    if (removed == 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("节点不存在"));
    m_plans.replace(*at, plan);
    bump(*at);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("节点已删除"));
}

QJsonObject DemoTripDesk::answerCancelNode(const DemoDeskCall &call)
{
    QString list = QStringLiteral("flightinfoList");
    QString id;
    if (call.action == QLatin1String("flightOrderCancelApp")) {
        id = call.request.field(QStringLiteral("billNum"));
    } else if (call.action == QLatin1String("cancelInterFlightApp")) {
        id = call.request.field(QStringLiteral("billnum"));
    } else if (call.action == QLatin1String("cancelInterFlightBeforeApprovalApp")) {
        id = call.request.field(QStringLiteral("id"));
    } else if (call.action == QLatin1String("cancelTrainOrderBeforeApp")) {
        list = QStringLiteral("trainList");
        id = call.request.field(QStringLiteral("trainid"));
    } else if (call.action == QLatin1String("cancelHotelBeforeApp")) {
        list = QStringLiteral("hotelinfoList");
        id = call.request.field(QStringLiteral("hotelorderid"));
    } else {
        list = QStringLiteral("carinfoList");
        id = call.request.field(QStringLiteral("carorderid"));
    }
    const auto at = findNodeById(call.loginName, list, id);
    if (!at)
        return tripOrderNotFound();
    const QJsonObject node = m_plans.at(at->first).toObject().value(list).toArray().at(at->second).toObject();
    if (tdText(node, "useflag") == QLatin1String("1"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单已取消"));
    setNodeField(*at, list, QStringLiteral("useflag"), QStringLiteral("1"));
    setNodeField(*at, list, QStringLiteral("status"), tdKindOfList(list).cancelledStatus);
    bump(at->first);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("订单已取消"));
}

QJsonObject DemoTripDesk::answerList(const DemoDeskCall &call)
{
    const int queryType = call.request.field(QStringLiteral("querytype")).toInt();
    const int pageNo = std::max(1, call.request.field(QStringLiteral("pageNo")).toInt());
    const int pageSize = std::max(1, call.request.field(QStringLiteral("pageSize")).toInt() > 0 ? call.request.field(QStringLiteral("pageSize")).toInt() : 15);
    const QString billNumber = call.request.field(QStringLiteral("billnumber"));
    const QString from = tdDayOf(call.request.field(QStringLiteral("begintdate")));
    const QString to = tdDayOf(call.request.field(QStringLiteral("enddate")));
    const QString startTime = tdDayOf(call.request.field(QStringLiteral("starttime")));
    const QString endTime = tdDayOf(call.request.field(QStringLiteral("endtime")));
    const QStringList states = call.request.field(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString keyword = call.request.field(QStringLiteral("formmemo"));

    QJsonArray matches;
    for (const QJsonValue &value : std::as_const(m_plans)) {
        const QJsonObject plan = value.toObject();
        if (!tdSameLogin(tdText(plan, "loginname"), call.loginName))
            continue;
        const int state = plan.value(QLatin1String("finishflag")).toInt();
        const QString begin = tdDayOf(tdText(plan, "tbegindate"));
        const QString end = tdDayOf(tdText(plan, "tenddate"));
        bool keep = true;
        switch (queryType) {
        case 1: keep = state == 1; break;                                                  // in approval
        case 2: keep = (state == 0 || state == 2 || state == 3) && (from.isEmpty() || begin <= from) && (to.isEmpty() || end >= to); break;
        case 3: keep = state == 2 || state == 3; break;                                    // where a changed ticket may go
        case 4: keep = state == 2 && tdText(plan, "billnumber") != billNumber; break;        // where a node may move
        default: keep = queryType != 2 && (billNumber.isEmpty() || tdText(plan, "billnumber") == billNumber); break;
        }
        if (keep && !states.isEmpty())
            keep = states.contains(QString::number(state));
        if (keep && !keyword.isEmpty())
            keep = tdText(plan, "memo").contains(keyword) || tdText(plan, "billnumber").contains(keyword);
        if (keep && !startTime.isEmpty())
            keep = end >= startTime;
        if (keep && !endTime.isEmpty())
            keep = begin <= endTime;
        if (keep)
            matches.append(stamped(plan));
    }
    QJsonArray page;
    for (qsizetype i = qsizetype(pageNo - 1) * pageSize; i < matches.size() && page.size() < pageSize; ++i)
        page.append(matches.at(i));

    // The unsent copies the phone asks about that are already here.
    QJsonArray known;
    for (const QJsonValue &id : tdArrayField(call, QStringLiteral("billrecordidlist"))) {
        if (findPlan(call.loginName, QStringLiteral("billrecordid"), id.toVariant().toString()))
            known.append(id);
    }
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), page},
                                             {QStringLiteral("total"), matches.size()},
                                             {QStringLiteral("billrecordidlist"), known}});
}

QJsonObject DemoTripDesk::answerKnownIds(const DemoDeskCall &call)
{
    QJsonObject reply;
    QJsonArray trips;
    for (const QJsonValue &id : tdArrayField(call, QStringLiteral("billrecordidlist"))) {
        if (findPlan(call.loginName, QStringLiteral("billrecordid"), id.toVariant().toString()))
            trips.append(id);
    }
    reply.insert(QStringLiteral("billrecordidlist"), trips);
    for (const TdNodeKind &kind : tdKinds) {
        QStringList held;
        for (const QJsonValue &value : std::as_const(m_plans)) {
            const QJsonObject plan = value.toObject();
            if (!tdSameLogin(tdText(plan, "loginname"), call.loginName))
                continue;
            for (const QJsonValue &node : plan.value(QLatin1String(kind.list)).toArray())
                held.append(tdText(node.toObject(), "itemrecordid"));
        }
        QJsonArray ids;
        for (const QJsonValue &id : tdArrayField(call, QLatin1String(kind.known))) {
            if (!id.toVariant().toString().isEmpty() && held.contains(id.toVariant().toString()))
                ids.append(id);
        }
        reply.insert(QLatin1String(kind.known), ids);
    }
    return DemoEnvelope::success(reply);
}

QJsonObject DemoTripDesk::answerExists(const DemoDeskCall &call)
{
    auto liveNodes = [this, &call](const char *list) {
        QList<QJsonObject> nodes;
        for (const QJsonValue &value : std::as_const(m_plans)) {
            const QJsonObject plan = value.toObject();
            const int state = plan.value(QLatin1String("finishflag")).toInt();
            if (!tdSameLogin(tdText(plan, "loginname"), call.loginName) || state == 7 || state == 8)
                continue;
            for (const QJsonValue &node : plan.value(QLatin1String(list)).toArray()) {
                if (tdText(node.toObject(), "useflag") != QLatin1String("1"))
                    nodes.append(node.toObject());
            }
        }
        return nodes;
    };
    for (const QJsonValue &value : tdArrayField(call, QStringLiteral("flightinfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("flightinfoList")) {
            if (tdText(node, "id") != tdText(asked, "id") && tdText(node, "idnumber").split(QLatin1Char(',')).contains(tdText(asked, "idnumber"))
                && tdText(node, "flightnum") == tdText(asked, "flightnum")
                && tdDayOf(tdText(node, "flightdate").isEmpty() ? tdText(node, "takeofftime") : tdText(node, "flightdate")) == tdDayOf(tdText(asked, "flightdate")))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter,
                                             QStringLiteral("%1 已有%2航班的行程节点").arg(tdText(asked, "flightdate"), tdText(asked, "flightnum")));
        }
    }
    for (const QJsonValue &value : tdArrayField(call, QStringLiteral("traininfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("trainList")) {
            if (tdText(node, "id") != tdText(asked, "id") && tdText(node, "idcard").split(QLatin1Char(',')).contains(tdText(asked, "idcard"))
                && tdText(node, "trainnumber") == tdText(asked, "trainnumber") && tdText(node, "begintime") == tdText(asked, "begintime"))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter,
                                             QStringLiteral("已有%1车次的行程节点").arg(tdText(asked, "trainnumber")));
        }
    }
    for (const QJsonValue &value : tdArrayField(call, QStringLiteral("hotelinfo"))) {
        const QJsonObject asked = value.toObject();
        for (const QJsonObject &node : liveNodes("hotelinfoList")) {
            bool guest = false;
            for (const QJsonValue &g : node.value(QLatin1String("guestinfoarray")).toArray())
                guest = guest || tdText(g.toObject(), "idcard") == tdText(asked, "idcard");
            if (guest && tdText(node, "id") != tdText(asked, "id") && tdText(node, "citycode") == tdText(asked, "cityCode")
                && tdDayOf(tdText(node, "intime")) == tdDayOf(tdText(asked, "intime")) && tdDayOf(tdText(node, "outtime")) == tdDayOf(tdText(asked, "outtime")))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("入住人已有相同日期的酒店节点"));
        }
    }
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("没有重复的行程节点"));
}

QJsonObject DemoTripDesk::answerStandards(const DemoDeskCall &call)
{
    const QJsonArray items = tdArrayField(call, QStringLiteral("rankjson"));
    if (items.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("没有需要校验的差旅标准"));
    QString error;
    const std::optional<QJsonArray> rows = m_standards.check(items, &error);
    if (!rows)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, error);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), *rows}});
}

QJsonObject DemoTripDesk::answerLookup(const DemoDeskCall &call)
{
    if (call.action == kForm)
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("columnInfo"), m_form.value(QLatin1String("columnInfo"))}});
    if (call.action == kTravelCodes)
        return DemoEnvelope::success(m_form.value(QLatin1String("travelCodes")));
    // The one left: a reminder to the people named on a plan.
    if (!findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billNumber"))))
        return tdPlanNotFound();
    if (call.request.field(QStringLiteral("byAssigne")).isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择提醒的人员"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("已提醒"));
}
