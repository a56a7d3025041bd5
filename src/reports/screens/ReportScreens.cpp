/*
 * Registers a factory that makes a new report menu whenever it is called and ignores the
 * parameters passed to it.
 */
#include "ReportScreens.h"

#include "CostSelectViewController.h"
#include "RQScreenRegistry.h"

void ReportScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kCostSelect, [](const QVariantMap &) -> BaseViewController * {
        return new CostSelectViewController();
    });
}
