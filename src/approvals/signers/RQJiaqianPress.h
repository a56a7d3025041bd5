#pragma once

#include "BillFlowApp.h"

class BaseNavigationController;

// Adding a signer to a trip plan (data type 0) or field-list bill (1) in approval, as its action
// bar does: the task's own refusal, the picker (which refuses the applicant and the user), the
// server's check of the person, the dialog, then "endorseBillWorkFlowActionApp".
class RQJiaqianPress
{
public:
    enum DataType { TripPlan = 0, FieldListBill = 1 };

    static void pressJiaqianWithBillFlow(const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation);
    // With `onlyWhenAccepted` a person the server refuses ends the add with its message instead
    // of reaching the dialog (the action bar's road).
    static void pressJiaqianWithBillFlow(const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation,
                                         bool onlyWhenAccepted);
};
