/*
 * Changes the car nodes held in the trip desk's plan store: cancelling, resending, pricing and
 * cancelling before approval. It keeps no state of its own; answer() fetches the shared store for
 * each request and passes it to the method for the action. A node is located by login and order
 * id, then read and written in place through the store.
 */
#include "DemoTripCarNodeDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

#include <QJsonDocument>


bool DemoTripCarNodeDesk::handles(const QString &action) const
{
    return action == CancelOrderAction || action == ResendAction || action == CostAction || action == CancelBeforeAction;
}

QJsonObject DemoTripCarNodeDesk::answer(const DemoDeskCall &call)
{
    // Null when there is no trip desk or its plans cannot be made ready, so it has to be tested
    // before the store is used.
    DemoTripPlans *plans = DemoTripDesk::readyPlans(call);
    if (!plans)
        return DemoTripPlans::unavailable();
    if (call.action == CancelOrderAction)
        return answerCarCancel(*plans, call);
    if (call.action == ResendAction)
        return answerCarResend(*plans, call);
    if (call.action == CostAction)
        return answerCarCost(*plans, call);
    // Reached by elimination: handles() lists four actions and three are dealt with above. This
    // one names its order in carorderid, not order_id.
    return plans->cancelNode(call, CarList, call.request.field(QStringLiteral("carorderid")));
}

QJsonObject DemoTripCarNodeDesk::answerCarCancel(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findNode(call.loginName, CarList, call.request.field(QStringLiteral("order_id")));
    if (!at)
        return DemoTripPlans::orderNotFound();
    const QJsonObject node = plans.node(*at, CarList);
    const int status = node.value(QLatin1String("status")).toInt();
    // Statuses 0 to 4 can be cancelled. Cancelling sets 8, so a second request for the same car is
    // refused here.
    if (status < 0 || status > 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前订单状态不能取消"));
    // A driver on the way: the first request only names the fee.
    if (status == 4 && call.request.field(QStringLiteral("confirm")) != QLatin1String("1")) {
        // Flag 1 asks for confirmation and leaves the node untouched; the same request with
        // confirm set to 1 goes on to the cancellation.
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("flag"), 1},
                                                 {QStringLiteral("msg"), QStringLiteral("司机已接单，现在取消将收取20元取消费。")}});
    }
    plans.setNodeField(*at, CarList, QStringLiteral("status"), 8);
    // Tests the status read before the node was set to 8, so the fee is recorded just for a car
    // that was at 4.
    if (status == 4)
        plans.setNodeField(*at, CarList, QStringLiteral("cancelfee"), QStringLiteral("20"));
    // No message: the application says "取消订单成功" itself.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("flag"), 0}}, QString());
}

QJsonObject DemoTripCarNodeDesk::answerCarResend(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const QJsonArray sent = QJsonDocument::fromJson(call.request.field(QStringLiteral("carinfo")).toUtf8()).array();
    // Only the first entry counts. Malformed JSON or an empty array yields an empty order id here,
    // not an error.
    const QString orderId = sent.first().toObject().value(QLatin1String("orderid")).toString();
    const auto at = plans.findNode(call.loginName, CarList, orderId);
    if (!at)
        return DemoTripPlans::orderNotFound();
    const QJsonObject node = plans.node(*at, CarList);
    if (node.value(QLatin1String("status")).toInt() != 9)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只有预订失败的订单可以重新预订"));
    // Back to 0, a status from which answerCarCancel() accepts a cancellation again.
    plans.setNodeField(*at, CarList, QStringLiteral("status"), 0);
    plans.setNodeField(*at, CarList, QStringLiteral("useflag"), QStringLiteral("0"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("已重新提交订单"));
}

QJsonObject DemoTripCarNodeDesk::answerCarCost(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const QString orderId = call.request.field(QStringLiteral("order_id"));
    // The costs are keyed by order id alone, so the node lookup is what ties the order to the
    // login asking. An order without a settlement is reported as not found too.
    if (!plans.findNode(call.loginName, CarList, orderId) || !plans.carCosts().contains(orderId))
        return DemoTripPlans::orderNotFound();
    return DemoEnvelope::success(plans.carCosts().value(orderId).toObject());
}
