#include "FlightScreens.h"

#include "RQChooseAirTicketViewController.h"
#include "RQFlightBookingViewController.h"
#include "RQScreenRegistry.h"
#include "RQTicketQueryResultViewController.h"
#include "SegmentViewController.h"

void FlightScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQFlightBookingViewController::kScreenName, RQFlightBookingViewController::screenArguments(),
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        std::optional<RQFlightData> data;
        const auto given = arguments.value(QStringLiteral("flightData")).value<std::shared_ptr<RQFlightData>>();
        if (given)
            data = *given;
        return RQFlightBookingViewController::segmentFlightBookingViewControllerWithFlightData(data);
    });
    // Arguments: "flightData" (std::shared_ptr<RQFlightData>, shared, not copied) and "tag".
    RQScreenRegistry::registerScreen(RQTicketQueryResultViewController::kScreenName,
                                     {RQScreenRegistry::Argument::of<std::shared_ptr<RQFlightData>>("flightData", RQScreenRegistry::Required), {"tag", QMetaType::Int}},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        const auto data = arguments.value(QStringLiteral("flightData")).value<std::shared_ptr<RQFlightData>>();
        if (!data)
            return nullptr;
        return new RQTicketQueryResultViewController(data, arguments.value(QStringLiteral("tag")).toInt());
    });
    // Arguments: "flightData" (std::shared_ptr<RQFlightData>, shared), "tag" and "flight"
    // (CabinInfoEntity, the chosen flight with its cabin offers).
    RQScreenRegistry::registerScreen(RQChooseAirTicketViewController::kScreenName,
                                     {RQScreenRegistry::Argument::of<std::shared_ptr<RQFlightData>>("flightData", RQScreenRegistry::Required),
                                      {"tag", QMetaType::Int},
                                      RQScreenRegistry::Argument::of<CabinInfoEntity>("flight", RQScreenRegistry::Required)},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        const auto data = arguments.value(QStringLiteral("flightData")).value<std::shared_ptr<RQFlightData>>();
        if (!data || !arguments.value(QStringLiteral("flight")).canConvert<CabinInfoEntity>())
            return nullptr;
        return new RQChooseAirTicketViewController(data, arguments.value(QStringLiteral("tag")).toInt(),
                                                   arguments.value(QStringLiteral("flight")).value<CabinInfoEntity>());
    });
}
