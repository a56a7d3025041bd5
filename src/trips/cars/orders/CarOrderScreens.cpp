#include "CarOrderScreens.h"

#include "RQTripDetailCarView.h"
#include "RQTripDetailInfoPageView.h"
#include "TripNodeType.h"

void CarOrderScreens::registerScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Car), false, [] { return new RQTripDetailCarView(); });
}

void CarOrderScreens::unregisterScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Car), false, {});
}
