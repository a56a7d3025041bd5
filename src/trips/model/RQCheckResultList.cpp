#include "RQCheckResultList.h"

TVX_REGISTER_RECORD(RQCheckResultList)

#include "moc_RQCheckResultList.cpp"
