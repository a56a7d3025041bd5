/*
 * Registers the photo record declared in the header; it adds no behaviour.
 */
#include "Images.h"

TVX_REGISTER_RECORD(Images)

#include "moc_Images.cpp"
