#include "InvoiceScreens.h"

#include "FwScanViewController.h"
#include "MyInvoiceListViewController.h"
#include "RQScreenRegistry.h"
#include "SegmentViewController.h"

void InvoiceScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kMyInvoiceList, [](const QVariantMap &) -> BaseViewController * {
        return MyInvoiceListViewController::segmentViewControllerWithSelectedBlock({});
    });
    // Hands the code's raw text back to its opener.
    RQScreenRegistry::registerSharedScreen(FwScanViewController::kScreenName, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *scan = new FwScanViewController();
        scan->setCodeComeFrom(arguments.value(QStringLiteral("codeComeFrom"), 1).toLongLong());
        return scan;
    });
}
