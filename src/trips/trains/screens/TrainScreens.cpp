#include "TrainScreens.h"

#include "RQScreenRegistry.h"
#include "RQTrainBookViewController.h"
#include "RQTrainTipsViewController.h"

#include <memory>

void TrainScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(kTrainTips, {{"urlString", QMetaType::QString}}, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *screen = new RQTrainTipsViewController;
        screen->setUrlString(arguments.value(QStringLiteral("urlString")).toString());
        return screen;
    });
    RQScreenRegistry::registerScreen(kTrainBook, RQTrainBookViewController::screenArguments(),
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        std::optional<RQTrainData> given;
        if (const auto data = arguments.value(QStringLiteral("trainData")).value<std::shared_ptr<RQTrainData>>())
            given = *data;
        return new RQTrainBookViewController(given);
    });
}
