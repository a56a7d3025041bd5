#include "AttachmentScreens.h"

#include "RQScreenRegistry.h"
#include "ReUploadBillsViewController.h"

void AttachmentScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kReUploadBills, {},
                                     [](const QVariantMap &) -> BaseViewController * { return new ReUploadBillsViewController(); });
}
