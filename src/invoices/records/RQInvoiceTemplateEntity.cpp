#include "RQInvoiceTemplateEntity.h"

TVX_REGISTER_RECORD(RQInvoiceTemplateEntity)

#include "moc_RQInvoiceTemplateEntity.cpp"
