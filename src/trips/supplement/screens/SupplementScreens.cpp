#include "SupplementScreens.h"

#include "RQScreenRegistry.h"
#include "SingleSupplementViewController.h"
#include "TravelBookingController.h"

void SupplementScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(SingleSupplementViewController::kScreenName, SingleSupplementViewController::screenArguments(),
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        return new SingleSupplementViewController(
            arguments.value(QStringLiteral("information")).value<std::shared_ptr<SingleSupplementInformation>>());
    });
    // Arguments: "animatedShow" (bool).
    RQScreenRegistry::registerScreen(TravelBookingController::kScreenName, {{"animatedShow", QMetaType::Bool}}, [](const QVariantMap &arguments) -> BaseViewController * {
        auto *grid = new TravelBookingController();
        grid->setAnimatedShow(arguments.value(QStringLiteral("animatedShow")).toBool());
        return grid;
    });
}
