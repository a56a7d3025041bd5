#include "AlertViewController.h"
#include "AppCompositionRoot.h"
#include "BaseNavigationController.h"
#include "BaseTableViewController.h"
#include "BaseViewController.h"
#include "CoreDataManager.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQAlertSetIPView.h"
#include "RQBaseButton.h"
#include "RQClock.h"
#include "RQEntranceGuard.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestSupport.h"
#include "UserBusiessInfoRequest.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"
#include "XKeyboardInputAccessoryView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tvx::test::waitUntil;

namespace {
class InstalledLayers : public E2EApplication
{
protected:
    // The application on its home page, the intro already seen.
    void startOnHome()
    {
        startApplication();
        swipeThroughIntro();
        ASSERT_EQ(stack(), QStringList({"homePage"}));
    }

    RQLoginViewController *openLoginFromHome()
    {
        // The approval entry asks a signed-out user for the login first.
        tap(home()->bottomView()->shenPiBtn());
        EXPECT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
        return qobject_cast<RQLoginViewController *>(topScreen());
    }
};

AlertViewController *shownAlertNamed(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *alert = qobject_cast<AlertViewController *>(widget); alert && alert->objectName() == name && alert->isVisible())
            return alert;
    }
    return nullptr;
}
TEST_F(InstalledLayers, BookingEntryOpensTheLoginScreenForASignedOutUser)
{
    startOnHome();
    int opened = 0;
    UserPermissionCheck::requestUserPermissionWithType(1, home(), true, home(),
                                                       [&](const UserPermission &) { ++opened; });
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    EXPECT_EQ(opened, 0);

    // Without a screen to open it over, the user is told instead.
    tapBack();
    UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(nullptr, true, home(), {});
    EXPECT_EQ(hudText(), "您尚未登录");
    EXPECT_EQ(stack(), QStringList({"homePage"}));
}

TEST_F(InstalledLayers, BookingScreenOfAKindNotOpenedIsNotPushed)
{
    backend().scriptFixtureReply(QStringLiteral("getUserBusiessInfo"), QStringLiteral("business-info-train-not-opened.json"));
    startOnHome();
    openLoginFromHome();
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    // The permissions arrive after the sign-in.
    ASSERT_TRUE(waitUntil([] {
        const auto user = UserInfo::userInfo();
        return user && UserPermissionCheck::hasPermissionData(*user);
    }));
    // The approval entry opens its lists once signed in; back to the home page.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));
    tap(topScreen()->leftBarButton());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();

    const auto pushOnNavigation = [this](QObject *screen, bool animated) {
        navigation()->pushViewController(static_cast<BaseViewController *>(screen), animated);
    };
    QPointer<BaseViewController> train = new BaseViewController();
    train->setObjectName(QStringLiteral("trainBooking"));
    train->setProperty(AppCompositionRoot::kBookingTypeProperty, 8);
    EXPECT_FALSE(RQEntranceGuard::pushEntrancePermissionVC(train, true, pushOnNavigation));
    EXPECT_EQ(hudText(), "您的火车预订权限未开通，如需使用请联系管理员");
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    delete train;

    auto *flight = new BaseViewController();
    flight->setObjectName(QStringLiteral("flightBooking"));
    flight->setProperty(AppCompositionRoot::kBookingTypeProperty, 1);
    EXPECT_TRUE(RQEntranceGuard::pushEntrancePermissionVC(flight, false, pushOnNavigation));
    EXPECT_EQ(stack(), QStringList({"homePage", "flightBooking"}));
}

TEST_F(InstalledLayers, KeyboardShortensTheListWhileAFieldEdits)
{
    startOnHome();
    RQLoginViewController *login = openLoginFromHome();
    ASSERT_TRUE(login);
    const int fullHeight = login->tableView()->height();
    EXPECT_EQ(login->keyboardHeight(), 0);

    tapToFocus(login->usernameTextField());
    auto *bar = qobject_cast<XKeyboardInputAccessoryView *>(login->usernameTextField()->inputAccessoryView());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(login->keyboardHeight(), bar->height());
    EXPECT_EQ(login->tableView()->height(), fullHeight - bar->height());

    tap(bar->rightButton());
    EXPECT_EQ(login->keyboardHeight(), 0);
    EXPECT_EQ(login->tableView()->height(), fullHeight);
}

TEST_F(InstalledLayers, NineQuickTapsOnTheLoginBarOpenTheEnvironmentDialog)
{
    startOnHome();
    RQLoginViewController *login = openLoginFromHome();
    ASSERT_TRUE(login);
    ASSERT_TRUE(login->rightBarButton());
    RQLoginViewController::resetRightButtonTaps();
    // A tenth of a second apart on the application's clock, whatever the machine's pace.
    double now = 1'800'000'000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    for (int tapNumber = 0; tapNumber < 9; ++tapNumber) {
        now += 0.1;
        tap(login->rightBarButton());
    }
    RQClock::setSource(nullptr);
    ASSERT_TRUE(RQAlertSetIPView::shownView());
    EXPECT_TRUE(RQAlertSetIPView::shownView()->isVisible());
    QTest::mouseClick(RQAlertSetIPView::shownView()->cancelButton(), Qt::LeftButton);
}

TEST_F(InstalledLayers, StoreThatCannotOpenSaysSoAndConfirmingEndsTheApplication)
{
    startOnHome();
    const QString blocker = tvx::test::profileDir() + QStringLiteral("/store-blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder that can never be made: the store gives up after its rounds.
    CoreDataManager store(blocker + QStringLiteral("/coreData.sqlite"));
    EXPECT_EQ(store.state(), CoreDataManager::StoreState::Unavailable);

    AlertViewController *alert = shownAlertNamed(QStringLiteral("storeUnavailableAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_EQ(alert->messageLabel()->text(), "数据库异常,请联系客服人员,或者重新安装app");
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().first()->text(), "确定");

    // Confirming ends the application's event loop with status 0. The loop is the application's
    // own: an exit outside it would leave the program quitting, and every later local loop (a
    // dialog's, the album's) would return at once in the tests that follow.
    QObject timers;
    QAbstractButton *confirm = alert->buttons().first();
    QTimer::singleShot(0, &timers, [this, confirm] { tap(confirm); });
    QTimer::singleShot(5000, &timers, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    QFile::remove(blocker);
}

} // namespace
