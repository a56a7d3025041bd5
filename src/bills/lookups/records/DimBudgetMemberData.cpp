#include "DimBudgetMemberData.h"

TVX_REGISTER_RECORD(DimBudgetMemberData)

#include "moc_DimBudgetMemberData.cpp"
