#include "TrainScreens.h"

#include "RQScreenRegistry.h"
#include "RQTrainTipsViewController.h"

void TrainScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(kTrainTips, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQTrainTipsViewController;
        screen->setUrlString(arguments.value(QStringLiteral("urlString")).toString());
        return screen;
    });
}
