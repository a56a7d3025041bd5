#pragma once

#include "DemoDesk.h"

// The flights of the trip plans not yet approved: cancelling a domestic ticket, an
// international one, or an international booking before its approval.
class DemoTripFlightNodeDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
};
