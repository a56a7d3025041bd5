/*
 * Registers the record of a field value and compiles its moc code.
 */
#include "RQRightData.h"

TVX_REGISTER_RECORD(RQRightData)

#include "moc_RQRightData.cpp"
