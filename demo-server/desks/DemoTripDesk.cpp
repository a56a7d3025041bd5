#include "DemoTripDesk.h"

#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QDateTime>
#include <QJsonDocument>

namespace {

const QString kTripQuery = QStringLiteral("queryTripPlanApp");
const QString kTrainRefund = QStringLiteral("trainRefundApplyApp");
const QString kTrainRevoke = QStringLiteral("revokeTrainChangeApplyApp");
const QString kCarCancel = QStringLiteral("cancelOrder");
const QString kCarResend = QStringLiteral("resendCarRentOrder");
const QString kCarCost = QStringLiteral("getOrderCost");
const QString kTripTrains = QStringLiteral("trainList");
const QString kTripCars = QStringLiteral("carinfoList");

QJsonObject tripOrderNotFound()
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("订单不存在"));
}

} // namespace

bool DemoTripDesk::handles(const QString &action) const
{
    return action == kTripQuery || action == kTrainRefund || action == kTrainRevoke || action == kCarCancel
           || action == kCarResend || action == kCarCost;
}

void DemoTripDesk::reset()
{
    m_loaded = false;
    m_plans = QJsonArray();
    m_carCosts = QJsonObject();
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

QJsonObject DemoTripDesk::answer(const DemoDeskCall &call)
{
    if (!load(call))
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("行程数据暂不可用"));
    if (call.action == kTripQuery)
        return answerQuery(call);
    if (call.action == kTrainRefund)
        return answerTrainRefund(call);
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
            QJsonObject reply = plan;
            reply.insert(QStringLiteral("currenttime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            return DemoEnvelope::success(reply);
        }
    }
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
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("flag"), 0}}, QStringLiteral("订单已取消"));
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
