// The fast-car form: no tap of the application leads to it (the car form's bar carries no item),
// so the journey opens it by its name over the running application; the passenger comes from the
// phone's address book through the contact form.
#include "BaiduMapManager.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CarOrderScreens.h"
#include "E2EApplication.h"
#include "HomePageController.h"
#include "RQAddressBook.h"
#include "RQCarRecentViewController.h"
#include "RQDDCarCell.h"
#include "RQDDCarViewController.h"
#include "RQDDContactController.h"
#include "RQDDPhoneCell.h"
#include "RQDDContactCell.h"
#include "RQLoadContactController.h"
#include "RQLocationSetting.h"
#include "RQPhoneContactCell.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>

using tvx::test::waitUntil;

namespace {

class FastCarE2E : public E2EApplication
{
};

TEST_F(FastCarE2E, APassengerFromTheAddressBookOnTheFastCarForm)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    // The phone's address book holds the demo contacts, as the demo run installs them.
    RQAddressBook::setFilePath(QStringLiteral(TVX_SOURCE_DIR "/demo-server/fixtures/people/contacts.vcf"));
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

    ASSERT_TRUE(RQScreenRegistry::pushScreen(navigation(), QString::fromLatin1(CarOrderScreens::kFastCar)));
    RQDDCarViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<RQDDCarViewController *>(topScreen())); }));
    EXPECT_EQ(form->title(), QStringLiteral("快车叫车"));
    EXPECT_EQ(form->rowContent(RQDDCarViewController::Time), QStringLiteral("即刻出发"));
    const QString applicant = form->entity().proposer;

    tapRow(form, RQDDCarViewController::Passenger);
    RQDDContactController *contact = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (contact = qobject_cast<RQDDContactController *>(topScreen())) && contact->nameCell(); }));
    EXPECT_EQ(contact->title(), QStringLiteral("新增快车联系人"));
    tap(contact->nameCell()->contactBtn());
    RQLoadContactController *book = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (book = qobject_cast<RQLoadContactController *>(topScreen())); }));
    RQDDContactCell *person = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (RQDDContactCell *cell : book->findChildren<RQDDContactCell *>())
            if (cell->isVisible() && cell->nameLabel()->text() == QStringLiteral("李娜"))
                person = cell;
        return person != nullptr;
    }, 10000));
    tap(person);

    ASSERT_TRUE(waitUntil([&] { return topScreen() == contact; }));
    ASSERT_TRUE(waitUntil([&] { return contact->nameCell() && contact->nameCell()->nameLabel()->text() == QStringLiteral("李娜"); }));
    EXPECT_EQ(contact->phoneCell()->phoneTextField()->text(), QStringLiteral("13912345678"));
    tap(contact->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() == form; }));
    EXPECT_EQ(form->entity().passenger, QStringLiteral("李娜"));
    EXPECT_EQ(form->entity().passengerPhone, QStringLiteral("13912345678"));
    EXPECT_EQ(form->entity().proposer, applicant);
    ASSERT_TRUE(waitUntil([&] {
        auto *row = qobject_cast<RQDDCarCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(RQDDCarViewController::Passenger, 0)));
        return row && row->contentLabel()->text() == QStringLiteral("李娜");
    }));
}

} // namespace
