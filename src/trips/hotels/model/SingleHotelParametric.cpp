#include "SingleHotelParametric.h"

TVX_REGISTER_RECORD(SingleHotelParametric)

#include "moc_SingleHotelParametric.cpp"
