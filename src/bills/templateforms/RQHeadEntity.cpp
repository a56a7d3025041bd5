#include "RQHeadEntity.h"

TVX_REGISTER_RECORD(RQHeadEntity)

#include "moc_RQHeadEntity.cpp"
