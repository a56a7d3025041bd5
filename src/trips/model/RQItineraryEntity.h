#pragma once

#include "ItineraryEntity.h"

// Base of the data a booking screen is handed: the plan its nodes go into, kept as a copy.
class RQItineraryEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(ItineraryEntity itineraryEntity READ itineraryEntity WRITE setItineraryEntity)
    TVX_RECORD(RQItineraryEntity)
public:
    ItineraryEntity itineraryEntity() const { return m_itineraryEntity; }
    // Keeps a copy of the plan (the caller's stays as it is), with the signed-in user as its
    // requester and department where the plan names none.
    void setItineraryEntity(const ItineraryEntity &plan);

private:
    ItineraryEntity m_itineraryEntity;
};
