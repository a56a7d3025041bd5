#pragma once

#include "BaseEntityList.h"
#include "MyInvoiceData.h"

// A list of invoices to choose from, with the chosen ones flagged.
class MyInvoiceDataList : public EntityList<MyInvoiceData>
{
    Q_GADGET
    TVX_RECORD(MyInvoiceDataList)
public:
    // Clears every flag, then flags the entries whose invoice id one of the given entries has.
    // An entry without an id is never flagged: nothing tells it from the others.
    void setSelectedInvoiceArray(const QList<MyInvoiceData> &chosen);
    // The flagged entries, in list order.
    QList<MyInvoiceData> selectedInvoiceArray() const;
};
