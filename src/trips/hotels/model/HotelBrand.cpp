#include "HotelBrand.h"

TVX_REGISTER_RECORD(HotelBrand)

#include "moc_HotelBrand.cpp"
