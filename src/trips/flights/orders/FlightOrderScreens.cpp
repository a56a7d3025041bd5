#include "FlightOrderScreens.h"

#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailPlainDelayView.h"
#include "FlightOrderPrompts.h"
#include "RQTripDetailPlainView.h"
#include "TripNodeType.h"
#include "TripPlanViewController.h"

void FlightOrderScreens::registerScreens()
{
    const quint32 flight = tripTypeValue(TripNodeType::Flight);
    RQTripDetailInfoPageView::setDetailViewMaker(flight, false, [] { return new RQTripDetailPlainView(); });
    // A flight booked elsewhere shows what was recorded, with no actions.
    RQTripDetailInfoPageView::setDetailViewMaker(flight, true, [] { return new RQTripDetailPlainDelayView(); });
    // The plan's rows may withdraw a pending change as the flight's page does.
    TripPlanViewController::setCancelGaiqianPress(flight, [](const BaseTripEntity &node, const QObject *context, std::function<void(bool)> done) {
        if (const auto *ticket = dynamic_cast<const FlightsEntity *>(&node))
            FlightOrderPrompts::pressCancelGaiqian(*ticket, context, [done](bool success, const ResponseData &, const RQError &) { done(success); });
    });
}
