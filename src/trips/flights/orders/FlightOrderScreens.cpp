#include "FlightOrderScreens.h"

#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailPlainDelayView.h"
#include "RQTripDetailPlainView.h"
#include "TripNodeType.h"

void FlightOrderScreens::registerScreens()
{
    const quint32 flight = tripTypeValue(TripNodeType::Flight);
    RQTripDetailInfoPageView::setDetailViewMaker(flight, false, [] { return new RQTripDetailPlainView(); });
    // A flight booked elsewhere shows what was recorded, with no actions.
    RQTripDetailInfoPageView::setDetailViewMaker(flight, true, [] { return new RQTripDetailPlainDelayView(); });
}
