#pragma once

#include "FlightsEntity.h"
#include "RQCityEntity.h"
#include "RQDate.h"

#include <optional>

// One leg of a flight booking: where from, where to, which day and, once chosen, which flight.
class RQFlightSingleTripData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(quint32 ticketIndex MEMBER ticketIndex)
    Q_PROPERTY(bool isLocalData MEMBER isLocalData)
    Q_PROPERTY(RQCityEntity fromCityEntity MEMBER fromCityEntity)
    Q_PROPERTY(RQCityEntity toCityEntity MEMBER toCityEntity)
    Q_PROPERTY(RQDate flightdate MEMBER flightdate)
    TVX_RECORD(RQFlightSingleTripData)
public:
    quint32 ticketIndex = 0;
    // A leg of a new booking; for a change the flag of the changed node.
    bool isLocalData = true;
    RQCityEntity fromCityEntity;
    RQCityEntity toCityEntity;
    RQDate flightdate;

    bool isChinaOutFlight() const { return fromCityEntity.isChinaOut || toCityEntity.isChinaOut; }

    const std::optional<FlightsEntity> &entity() const { return m_entity; }
    // Keeps a copy; a flight chosen again on the leg keeps the earlier one's traveller and
    // local store id, and is marked with the leg's own local flag.
    void setEntity(const FlightsEntity &flight);
    void clearEntity() { m_entity.reset(); }
    static FlightsEntity processFlightsEntity(FlightsEntity flight, const FlightsEntity &previous);

    void switchFromCityAndToCity();

private:
    std::optional<FlightsEntity> m_entity;
};
