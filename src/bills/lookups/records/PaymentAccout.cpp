#include "PaymentAccout.h"

TVX_REGISTER_RECORD(PaymentAccout)

#include "moc_PaymentAccout.cpp"
