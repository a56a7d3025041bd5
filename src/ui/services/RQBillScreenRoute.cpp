/*
 * Pairs a registered screen name with the arguments it is opened with, and pushes that pair
 * through the screen registry. Listed bills can also go back to a screen already on the stack.
 */
#include "RQBillScreenRoute.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQListedBillScreen.h"
#include "RQScreenRegistry.h"

RQBillScreenRoute RQBillScreenRoute::tripPlan(const QString &billNumber)
{
    return {RQScreenRegistry::kTripPlan, {{QStringLiteral("billNumber"), billNumber}, {QStringLiteral("mode"), 0}}};
}

RQBillScreenRoute RQBillScreenRoute::listedBill(const QString &billNo, const QString &billId, quint64 mode)
{
    return {RQScreenRegistry::kBillReimbursement,
            {{QStringLiteral("billNumber"), billNo}, {QStringLiteral("billId"), billId}, {QStringLiteral("mode"), mode}}};
}

RQBillScreenRoute RQBillScreenRoute::document(const QVariantMap &arguments)
{
    return {RQScreenRegistry::kBill, arguments};
}

bool RQBillScreenRoute::push(BaseNavigationController *navigation) const
{
    // A null navigation stops here, before the registry checks or logs anything.
    return navigation && RQScreenRegistry::pushScreen(navigation, screenName, arguments);
}

void RQBillScreenRoute::pushToInvoiceEntity(BaseNavigationController *navigation, const QString &billId, const QString &billNo)
{
    if (billNo.isEmpty() || !navigation)
        return;
    for (BaseViewController *screen : navigation->viewControllers()) {
        // The cast goes sideways from the controller to an interface it may also implement;
        // screens without that interface give null and are passed over.
        const auto *bill = dynamic_cast<const RQListedBillScreen *>(screen);
        if (bill && bill->showsListedBill(billNo, billId)) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
    // The new screen gets the default mode, 0.
    listedBill(billNo, billId).push(navigation);
}
