#include "RQAssociateReceipt.h"

TVX_REGISTER_RECORD(RQAssociateReceipt)

#include "moc_RQAssociateReceipt.cpp"
