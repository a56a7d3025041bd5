#include "RQBillReimbursementScreens.h"

#include "RQBillReimbursementViewController.h"
#include "RQScreenRegistry.h"

void RQBillReimbursementScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBillReimbursement, RQBillReimbursementViewController::screenArguments(),
                                     &RQBillReimbursementViewController::makeWithArguments);
}
