#pragma once

#include "DemoDesk.h"

// The signed-in employee's car orders ("queryOrderListApp" with "querytype" 3): one order per
// reserved car of the employee's trip plans that the trip desk holds, newest plan first, the
// plan's header and the car in one object. Cancelling, resending and the settlement are the
// trip desk's, so an order always shows the car's state now.
class DemoCarOrderDesk : public DemoDesk
{
public:
    static inline const QString OrderListAction = QStringLiteral("queryOrderListApp");
    static inline const QString CarQueryType = QStringLiteral("3");

    bool handles(const QString &action) const override { return action == OrderListAction; }
    bool takes(const QString &action, const DemoHttpRequest &request) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
