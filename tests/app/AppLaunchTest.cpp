#include "TestScreenshot.h"
#include "RQFont.h"
#include "RQAlertView.h"
#include "AlertViewController.h"
#include "AppCompositionRoot.h"
#include "AppDelegate.h"
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "DemoSession.h"
#include "DesktopQuickActions.h"
#include "DeviceManager.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "LoginVIPInf.h"
#include "PushService.h"
#include "RQIntroPagerView.h"
#include "RQLoginGate.h"
#include "RQNavigationItem.h"
#include "RQNavigationBar.h"
#include "RQNotificationCenter.h"
#include "RQNotificationManager.h"
#include "RQPrivacyCover.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "RQAlertAnimation.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Stands in for a screen of a later subsystem that a push notice opens.
class LaunchTargetScreen : public BaseViewController
{
public:
    explicit LaunchTargetScreen(const QString &name, const QVariantMap &arguments = {}) : arguments(arguments)
    {
        setObjectName(name);
    }
    QVariantMap arguments;
};

void signInLaunchUser()
{
    UserInfo user;
    user.employeeId = QStringLiteral("E1001");
    user.name = QStringLiteral("张三");
    user.pushflag = QStringLiteral("P");
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("demo");
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

void signOutLaunchUser()
{
    UserInfo::deleteUserInfo();
    LoginVIPInf::deleteLoginVIPInf();
}

class AppLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application talks to this test's own demo back end, never the default one.
        ASSERT_TRUE(m_session.isListening());
        BaseNavigationController::setTransitionDuration(0);
        RQIntroPagerView::setFadeOutDuration(0);
        RQAlertAnimation::setDurationScale(0);
        m_now = 1000;
        BaseNavigationController::setClock([this] { return m_now; });
        AppCompositionRoot::install();
        signOutLaunchUser();
    }

    void TearDown() override
    {
        m_delegate.reset();
        DeviceManager::setShared(nullptr);
        m_device.reset();
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
        AppCompositionRoot::uninstall();
        signOutLaunchUser();
    }

    // One launch of the application at a version.
    AppDelegate *launch(const QString &version, const QString &quickAction = QString(), const QString &desktopEntry = QString())
    {
        m_delegate.reset();
        QCoreApplication::setApplicationVersion(version);
        m_device = std::make_unique<DeviceManager>();
        DeviceManager::setShared(m_device.get());
        AppDelegate::Options options;
        options.pushServerName = tvx::test::profileDir() + QStringLiteral("/push.sock");
        options.quickAction = quickAction;
        options.desktopEntryPath = desktopEntry;
        options.launchCommand = {QStringLiteral("/opt/torvex/torvex")};
        m_delegate = std::make_unique<AppDelegate>(options);
        m_delegate->didFinishLaunchingWithOptions({});
        QCoreApplication::processEvents();
        return m_delegate.get();
    }

    RQIntroPagerView *intro() const
    {
        return m_delegate->window()->findChild<RQIntroPagerView *>(QStringLiteral("introPager"));
    }

    void finishIntro()
    {
        RQIntroPagerView *pager = intro();
        ASSERT_TRUE(pager);
        pager->scrollToPage(pager->pageCount());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList stack() const
    {
        QStringList names;
        for (BaseViewController *screen : m_delegate->rootNavigationController()->viewControllers())
            names << screen->objectName();
        return names;
    }

    // Hands one line to the push socket and waits until the service has taken it.
    void push(const QByteArray &line)
    {
        PushService *service = PushService::shared();
        QSignalSpy notices(service, &PushService::remoteNotificationReceived);
        QSignalSpy responses(service, &PushService::notificationResponseReceived);
        QSignalSpy messages(service, &PushService::customMessageReceived);
        QLocalSocket socket;
        socket.connectToServer(service->serverName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(line + "\n");
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return notices.size() + responses.size() + messages.size() > 0; }));
    }

    void goToBackground()
    {
        m_delegate->applicationWillResignActive();
        m_delegate->applicationDidEnterBackground();
    }

    DemoSession m_session;
    double m_now = 1000;
    std::unique_ptr<DeviceManager> m_device;
    std::unique_ptr<AppDelegate> m_delegate;
};
TEST_F(AppLaunch, IntroOnceThenHomeAtTheRoot)
{
    AppDelegate *app = launch(QStringLiteral("3.2.0"));
    EXPECT_EQ(app->window()->size(), QSize(375, 667));
    ASSERT_TRUE(intro());
    EXPECT_TRUE(intro()->isVisible());
    EXPECT_EQ(intro()->pageCount(), 3);

    ASSERT_EQ(stack(), QStringList({"homePage"}));
    RQNavigationBar *bar = app->rootNavigationController()->navigationBar();
    EXPECT_EQ(bar->barTintColor(), QColor(37, 169, 255));
    EXPECT_EQ(bar->titleLabel()->text(), "首页");
    EXPECT_EQ(bar->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(bar->titleLabel()->font()), 16.0);
    EXPECT_FALSE(RQUserDefaults::deviceModel().isEmpty());

    finishIntro();
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(RQUserDefaults::previoudShowIntroImageVersion(), "3.2.0");

    launch(QStringLiteral("3.2.0"));
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(stack(), QStringList({"homePage"}));

    RQUserDefaults::setIsFirstLaunched(true);
    launch(QStringLiteral("3.2.5"));
    EXPECT_EQ(intro(), nullptr);
    EXPECT_FALSE(RQUserDefaults::isFirstLaunched());
    EXPECT_EQ(RQUserDefaults::previoudVersonNumber(), "3.2.5");

    launch(QStringLiteral("3.3.0"));
    EXPECT_NE(intro(), nullptr);
}

// A quick action chosen in the desktop's application menu starts a second copy with its type;
// that copy hands it to the running application, which comes to the front with the action's
// screen over the home page. The desktop entry follows the login state.
TEST_F(AppLaunch, ADesktopQuickActionOpensItsScreenInTheRunningApplication)
{
    m_session.signIn(); // a session the demo back end knows: the lists opened load their rows
    const QString entryPath = tvx::test::profileDir() + QStringLiteral("/applications/torvex.desktop");
    QFile::remove(entryPath);
    AppDelegate *app = launch(QStringLiteral("1.0.0"), QString(), entryPath);
    if (intro())
        finishIntro();
    // The actions of the login state are set once the first frame is out.
    ASSERT_TRUE(tvx::test::waitUntil([] { return !ThirdPartyManager::shortcutItems().isEmpty(); }));
    const auto entryText = [&entryPath] {
        QFile file(entryPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The items of the signed-in user follow once the permissions have answered.
    EXPECT_TRUE(tvx::test::waitUntil(
        [&] { return entryText().contains(QStringLiteral("Actions=quick-1;quick-2;quick-4;quick-16;quick-32;quick-64;")); }));
    EXPECT_TRUE(entryText().contains(QStringLiteral("Exec=/opt/torvex/torvex --quick-action 64")));

    const QString server = PushService::shared()->serverName();
    const auto topTitle = [app] { return app->rootNavigationController()->viewControllers().last()->title(); };
    const struct
    {
        bool signedIn;
        const char *type;
        const char *title; // null: nothing opens
    } rows[] = {
        {true, "64", "我的单据"},
        {true, "32", "我的行程"},
        {true, "8", nullptr},    // the trains are not among the signed-in actions
        {true, "-999", nullptr}, // nor the quick login
        {false, "64", nullptr},
        {false, "-999", "登录"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.signedIn ? "signed in, " : "signed out, ") + row.type);
        if (!row.signedIn && RQLoginGate::isLogin()) {
            RQLoginGate::loginOut();
            // The menu now offers the quick login alone.
            ASSERT_TRUE(tvx::test::waitUntil([&] { return entryText().contains(QStringLiteral("Actions=quick-minus999;")); }));
            EXPECT_FALSE(entryText().contains(QStringLiteral("quick-64")));
        }
        app->rootNavigationController()->popToRootViewControllerAnimated(false);
        QCoreApplication::processEvents();
        m_now += 1; // a user's choices lie seconds apart
        app->window()->showMinimized();
        ASSERT_TRUE(DesktopQuickActions::handToRunningApplication(server, QString::fromLatin1(row.type)));
        ASSERT_TRUE(tvx::test::waitUntil([app] { return !app->window()->isMinimized(); }));
        if (!row.title) {
            QTest::qWait(50);
            EXPECT_EQ(stack(), QStringList({"homePage"}));
            continue;
        }
        ASSERT_TRUE(tvx::test::waitUntil([&] { return topTitle() == QString::fromUtf8(row.title); })) << stack().join(",").toStdString();
        EXPECT_EQ(app->rootNavigationController()->viewControllers().size(), 2);
    }
}

// Started from a quick action with no application running, the action opens once the launch is done.
TEST_F(AppLaunch, AStartFromAQuickActionOpensItsScreen)
{
    m_session.signIn(); // a session the demo back end knows: the lists opened load their rows
    AppDelegate *app = launch(QStringLiteral("1.0.0"), QStringLiteral("64"));
    ASSERT_TRUE(tvx::test::waitUntil([app] { return app->rootNavigationController()->viewControllers().size() == 2; }));
    EXPECT_EQ(app->rootNavigationController()->viewControllers().last()->title(), QStringLiteral("我的单据"));
}

// The launch leaves the map service alone; started, it opens the shared locator's engine.
TEST_F(AppLaunch, TheMapServiceIsTheSharedLocator)
{
    BaiduMapManager::resetShare();
    launch(QStringLiteral("1.0.0"));
    EXPECT_FALSE(BaiduMapManager::share()->isMapEngineOpened());
    ThirdPartyManager::openBaiduMap();
    EXPECT_TRUE(BaiduMapManager::share()->isMapEngineOpened());
    BaiduMapManager::resetShare();
}

TEST_F(AppLaunch, HomeIsTheRootWhenSignedInToo)
{
    signInLaunchUser();
    launch(QStringLiteral("1.0.0"));
    EXPECT_EQ(stack(), QStringList({"homePage"}));
}

// A quick action or push in a launch's first moments reaches the copy that is starting rather
// than starting another: the push socket is open before the first screen is made.
TEST_F(AppLaunch, ThePushSocketIsOpenBeforeTheFirstScreenIsMade)
{
    signInLaunchUser();
    int screensMade = 0;
    bool listeningAtFirstScreen = false;
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kHomePage, [&](const QVariantMap &) {
        ++screensMade;
        listeningAtFirstScreen = PushService::shared()->isListening();
        auto *home = new BaseViewController();
        home->setObjectName(QStringLiteral("homePage"));
        return home;
    });
    launch(QStringLiteral("1.0.0"));
    EXPECT_EQ(screensMade, 1);
    EXPECT_TRUE(listeningAtFirstScreen);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
}

TEST_F(AppLaunch, BackgroundCoversTheWindowWithTheBlur)
{
    AppDelegate *app = launch(QStringLiteral("1.0.0"));
    finishIntro();
    EXPECT_EQ(RQPrivacyCover::coverOfWindow(app->window()), nullptr);
    app->applicationWillResignActive();
    RQPrivacyCover *cover = RQPrivacyCover::coverOfWindow(app->window());
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->geometry(), app->window()->rect());
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    app->applicationDidBecomeActive();
    EXPECT_EQ(RQPrivacyCover::coverOfWindow(app->window()), nullptr);
    EXPECT_EQ(app->applicationState(), AppDelegate::ApplicationStateActive);
}

TEST_F(AppLaunch, MinimizingIsTheBackgroundAndRestoringAsksForANewerVersion)
{
    AppDelegate *app = launch(QStringLiteral("1.0.0"));
    finishIntro();
    const QString versionCheck = QStringLiteral("queryAppVersionApp");
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(versionCheck) >= 1; }));
    const int atLaunch = m_session.backend().requestCount(versionCheck);

    app->window()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(app->applicationState(), AppDelegate::ApplicationStateBackground);
    ASSERT_TRUE(RQPrivacyCover::coverOfWindow(app->window()));

    app->window()->showNormal();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(versionCheck) == atLaunch + 1; }));
    EXPECT_NE(app->applicationState(), AppDelegate::ApplicationStateBackground);
}

TEST_F(AppLaunch, TheBlurFadesInAndOutOverHalfASecond)
{
    AppDelegate *app = launch(QStringLiteral("1.0.0"));
    finishIntro();
    RQAlertAnimation::setDurationScale(1);
    QElapsedTimer clock;
    clock.start();
    app->applicationWillResignActive();
    QPointer<RQPrivacyCover> cover = RQPrivacyCover::coverOfWindow(app->window());
    ASSERT_TRUE(cover);
    EXPECT_LT(RQAlertAnimation::opacity(cover), 0.5);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return RQAlertAnimation::opacity(cover) >= 1.0; }));
    EXPECT_GE(clock.elapsed(), 400);

    // Coming back fades it out first; only then is it taken off the window.
    clock.restart();
    app->applicationDidBecomeActive();
    EXPECT_EQ(RQPrivacyCover::coverOfWindow(app->window()), cover.data());
    EXPECT_TRUE(cover->isLeaving());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return cover.isNull(); }));
    EXPECT_GE(clock.elapsed(), 400);

    // Leaving again while it fades out turns the fade around: the same cover stays.
    app->applicationWillResignActive();
    cover = RQPrivacyCover::coverOfWindow(app->window());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return RQAlertAnimation::opacity(cover) >= 1.0; }));
    app->applicationDidBecomeActive();
    app->applicationWillResignActive();
    EXPECT_EQ(RQPrivacyCover::coverOfWindow(app->window()), cover.data());
    EXPECT_FALSE(cover->isLeaving());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return RQAlertAnimation::opacity(cover) >= 1.0; }));
    EXPECT_FALSE(cover.isNull());
}

TEST_F(AppLaunch, PushedNoticesOpenTheirScreensWhenComingFromTheBackground)
{
    // The message list and the bill belong to later subsystems.
    RQScreenRegistry::registerScreen(RQScreenRegistry::kMessageList, {},
                                     [](const QVariantMap &) { return new LaunchTargetScreen("messages"); });
    RQScreenRegistry::registerScreen(RQScreenRegistry::kBill, tvx::test::standInArguments(RQScreenRegistry::kBill), [](const QVariantMap &arguments) {
        return new LaunchTargetScreen("bill", arguments);
    });
    m_session.signIn(); // a session the demo back end knows, so the home refresh keeps it
    AppDelegate *app = launch(QStringLiteral("1.0.0"));
    finishIntro();
    // The home page's first refresh sets the icon badge from the notices; the pushes come after.
    ASSERT_TRUE(tvx::test::waitUntil([] { return PushService::shared()->badge() == 5; }));

    // While active nothing opens.
    push(R"({"type":"response","userInfo":{"notiType":"F"}})");
    EXPECT_EQ(stack(), QStringList({"homePage"}));

    goToBackground();
    push(R"({"type":"response","userInfo":{"notiType":"F"}})");
    EXPECT_EQ(stack(), QStringList({"homePage", "messages"}));

    m_now += 1;
    push(R"({"type":"notification","userInfo":{"notiType":"A","billId":"B-7","billnumber":"BX2024","taskId":"T1","aps":{"badge":150}}})");
    ASSERT_EQ(stack(), QStringList({"homePage", "messages", "bill"}));
    auto *bill = static_cast<LaunchTargetScreen *>(app->rootNavigationController()->topViewController());
    EXPECT_EQ(bill->arguments.value("billId").toString(), "B-7");
    EXPECT_EQ(bill->arguments.value("taskId").toString(), "T1");
    EXPECT_EQ(bill->arguments.value("nodeId").toString(), "end");
    EXPECT_EQ(bill->arguments.value("pageStatus").toString(), "flowTask");
    EXPECT_EQ(PushService::shared()->badge(), 99);

    // Two notices 0.05 s apart: each appends its own screen.
    m_now += 1;
    push(R"({"type":"response","userInfo":{"notiType":"D"}})");
    m_now += 0.05;
    push(R"({"type":"response","userInfo":{"notiType":"D"}})");
    EXPECT_EQ(stack(), QStringList({"homePage", "messages", "bill", "messages", "messages"}));

    // A trip plan, an unknown type without a bill, and an empty type open nothing.
    m_now += 1;
    push(R"({"type":"response","userInfo":{"notiType":"A","tmId":"TM-1","billId":"B","billnumber":"N"}})");
    push(R"({"type":"response","userInfo":{"notiType":"A","billId":"B"}})");
    push(R"({"type":"response","userInfo":{"billId":"B","billnumber":"N"}})");
    EXPECT_EQ(stack().size(), 5);

    // Nobody signed in: nothing opens.
    signOutLaunchUser();
    push(R"({"type":"response","userInfo":{"notiType":"F"}})");
    EXPECT_EQ(stack().size(), 5);
}

TEST_F(AppLaunch, APushWhileInFrontIsNotPresented)
{
    RQScreenRegistry::registerScreen(RQScreenRegistry::kMessageList, {},
                                     [](const QVariantMap &) { return new LaunchTargetScreen("messages"); });
    m_session.signIn();
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    RQAlertAnimation::setDurationScale(1); // a banner, were there one, would stay for seconds
    push(R"({"type":"notification","userInfo":{"aps":{"alert":"您有一张单据待审批"},"notiType":"D"}})");
    QTest::qWait(50);
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    EXPECT_FALSE(RQNotificationManager::sharedManager()->isShowingNotification());
    EXPECT_TRUE(RQNotificationManager::sharedManager()->notificationQueue().isEmpty());
}

TEST_F(AppLaunch, QuickActionsFollowThePermissionsThatArriveAfterASignIn)
{
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    // The flight permission is closed; the login reply itself carries no permissions.
    m_session.backend().scriptReply(
        QStringLiteral("getUserBusiessInfo"),
        {{QStringLiteral("msgType"), QStringLiteral("N")},
         {QStringLiteral("rspCode"), QStringLiteral("000000")},
         {QStringLiteral("rspMsg"), QStringLiteral("操作成功")},
         {QStringLiteral("rspData"),
          QJsonObject{{QStringLiteral("permissiondata"),
                       QJsonObject{{QStringLiteral("flightflag"), QStringLiteral("2")}, {QStringLiteral("hotelflag"), QStringLiteral("0")},
                                   {QStringLiteral("carflag"), QStringLiteral("0")}, {QStringLiteral("trainflag"), QStringLiteral("0")}}},
                      {QStringLiteral("dvtcitycodeversion"), QStringLiteral("20261201")}}}});
    m_session.signIn();
    const auto offered = [] {
        QStringList types;
        for (const RQShortcutItem &item : ThirdPartyManager::shortcutItems())
            types << item.type;
        return types;
    };
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    EXPECT_TRUE(offered().contains("1")) << "made before the permissions arrive";
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !offered().contains("1"); }));
    EXPECT_TRUE(offered().contains("2"));
    EXPECT_TRUE(offered().contains("64"));
}

TEST_F(AppLaunch, ForcedLogoutFromAnotherDeviceSignsTheUserOut)
{
    m_session.signIn(); // a session the demo back end knows, so the home refresh keeps it
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    ASSERT_TRUE(tvx::test::waitUntil([] { return PushService::shared()->isStarted(); }));

    const QString mine = DeviceManager::share()->deviceUUID();
    push(QString::fromLatin1(R"({"type":"message","content":{"msgtype":"loginout","machinecode":"%1"}})")
             .arg(mine.toLower()).toUtf8());
    push(QStringLiteral("{\"type\":\"message\",\"content\":\"loginout %1\"}").arg(mine.toLower()).toUtf8());
    EXPECT_TRUE(RQLoginGate::isLogin());

    push(R"({"type":"message","content":{"msgtype":"loginout","machinecode":"0000AAAA0000AAAA"}})");
    EXPECT_FALSE(RQLoginGate::isLogin());
    auto *home = m_delegate->window()->findChild<HomePageController *>();
    ASSERT_TRUE(home);
    AlertViewController *alert = home->tickOffAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_EQ(alert->messageLabel()->text(), "\n其他设备登录了此账号，您已被迫下线\n");
    ASSERT_EQ(alert->buttons().size(), 1);
    QAbstractButton *confirm = alert->buttons().first();
    EXPECT_EQ(confirm->text(), "确定");
    m_now += 1;
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(stack().size(), 2);
    EXPECT_EQ(stack().first(), "homePage");
}

TEST_F(AppLaunch, LoginAndLogoutBindThePushIdentityAndQuickActions)
{
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    ASSERT_TRUE(tvx::test::waitUntil([] { return !ThirdPartyManager::shortcutItems().isEmpty(); }));
    EXPECT_EQ(ThirdPartyManager::shortcutItems().first().type, "-999");

    signInLaunchUser();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
    PushService *push = PushService::shared();
    EXPECT_EQ(push->alias(), AppDelegate::pushAliasForUser("P", "E1001"));
    EXPECT_EQ(push->tags(), QSet<QString>{AppDelegate::pushTagForUser("P", "E1001", DeviceManager::share()->deviceUUID())});
    EXPECT_EQ(push->alias().size(), 16);
    EXPECT_NE(ThirdPartyManager::shortcutItems().first().type, "-999");

    RQLoginGate::loginOut();
    EXPECT_TRUE(push->alias().isEmpty());
    EXPECT_TRUE(push->tags().isEmpty());
    EXPECT_EQ(ThirdPartyManager::shortcutItems().first().type, "-999");
}

TEST_F(AppLaunch, HomeScreenshot)
{
    AppDelegate *app = launch(QStringLiteral("1.0.0"));
    finishIntro();
    const QImage image = app->window()->grab().toImage();
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    tvx::test::saveScreenshot(app->window(), image, QStringLiteral("home.png"));
}

TEST_F(AppLaunch, ALaunchAsksForTheHomeDataOncePerRefresh)
{
    m_session.signIn();
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    // The home page appears and the application becomes active: two refreshes, each asking the
    // server with its own pair, also while the first is on its way.
    m_delegate->applicationDidBecomeActive();
    const QStringList actions = {QStringLiteral("queryMainPageDataApp"), QStringLiteral("queryNoReadNoticeMessageCount")};
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session.backend().requestCount(actions.last()) >= 2; }));
    tvx::test::waitUntil([] { return false; }, 300);
    for (const QString &action : actions)
        EXPECT_EQ(m_session.backend().requestCount(action), 2) << action.toStdString();
}

TEST_F(AppLaunch, BecomingActiveRefreshesTheHomePageOnlyWhenItIsVisible)
{
    DemoSession &session = m_session;
    session.signIn();
    launch(QStringLiteral("1.0.0"));
    finishIntro();
    const auto asked = [&] { return session.backend().requestCount(QStringLiteral("queryMainPageDataApp")); };
    ASSERT_TRUE(tvx::test::waitUntil([&] { return asked() >= 1; }));
    tvx::test::waitUntil([] { return false; }, 200);
    const auto comeBack = [this] {
        goToBackground();
        m_delegate->applicationWillEnterForeground();
        m_delegate->applicationDidBecomeActive();
        tvx::test::waitUntil([] { return false; }, 300);
    };

    const int before = asked();
    comeBack();
    EXPECT_EQ(asked(), before + 1);

    m_now += 1;
    m_delegate->rootNavigationController()->pushViewController(new LaunchTargetScreen("other"), false);
    const int onTop = asked();
    comeBack();
    EXPECT_EQ(asked(), onTop);
}

} // namespace
