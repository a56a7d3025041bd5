/*
 * Registers the three benchmark record types and compiles in their moc output.
 */
#include "BenchRecords.h"

TVX_REGISTER_RECORD(BenchCityEntity)
TVX_REGISTER_RECORD(BenchBillEntity)
TVX_REGISTER_RECORD(BenchBillEntityList)

#include "moc_BenchRecords.cpp"
