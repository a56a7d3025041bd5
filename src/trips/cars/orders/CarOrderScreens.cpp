/*
 * Hands the car order page and the fast-car form to two registries as makers, so a screen is built
 * only when its maker is called; unregisterScreens takes both out again.
 */
#include "CarOrderScreens.h"

#include "RQDDCarViewController.h"
#include "RQScreenRegistry.h"
#include "RQTripDetailCarView.h"
#include "RQTripDetailInfoPageView.h"
#include "TripNodeType.h"

void CarOrderScreens::registerScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Car), false, [] { return new RQTripDetailCarView(); });
    RQScreenRegistry::registerScreen(QString::fromLatin1(kFastCar), {}, [](const QVariantMap &) { return new RQDDCarViewController(); });
}

void CarOrderScreens::unregisterScreens()
{
    // Type and flag must match those used at registration for the empty maker to replace the right
    // one.
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Car), false, {});
    RQScreenRegistry::unregisterScreen(QString::fromLatin1(kFastCar));
}
