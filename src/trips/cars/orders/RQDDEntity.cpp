#include "RQDDEntity.h"

TVX_REGISTER_RECORD(RQDDEntity)

#include "moc_RQDDEntity.cpp"
