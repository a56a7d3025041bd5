/*
 * Registers the ImageEntity record, whose fields are declared in its header.
 */
#include "ImageEntity.h"

TVX_REGISTER_RECORD(ImageEntity)

#include "moc_ImageEntity.cpp"
