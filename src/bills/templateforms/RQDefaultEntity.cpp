#include "RQDefaultEntity.h"

TVX_REGISTER_RECORD(RQDefaultEntity)

#include "moc_RQDefaultEntity.cpp"
