#include "MyInvoiceImageUploadView.h"

#include "moc_MyInvoiceImageUploadView.cpp"
