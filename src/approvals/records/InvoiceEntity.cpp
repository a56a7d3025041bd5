#include "InvoiceEntity.h"

TVX_REGISTER_RECORD(InvoiceEntity)

#include "moc_InvoiceEntity.cpp"
