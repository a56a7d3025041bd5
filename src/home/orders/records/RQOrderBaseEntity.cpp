#include "RQOrderBaseEntity.h"

TVX_REGISTER_RECORD(RQOrderBaseEntity)

#include "moc_RQOrderBaseEntity.cpp"
