#include "InvoiceEntity.h"

TVX_REGISTER_RECORD(InvoiceEntity)
