#pragma once

#include "BillFlowApp.h"

// A row of the bill and approval lists: a bill's workflow task with its trip plan.
class InvoiceEntity : public BillFlowApp
{
    Q_GADGET
    Q_PROPERTY(QString tmId MEMBER tmId)
    Q_PROPERTY(QString billstatustxt MEMBER billstatustxt)
    TVX_RECORD(InvoiceEntity)
public:
    QString tmId;
    QString billstatustxt;

    // The bill belongs to a trip plan (its id has more than one character).
    bool isTripPlan() const { return tmId.size() > 1; }
};
