#include "RQInvoiceTemplateEntityList.h"

TVX_REGISTER_RECORD(RQInvoiceTemplateEntityList)

#include "moc_RQInvoiceTemplateEntityList.cpp"
