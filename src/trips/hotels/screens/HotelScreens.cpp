#include "HotelScreens.h"

#include "HotelBookViewController.h"
#include "RQScreenRegistry.h"

#include <memory>

void HotelScreens::registerScreens()
{
    // Arguments: "hotelPushInformation" (std::shared_ptr<HotelPushInformation>) to add a hotel to
    // a trip plan or change a hotel node; without it a new booking.
    RQScreenRegistry::registerScreen(HotelBookViewController::kScreenName, [](const QVariantMap &arguments) -> BaseViewController * {
        std::optional<HotelPushInformation> push;
        if (const auto given = arguments.value(QStringLiteral("hotelPushInformation")).value<std::shared_ptr<HotelPushInformation>>())
            push = *given;
        return new HotelBookViewController(push);
    });
}
