/*
 * Answers five train ticket requests against the trip plans. answer() first obtains the plans and
 * then passes them to the handler for the requested action. The refund, rebook and revoke handlers
 * finish their checks before the first write, so a refused request leaves the ticket as it was.
 * The node's "orderstatus" ties them together: refund and rebook both start from 4, a refund
 * leaves 12, a rebook leaves 7, and a revoke turns 7 back into 4.
 */
#include "DemoTripTrainNodeDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

bool DemoTripTrainNodeDesk::handles(const QString &action) const
{
    return action == RefundAction || action == RevokeAction || action == ChangeAction || action == ChangeAfterAction
        || action == CancelAction;
}

QJsonObject DemoTripTrainNodeDesk::answer(const DemoDeskCall &call)
{
    DemoTripPlans *plans = DemoTripDesk::readyPlans(call);
    if (!plans)
        return DemoTripPlans::unavailable();
    if (call.action == RefundAction)
        return answerTrainRefund(*plans, call);
    if (call.action == ChangeAction || call.action == ChangeAfterAction)
        return answerTrainChange(*plans, call);
    if (call.action == RevokeAction)
        return answerTrainRevoke(*plans, call);
    // What remains is CancelAction, since handles() admits no other name. It names its ticket in
    // "trainid", where the other actions use "orderid".
    return plans->cancelNode(call, TrainList, call.request.field(QStringLiteral("trainid")));
}

QJsonObject DemoTripTrainNodeDesk::answerTrainRefund(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findNode(call.loginName, TrainList, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return DemoTripPlans::orderNotFound();
    const QJsonObject node = plans.node(*at, TrainList);
    // The order id alone does not select the ticket: its number must match too, and a mismatch
    // gets the same answer as an unknown order.
    if (node.value(QLatin1String("ticketno")).toString() != call.request.field(QStringLiteral("ticketno")))
        return DemoTripPlans::orderNotFound();
    // toInt() gives 0 for a missing or non-numeric status, so such a node is refused here as well.
    if (node.value(QLatin1String("orderstatus")).toInt() != 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票状态不能退票"));
    plans.setNodeField(*at, TrainList, QStringLiteral("orderstatus"), 12);
    plans.setNodeField(*at, TrainList, QStringLiteral("explain"), call.request.field(QStringLiteral("explain")));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("退票申请已提交"));
}

// A rebook: only the owner's issued ticket, into one of the owner's own plans; the ticket is
// then "改签中" until the change is issued or withdrawn.
QJsonObject DemoTripTrainNodeDesk::answerTrainChange(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findNode(call.loginName, TrainList, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return DemoTripPlans::orderNotFound();
    // The position pairs the plan's index with the node's index in its train list. Both objects
    // are copies for reading, so changes must go through setNodeField().
    const QJsonObject plan = plans.plans().at(at->first).toObject();
    const QJsonObject node = plan.value(TrainList).toArray().at(at->second).toObject();
    if (node.value(QLatin1String("ticketno")).toString() != call.request.field(QStringLiteral("ticketno")))
        return DemoTripPlans::orderNotFound();
    if (node.value(QLatin1String("orderstatus")).toInt() != 4)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票状态不能改签"));
    if (call.request.field(QStringLiteral("frombillnumber")) != plan.value(QLatin1String("billnumber")).toString())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("原车票不在该行程单中"));
    const QString target = call.request.field(QStringLiteral("tobillnumber"));
    const auto targetAt = plans.findPlan(call.loginName, QStringLiteral("billnumber"), target);
    if (!targetAt)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程单不存在"));
    if (!DemoTripPlans::sameCompany(plan, plans.plans().at(*targetAt).toObject()))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能改签到相同公司下的行程单中"));
    const bool sameTrip = target == plan.value(QLatin1String("billnumber")).toString();
    // The action must agree with the target. ChangeAction needs the ticket's own plan and
    // ChangeAfterAction a different one: ChangeAfterAction with an unchanged bill number gives
    // true != false and is refused.
    if (sameTrip != (call.action == ChangeAction))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("改签行程单不正确"));
    plans.setNodeField(*at, TrainList, QStringLiteral("orderstatus"), 7);
    plans.setNodeField(*at, TrainList, QStringLiteral("totrainnumber"), call.request.field(QStringLiteral("trainnumber")));
    plans.setNodeField(*at, TrainList, QStringLiteral("changeamount"), call.request.field(QStringLiteral("amount")));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已提交"));
}

QJsonObject DemoTripTrainNodeDesk::answerTrainRevoke(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findNode(call.loginName, TrainList, call.request.field(QStringLiteral("orderid")));
    if (!at)
        return DemoTripPlans::orderNotFound();
    const QJsonObject node = plans.node(*at, TrainList);
    // A ticket leaves 7 on a successful revoke, so repeating the request is refused here.
    if (node.value(QLatin1String("orderstatus")).toInt() != 7)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前车票没有改签中的申请"));
    plans.setNodeField(*at, TrainList, QStringLiteral("orderstatus"), 4);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("改签申请已撤销"));
}
