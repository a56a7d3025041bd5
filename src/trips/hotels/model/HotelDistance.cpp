#include "HotelDistance.h"

TVX_REGISTER_RECORD(HotelDistance)

#include "moc_HotelDistance.cpp"
