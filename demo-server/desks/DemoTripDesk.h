#pragma once

#include "DemoDesk.h"
#include "DemoTripPlans.h"

#include <QJsonArray>

// The demo employees' trip plans as plans (the nodes of each kind have desks of their own, all on
// the plans kept here). A plan sent with "creatTripPlanApp" gets a bill number, main id, version
// and state and enters the approval workflow through the shared bill ledger; approving it there
// books and issues its nodes. Nodes are added and moved between plans; a repeated client record
// id ("billrecordid", "itemrecordid") is answered, never stored twice. Plans are acted on only by
// their owner; the requester and rank sent must be the signed-in employee's. Also the plan's
// withdrawal, stop and end, the trip list, the travel-standard check, the duplicate check and
// the small lookups of the booking screens.
class DemoTripDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The plans as they stand now (loaded, following the workflow), for the desks that act on
    // booked orders; none when the fixtures cannot be read.
    QJsonArray *livePlans(const DemoDeskCall &call);
    // The same, whole, for the desks of the node kinds: those of the back end's trip desk.
    static DemoTripPlans *readyPlans(const DemoDeskCall &call);

private:
    QJsonObject answerQuery(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerCreate(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerAddNodes(DemoTripPlans &plans, const DemoDeskCall &call, bool resubmit);
    QJsonObject answerMove(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerState(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerList(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerKnownIds(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerExists(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerStandards(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerLookup(DemoTripPlans &plans, const DemoDeskCall &call);

    DemoTripPlans m_plans;
};
