#include "RQPasswordScreens.h"

#include "RQChangePwdViewController.h"
#include "RQGetBackPwdController.h"
#include "RQScreenRegistry.h"

#include <QVariant>

void RQPasswordScreens::registerScreens()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kChangePassword, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQChangePwdViewController();
        screen->setHidesNavigationButtons(arguments.value(QStringLiteral("hideNavigationButtons")).toBool());
        return screen;
    });
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kGetBackPassword, [](const QVariantMap &) -> BaseViewController * {
        return RQGetBackPwdController::segmentGetBackPwdController();
    });
}
