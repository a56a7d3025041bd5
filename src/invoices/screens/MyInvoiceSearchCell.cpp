#include "MyInvoiceSearchCell.h"

MyInvoiceSearchCell::MyInvoiceSearchCell(const QString &caption, QWidget *parent)
    : RQFilterRowCell(caption, true, QStringLiteral("invoiceSearch"), parent)
{
}

#include "moc_MyInvoiceSearchCell.cpp"
