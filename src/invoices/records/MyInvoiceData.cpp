#include "MyInvoiceData.h"

TVX_REGISTER_RECORD(MyInvoiceData)
