/*
 * Registers the hotel entry record declared in the header; it adds no behaviour.
 */
#include "MultiHotels.h"

TVX_REGISTER_RECORD(MultiHotels)

#include "moc_MultiHotels.cpp"
