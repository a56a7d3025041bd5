#include "BaseHotelSelected.h"

TVX_REGISTER_RECORD(BaseHotelSelected)

#include "moc_BaseHotelSelected.cpp"
