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

    // Whatever the server says of the chosen person, the dialog opens: its doubt is the dialog's
    // note, and on a trip plan also the message of a check that passed.
    static void pressJiaqianWithBillFlow(const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation);
};
