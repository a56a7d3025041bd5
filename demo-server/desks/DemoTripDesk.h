#pragma once

#include "DemoDesk.h"
#include "DemoTravelStandards.h"

#include <QJsonArray>
#include <optional>

// The demo employees' trip plans: the fixture plans (fixtures/trips/trip-plans.json) and the
// plans the application sends, kept in memory. A plan sent with "creatTripPlanApp" gets a bill
// number, main id, version and state and enters the approval workflow through the shared bill
// ledger; approving it there books and issues its nodes. Nodes are added, moved, deleted and
// cancelled; a repeated client record id ("billrecordid", "itemrecordid") is answered, never
// stored twice. Plans and nodes are acted on only by the owner of the plan; the requester and
// rank sent must be the signed-in employee's. Also the order operations of booked nodes (train
// refund and rebook withdrawal, car cancellation, resend, settlement), the travel-standard
// check, the duplicate check and the small lookups of the booking screens.
class DemoTripDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The plans as they stand now (loaded, following the workflow), for the desks that act on
    // booked orders; none when the fixtures cannot be read.
    QJsonArray *livePlans(const DemoDeskCall &call);
    // Both plans belong to one company (a plan without one goes anywhere): a node moves or a
    // ticket changes only between such plans, as the server keeps its accounts apart.
    static bool sameCompany(const QJsonObject &plan, const QJsonObject &other);

private:
    bool load(const DemoDeskCall &call);
    // Plan index and node index of the signed-in user's node of a list whose "orderid" matches.
    std::optional<std::pair<qsizetype, qsizetype>> findNode(const QString &loginName, const QString &list, const QString &orderId) const;
    std::optional<std::pair<qsizetype, qsizetype>> findNodeById(const QString &loginName, const QString &list, const QString &id) const;
    void setNodeField(std::pair<qsizetype, qsizetype> at, const QString &list, const QString &key, const QJsonValue &value);
    std::optional<qsizetype> findPlan(const QString &loginName, const QString &key, const QString &value) const;
    QJsonObject employeeOf(const DemoDeskCall &call) const;
    // The plans' states follow their bills in the approval workflow.
    void followWorkflow(const DemoDeskCall &call);
    // The node lists of a submission, each node given its server id and first state.
    QList<std::pair<QString, QJsonObject>> sentNodes(const DemoDeskCall &call, const QString &loginName);
    // Appends the nodes whose client record id the plan does not hold yet; answers how many.
    int addNodes(QJsonObject &plan, const QList<std::pair<QString, QJsonObject>> &nodes);
    void bump(qsizetype planIndex);
    QJsonObject stamped(const QJsonObject &plan) const;

    QJsonObject answerQuery(const DemoDeskCall &call);
    QJsonObject answerTrainRefund(const DemoDeskCall &call);
    QJsonObject answerTrainRevoke(const DemoDeskCall &call);
    QJsonObject answerTrainChange(const DemoDeskCall &call);
    QJsonObject answerCarCancel(const DemoDeskCall &call);
    QJsonObject answerCarResend(const DemoDeskCall &call);
    QJsonObject answerCarCost(const DemoDeskCall &call);

    QJsonObject answerCreate(const DemoDeskCall &call);
    QJsonObject answerAddNodes(const DemoDeskCall &call, bool resubmit);
    QJsonObject answerUpdate(const DemoDeskCall &call);
    QJsonObject answerMove(const DemoDeskCall &call);
    QJsonObject answerState(const DemoDeskCall &call);
    QJsonObject answerDeleteNode(const DemoDeskCall &call);
    QJsonObject answerCancelNode(const DemoDeskCall &call);
    QJsonObject answerList(const DemoDeskCall &call);
    QJsonObject answerKnownIds(const DemoDeskCall &call);
    QJsonObject answerExists(const DemoDeskCall &call);
    QJsonObject answerStandards(const DemoDeskCall &call);
    QJsonObject answerLookup(const DemoDeskCall &call);

    bool m_loaded = false;
    QJsonArray m_plans;
    QJsonObject m_carCosts;
    QJsonObject m_form;
    DemoTravelStandards m_standards;
    QJsonArray m_employees;
    int m_counter = 0;
};
