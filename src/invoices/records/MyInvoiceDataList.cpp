#include "MyInvoiceDataList.h"

#include <QSet>

TVX_REGISTER_RECORD(MyInvoiceDataList)

void MyInvoiceDataList::setSelectedInvoiceArray(const QList<MyInvoiceData> &chosen)
{
    QSet<QString> ids;
    for (const MyInvoiceData &entry : chosen) {
        if (!entry.invoice_id.isEmpty())
            ids.insert(entry.invoice_id);
    }
    for (MyInvoiceData &entry : dataList)
        entry.isSelectedUI = !entry.invoice_id.isEmpty() && ids.contains(entry.invoice_id);
}

QList<MyInvoiceData> MyInvoiceDataList::selectedInvoiceArray() const
{
    QList<MyInvoiceData> chosen;
    for (const MyInvoiceData &entry : dataList) {
        if (entry.isSelectedUI)
            chosen.append(entry);
    }
    return chosen;
}
