/*
 * Edits and removes nodes of the signed-in user's plan, chiefly items booked elsewhere, which
 * carry "rflag" "Y". Both actions find the plan by "billnumber", change a copy and store it only
 * after every check has passed, so a refused request leaves the stored plan untouched. Storing
 * comes before bump(), which raises the version of the stored plan.
 */
#include "DemoTripSelfBookedDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"
#include "DemoTripDesk.h"
#include "DemoTripPlans.h"

#include <QJsonDocument>


bool DemoTripSelfBookedDesk::handles(const QString &action) const
{
    return action == UpdateAction || action == DeleteAction;
}

QJsonObject DemoTripSelfBookedDesk::answer(const DemoDeskCall &call)
{
    DemoTripPlans *plans = DemoTripDesk::readyPlans(call);
    if (!plans)
        return DemoTripPlans::unavailable();
    // handles() admits two actions only, so whatever is not an update is a deletion.
    if (call.action == UpdateAction)
        return answerUpdate(*plans, call);
    return answerDeleteNode(*plans, call);
}

QJsonObject DemoTripSelfBookedDesk::answerUpdate(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return DemoTripPlans::planNotFound();
    QJsonObject plan = plans.plans().at(*at).toObject();
    for (const char *key : {"tbegindate", "tenddate", "memo"}) {
        const QString value = call.request.field(QLatin1String(key));
        // An empty or absent field means "leave as it is", so these values cannot be cleared by a
        // request.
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
        // Text that is not an array is refused here, where arrayField() would have passed it off
        // as an empty list.
        if (!document.isArray())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("节点数据格式错误"));
        QJsonArray nodes = plan.value(QLatin1String(list)).toArray();
        for (const QJsonValue &value : document.array()) {
            const QJsonObject edited = value.toObject();
            const QString id = edited.contains(QLatin1String("id")) ? DemoTripPlans::text(edited, "id") : DemoTripPlans::text(edited, "ID");
            qsizetype found = -1;
            // An empty id skips the search, so it ends in the refusal below instead of matching a
            // node that has no id.
            for (qsizetype n = 0; n < nodes.size() && !id.isEmpty(); ++n) {
                if (DemoTripPlans::text(nodes.at(n).toObject(), "id") == id)
                    found = n;
            }
            if (found < 0)
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("行程节点不存在"));
            QJsonObject node = nodes.at(found).toObject();
            // Normal bookings belong to their orders and stay closed to edits; cars are open to
            // them whatever their "rflag".
            if (DemoTripPlans::text(node, "rflag") != QLatin1String("Y") && QLatin1String(field) != QLatin1String("carinfo"))
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该行程节点不能修改"));
            // Sent fields are laid over the node and fields not sent stay. Id, owner and bill
            // number are held back, so an edit cannot move a node to another identity or plan.
            for (auto it = edited.begin(); it != edited.end(); ++it) {
                if (it.key() != QLatin1String("id") && it.key() != QLatin1String("ID") && it.key() != QLatin1String("loginname")
                    && it.key() != QLatin1String("billnumber"))
                    node.insert(it.key(), it.value());
            }
            // Written back at once, so a second edit of the same node in one request builds on the
            // first.
            nodes.replace(found, node);
        }
        plan.insert(QLatin1String(list), nodes);
    }
    plans.plans().replace(*at, plan);
    plans.bump(*at);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("行程规划单已更新"));
}

// Takes a JSON array of ids for each kind, in the same request fields that otherwise carry whole
// nodes. Ids that match nothing are passed over; the request fails for them only if no node at all
// was removed.
QJsonObject DemoTripSelfBookedDesk::answerDeleteNode(DemoTripPlans &plans, const DemoDeskCall &call)
{
    const auto at = plans.findPlan(call.loginName, QStringLiteral("billnumber"), call.request.field(QStringLiteral("billnumber")));
    if (!at)
        return DemoTripPlans::planNotFound();
    QJsonObject plan = plans.plans().at(*at).toObject();
    int removed = 0;
    for (const DemoTripPlans::NodeKind &kind : DemoTripPlans::kinds()) {
        const QJsonArray ids = DemoTripPlans::arrayField(call, QLatin1String(kind.field));
        if (ids.isEmpty())
            continue;
        QJsonArray nodes = plan.value(QLatin1String(kind.list)).toArray();
        for (const QJsonValue &id : ids) {
            for (qsizetype n = 0; n < nodes.size(); ++n) {
                const QJsonObject node = nodes.at(n).toObject();
                // Compared as text, so ids may be sent as numbers or strings.
                if (DemoTripPlans::text(node, "id") != id.toVariant().toString())
                    continue;
                // Leaving here also drops removals already made for earlier ids, as they exist
                // only in the local copies.
                if (DemoTripPlans::text(node, "rflag") != QLatin1String("Y"))
                    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("预订的节点请取消订单"));
                nodes.removeAt(n);
                ++removed;
                // Removal shifts the later nodes down by one, so the loop stops here and the next
                // id starts again from the front.
                break;
            }
        }
        plan.insert(QLatin1String(kind.list), nodes);
    }
    // Without a removal the plan is neither stored nor given a new version.
    if (removed == 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("节点不存在"));
    plans.plans().replace(*at, plan);
    plans.bump(*at);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("节点已删除"));
}
