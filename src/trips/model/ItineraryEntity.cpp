#include "ItineraryEntity.h"

TVX_REGISTER_RECORD(ItineraryEntity)

#include "moc_ItineraryEntity.cpp"
