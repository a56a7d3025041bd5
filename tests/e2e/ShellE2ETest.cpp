#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "HomePageController.h"
#include "HomeViewController.h"
#include "RQAlertAnimation.h"
#include "RQAppSettingViewController.h"
#include "RQMyCenterViewController.h"
#include "RQLoginViewController.h"
#include "RQNotificationManager.h"
#include "RQPersonalCenterViewController.h"
#include "RQSideCell.h"
#include "RQSideLeftTableViewController.h"
#include "RQTableView.h"
#include "RQIndexPath.h"
#include "RQUserDefaults.h"
#include "RootViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QPointer>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using tvx::test::waitUntil;

namespace {

class ShellE2ETest : public E2EApplication
{
protected:
    // The intro was seen on an earlier start, so the shell is what the window shows.
    void startShell(AppDelegate::Shell shell)
    {
        RQUserDefaults::setPrevioudShowIntroImageVersion(DeviceManager::share()->appVersion());
        AppDelegate::Options options;
        options.shell = shell;
        startApplication(options);
    }

    void saveWindow(const QString &name)
    {
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(window(), name);
    }

    static QString bannerText()
    {
        QWidget *view = RQNotificationManager::sharedManager()->currentView();
        auto *label = view ? view->findChild<QLabel *>(QStringLiteral("notificationMessage")) : nullptr;
        return label && view->geometry().top() == 0 ? label->text() : QString();
    }

    static RQSideCell *sideCellTitled(RQSideLeftTableViewController *menu, const QString &title)
    {
        RQTableView *table = menu->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto *cell = qobject_cast<RQSideCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
                if (cell && cell->leftLabel()->text() == title)
                    return cell;
            }
        }
        return nullptr;
    }
};

TEST_F(ShellE2ETest, APushLineOnTheSocketShowsBannersThatQueueAndEachStaysItsTime)
{
    startApplication();
    // A twentieth of the real time: each banner is on screen for about 115 ms instead of 2.3 s.
    RQAlertAnimation::setDurationScale(0.05);
    ASSERT_EQ(RQNotificationManager::visibleDurationMs() * 20, 2300);
    const QStringList stackBefore = stack();

    pushLine(R"({"type": "notification", "userInfo": {"aps": {"alert": "您有一张单据待审批"}, "notiType": "D"}})");
    pushLine(R"({"type": "notification", "userInfo": {"aps": {"alert": {"title": "审批提醒", "body": "差旅报销已通过"}}}})");
    pushLine(R"({"type": "notification", "userInfo": {"aps": {"alert": 3}}})");

    // Each banner comes to rest while the later ones wait in the queue, and rests only after the
    // one before it has left the window: one at a time, each for its whole stay.
    RQNotificationManager *manager = RQNotificationManager::sharedManager();
    QStringList shown;
    QPointer<QWidget> previous;
    for (int banner = 0; banner < 3; ++banner) {
        ASSERT_TRUE(waitUntil([&] { return !bannerText().isEmpty() && !shown.contains(bannerText()); }, 3000))
            << "banner " << banner;
        shown << bannerText();
        EXPECT_EQ(manager->notificationQueue().size(), 3 - banner) << "banner " << banner;
        if (banner > 0) {
            EXPECT_TRUE(!previous || !previous->isVisible()
                        || !previous->geometry().intersects(QRect(0, 0, window()->width(), RQNotificationManager::kBannerHeight)))
                << "banner " << banner;
        }
        previous = manager->currentView();
        if (banner == 0)
            saveWindow(QStringLiteral("shell-banner.png"));
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("您有一张单据待审批"), QStringLiteral("审批提醒\n差旅报销已通过"), QStringLiteral("3")}));
    ASSERT_TRUE(waitUntil([] { return !RQNotificationManager::sharedManager()->isShowingNotification(); }, 3000));
    // Nobody is signed in: the banners opened nothing.
    EXPECT_EQ(stack(), stackBefore);

    // With the application in the background a notice makes no banner.
    app()->applicationWillResignActive();
    app()->applicationDidEnterBackground();
    pushLine(R"({"type": "notification", "userInfo": {"aps": {"alert": "后台通知"}}})");
    EXPECT_TRUE(RQNotificationManager::sharedManager()->notificationQueue().isEmpty());
}

TEST_F(ShellE2ETest, SideMenuShellOpensItsMenusAndTheirPages)
{
    startShell(AppDelegate::Shell::SideMenu);
    auto *root = qobject_cast<RootViewController *>(app()->rootViewController());
    ASSERT_TRUE(root);
    HomeViewController *home = root->homeViewController();
    ASSERT_TRUE(home);
    ASSERT_EQ(navigation(), root->contentViewController());

    saveWindow(QStringLiteral("shell-side-home.png"));
    tap(home->leftBarButton());
    ASSERT_EQ(root->visibleMenu(), RQSideMenuViewController::LeftMenu);
    saveWindow(QStringLiteral("shell-side-menu.png"));
    RQSideLeftTableViewController *menu = root->sideLeftViewController();
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(menu)), "");
    tap(sideCellTitled(menu, QStringLiteral("我的订单")));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    ASSERT_TRUE(qobject_cast<RQLoginViewController *>(topScreen()));

    // Signing in from there closes the login; the personal-centre menu then opens.
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return topScreen() == home; }, 10000)) << stack().join(',').toStdString();
    ASSERT_TRUE(waitUntil([&] { return root->panGestureEnabled(); }));
    tap(home->rightBarButton());
    ASSERT_EQ(root->visibleMenu(), RQSideMenuViewController::RightMenu);
    saveWindow(QStringLiteral("shell-personal-centre.png"));
    RQPersonalCenterViewController *centre = root->personalCenterViewController();
    // The pane's rows and its "退出账号" lie within the window, each button whole within the pane.
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(centre)), "");
    for (QAbstractButton *button : centre->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            EXPECT_EQ(tvx::test::visibleRect(button), tvx::test::windowRect(button)) << button->objectName().toStdString();
        }
    }
    RQTableView *rows = centre->tableView();
    tap(rows->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    EXPECT_TRUE(qobject_cast<RQAppSettingViewController *>(topScreen()));

    // A drag from the content's left edge opens the feature menu again.
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return root->panGestureEnabled(); }));
    QWindow *handle = window()->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(5, 400));
    for (int x = 20; x <= 200; x += 20)
        QTest::mouseMove(handle, QPoint(x, 400));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(200, 400));
    ASSERT_TRUE(waitUntil([&] { return root->visibleMenu() == RQSideMenuViewController::LeftMenu; }));
}

TEST_F(ShellE2ETest, TabBarShellStartsOnTheHomePageAndSwitchesToTheCentre)
{
    startShell(AppDelegate::Shell::TabBar);
    auto *tabs = qobject_cast<BaseTabBarController *>(app()->rootViewController());
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    ASSERT_TRUE(home());
    EXPECT_EQ(topScreen(), home());
    saveWindow(QStringLiteral("shell-tab-bar.png"));

    tap(tabs->tabBarItem(2));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_TRUE(qobject_cast<RQMyCenterViewController *>(topScreen()));
    tap(tabs->tabBarItem(0));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(navigation(), tabs->selectedViewController());
}

} // namespace
