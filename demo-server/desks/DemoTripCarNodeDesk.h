#pragma once

#include "DemoDesk.h"

class DemoTripPlans;

// The cars of the trip plans: cancelling a reserved car (once a driver is on the way the first
// request only names the fee), booking a failed one again, its settlement, and cancelling a car
// not yet approved.
class DemoTripCarNodeDesk : public DemoDesk
{
public:
    static inline const QString CancelOrderAction = QStringLiteral("cancelOrder");
    static inline const QString ResendAction = QStringLiteral("resendCarRentOrder");
    static inline const QString CostAction = QStringLiteral("getOrderCost");
    static inline const QString CancelBeforeAction = QStringLiteral("cancelCarOrderBeforeApp");
    static inline const QString CarList = QStringLiteral("carinfoList");

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

private:
    QJsonObject answerCarCancel(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerCarResend(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerCarCost(DemoTripPlans &plans, const DemoDeskCall &call);
};
