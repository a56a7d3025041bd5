#include "RQLookupScreens.h"

#include "RQBillTypeController.h"
#include "RQScreenRegistry.h"

void RQLookupScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBillTypeGrid, [](const QVariantMap &arguments) -> BaseViewController * {
        return new RQBillTypeController(arguments.value(QStringLiteral("billClassifyType"), 1).toUInt());
    });
}
