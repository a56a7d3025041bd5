#include "RQSearchPayerEntityList.h"

TVX_REGISTER_RECORD(RQSearchPayerEntityList)

#include "moc_RQSearchPayerEntityList.cpp"
