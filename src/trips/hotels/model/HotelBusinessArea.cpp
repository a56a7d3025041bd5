#include "HotelBusinessArea.h"

TVX_REGISTER_RECORD(HotelBusinessArea)

#include "moc_HotelBusinessArea.cpp"
