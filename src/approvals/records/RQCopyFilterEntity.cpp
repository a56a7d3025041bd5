/*
 * Supplies the out-of-line part of the copy-to filter record.
 */
#include "RQCopyFilterEntity.h"

TVX_REGISTER_RECORD(RQCopyFilterEntity)

#include "moc_RQCopyFilterEntity.cpp"
