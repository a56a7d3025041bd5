#include "TripScreens.h"

#include "BillFlowAppPress.h"
#include "BookingDefaultDisplay.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "RQJiaqianPress.h"
#include "RQScreenRegistry.h"
#include "TripPlanBottomWorkflow.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"

void TripScreens::registerScreens()
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kTripPlan, [](const QVariantMap &arguments) -> BaseViewController * {
        const QString billNumber = arguments.value(QStringLiteral("billNumber")).toString();
        if (billNumber.isEmpty())
            return nullptr;
        TripPlanViewController *screen =
            TripPlanViewController::tripPlanWithBillNumber(billNumber, arguments.value(QStringLiteral("isLocalData")).toBool());
        const quint64 mode = arguments.value(QStringLiteral("mode")).toULongLong();
        // Only the normal (0, 3) and read-only (1) modes exist.
        screen->setMode(mode == 1 || mode == 3 ? mode : 0);
        return screen;
    });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kTripPlanList, [](const QVariantMap &) -> BaseViewController * {
        return new TripPlanListViewController();
    });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBookingContainer, [](const QVariantMap &arguments) -> BaseViewController * {
        const qint64 type = arguments.contains(QStringLiteral("type")) ? arguments.value(QStringLiteral("type")).toLongLong()
                                                                       : BookingDefaultDisplay::travelTripBookingDefaultDisplay();
        return new BusinessTravelBookingBaseViewController(type);
    });
    TripPlanBottomWorkflow::install(
        {[](const BillFlowApp &task, const QObject *context, TripPlanBottomWorkflow::ResponseBlock block) {
             BillFlowAppPress::pressTuihuiBillButtonWithBillFlow(task, context, std::move(block));
         },
         [](const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation) {
             // The bar adds a signer only when the server accepts the person.
             RQJiaqianPress::pressJiaqianWithBillFlow(task, dataType, navigation, true);
         }});
}
