#include "TrainOrderScreens.h"

#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailTrainView.h"
#include "TripNodeType.h"

void TrainOrderScreens::registerScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Train), false,
                                                 [] { return new RQTripDetailTrainView(); });
}

void TrainOrderScreens::unregisterScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Train), false, {});
}
