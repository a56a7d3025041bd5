#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "DemoSession.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "RQBaseButton.h"
#include "HomeViewController.h"
#include "LoginManager.h"
#include "PushService.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQNavigationBar.h"
#include "DemoEnvelope.h"
#include "RQHUDView.h"
#include "RQIndexPath.h"
#include "RQNotificationCenter.h"
#include "RQLoginViewController.h"
#include "RQPersonalCenterViewController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSideCell.h"
#include "RQSideLeftTableViewController.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "RootViewController.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "UserMainPageData.h"
#include "TripRemindView.h"
#include "BadgeImageView.h"
#include "MessageCenterViewController.h"
#include "RQLockScreens.h"
#include "ScreenStandIns.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>
#include <QTest>
#include <QWindow>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration shellReset([] {
    HomeViewController::resetLastRequestTime();
    RQSideLeftTableViewController::resetSharedMenu();
    PushService::shared()->setBadge(0);
});

// Screens the menus open, as plain screens named after what they stand for.
void registerShellStandIns()
{
    for (const QString &name : {QStringLiteral("RQAboutViewController"), QStringLiteral("RQOperationGuideViewController"),
                                QStringLiteral("RQAppSettingViewController"), RQScreenRegistry::kTripPlanList,
                                QStringLiteral("EnterpriseBusinessCardController")}) {
        RQScreenRegistry::registerScreen(name, {}, [name](const QVariantMap &) {
            auto *screen = new BaseViewController();
            screen->setObjectName(name);
            return screen;
        });
    }
    RQScreenRegistry::registerScreen(RQScreenRegistry::kLogin, {}, [](const QVariantMap &) { return new RQLoginViewController(); });
    // The notification centre and the password manager, over their real registrations.
    MessageCenterViewController::registerScreen();
    RQLockScreens::registerScreens();
    for (const QString &name : {MessageCenterViewController::kScreenName, RQLockScreens::kPasswordManager}) {
        tvx::test::registerStandIn(name, [name](const QVariantMap &) {
            auto *screen = new BaseViewController();
            screen->setObjectName(name);
            return screen;
        });
    }
}

// A phone-sized window holding one of the shells, the demo back end, slides at once.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_session = std::make_unique<DemoSession>();
        ASSERT_TRUE(m_session->isListening());
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([] {
            static double now = 1000;
            return now += 1;
        });
        RQAlertAnimation::setDurationScale(0);
        LoginManager::install();
        registerShellStandIns();
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        RQProgressHUB::setMainWindow(m_window.get());
    }

    void TearDown() override
    {
        RQProgressHUB::dismiss();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RQScreenRegistry::clear();
        RQClock::reset();
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
        m_session.reset();
    }

    RootViewController *showSideShell()
    {
        auto *root = new RootViewController(m_window.get());
        root->setGeometry(m_window->rect());
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return root;
    }

    static QStringList stackOf(BaseNavigationController *navigation)
    {
        QStringList names;
        for (BaseViewController *screen : navigation->viewControllers())
            names << screen->objectName();
        return names;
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

    static QString hudText()
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    }

    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(ShellTest, SignedOutTheFeatureMenuOpensFreeEntriesAndAsksTheLoginForTheOthers)
{
    RQUserDefaults::setNewMessageCount(7);
    RootViewController *root = showSideShell();
    HomeViewController *home = root->homeViewController();
    ASSERT_TRUE(home);
    BaseNavigationController *content = root->contentViewController();

    ASSERT_TRUE(tapOnWindow(home->leftBarButton()));
    ASSERT_EQ(root->visibleMenu(), RQSideMenuViewController::LeftMenu);
    RQSideLeftTableViewController *menu = root->sideLeftViewController();
    ASSERT_TRUE(menu->isVisible());
    // Shown to nobody signed in, the stored count is dropped and the badge stays hidden.
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 0);
    RQSideCell *notices = sideCellTitled(menu, QStringLiteral("通知中心"));
    ASSERT_TRUE(notices);
    EXPECT_FALSE(notices->middleLabel()->isVisible());

    ASSERT_TRUE(tapOnWindow(sideCellTitled(menu, QStringLiteral("关于我们"))));
    EXPECT_EQ(stackOf(content).last(), QStringLiteral("RQAboutViewController"));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    content->popToRootViewControllerAnimated(false);

    root->presentLeftMenuViewController();
    ASSERT_TRUE(tapOnWindow(sideCellTitled(menu, QStringLiteral("我的行程"))));
    EXPECT_TRUE(qobject_cast<RQLoginViewController *>(content->topViewController()));
    content->popToRootViewControllerAnimated(false);

    root->presentLeftMenuViewController();
    menu->selectRowType(RQSideLeftTableViewController::Manual);
    EXPECT_EQ(stackOf(content).last(), QStringLiteral("RQOperationGuideViewController"));
    content->popToRootViewControllerAnimated(false);

    // A tap on what is left of the content hides the menu.
    root->presentLeftMenuViewController();
    ASSERT_TRUE(tapOnWindow(root->findChild<QWidget *>(QStringLiteral("sideMenuContentCover")), QPoint(20, 300)));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    EXPECT_FALSE(menu->isVisible());

    // The personal-centre button asks for the login first.
    ASSERT_TRUE(tapOnWindow(home->rightBarButton()));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    EXPECT_TRUE(qobject_cast<RQLoginViewController *>(content->topViewController()));
}

TEST_F(ShellTest, TheSharedFeatureMenuShellIsMadeOnceWithNoRightMenu)
{
    auto *first = new BaseNavigationController(new BaseViewController());
    RQSideMenuViewController *shell = RQSideLeftTableViewController::shareMenuWithContentViewController(first);
    auto *second = new BaseNavigationController(new BaseViewController());
    EXPECT_EQ(RQSideLeftTableViewController::shareMenuWithContentViewController(second), shell);
    delete second;
    EXPECT_EQ(shell->contentViewController(), first);
    EXPECT_TRUE(qobject_cast<RQSideLeftTableViewController *>(shell->leftMenuViewController()));
    EXPECT_EQ(shell->rightMenuViewController(), nullptr);
    shell->presentRightMenuViewController();
    EXPECT_EQ(shell->visibleMenu(), RQSideMenuViewController::NoMenu);
}

TEST_F(ShellTest, FeatureMenuLayoutAndBadges)
{
    RQSideLeftTableViewController menu;
    menu.loadViewIfNeeded();
    EXPECT_EQ(menu.section1List(), (QList<qint64>{0, 1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(menu.section2List(), (QList<qint64>{9, 11, 12}));
    // 667 points high: headers 53.36, rows 40.02, the gap min(0.45 × 120.06, 93.38).
    EXPECT_NEAR(menu.topGapOfTabelView(), 54.027, 0.01);
    EXPECT_EQ(menu.cellTypeWithIndexPath(RQIndexPath::indexPathForRow(1, 1)), 11);
    EXPECT_EQ(menu.cellTypeWithIndexPath(RQIndexPath::indexPathForRow(0, 2)), 0);

    const struct
    {
        qint64 count;
        QString badge;
    } counts[] = {{-3, QString()}, {0, QString()}, {1, QStringLiteral("1")}, {99, QStringLiteral("99")}, {100, QStringLiteral("99+")}};
    for (const auto &row : counts)
        EXPECT_EQ(RQSideLeftTableViewController::badgeTextOfCount(row.count), row.badge) << row.count;

    const QFont font = QFont();
    const QRect old(130, 3, 20, 20);
    EXPECT_EQ(RQSideCell::badgeGeometry(QStringLiteral(" "), font, 40, old), QRect(130, 13, 10, 10));
    EXPECT_EQ(RQSideCell::badgeGeometry(QStringLiteral("8"), font, 40, old), QRect(130, 8, 20, 20));
    const QRect plus = RQSideCell::badgeGeometry(QStringLiteral("99+"), font, 40, old);
    EXPECT_EQ(plus.height(), 20);
    EXPECT_EQ(plus.width(), qCeil(qMin(QFontMetricsF(font).horizontalAdvance(QStringLiteral("99+")) + 10, 60.0)));
    EXPECT_EQ(RQSideCell::badgeGeometry(QStringLiteral("1234567"), font, 40, old), QRect(130, 3, 20, 20));
}

TEST_F(ShellTest, SignedInTheHomeScreenRefreshesAtMostEveryFiveSecondsAndShowsTheUnreadCount)
{
    m_session->signIn();
    RQClock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    RootViewController *root = showSideShell();
    HomeViewController *home = root->homeViewController();
    ASSERT_TRUE(waitUntil([&] { return home->leftBarButtonImageName() == QStringLiteral("public_sides_btu_prompt_normal"); }));
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 5);
    EXPECT_EQ(PushService::shared()->badge(), 5);
    EXPECT_TRUE(root->panGestureEnabled());
    ASSERT_TRUE(waitUntil([&] { return !home->tripRemindArray().isEmpty(); }));

    DemoBackend &backend = m_session->backend();
    const int trips = backend.requestCount(QStringLiteral("queryUserTripItemApp"));
    const int counts = backend.requestCount(QStringLiteral("queryUnreadNoticeCountApp"));
    RQClock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 5)));
    home->requestData();
    QTest::qWait(0);
    EXPECT_EQ(backend.requestCount(QStringLiteral("queryUserTripItemApp")), trips);
    RQClock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 11)));
    home->requestData();
    ASSERT_TRUE(waitUntil([&] { return backend.requestCount(QStringLiteral("queryUnreadNoticeCountApp")) == counts + 1; }));
    EXPECT_EQ(backend.requestCount(QStringLiteral("queryUserTripItemApp")), trips + 1);

    // The right button now opens the personal-centre menu: the demo employee has two
    // departments and may switch between them; the business card is always last.
    ASSERT_TRUE(tapOnWindow(home->rightBarButton()));
    ASSERT_EQ(root->visibleMenu(), RQSideMenuViewController::RightMenu);
    RQPersonalCenterViewController *centre = root->personalCenterViewController();
    ASSERT_TRUE(UserInfo::isMultiDepartment());
    EXPECT_EQ(centre->dataArray(), (QList<qint64>{0, 1, 2, 3, 4}));
    // After a login as a user of one department, four rows.
    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user);
    user->userDepatement = user->userDepatement.mid(0, 1);
    ASSERT_TRUE(user->save());
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    EXPECT_EQ(centre->dataArray(), (QList<qint64>{0, 1, 2, 4}));
    EXPECT_EQ(centre->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(RQPersonalCenterViewController::paneFrameForScreen(QSizeF(375, 667)),
              QRectF(112.5, 168.75, 262.5, 554.5).toRect());
    EXPECT_EQ(centre->geometry(), RQPersonalCenterViewController::paneFrameForScreen(QSizeF(375, 667)));

    centre->selectRowType(RQPersonalCenterViewController::AppSetting);
    EXPECT_EQ(stackOf(root->contentViewController()).last(), QStringLiteral("RQAppSettingViewController"));
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    root->contentViewController()->popToRootViewControllerAnimated(false);

    // A row whose screen is missing from the build is a fault, which fails the test; the user is
    // told so and stays on the home screen.
    RQScreenRegistry::unregisterScreen(RQLockScreens::kPasswordManager);
    const QStringList failures =
        tvx::test::failuresWhile([&] { centre->selectRowType(RQPersonalCenterViewController::PasswordManager); });
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(hudText(), RQScreenRegistry::kUnavailableText);
    EXPECT_EQ(root->contentViewController()->viewControllers().size(), 1);

    // Signing out from the menu clears the badge and the pan gesture.
    root->presentRightMenuViewController();
    centre->exitBtnClick();
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    ASSERT_TRUE(waitUntil([&] { return home->leftBarButtonImageName() == QStringLiteral("public_sides_btu_normal"); }));
    EXPECT_EQ(PushService::shared()->badge(), 0);
    EXPECT_FALSE(root->panGestureEnabled());
}

// The bar is clear while the home screen shows and blue again over any screen pushed on it; a
// trip reply that holds no list empties the reminders.
TEST_F(ShellTest, TheHomeScreensBarIsClearAndANonListReplyEmptiesTheTrips)
{
    m_session->signIn();
    RootViewController *root = showSideShell();
    HomeViewController *home = root->homeViewController();
    BaseNavigationController *navigation = root->contentViewController();
    ASSERT_TRUE(waitUntil([&] { return !home->tripRemindArray().isEmpty(); }));
    EXPECT_EQ(navigation->navigationBar()->barTintColor().alpha(), 0);

    auto *pushed = new BaseViewController();
    navigation->pushViewController(pushed, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), RQColor::navigationBarColor());
    navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation->navigationBar()->barTintColor().alpha(), 0);

    m_session->backend().scriptReply(QStringLiteral("queryUserTripItemApp"), DemoEnvelope::success(QStringLiteral("无行程")), 1);
    const int asked = m_session->backend().requestCount(QStringLiteral("queryUserTripItemApp"));
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(60));
    home->requestData();
    ASSERT_TRUE(waitUntil([&] { return m_session->backend().requestCount(QStringLiteral("queryUserTripItemApp")) > asked; }));
    EXPECT_TRUE(waitUntil([&] { return home->tripRemindArray().isEmpty(); }));
}

// Over the clear bar the menu buttons and the logo stand out from what lies behind them, signed
// out and signed in, and so after a pushed screen has gone.
TEST_F(ShellTest, TheHomeScreensBarButtonsAndLogoCanBeSeen)
{
    RootViewController *root = showSideShell();
    HomeViewController *home = root->homeViewController();
    BaseNavigationController *navigation = root->contentViewController();
    // How many pixels of the widget's place on the window differ clearly from the bar's white.
    const auto standingOut = [&](QWidget *widget) {
        const QImage shot = m_window->grab().toImage();
        const QRect place(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        int count = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor pixel = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                if (pixel.red() + pixel.green() + pixel.blue() < 3 * 255 - 120)
                    ++count;
            }
        }
        return count;
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        QCoreApplication::processEvents();
        const QImage shot = m_window->grab().toImage();
        // Status strip and bar alike: the white behind the clear bar.
        EXPECT_EQ(shot.pixelColor(QPoint(2, 10) * shot.devicePixelRatio()), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(QPoint(80, 30) * shot.devicePixelRatio()), QColor(Qt::white));
        EXPECT_GT(standingOut(home->leftBarButton()), 20);
        EXPECT_GT(standingOut(home->rightBarButton()), 20);
        EXPECT_GT(standingOut(home->logoImageView()), 300);
    };
    check("signed out");
    m_session->signIn();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    check("signed in");
    navigation->pushViewController(new BaseViewController(), false);
    QCoreApplication::processEvents();
    navigation->popViewControllerAnimated(false);
    check("back from a pushed screen");
}

TEST_F(ShellTest, ADragFromTheContentEdgeOpensTheMenuOfThatSideOnlyWhileThePanIsOn)
{
    m_session->signIn();
    RootViewController *root = showSideShell();
    ASSERT_TRUE(waitUntil([&] { return root->panGestureEnabled(); }));
    QWindow *handle = m_window->windowHandle();
    const auto drag = [handle](int from, int to) {
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(from, 400));
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(handle, QPoint(from + (to - from) * step / 8, 400));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(to, 400));
    };
    // A drag in the middle belongs to what lies there.
    drag(150, 330);
    QTest::qWait(0);
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    drag(5, 200);
    ASSERT_TRUE(waitUntil([&] { return root->visibleMenu() == RQSideMenuViewController::LeftMenu; }));
    root->hideMenuViewController();
    drag(370, 150);
    ASSERT_TRUE(waitUntil([&] { return root->visibleMenu() == RQSideMenuViewController::RightMenu; }));
    root->hideMenuViewController();

    root->setPanGestureEnabled(false);
    drag(5, 200);
    QTest::qWait(0);
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
}

TEST_F(ShellTest, AForcedLogoutShowsOneAlertAndAStrangeMessageTheDefaultText)
{
    m_session->signIn();
    RootViewController *root = showSideShell();
    HomeViewController *home = root->homeViewController();
    root->presentRightMenuViewController();
    home->showTickOffUserAlertViewWithMessage(QVariant(42));
    ASSERT_TRUE(home->tickOffAlert());
    EXPECT_EQ(home->tickOffAlert()->messageLabel()->text(), QStringLiteral("您的账号在其它设备登陆, 如需操作, 请重新登录"));
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_EQ(root->visibleMenu(), RQSideMenuViewController::NoMenu);
    QPointer<AlertViewController> first = home->tickOffAlert();
    home->showTickOffUserAlertViewWithMessage(QStringLiteral("再次"));
    EXPECT_EQ(home->tickOffAlert(), first.data());
}

TEST_F(ShellTest, OutsideTheShellTheHomeScreenOpensNoMenuAndFallsBackToItsRoot)
{
    m_window->show();
    auto *plainRoot = new BaseViewController();
    plainRoot->setObjectName(QStringLiteral("plainRoot"));
    auto *navigation = new BaseNavigationController(plainRoot, m_window.get());
    navigation->resize(375, 667);
    auto *home = new HomeViewController();
    navigation->pushViewController(home, false);
    ASSERT_EQ(navigation->topViewController(), home);
    EXPECT_EQ(home->rooterViewController(), nullptr);
    EXPECT_EQ(stackOf(navigation), QStringList{QStringLiteral("plainRoot")});
}

TEST_F(ShellTest, TheCarouselKeepsThePictureProportionsExceptOnTheSmallestScreen)
{
    EXPECT_EQ(HomeViewController::carouselHeightForScreen(QSize(320, 480)), 220);
    EXPECT_EQ(HomeViewController::carouselHeightForScreen(QSize(375, 667)), 180);
}

TEST_F(ShellTest, TabBarStartsOnHomeSelectsEveryTabAndGivesWayToPushedScreens)
{
    HomePageController::registerScreen();
    RQScreenRegistry::registerScreen(RQScreenRegistry::kMyCenter, {}, [](const QVariantMap &) {
        auto *screen = new BaseViewController();
        screen->setObjectName(RQScreenRegistry::kMyCenter);
        return screen;
    });
    auto *tabs = new BaseTabBarController(m_window.get());
    tabs->setGeometry(m_window->rect());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    ASSERT_EQ(tabs->viewControllers().size(), 3);
    EXPECT_TRUE(qobject_cast<HomePageController *>(tabs->selectedViewController()->topViewController()));
    EXPECT_EQ(tabs->tabBarItem(0)->text(), QStringLiteral("通知"));
    EXPECT_EQ(tabs->tabBarItem(2)->text(), QStringLiteral("我的"));

    for (int index : {2, 0, 1}) {
        ASSERT_TRUE(tapOnWindow(tabs->tabBarItem(index)));
        EXPECT_EQ(tabs->selectedIndex(), index);
        EXPECT_TRUE(tabs->tabBarItem(index)->isChecked());
    }
    ASSERT_TRUE(tapOnWindow(tabs->tabBarItem(2)));
    EXPECT_EQ(tabs->selectedViewController()->topViewController()->objectName(), RQScreenRegistry::kMyCenter);
    // The tabs' first screens end above the bar.
    BaseViewController *centre = tabs->selectedViewController()->topViewController();
    EXPECT_LE(centre->mapTo(tabs, QPoint(0, centre->height())).y(), tabs->tabBar()->y());

    // A screen pushed over a tab takes the whole height; back on the first screen the bar returns.
    auto *pushed = new BaseViewController();
    tabs->selectedViewController()->pushViewController(pushed, false);
    EXPECT_FALSE(tabs->isTabBarShown());
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    tabs->selectedViewController()->popViewControllerAnimated(false);
    EXPECT_TRUE(tabs->isTabBarShown());
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    tabs->hideTabBar();
    EXPECT_GE(tabs->tabBar()->y(), 667);
    for (QObject *child : tabs->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (view && view != tabs->tabBar()) {
            EXPECT_EQ(view->height(), 667) << view->objectName().toStdString();
        }
    }
}

// The home tab is the home page as it is: its own bottom bar lies just above the tab bar, and
// 差旅, 审批 and 数据 answer there (signed out, each asks for the login first).
TEST_F(ShellTest, TheTabShellsHomeTabKeepsItsOwnBottomBar)
{
    HomePageController::registerScreen();
    RQScreenRegistry::registerScreen(RQScreenRegistry::kMyCenter, {}, [](const QVariantMap &) {
        auto *screen = new BaseViewController();
        screen->setObjectName(RQScreenRegistry::kMyCenter);
        return screen;
    });
    auto *tabs = new BaseTabBarController(m_window.get());
    tabs->setGeometry(m_window->rect());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto *home = qobject_cast<HomePageController *>(tabs->selectedViewController()->topViewController());
    ASSERT_TRUE(home);
    HomeBottomView *bar = home->findChild<HomeBottomView *>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    const int barBottom = bar->mapTo(tabs, QPoint(0, bar->height())).y();
    EXPECT_LE(barBottom, tabs->tabBar()->y());
    EXPECT_GE(barBottom, tabs->tabBar()->y() - 1);
    for (RQBaseButton *button : {bar->chaiLvBtn(), bar->shenPiBtn(), bar->shuJvBtn()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isVisible());
        ASSERT_TRUE(tapOnWindow(button));
        ASSERT_TRUE(waitUntil([&] {
            return qobject_cast<RQLoginViewController *>(tabs->selectedViewController()->topViewController()) != nullptr;
        }));
        tabs->selectedViewController()->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
    }
}

// A trip reminder of type 16 on the tab shell's home page selects the first tab and opens nothing;
// any other type opens its trip plan on the home tab.
TEST_F(ShellTest, ATypeSixteenTripReminderLeadsToTheTabShellsFirstTab)
{
    HomePageController::registerScreen();
    for (const QString &name : {RQScreenRegistry::kMyCenter, RQScreenRegistry::kTripPlan}) {
        tvx::test::registerStandIn(name, [name](const QVariantMap &) {
            auto *screen = new BaseViewController();
            screen->setObjectName(name);
            return screen;
        });
    }
    auto *tabs = new BaseTabBarController(m_window.get());
    tabs->setGeometry(m_window->rect());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto *home = qobject_cast<HomePageController *>(tabs->selectedViewController()->topViewController());
    ASSERT_TRUE(home);
    const auto trip = [](qint64 type, const QString &billNumber) {
        TripRemindInformation information;
        information.type = type;
        information.billnumber = billNumber;
        return information;
    };
    UserMainPageData::share()->tripRemindArray = {trip(16, QStringLiteral("A1")), trip(6, QStringLiteral("A2"))};
    home->remindView()->updateViews();
    // The strip makes its icons anew whenever the home data arrives (the page asks once it has
    // been painted): each tap goes to the icon shown at that moment.
    const auto item = [home](int index) -> QWidget * {
        const QList<BadgeImageView *> items = home->remindView()->items();
        return index < items.size() ? items.at(index) : nullptr;
    };
    ASSERT_EQ(home->remindView()->items().size(), 2);

    ASSERT_TRUE(tapOnWindow(item(0)));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->viewControllers().at(1)->viewControllers().size(), 1);

    ASSERT_TRUE(tapOnWindow(tabs->tabBarItem(1)));
    ASSERT_TRUE(tapOnWindow(item(1)));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return tabs->selectedViewController()->topViewController()->objectName() == RQScreenRegistry::kTripPlan; }));
    UserMainPageData::share()->tripRemindArray.clear();
}

} // namespace
