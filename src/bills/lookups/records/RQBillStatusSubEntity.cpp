#include "RQBillStatusSubEntity.h"

TVX_REGISTER_RECORD(RQBillStatusSubEntity)

#include "moc_RQBillStatusSubEntity.cpp"
