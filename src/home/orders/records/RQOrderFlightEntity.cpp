#include "RQOrderFlightEntity.h"

TVX_REGISTER_RECORD(RQOrderFlightEntity)

void RQOrderFlightEntity::updateEntityWithJsonDictionary(const QJsonObject &dictionary)
{
    RQOrderBaseEntity::updateEntityWithJsonDictionary(dictionary);
    entity = FlightsEntity::flightWithDictionary(dictionary);
}

RQOrderFlightEntity RQOrderFlightEntity::orderWithBaseOrder(const RQOrderBaseEntity &order)
{
    RQOrderFlightEntity flight;
    flight.itineraryEntity = order.itineraryEntity;
    flight.updateEntityWithJsonDictionary(order.orderDictionary);
    return flight;
}

#include "moc_RQOrderFlightEntity.cpp"
