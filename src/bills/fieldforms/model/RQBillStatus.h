#pragma once

#include "BillFlowApp.h"

// The workflow state a field-list form arrives with.
class RQBillStatus : public BillFlowApp
{
    Q_GADGET
    Q_PROPERTY(QString sourceRef MEMBER sourceRef)
    TVX_RECORD(RQBillStatus)
public:
    QString sourceRef;

    // A bill withdrawn or returned to its start node counts as not yet in approval.
    void normalise();
    // The creator or applicant may save a bill not yet in approval, or one back at its start
    // node that they also approve.
    bool canSave() const;
};
