/*
 * Registers the list of pay plans and compiles its moc code.
 */
#include "RQRelationPayPlanEntityList.h"

TVX_REGISTER_RECORD(RQRelationPayPlanEntityList)

#include "moc_RQRelationPayPlanEntityList.cpp"
