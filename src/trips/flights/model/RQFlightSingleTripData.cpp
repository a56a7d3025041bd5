#include "RQFlightSingleTripData.h"

TVX_REGISTER_RECORD(RQFlightSingleTripData)

FlightsEntity RQFlightSingleTripData::processFlightsEntity(FlightsEntity flight, const FlightsEntity &previous)
{
    flight.isLocalData = previous.isLocalData;
    if (const auto passenger = previous.passengerEntity())
        flight.setPassengerEntity(*passenger);
    flight.objectID = previous.objectID;
    return flight;
}

void RQFlightSingleTripData::setEntity(const FlightsEntity &flight)
{
    FlightsEntity copy = m_entity ? processFlightsEntity(flight, *m_entity) : flight;
    copy.isLocalData = isLocalData;
    m_entity = std::move(copy);
}

void RQFlightSingleTripData::switchFromCityAndToCity()
{
    std::swap(fromCityEntity, toCityEntity);
    if (m_entity)
        m_entity->switchFromCityAndToCity();
}
