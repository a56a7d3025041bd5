#include "ItineraryEntity.h"

TVX_REGISTER_RECORD(ItineraryEntity)
