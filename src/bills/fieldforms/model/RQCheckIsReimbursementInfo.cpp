#include "RQCheckIsReimbursementInfo.h"

TVX_REGISTER_RECORD(RQCheckIsReimbursementInfo)

#include "moc_RQCheckIsReimbursementInfo.cpp"
