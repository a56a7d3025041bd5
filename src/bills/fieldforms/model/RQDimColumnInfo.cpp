#include "RQDimColumnInfo.h"

TVX_REGISTER_RECORD(RQDimColumnInfo)

#include "moc_RQDimColumnInfo.cpp"
