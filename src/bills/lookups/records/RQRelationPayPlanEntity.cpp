/*
 * Registers the record of one pay plan and compiles its moc code.
 */
#include "RQRelationPayPlanEntity.h"

TVX_REGISTER_RECORD(RQRelationPayPlanEntity)

#include "moc_RQRelationPayPlanEntity.cpp"
