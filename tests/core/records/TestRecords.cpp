#include "TestRecords.h"

TVX_REGISTER_RECORD(TestLeafEntity)
TVX_REGISTER_RECORD(TestParentEntity)
TVX_REGISTER_RECORD(TestLeafEntityList)
TVX_REGISTER_RECORD(TestRowsEntity)
TVX_REGISTER_RECORD(TestNumbersEntity)

#include "moc_TestRecords.cpp"
