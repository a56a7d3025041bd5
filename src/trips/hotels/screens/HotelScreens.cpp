#include "HotelScreens.h"

#include "HotelBookViewController.h"
#include "HotelKeysSearchViewController.h"
#include "RQScreenRegistry.h"
#include "RQTripDetailHotelView.h"
#include "RQTripDetailInfoPageView.h"
#include "TripDataBaseManager.h"

#include <memory>

void HotelScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(HotelBookViewController::kScreenName, HotelBookViewController::screenArguments(),
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        std::optional<HotelPushInformation> push;
        if (const auto given = arguments.value(QStringLiteral("hotelPushInformation")).value<std::shared_ptr<HotelPushInformation>>()) {
            push = *given;
        } else if (const QString billNumber = arguments.value(QStringLiteral("billNumber")).toString(); !billNumber.isEmpty()) {
            ItineraryEntity plan;
            if (const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber)) {
                plan = *stored;
            } else {
                plan.billnumber = billNumber;
                plan.isLocalData = arguments.value(QStringLiteral("isLocalData")).toBool();
            }
            push = HotelPushInformation();
            push->type = 2;
            push->setItineraryEntity(plan);
        }
        return new HotelBookViewController(push);
    });
    // Argument "hotelPushInformation" (std::shared_ptr<HotelPushInformation>): the city and the
    // previous keyword; the chosen entry is handed back as an RQSearchHotel's JSON map.
    RQScreenRegistry::registerScreen(HotelKeysSearchViewController::kScreenName,
                                     {RQScreenRegistry::Argument::of<std::shared_ptr<HotelPushInformation>>("hotelPushInformation")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        return new HotelKeysSearchViewController(
            arguments.value(QStringLiteral("hotelPushInformation")).value<std::shared_ptr<HotelPushInformation>>());
    });
    // A booked hotel stay opens with its own page body in the node detail screen.
    RQTripDetailInfoPageView::setDetailViewMaker(4, false, [] { return new RQTripDetailHotelView(); });
}
