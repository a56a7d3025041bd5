#include "BookingTestScreens.h"

#include "BaseViewController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "HotelBookViewController.h"
#include "RQCarAddressViewController.h"
#include "RQCalendarViewController.h"
#include "RQCarRecentViewController.h"
#include "RQChooseContactViewController.h"
#include "RQCityViewController.h"
#include "RQDelegatePersonController.h"
#include "RQDepartmentViewController.h"
#include "RQDimDepartmentViewController.h"
#include "RQFlightBookingViewController.h"
#include "RQLoadContactController.h"
#include "RQScreenRegistry.h"
#include "RQTrainBookViewController.h"
#include "SingleSupplementViewController.h"
#include "TripScreens.h"

#include <utility>

namespace tvx::test {

void registerBookingPageStandIns()
{
    const std::pair<qint64, RQScreenRegistry::Arguments> pages[] = {
        {BusinessTravelBookingBaseViewController::Flight, RQFlightBookingViewController::screenArguments()},
        {BusinessTravelBookingBaseViewController::Hotel, HotelBookViewController::screenArguments()},
        {BusinessTravelBookingBaseViewController::Car, RQCarRecentViewController::screenArguments()},
        {BusinessTravelBookingBaseViewController::Train, RQTrainBookViewController::screenArguments()},
        {BusinessTravelBookingBaseViewController::Item, SingleSupplementViewController::screenArguments()},
    };
    for (const auto &[kind, arguments] : pages) {
        const QString name = BusinessTravelBookingBaseViewController::screenNameWithType(kind);
        if (RQScreenRegistry::hasScreen(name))
            continue;
        RQScreenRegistry::registerScreen(name, arguments, [kind = kind](const QVariantMap &) {
            auto *page = new BaseViewController();
            page->setObjectName(QStringLiteral("bookingPageStandIn%1").arg(kind));
            page->setTitle(BusinessTravelBookingBaseViewController::titleWithType(kind));
            return page;
        });
    }
}

void registerBookingChoosers()
{
    RQDelegatePersonController::registerScreen();
    RQDepartmentViewController::registerScreen();
    RQDimDepartmentViewController::registerScreen();
    RQLoadContactController::registerScreen();
    RQCarAddressViewController::registerScreen();
    RQChooseContactViewController::registerScreen();
    RQCalendarViewController::registerScreen();
    RQCityViewController::registerScreen();
    TripScreens::registerTripPlanChooser();
    TripScreens::registerTripPlan();
}

} // namespace tvx::test
