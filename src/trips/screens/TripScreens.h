#pragma once

#include "TripPlanListViewController.h"

#include <QString>
#include <QVariantMap>

class BaseNavigationController;
class BaseViewController;

// The trip plan screens and the booking container this build offers, registered by name with
// the screen registry, and the approval conversations the shared action bar starts.
class TripScreens
{
public:
    static void registerScreens();
    // The chooser alone, for the booking screens' tests (registerScreens registers it too).
    static void registerTripPlanChooser();
    // The trip plan screen alone, where every booking road ends (registerScreens registers it too).
    static void registerTripPlan();
    // The trip plan screen's factory: "billNumber" (needed), "isLocalData", "mode" and
    // "itineraryEntity" (the plan at hand); null without a bill number.
    static BaseViewController *makeTripPlan(const QVariantMap &arguments);

    // The trip list in a choosing role (a booking puts its item into the plan picked). Arguments:
    // "queryType" (2 add to a plan, 3 change a booked item's plan, 4 move a node), "requestParam"
    // (MyTripEntityParam), "currentItineraryEntity" (ItineraryEntity, the plan in hand) and
    // "currentItineraryEntityDisplay" (whether that plan is listed first). "确   定" hands back a
    // TripPlanChoice.
    static inline const QString kTripPlanChooser = QStringLiteral("TripPlanChooser");
    // Opens the chooser by that name; `chosen` gets the list screen and the plans picked.
    static bool pushTripPlanChooser(BaseNavigationController *navigation, quint64 queryType, const MyTripEntityParam &param,
                                    const ItineraryEntity &current, TripPlanListViewController::SelectedBlock chosen,
                                    bool currentDisplayed = true);
};
