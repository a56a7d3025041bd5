#include "FlightsJingtingEntity.h"

TVX_REGISTER_RECORD(FlightsJingtingEntity)

#include "moc_FlightsJingtingEntity.cpp"
