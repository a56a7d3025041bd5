/*
 * Registers the room photo record declared in the header; it adds no behaviour.
 */
#include "RoomImageInfo.h"

TVX_REGISTER_RECORD(RoomImageInfo)

#include "moc_RoomImageInfo.cpp"
