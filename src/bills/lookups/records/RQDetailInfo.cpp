#include "RQDetailInfo.h"

TVX_REGISTER_RECORD(RQDetailInfo)

#include "moc_RQDetailInfo.cpp"
