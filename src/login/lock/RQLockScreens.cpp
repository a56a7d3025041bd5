#include "RQLockScreens.h"

#include "RQPwdManagerController.h"
#include "RQScreenRegistry.h"

#include <QVariant>

void RQLockScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(kPasswordManager, {}, [](const QVariantMap &) -> BaseViewController * {
        return new RQPwdManagerController();
    });
}
