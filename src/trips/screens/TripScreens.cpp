#include "TripScreens.h"

#include "BillFlowAppPress.h"
#include "BookingDefaultDisplay.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "ItineraryEntity.h"
#include "MyTripEntityParam.h"
#include "RQJiaqianPress.h"
#include "RQScreenRegistry.h"
#include "RQTripDetailCarDelayView.h"
#include "RQTripDetailHotelDelayView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailOtherView.h"
#include "RQTripDetailTrainDelayView.h"
#include "TripPlanBottomWorkflow.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"

void TripScreens::registerScreens()
{
    // The read-only pages of items booked elsewhere and of other nodes.
    RQTripDetailInfoPageView::setDetailViewMaker(2, true, [] { return new RQTripDetailTrainDelayView(); });
    RQTripDetailInfoPageView::setDetailViewMaker(4, true, [] { return new RQTripDetailHotelDelayView(); });
    RQTripDetailInfoPageView::setDetailViewMaker(8, true, [] { return new RQTripDetailCarDelayView(); });
    RQTripDetailInfoPageView::setDetailViewMaker(16, true, [] { return new RQTripDetailOtherView(); });
    RQTripDetailInfoPageView::setDetailViewMaker(16, false, [] { return new RQTripDetailOtherView(); });
    registerTripPlan();
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kTripPlanList, [](const QVariantMap &) -> BaseViewController * {
        return new TripPlanListViewController();
    });
    registerTripPlanChooser();
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kBookingContainer, [](const QVariantMap &arguments) -> BaseViewController * {
        const qint64 type = arguments.contains(QStringLiteral("type")) ? arguments.value(QStringLiteral("type")).toLongLong()
                                                                       : BookingDefaultDisplay::travelTripBookingDefaultDisplay();
        return new BusinessTravelBookingBaseViewController(type);
    });
    TripPlanBottomWorkflow::install(
        {[](const BillFlowApp &task, const QObject *context, TripPlanBottomWorkflow::ResponseBlock block) {
             BillFlowAppPress::pressTuihuiBillButtonWithBillFlow(task, context, std::move(block));
         },
         [](const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation) {
             RQJiaqianPress::pressJiaqianWithBillFlow(task, dataType, navigation);
         }});
}

bool TripScreens::pushTripPlanChooser(BaseNavigationController *navigation, quint64 queryType, const MyTripEntityParam &param,
                                      const ItineraryEntity &current, TripPlanListViewController::SelectedBlock chosen,
                                      bool currentDisplayed)
{
    const QVariantMap arguments{{QStringLiteral("queryType"), queryType},
                                {QStringLiteral("requestParam"), QVariant::fromValue(param)},
                                {QStringLiteral("currentItineraryEntity"), QVariant::fromValue(current)},
                                {QStringLiteral("currentItineraryEntityDisplay"), currentDisplayed}};
    return RQScreenRegistry::pushScreen(navigation, kTripPlanChooser, arguments, [chosen](const QVariant &result) {
        if (!chosen || !result.canConvert<TripPlanChoice>())
            return;
        const TripPlanChoice choice = result.value<TripPlanChoice>();
        chosen(choice.screen.data(), choice.chosen);
    });
}

void TripScreens::registerTripPlan()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kTripPlan, &TripScreens::makeTripPlan);
}

BaseViewController *TripScreens::makeTripPlan(const QVariantMap &arguments)
{
    const QString billNumber = arguments.value(QStringLiteral("billNumber")).toString();
    if (billNumber.isEmpty())
        return nullptr;
    const QVariant atHand = arguments.value(QStringLiteral("itineraryEntity"));
    TripPlanViewController *screen =
        atHand.canConvert<ItineraryEntity>()
            ? TripPlanViewController::tripPlanWithItineraryEntity(atHand.value<ItineraryEntity>())
            : TripPlanViewController::tripPlanWithBillNumber(billNumber, arguments.value(QStringLiteral("isLocalData")).toBool());
    const quint64 mode = arguments.value(QStringLiteral("mode")).toULongLong();
    // Only the normal (0, 3) and read-only (1) modes exist.
    screen->setMode(mode == 1 || mode == 3 ? mode : 0);
    return screen;
}

void TripScreens::registerTripPlanChooser()
{
    RQScreenRegistry::registerScreen(
        kTripPlanChooser,
        {{"queryType", QMetaType::ULongLong, RQScreenRegistry::Required}, RQScreenRegistry::Argument::of<MyTripEntityParam>("requestParam"),
         RQScreenRegistry::Argument::of<ItineraryEntity>("currentItineraryEntity"), {"currentItineraryEntityDisplay", QMetaType::Bool}},
        [](const QVariantMap &arguments) -> BaseViewController * {
            auto *chooser = new TripPlanListViewController(arguments.value(QStringLiteral("queryType")).toULongLong());
            chooser->setRequestParam(arguments.value(QStringLiteral("requestParam")).value<MyTripEntityParam>());
            const QVariant current = arguments.value(QStringLiteral("currentItineraryEntity"));
            if (current.canConvert<ItineraryEntity>())
                chooser->setCurrentItineraryEntity(current.value<ItineraryEntity>(), false);
            if (arguments.contains(QStringLiteral("currentItineraryEntityDisplay")))
                chooser->setCurrentItineraryEntityDisplay(arguments.value(QStringLiteral("currentItineraryEntityDisplay")).toBool());
            chooser->setCellSelectedBlock([](TripPlanListViewController *screen, const QList<MyTripEntity> &chosen) {
                RQScreenRegistry::handBack(screen, QVariant::fromValue(TripPlanChoice{screen, chosen}));
            });
            return chooser;
        });
}
