/*
 * Supplies the out-of-line part of the copy-to task record.
 */
#include "RQCopyTaskEntity.h"

TVX_REGISTER_RECORD(RQCopyTaskEntity)

#include "moc_RQCopyTaskEntity.cpp"
