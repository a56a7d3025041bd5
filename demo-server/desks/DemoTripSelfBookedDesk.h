#pragma once

#include "DemoDesk.h"

class DemoTripPlans;

// The nodes an employee booked outside the application ("rflag" Y): edited in place with the
// plan's dates and purpose (a car may be edited too), and deleted; a node booked through the
// application is cancelled instead.
class DemoTripSelfBookedDesk : public DemoDesk
{
public:
    static inline const QString UpdateAction = QStringLiteral("updateTripPlanItemApp");
    static inline const QString DeleteAction = QStringLiteral("deleteTripPlanItemApp");

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

private:
    QJsonObject answerUpdate(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerDeleteNode(DemoTripPlans &plans, const DemoDeskCall &call);
};
