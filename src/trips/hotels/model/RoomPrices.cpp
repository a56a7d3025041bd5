/*
 * Registers the room and rate record declared in the header; it adds no behaviour.
 */
#include "RoomPrices.h"

TVX_REGISTER_RECORD(RoomPrices)

#include "moc_RoomPrices.cpp"
