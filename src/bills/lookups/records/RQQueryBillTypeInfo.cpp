/*
 * Registers the record of one bill type and compiles its moc code.
 */
#include "RQQueryBillTypeInfo.h"

TVX_REGISTER_RECORD(RQQueryBillTypeInfo)

#include "moc_RQQueryBillTypeInfo.cpp"
