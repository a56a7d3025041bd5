#include "RQOtherRightInfo.h"

TVX_REGISTER_RECORD(RQOtherRightInfo)

#include "moc_RQOtherRightInfo.cpp"
