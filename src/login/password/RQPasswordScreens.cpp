#include "RQPasswordScreens.h"

#include "RQChangePwdViewController.h"
#include "RQGetBackPwdController.h"
#include "RQScreenRegistry.h"

#include <QVariant>

void RQPasswordScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kChangePassword, {{"hideNavigationButtons", QMetaType::Bool}}, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQChangePwdViewController();
        screen->setHidesNavigationButtons(arguments.value(QStringLiteral("hideNavigationButtons")).toBool());
        return screen;
    });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kGetBackPassword, {}, [](const QVariantMap &) -> BaseViewController * {
        return RQGetBackPwdController::segmentGetBackPwdController();
    });
}
