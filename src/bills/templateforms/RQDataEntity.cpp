#include "RQDataEntity.h"

TVX_REGISTER_RECORD(RQDataEntity)

#include "moc_RQDataEntity.cpp"
