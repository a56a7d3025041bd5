// The fast-car forms: no tap of the application leads to them. The journey goes to the car form by
// taps from the home page and finds nothing there that opens one; the forms themselves, their
// contact form and the address book are driven in the car orders' own test program.
#include "BaiduMapManager.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "E2EApplication.h"
#include "HomePageController.h"
#include "RQCarRecentViewController.h"
#include "RQDDCarViewController.h"
#include "RQLocationSetting.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "TestSupport.h"

#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class FastCarE2E : public E2EApplication
{
};

TEST_F(FastCarE2E, NoTapOfTheCarFormLeadsToAFastCarForm)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("汽车"));
    ASSERT_TRUE(container);
    ASSERT_TRUE(waitUntil([&] {
        return qobject_cast<RQCarRecentViewController *>(container->currentViewController()) != nullptr;
    }));

    // The booking screen's bar carries no item for the car form.
    RQProgressHUB::dismiss();
    EXPECT_FALSE(!container->navigationItem()->rightBarButtonItems().isEmpty() && container->rightBarButton()->isVisible());
    EXPECT_TRUE(container->currentViewController()->navigationItem()->rightBarButtonItems().isEmpty());

    // No button of the car form offers a fast car, and no fast-car form is open.
    for (QPushButton *button : container->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isVisible() && button->text().contains(QStringLiteral("快车")))
            << button->text().toStdString();
    EXPECT_EQ(qobject_cast<RQDDCarViewController *>(topScreen()), nullptr);
}

} // namespace
