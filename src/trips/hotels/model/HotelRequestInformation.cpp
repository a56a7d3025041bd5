/*
 * Registers the request record declared in the header; it adds no behaviour.
 */
#include "HotelRequestInformation.h"

TVX_REGISTER_RECORD(HotelRequestInformation)

#include "moc_HotelRequestInformation.cpp"
