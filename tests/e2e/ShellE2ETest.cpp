#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "HomePageController.h"
#include "HomeBottomView.h"
#include "HomeViewController.h"
#include "RQAlertAnimation.h"
#include "RQAppSettingViewController.h"
#include "RQMyCenterViewController.h"
#include "LoginManager.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQStatusBar.h"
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
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>

using tvx::test::waitUntil;

namespace {

// Records each banner's arrival at its resting place as it happens: its text, and any banner that
// rested before it and is still over the strip.
class ShellBannerRestWatch : public QObject
{
public:
    explicit ShellBannerRestWatch(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~ShellBannerRestWatch() override { qApp->removeEventFilter(this); }
    const QStringList &rests() const { return m_rests; }
    std::string overlaps() const { return m_overlaps.join(QLatin1Char('\n')).toStdString(); }
    const QImage &firstRest() const { return m_firstRest; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *banner = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Move || !banner || banner->objectName() != QLatin1String("notificationBanner")
            || banner->pos() != QPoint(0, 0) || m_rested.contains(banner))
            return false;
        m_rested.append(banner);
        auto *label = banner->findChild<QLabel *>(QStringLiteral("notificationMessage"));
        const QString text = label ? label->text() : QString();
        m_rests << text;
        const QRect strip(0, 0, banner->width(), RQNotificationManager::kBannerHeight);
        for (QWidget *other : banner->parentWidget()->findChildren<QWidget *>(QStringLiteral("notificationBanner"), Qt::FindDirectChildrenOnly)) {
            if (other != banner && other->isVisible() && other->geometry().intersects(strip) && m_rested.contains(other))
                m_overlaps << text + QStringLiteral(" rests while an earlier banner is still over the strip");
        }
        if (m_firstRest.isNull() && m_window)
            m_firstRest = m_window->grab().toImage();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QList<QPointer<QObject>> m_rested;
    QStringList m_rests;
    QStringList m_overlaps;
    QImage m_firstRest;
};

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

TEST_F(ShellE2ETest, APushInFrontShowsNothingAndBannersQueueEachForItsTime)
{
    startApplication();
    // A twentieth of the real time: each banner is on screen for about 115 ms instead of 2.3 s.
    RQAlertAnimation::setDurationScale(0.05);
    ASSERT_EQ(RQNotificationManager::visibleDurationMs() * 20, 2300);
    const QStringList stackBefore = stack();

    // A push that arrives while the application is in front is not presented.
    pushLine(R"({"type": "notification", "userInfo": {"aps": {"alert": "您有一张单据待审批"}, "notiType": "D"}})");
    QTest::qWait(50);
    EXPECT_FALSE(RQNotificationManager::sharedManager()->isShowingNotification());
    EXPECT_TRUE(RQNotificationManager::sharedManager()->notificationQueue().isEmpty());
    EXPECT_EQ(stack(), stackBefore);

    // The banner's own entry: every banner is watched as it moves, so no rest is missed however
    // briefly the test looks: they rest in the order given, each once, and each only after the
    // one before it has left the strip.
    ShellBannerRestWatch watch(window());
    RQNotificationManager::systemNotificationWithUserInfo(
        QJsonDocument::fromJson(R"({"aps": {"alert": "您有一张单据待审批"}, "notiType": "D"})").object().toVariantMap());
    RQNotificationManager::systemNotificationWithUserInfo(
        QJsonDocument::fromJson(R"({"aps": {"alert": {"title": "审批提醒", "body": "差旅报销已通过"}}})").object().toVariantMap());
    RQNotificationManager::systemNotificationWithUserInfo(QJsonDocument::fromJson(R"({"aps": {"alert": 3}})").object().toVariantMap());
    ASSERT_TRUE(waitUntil([&] { return watch.rests().size() == 3; }, 5000)) << watch.rests().join(" | ").toStdString();
    EXPECT_EQ(watch.rests(), (QStringList{QStringLiteral("您有一张单据待审批"), QStringLiteral("审批提醒\n差旅报销已通过"),
                                          QStringLiteral("3")}));
    EXPECT_EQ(watch.overlaps(), "");
    ASSERT_FALSE(watch.firstRest().isNull());
    tvx::test::saveScreenshot(window(), watch.firstRest(), QStringLiteral("shell-banner.png"));
    ASSERT_TRUE(waitUntil([] { return !RQNotificationManager::sharedManager()->isShowingNotification(); }, 3000));
    // Nobody is signed in: the banners opened nothing.
    EXPECT_EQ(stack(), stackBefore);

    // With the application in the background a notice makes no banner either.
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

// In the tab shell a screen pushed from the home tab takes the hidden tab bar's place: the
// booking screen and the page it shows reach the window's bottom.
TEST_F(ShellE2ETest, TheBookingScreenPushedFromTheHomeTabTakesTheTabBarsHeight)
{
    startShell(AppDelegate::Shell::TabBar);
    auto *tabs = qobject_cast<BaseTabBarController *>(app()->rootViewController());
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(home());
    tap(home()->bottomView()->chaiLvBtn());
    if (waitUntil([&] { return qobject_cast<RQLoginViewController *>(topScreen()) != nullptr; }, 3000)) {
        signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    }
    BusinessTravelBookingBaseViewController *booking = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (booking = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; }))
        << stack().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(waitUntil([&] { return booking->currentViewController() && booking->currentViewController()->isVisible(); }));
    RQProgressHUB::dismiss();
    QCoreApplication::processEvents();
    saveWindow(QStringLiteral("shell-tab-booking.png"));
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    const QRect content(0, RQStatusBar::kHeight + RQStatusBar::kNavigationBarHeight, window()->width(),
                        window()->height() - RQStatusBar::kHeight - RQStatusBar::kNavigationBarHeight);
    for (QWidget *screen : {static_cast<QWidget *>(booking), static_cast<QWidget *>(booking->currentViewController())}) {
        SCOPED_TRACE(screen->objectName().toStdString());
        EXPECT_EQ(tvx::test::windowRect(screen).height(), content.height());
        EXPECT_EQ(tvx::test::visibleRect(screen).bottom(), content.bottom());
    }
}

} // namespace
