#pragma once

#include "DemoDesk.h"

class DemoTripPlans;

// The train tickets of the trip plans: the owner's issued ticket is refunded ("退票中" then), or
// rebooked into the same plan or another plan of the same company ("改签中" until issued or
// withdrawn), and a ticket not yet approved is cancelled.
class DemoTripTrainNodeDesk : public DemoDesk
{
public:
    static inline const QString RefundAction = QStringLiteral("trainRefundApplyApp");
    static inline const QString RevokeAction = QStringLiteral("revokeTrainChangeApplyApp");
    static inline const QString ChangeAction = QStringLiteral("trainChangeApplyApp");
    static inline const QString ChangeAfterAction = QStringLiteral("trainChangeApplyAfterApp");
    static inline const QString CancelAction = QStringLiteral("cancelTrainOrderBeforeApp");
    static inline const QString TrainList = QStringLiteral("trainList");

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

private:
    QJsonObject answerTrainRefund(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerTrainChange(DemoTripPlans &plans, const DemoDeskCall &call);
    QJsonObject answerTrainRevoke(DemoTripPlans &plans, const DemoDeskCall &call);
};
