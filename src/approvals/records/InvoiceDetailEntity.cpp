/*
 * Supplies the out-of-line part of a record that holds two plain texts.
 */
#include "InvoiceDetailEntity.h"

TVX_REGISTER_RECORD(InvoiceDetailEntity)

#include "moc_InvoiceDetailEntity.cpp"
