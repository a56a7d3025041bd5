#include "RQDimRefInfo.h"

TVX_REGISTER_RECORD(RQDimRefInfo)

#include "moc_RQDimRefInfo.cpp"
