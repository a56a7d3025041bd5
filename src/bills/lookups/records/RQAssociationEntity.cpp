#include "RQAssociationEntity.h"

TVX_REGISTER_RECORD(RQAssociationEntity)

#include "moc_RQAssociationEntity.cpp"
