#include "RQAreaRightInfo.h"

TVX_REGISTER_RECORD(RQAreaRightInfo)

#include "moc_RQAreaRightInfo.cpp"
