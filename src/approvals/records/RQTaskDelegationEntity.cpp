/*
 * Supplies the out-of-line part of the standing delegation record.
 */
#include "RQTaskDelegationEntity.h"

TVX_REGISTER_RECORD(RQTaskDelegationEntity)

#include "moc_RQTaskDelegationEntity.cpp"
