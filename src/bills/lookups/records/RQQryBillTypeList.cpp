/*
 * Registers the record of one grid group and compiles its moc code.
 */
#include "RQQryBillTypeList.h"

TVX_REGISTER_RECORD(RQQryBillTypeList)

#include "moc_RQQryBillTypeList.cpp"
