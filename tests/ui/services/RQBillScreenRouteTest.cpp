#include "BaseNavigationController.h"
#include "RQBillScreenRoute.h"
#include "RQListedBillScreen.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the field-list bill screen: it shows the bill it was opened with.
class ListedBillStandIn : public BaseViewController, public RQListedBillScreen
{
public:
    explicit ListedBillStandIn(const QVariantMap &arguments)
        : number(arguments.value(QStringLiteral("billNumber")).toString()), id(arguments.value(QStringLiteral("billId")).toString())
    {
    }
    bool showsListedBill(const QString &billNo, const QString &billId) const override { return billNo == number && billId == id; }

    QString number;
    QString id;
};

} // namespace

TEST(RQBillScreenRoute, AListedBillOpenLowerInTheStackIsReturnedToInsteadOfOpenedTwice)
{
    BaseNavigationController::setTransitionDuration(0);
    double now = 1000;
    BaseNavigationController::setClock([&now] { return now += 1; });
    tvx::test::registerStandIn(RQScreenRegistry::kBillReimbursement,
                               [](const QVariantMap &arguments) { return new ListedBillStandIn(arguments); });
    BaseNavigationController navigation(new BaseViewController());
    const auto stackSize = [&] { return navigation.viewControllers().size(); };

    RQBillScreenRoute::pushToInvoiceEntity(&navigation, QStringLiteral("M1"), QStringLiteral("BX001"));
    ASSERT_EQ(stackSize(), 2);
    auto *first = dynamic_cast<ListedBillStandIn *>(navigation.topViewController());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, "BX001");
    EXPECT_EQ(first->id, "M1");
    navigation.pushViewController(new BaseViewController(), false);

    // The same number under another id is another bill: a new screen.
    RQBillScreenRoute::pushToInvoiceEntity(&navigation, QStringLiteral("M2"), QStringLiteral("BX001"));
    EXPECT_EQ(stackSize(), 4);
    // No number: nothing opens.
    RQBillScreenRoute::pushToInvoiceEntity(&navigation, QStringLiteral("M1"), QString());
    EXPECT_EQ(stackSize(), 4);
    // The first bill again: back to its screen.
    RQBillScreenRoute::pushToInvoiceEntity(&navigation, QStringLiteral("M1"), QStringLiteral("BX001"));
    EXPECT_EQ(stackSize(), 2);
    EXPECT_EQ(navigation.topViewController(), first);

    RQScreenRegistry::unregisterScreen(RQScreenRegistry::kBillReimbursement);
    BaseNavigationController::setClock({});
    BaseNavigationController::setTransitionDuration(300);
}
