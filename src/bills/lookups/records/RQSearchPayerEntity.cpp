#include "RQSearchPayerEntity.h"

TVX_REGISTER_RECORD(RQSearchPayerEntity)

#include "moc_RQSearchPayerEntity.cpp"
