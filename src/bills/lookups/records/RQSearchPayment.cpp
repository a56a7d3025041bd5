#include "RQSearchPayment.h"

TVX_REGISTER_RECORD(RQSearchPayment)

#include "moc_RQSearchPayment.cpp"
