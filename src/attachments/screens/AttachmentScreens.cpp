#include "AttachmentScreens.h"

#include "RQScreenRegistry.h"
#include "ReUploadBillsViewController.h"

void AttachmentScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kReUploadBills, [](const QVariantMap &) -> BaseViewController * { return new ReUploadBillsViewController(); });
}
