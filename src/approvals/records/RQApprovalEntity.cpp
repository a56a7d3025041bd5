/*
 * Supplies the out-of-line part of the approval history node record.
 */
#include "RQApprovalEntity.h"

TVX_REGISTER_RECORD(RQApprovalEntity)

#include "moc_RQApprovalEntity.cpp"
