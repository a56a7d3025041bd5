#pragma once

#include "DemoDesk.h"

// The hotel stays of the trip plans: cancelling a stay not yet approved.
class DemoTripHotelNodeDesk : public DemoDesk
{
public:
    static inline const QString CancelAction = QStringLiteral("cancelHotelBeforeApp");

    bool handles(const QString &action) const override { return action == CancelAction; }
    QJsonObject answer(const DemoDeskCall &call) override;
};
