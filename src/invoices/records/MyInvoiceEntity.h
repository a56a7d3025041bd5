#pragma once

#include "InvoiceInfoPageApp.h"

#include <QList>

class BaseAreaEntity;

// The invoice (or detail line) as the application holds it, with the check an invoice passes
// before it is submitted.
class MyInvoiceEntity : public InvoiceInfoPageApp
{
    Q_GADGET
    TVX_RECORD(MyInvoiceEntity)
public:
    MyInvoiceEntity() = default;
    explicit MyInvoiceEntity(const InvoiceInfoPageApp &record) : InvoiceInfoPageApp(record) {}

    // The detail lines as invoices of this class.
    QList<MyInvoiceEntity> detailRows() const;

    // The first failing rule of the form's required columns, or empty when the invoice may be
    // sent. `areas`: the invoice's main area first, its detail area last.
    QString checkModifyInvoiceInfoWithTemplate(const QList<BaseAreaEntity> &areas) const;
};
