#pragma once

#include "DemoDesk.h"

#include <QJsonArray>
#include <optional>

// The demo employee's trip plans ("queryTripPlanApp", fixtures/trips/trip-plans.json) and the
// order operations of their nodes: a train ticket's refund and the withdrawal of its pending
// rebook, a car order's cancellation (a driver who confirmed asks first and charges a fee), its
// resend after a failure, and its settlement. A node is acted on only by the owner of its plan.
class DemoTripDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

private:
    bool load(const DemoDeskCall &call);
    // Plan index and node index of the signed-in user's node of a list whose "orderid" matches.
    std::optional<std::pair<qsizetype, qsizetype>> findNode(const QString &loginName, const QString &list, const QString &orderId) const;
    void setNodeField(std::pair<qsizetype, qsizetype> at, const QString &list, const QString &key, const QJsonValue &value);

    QJsonObject answerQuery(const DemoDeskCall &call);
    QJsonObject answerTrainRefund(const DemoDeskCall &call);
    QJsonObject answerTrainRevoke(const DemoDeskCall &call);
    QJsonObject answerCarCancel(const DemoDeskCall &call);
    QJsonObject answerCarResend(const DemoDeskCall &call);
    QJsonObject answerCarCost(const DemoDeskCall &call);

    bool m_loaded = false;
    QJsonArray m_plans;
    QJsonObject m_carCosts;
};
