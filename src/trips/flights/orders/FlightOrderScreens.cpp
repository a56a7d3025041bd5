#include "FlightOrderScreens.h"

#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailPlainDelayView.h"
#include "RQTripDetailPlainView.h"
#include "TripNodeType.h"

void FlightOrderScreens::registerScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Flight), [](bool isBudan) -> RQTripDetailBaseView * {
        if (isBudan)
            return new RQTripDetailPlainDelayView();
        return new RQTripDetailPlainView();
    });
}
