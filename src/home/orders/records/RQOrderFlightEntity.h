#pragma once

#include "FlightsEntity.h"
#include "RQOrderBaseEntity.h"

// A flight order: the trip plan of the base with the flight node read from the same dictionary.
class RQOrderFlightEntity : public RQOrderBaseEntity
{
    Q_GADGET
    Q_PROPERTY(FlightsEntity entity MEMBER entity)
    TVX_RECORD(RQOrderFlightEntity)
public:
    FlightsEntity entity;

    void updateEntityWithJsonDictionary(const QJsonObject &dictionary) override;
    // The flight order of an order read by the base list.
    static RQOrderFlightEntity orderWithBaseOrder(const RQOrderBaseEntity &order);
};
