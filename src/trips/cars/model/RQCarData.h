#pragma once

#include "CarEntity.h"
#include "ItineraryEntity.h"

// The car booking state handed between the car screens: the car node being built and the
// chosen class (1 economy, 2 comfort, 3 luxury, 5 business; 0 before one is chosen).
class RQCarData
{
public:
    static constexpr quint64 kNoClass = 0;

    // Create type 0: a new local car node for a new trip; others keep what they are given.
    static RQCarData dataWithCarCreateType(quint64 type);

    CarEntity carEntity;
    // carEntity is a node of the plan being changed, not one made for a new booking.
    bool hasCarEntity = false;
    // The trip plan the car goes into: a new one until one is chosen or created.
    ItineraryEntity itineraryEntity;
    // The plan was picked in the trip chooser.
    bool didChooseTrip = false;
    quint64 carSelectType = kNoClass;
    quint64 type = 0;

    // "经济车型", "舒适车型", "豪华车型", "商务车型"; empty for another number.
    static QString carTypeName(quint64 carClass);
};
