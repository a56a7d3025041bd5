/*
 * Plugs the train ticket's page into the detail screen and its rebook withdrawal into the trip
 * plan, both under the train node type. Unregistering puts empty functions under the same keys, so
 * the two methods have to be changed together.
 */
#include "TrainOrderScreens.h"

#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailTrainView.h"
#include "TrainEntityPress.h"
#include "TripNodeType.h"
#include "TripPlanViewController.h"

void TrainOrderScreens::registerScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Train), false,
                                                 [] { return new RQTripDetailTrainView(); });
    // The plan's rows may withdraw a pending rebook as the ticket's page does.
    TripPlanViewController::setCancelGaiqianPress(
        tripTypeValue(TripNodeType::Train), [](const BaseTripEntity &node, const QObject *context, std::function<void(bool)> done) {
            // A node that is no TrainEntity is passed over and done is not called. Otherwise the
            // answer is narrowed to its success flag, since the HUD has already shown the error
            // text.
            if (const auto *train = dynamic_cast<const TrainEntity *>(&node))
                TrainEntityPress::pressCancelGaiqian(*train, context, [done](bool success, const ResponseData &, const RQError &) { done(success); });
        });
}

void TrainOrderScreens::unregisterScreens()
{
    RQTripDetailInfoPageView::setDetailViewMaker(tripTypeValue(TripNodeType::Train), false, {});
    TripPlanViewController::setCancelGaiqianPress(tripTypeValue(TripNodeType::Train), {});
}
