#include "LoginTestFixture.h"

#include "AlertViewController.h"
#include "DemoEnvelope.h"
#include "DeviceManager.h"
#include "KeychainStore.h"
#include "LoginManager.h"
#include "LogCapture.h"
#include "LoginVIPInf.h"
#include "RQAlertTableView.h"
#include "RQAlertView.h"
#include "RQClock.h"
#include "RQLoginAlertView.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQTapFilter.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "BaseNavigationController.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"
#include "_UserPrivateInfo.h"

#include <QLabel>
#include <QScopeGuard>
#include <QFile>
#include <QLoggingCategory>
#include <QJsonArray>
#include "RQTableView.h"
#include <QPushButton>
#include <QTest>
#include <memory>

using tvx::test::waitUntil;

namespace {

struct LoginCounter {
    QObject observer;
    int count = 0;
    LoginCounter()
    {
        RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationKeyLoginSuccess),
                                          [this](const RQNotification &) { ++count; });
    }
};

QByteArray storedUserDefaults()
{
    QFile file(UserDefaultsFile::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(LoginTest, EmptyFieldsAreRefusedBeforeAnyRequest)
{
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "登录");

    login(screen, QString(), QString());
    EXPECT_TRUE(waitUntil([] { return hudText() == "请填写用户账号/手机号码"; }));
    login(screen, QStringLiteral("demo"), QString());
    EXPECT_TRUE(waitUntil([] { return hudText() == "请填写密码"; }));
    EXPECT_TRUE(m_session->backend().requests(QStringLiteral("unionLoginApp")).isEmpty());
}

TEST_F(LoginTest, WrongPasswordShowsTheServerMessageAndKeepsTheInput)
{
    LoginCounter logins;
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    login(screen, QStringLiteral("demo"), QStringLiteral("wrong"));
    EXPECT_TRUE(waitUntil([] { return hudText() == "用户名或密码错误"; }));
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_EQ(logins.count, 0);
    EXPECT_EQ(loginScreen(), screen);
    EXPECT_EQ(screen->usernameTextField()->text(), "demo");
}

TEST_F(LoginTest, SignInStoresEncryptedRecordsAndSurvivesARestart)
{
    LoginCounter logins;
    pushScreen(QStringLiteral("module"));
    LoginManager::openLoginViewControllerAtViewController(m_navigation->topViewController());
    login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    EXPECT_EQ(logins.count, 1);
    // First login on the device: back to the screen that asked.
    EXPECT_EQ(stackNames(), QStringList({"root", "module"}));
    EXPECT_EQ(LoginManager::lastestLoginUsername(), "demo");

    const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("unionLoginApp"));
    EXPECT_FALSE(request.hasField(QStringLiteral("corpid")));
    EXPECT_EQ(request.field(QStringLiteral("pwdflag")), "1");
    EXPECT_EQ(request.field(QStringLiteral("sign")), request.field(QStringLiteral("password")));

    // Neither store holds the password in the clear.
    const QByteArray keychain = KeychainStore::shared()->dataForKey(LoginVIPInf::kKeychainKey, privateInfoKeychainService());
    EXPECT_FALSE(keychain.isEmpty());
    EXPECT_FALSE(keychain.contains("demo123"));
    EXPECT_FALSE(storedUserDefaults().contains("demo123"));

    // Next launch: nothing cached, everything read back.
    _UserPrivateInfo::_updateLoginVIPInf(std::nullopt);
    UserInfo::_updateUserInfo(std::nullopt);
    EXPECT_TRUE(UserInfo::isLogin());
    ASSERT_TRUE(UserInfo::userInfo());
    EXPECT_FALSE(UserInfo::userInfo()->accesstoken.isEmpty());
    EXPECT_EQ(UserInfo::loginVIPInfo()->username, "demo");
}

TEST_F(LoginTest, TwoCorporationsOpenTheChooserAndTheChoiceIsSentAgain)
{
    LoginCounter logins;
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    login(screen, QStringLiteral("twocorp"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([screen] { return screen->corporationChooser() != nullptr; }));
    RQLoginAlertView *chooser = screen->corporationChooser();
    EXPECT_EQ(chooser->itemTitles().size(), 2);
    EXPECT_EQ(chooser->alertTableView()->selectIndex(), 0);
    // Titled, with the list below the title.
    ASSERT_TRUE(chooser->alertTableView()->titleLabel()->isVisible());
    EXPECT_EQ(chooser->alertTableView()->titleLabel()->text(), QStringLiteral("请选择登录企业"));
    EXPECT_GE(chooser->alertTableView()->tableView()->y(), chooser->alertTableView()->titleLabel()->geometry().bottom());
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_EQ(logins.count, 0);
    QTest::qWait(100);
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("logOperationApp")), 0)
        << "nobody is signed in before the corporation is chosen";

    const QString secondId = m_session->backend().accounts().account(QStringLiteral("twocorp"))->corporations.at(1).id;
    chooser->alertTableView()->tableView()->selectRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(chooser->alertTableView()->selectIndex(), 1);
    QTest::mouseClick(chooser->alertTableView()->confirmBtn(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("unionLoginApp")).field(QStringLiteral("corpid")), secondId);
    EXPECT_EQ(UserInfo::userInfo()->corpid, secondId);
    EXPECT_EQ(logins.count, 1);
    EXPECT_EQ(stackNames(), QStringList({"root"}));
    ASSERT_TRUE(waitUntil([this] { return m_session->backend().requestCount(QStringLiteral("logOperationApp")) == 1; }));
    const DemoRequestRecord logged = m_session->backend().lastRequest(QStringLiteral("logOperationApp"));
    EXPECT_EQ(logged.field(QStringLiteral("typeCode")), QStringLiteral("L00001"));
    EXPECT_EQ(logged.field(QStringLiteral("reportValue")), UserInfo::userInfo()->name + QStringLiteral("登录系统"));
}

TEST_F(LoginTest, CancellingTheChooserKeepsTheScreen)
{
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    login(screen, QStringLiteral("twocorp"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([screen] { return screen->corporationChooser() != nullptr; }));
    QTest::mouseClick(screen->corporationChooser()->alertTableView()->cancleBtn(), Qt::LeftButton);
    flush();
    EXPECT_EQ(screen->corporationChooser(), nullptr);
    EXPECT_EQ(m_session->backend().requests(QStringLiteral("unionLoginApp")).size(), 1);
    EXPECT_EQ(loginScreen(), screen);
    EXPECT_FALSE(LoginManager::isLogin());
}

TEST_F(LoginTest, AReplyWithoutAUserRecordIsAFailure)
{
    LoginCounter logins;
    m_session->backend().scriptReply(QStringLiteral("unionLoginApp"),
                                     DemoEnvelope::success(QJsonObject{{QStringLiteral("corpInfo"), QJsonArray()}}));
    LoginManager::openLoginViewControllerAtViewController(m_root);
    login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
    EXPECT_TRUE(waitUntil([] { return hudText() == "登录失败"; }));
    EXPECT_EQ(logins.count, 0);
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_FALSE(LoginVIPInf::readLoginVIPInfo().has_value());
    EXPECT_TRUE(loginScreen());
}

TEST_F(LoginTest, LastLoginOnAnotherDeviceIsReported)
{
    const struct {
        const char *machineCode;
        bool warned;
    } rows[] = {{"OTHER-DEVICE-0001", true}, {"", false}, {"SELF", false}};
    for (const auto &row : rows) {
        UserInfo::deleteUserInfo();
        QJsonObject user = m_session->backend().signIn(QStringLiteral("demo"));
        const QString code = QString::fromLatin1(row.machineCode) == "SELF" ? DeviceManager::share()->deviceUUID()
                                                                             : QString::fromLatin1(row.machineCode);
        user.insert(QStringLiteral("machineInfo"), QJsonObject{{QStringLiteral("machineCode"), code},
                                                               {QStringLiteral("machine"), QStringLiteral("iPhone 15")},
                                                               {QStringLiteral("loginTime"), QStringLiteral("2026-12-01 09:30:00")}});
        m_session->backend().clearScriptedReplies();
        m_session->backend().scriptReply(QStringLiteral("unionLoginApp"),
                                         DemoEnvelope::success(QJsonObject{{QStringLiteral("userInfo"), user}}), 1);
        LoginManager::openLoginViewControllerAtViewController(m_root);
        login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); })) << row.machineCode;
        AlertViewController *alert = shownAlert(QStringLiteral("温馨提示"));
        EXPECT_EQ(alert != nullptr, row.warned) << row.machineCode;
        if (alert) {
            EXPECT_TRUE(alert->messageLabel()->text().contains("设备型号是iPhone 15，登录时间为2026-12-01 09:30:00"));
            ASSERT_EQ(alert->buttons().size(), 2);
            EXPECT_EQ(alert->buttons().at(1)->text(), "知道了");
            alert->pressButton(alert->buttons().at(1));
            flush();
        }
    }
}

// "修改密码" of the other-device warning opens the change screen as a plain page (the user may
// go back), on the navigation the login screen has already left.
TEST_F(LoginTest, OtherDeviceWarningOpensTheChangeScreenWithItsBackButton)
{
    QVariantMap opened;
    int opens = 0;
    tvx::test::registerStandIn(RQScreenRegistry::kChangePassword, [&](const QVariantMap &arguments) {
        opened = arguments;
        ++opens;
        return new BaseViewController();
    });
    const auto unregister = qScopeGuard([] { RQScreenRegistry::unregisterScreen(RQScreenRegistry::kChangePassword); });
    QJsonObject user = m_session->backend().signIn(QStringLiteral("demo"));
    user.insert(QStringLiteral("machineInfo"), QJsonObject{{QStringLiteral("machineCode"), QStringLiteral("OTHER-DEVICE-0001")},
                                                           {QStringLiteral("machine"), QStringLiteral("iPhone 15")},
                                                           {QStringLiteral("loginTime"), QStringLiteral("2026-12-01 09:30:00")}});
    UserInfo::deleteUserInfo();
    m_session->backend().scriptReply(QStringLiteral("unionLoginApp"),
                                     DemoEnvelope::success(QJsonObject{{QStringLiteral("userInfo"), user}}), 1);
    LoginManager::openLoginViewControllerAtViewController(m_root);
    login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    AlertViewController *alert = shownAlert(QStringLiteral("温馨提示"));
    ASSERT_TRUE(alert);
    flush();
    ASSERT_EQ(loginScreen(), nullptr) << "the login has closed under the warning";
    EXPECT_EQ(alert->buttons().at(0)->text(), "修改密码");
    alert->pressButton(alert->buttons().at(0));
    flush();
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(opened.value(QStringLiteral("hideNavigationButtons")).toBool());
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
}

TEST_F(LoginTest, SignIsMadeFromTheTypedPasswordNotThePreviousUsers)
{
    RQUserDefaults::setRememberPwdBtnSelected(true);
    LoginVIPInf previous;
    previous.username = QStringLiteral("someone");
    previous.setPassword(QStringLiteral("their-secret"));
    const QString previousSign = previous.passwordRSA;
    previous.save();

    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    EXPECT_EQ(screen->usernameTextField()->text(), "someone");
    EXPECT_EQ(screen->passwordTextField()->text(), "their-secret");
    EXPECT_EQ(screen->passwordTextField()->echoMode(), QLineEdit::Password);
    login(screen, QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("unionLoginApp"));
    EXPECT_NE(request.field(QStringLiteral("sign")), previousSign);
    EXPECT_EQ(request.field(QStringLiteral("sign")), request.field(QStringLiteral("password")));
    EXPECT_EQ(request.field(QStringLiteral("account")), "demo");
}

TEST_F(LoginTest, ChangingTheNameHidesTheRememberedPassword)
{
    RQUserDefaults::setRememberPwdBtnSelected(true);
    LoginVIPInf previous;
    previous.username = QStringLiteral("demo");
    previous.setPassword(QStringLiteral("demo123"));
    previous.save();

    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    RQTextField *name = screen->usernameTextField();
    name->setFocus();
    name->end(false);
    tvx::test::typeText(name, QStringLiteral("x"));
    EXPECT_TRUE(screen->passwordTextField()->text().isEmpty());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "demo");
    EXPECT_TRUE(screen->passwordTextField()->text().isEmpty());
}

TEST_F(LoginTest, RememberPasswordDecidesWhatLogoutKeeps)
{
    for (bool remember : {true, false}) {
        LoginManager::openLoginViewControllerAtViewController(m_root);
        RQLoginViewController *screen = loginScreen();
        if (screen->conserveButton()->isSelected() != remember)
            QTest::mouseClick(screen->conserveButton(), Qt::LeftButton);
        EXPECT_EQ(RQUserDefaults::rememberPwdBtnSelected(), remember);
        login(screen, QStringLiteral("demo"), QStringLiteral("demo123"));
        ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));

        LoginManager::loginOut();
        EXPECT_FALSE(LoginManager::isLogin());
        EXPECT_FALSE(UserInfo::userInfo().has_value());
        EXPECT_EQ(LoginVIPInf::readLoginVIPInfo().has_value(), remember);

        LoginManager::openLoginViewControllerAtViewController(m_root);
        screen = loginScreen();
        EXPECT_EQ(screen->usernameTextField()->text(), "demo");
        EXPECT_EQ(screen->passwordTextField()->text(), remember ? QStringLiteral("demo123") : QString());
        screen->pressLeftBarButton(nullptr);
        flush();
        EXPECT_EQ(stackNames(), QStringList({"root"}));
    }
}

TEST_F(LoginTest, NineQuickTapsOpenTheEnvironmentDialogAPauseRestartsTheCount)
{
    double now = 5000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    RQLoginViewController::resetRightButtonTaps();
    for (int tap = 1; tap <= 9; ++tap) {
        now += tap == 5 ? 1.3 : 0.5;
        screen->pressRightBarButton(nullptr);
    }
    EXPECT_EQ(RQLoginViewController::rightButtonTapCount(), 5);
    RQClock::reset();
}

// The bar's blank button is a button like any other: the repeated-tap filter drops taps that come
// 0.2 to 0.5 s apart, so only the other paces reach the ninth tap.
TEST_F(LoginTest, NineTapsOnTheBarsRightEndPassTheTapFilterLikeAnyButton)
{
    RQTapFilter::install();
    LoginManager::openLoginViewControllerAtViewController(m_root);
    RQLoginViewController *screen = loginScreen();
    ASSERT_TRUE(screen && screen->rightBarButton());
    int opened = 0;
    RQLoginViewController::setEnvironmentDialogOpener([&opened] { ++opened; });
    const QList<std::pair<double, int>> paces = {{0.1, 1}, {0.3, 0}, {0.45, 0}, {0.65, 1}, {1.0, 1}};
    double now = 5000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    for (const auto &[pace, opens] : paces) {
        SCOPED_TRACE(pace);
        now += 10;
        RQLoginViewController::resetRightButtonTaps();
        const int before = opened;
        for (int tap = 1; tap <= 9; ++tap) {
            now += pace;
            ASSERT_TRUE(tvx::test::tapOnWindow(screen->rightBarButton()));
        }
        EXPECT_EQ(opened, before + opens);
    }
    RQClock::reset();
    RQLoginViewController::setEnvironmentDialogOpener({});
    RQTapFilter::uninstall();
}

TEST_F(LoginTest, NoSecretReachesTheLog)
{
    const QLoggingCategory::CategoryFilter previousFilter = QLoggingCategory::installFilter(nullptr);
    auto capture = std::make_unique<tvx::test::LogCapture>(QStringLiteral("*.debug=true\n*.info=true"));
    LoginManager::openLoginViewControllerAtViewController(m_root);
    login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
    const bool signedIn = waitUntil([] { return LoginManager::isLogin(); });
    LoginManager::checkUpdateWithLoginName(QStringLiteral("demo"));
    QTest::qWait(200);
    const QStringList logged = capture->lines();
    capture.reset();
    QLoggingCategory::installFilter(previousFilter);
    ASSERT_TRUE(signedIn);

    const DemoRequestRecord request = m_session->backend().lastRequest(QStringLiteral("unionLoginApp"));
    const QString token = UserInfo::userInfo()->accesstoken;
    ASSERT_FALSE(logged.isEmpty()); // the request road does log each action
    const QString all = logged.join(QLatin1Char(10));
    EXPECT_FALSE(all.contains(QStringLiteral("demo123")));
    EXPECT_FALSE(all.contains(request.field(QStringLiteral("sign")).left(24)));
    EXPECT_FALSE(all.contains(token));
}

TEST_F(LoginTest, OpeningTheLoginScreenLeavesTheSessionSignAlone)
{
    m_session->signIn(QStringLiteral("demo"), QStringLiteral("demo123"));
    RQUserDefaults::setRememberPwdBtnSelected(false);
    const QString sign = UserInfo::loginVIPInfo()->passwordRSA;
    LoginManager::openLoginViewControllerAtViewController(m_root);
    ASSERT_TRUE(loginScreen());
    EXPECT_TRUE(loginScreen()->passwordTextField()->text().isEmpty());
    EXPECT_EQ(UserInfo::loginVIPInfo()->passwordRSA, sign);
}

TEST_F(LoginTest, PasswordScreensOpenThroughTheRegistryOrSayTheyAreNotOpen)
{
    // Recovery and change screens come from the registry; in a build without them the tap fails
    // the test and says so.
    const struct {
        bool registered;
        bool change;
    } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto &row : rows) {
        const QString name = row.change ? RQScreenRegistry::kChangePassword : RQScreenRegistry::kGetBackPassword;
        if (row.registered)
            RQScreenRegistry::registerScreen(name, tvx::test::standInArguments(name), [](const QVariantMap &) { return new BaseViewController(); });
        LoginManager::openLoginViewControllerAtViewController(m_root);
        RQLoginViewController *screen = loginScreen();
        ASSERT_TRUE(screen);
        const QStringList failures = tvx::test::failuresWhile([&] {
            if (row.change)
                screen->pushChangePassword(true);
            else
                screen->getBackPwdClick();
            flush();
        });
        EXPECT_EQ(failures.size(), row.registered ? 0 : 1) << name.toStdString();
        BaseViewController *top = m_navigation->viewControllers().last();
        EXPECT_EQ(top != screen, row.registered) << name.toStdString();
        EXPECT_EQ(hudText() == RQScreenRegistry::kUnavailableText, !row.registered) << name.toStdString();
        RQScreenRegistry::unregisterScreen(name);
        m_navigation->popToRootViewControllerAnimated(false);
        RQProgressHUB::dismiss();
        flush();
    }
}
