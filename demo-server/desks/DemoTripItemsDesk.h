#pragma once

#include "DemoDesk.h"

#include <QJsonArray>

// The signed-in employee's coming trips as the home header shows them ("queryUserTripItemApp",
// and the "travelList" of the home data): one entry per approved plan of the trip desk that
// holds flights, hotels, cars or other items, in the trip list's order, with the letters of
// those kinds ("F" flight, "H" hotel, "C" car, "N" other). Every entry names a plan the employee
// can open.
class DemoTripItemsDesk : public DemoDesk
{
public:
    static inline const QString Action = QStringLiteral("queryUserTripItemApp");

    bool handles(const QString &action) const override { return action == Action; }
    QJsonObject answer(const DemoDeskCall &call) override;

    static QJsonArray travelList(const DemoDeskCall &call, const DemoDesk *asking);
};
