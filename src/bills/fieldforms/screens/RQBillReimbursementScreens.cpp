/*
 * Registers the factory makeWithArguments under kBillReimbursement, so callers can open the bill
 * screen by name.
 */
#include "RQBillReimbursementScreens.h"

#include "RQBillReimbursementViewController.h"
#include "RQScreenRegistry.h"

void RQBillReimbursementScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kBillReimbursement, &RQBillReimbursementViewController::makeWithArguments);
}
