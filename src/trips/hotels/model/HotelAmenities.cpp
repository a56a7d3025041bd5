#include "HotelAmenities.h"

TVX_REGISTER_RECORD(HotelAmenities)

#include "moc_HotelAmenities.cpp"
