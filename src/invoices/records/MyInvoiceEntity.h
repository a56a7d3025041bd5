#pragma once

#include "InvoiceInfoPageApp.h"

#include <QList>
#include <QVariantMap>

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
    // The heading of the invoice: its type's name, "通用发票" without one.
    QString typeTitle() const;

    // The first failing rule of the form's required columns, or empty when the invoice may be
    // sent. `areas`: the invoice's main area first, its detail area last.
    QString checkModifyInvoiceInfoWithTemplate(const QList<BaseAreaEntity> &areas) const;

    // A template column's value on the invoice (detailIndex < 0) or on one of its lines. A key the
    // record lacks is kept beside it, so what the user typed there is sent under that key.
    QString textForKey(const QString &key, int detailIndex = -1) const;
    void setTextForKey(const QString &key, const QString &text, int detailIndex = -1);
    // A new line, and taking one out, keep the kept values beside their lines.
    void appendDetailRow(const InvoiceInfoPageApp &row);
    void removeDetailRow(int detailIndex);
    // "invoiceInfo" of "modifyInvoiceInfo": the record's JSON with the kept values.
    QString invoiceInfoJsonText() const;

    // Values of keys the record lacks: the invoice's, and each line's by position.
    QVariantMap extraFields;
    QList<QVariantMap> detailExtraFields;
};
