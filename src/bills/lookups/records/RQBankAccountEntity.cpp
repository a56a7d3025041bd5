#include "RQBankAccountEntity.h"

TVX_REGISTER_RECORD(RQBankAccountEntity)

#include "moc_RQBankAccountEntity.cpp"
