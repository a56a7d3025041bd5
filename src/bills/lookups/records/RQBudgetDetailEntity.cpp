#include "RQBudgetDetailEntity.h"

TVX_REGISTER_RECORD(RQBudgetDetailEntity)

#include "moc_RQBudgetDetailEntity.cpp"
