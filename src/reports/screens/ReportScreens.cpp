#include "ReportScreens.h"

#include "CostSelectViewController.h"
#include "RQScreenRegistry.h"

void ReportScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kCostSelect, {}, [](const QVariantMap &) -> BaseViewController * {
        return new CostSelectViewController();
    });
}
