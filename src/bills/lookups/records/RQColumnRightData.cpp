#include "RQColumnRightData.h"

TVX_REGISTER_RECORD(RQColumnRightData)

#include "moc_RQColumnRightData.cpp"
