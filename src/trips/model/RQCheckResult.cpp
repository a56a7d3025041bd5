#include "RQCheckResult.h"

TVX_REGISTER_RECORD(RQCheckResult)

#include "moc_RQCheckResult.cpp"
