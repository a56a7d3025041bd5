#include "LoginTestFixture.h"

#include "LoginManager.h"
#include "LoginVIPInf.h"
#include "RQHTTPManager.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQLoginGate.h"
#include "RQLoginViewController.h"
#include "RQNotificationCenter.h"
#include "RQScreenRegistry.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"
#include "DemoFault.h"
#include "_UserPrivateInfo.h"

#include <QSettings>

using tvx::test::waitUntil;

namespace {

void storeLastName(const std::optional<QString> &name)
{
    if (name) {
        LoginManager::saveLastestLoginUsername(*name);
    } else {
        std::unique_ptr<QSettings> defaults = UserDefaultsFile::open();
        defaults->remove(QStringLiteral("kLastestLoginUserNameKey"));
        defaults->sync();
    }
}

} // namespace

TEST_F(LoginTest, LastLoginNameIsNullUntilStoredAndNullIsStoredEmpty)
{
    EXPECT_TRUE(LoginManager::lastestLoginUsername().isNull());
    LoginManager::saveLastestLoginUsername(QString());
    EXPECT_FALSE(LoginManager::lastestLoginUsername().isNull());
    EXPECT_EQ(LoginManager::lastestLoginUsername(), "");
}

TEST_F(LoginTest, StackAfterLoginDependsOnWhetherTheSameUserCameBack)
{
    m_session->signIn(QStringLiteral("demo"));
    const struct {
        const char *label;
        std::optional<QString> last;
        bool same;
    } rows[] = {
        {"first login on the device", std::nullopt, true},
        {"same user", QStringLiteral("demo"), true},
        {"empty last name", QStringLiteral(""), false},
        {"another user", QStringLiteral("other"), false},
    };
    for (const auto &row : rows) {
        m_navigation->setViewControllers({m_root});
        BaseViewController *module = pushScreen(QStringLiteral("module"));
        pushScreen(QStringLiteral("login"));

        storeLastName(row.last);
        const QList<BaseViewController *> stack = LoginManager::viewControllerArrayOfCloseLoginVCAtViewController(module);
        EXPECT_EQ(stack, row.same ? QList<BaseViewController *>({m_root, module}) : QList<BaseViewController *>({m_root}))
            << row.label;
        EXPECT_EQ(LoginManager::lastestLoginUsername(), "demo") << row.label;

        storeLastName(row.last);
        LoginManager::closeLoginViewControllerAtViewController(module);
        flush();
        EXPECT_EQ(stackNames(), row.same ? QStringList({"root", "module"}) : QStringList({"root"})) << row.label;
    }
}

TEST_F(LoginTest, BackingOutWhileSignedOutReturnsToTheRoot)
{
    BaseViewController *module = pushScreen(QStringLiteral("module"));
    LoginManager::openLoginViewControllerAtViewController(module);
    ASSERT_TRUE(loginScreen());
    EXPECT_EQ(LoginManager::viewControllerArrayOfCloseLoginVCAtViewController(module).size(), 2);
    loginScreen()->pressLeftBarButton(nullptr);
    flush();
    EXPECT_EQ(stackNames(), QStringList({"root"}));
}

TEST_F(LoginTest, LoginFirstHandsBackTheStackAtOnceWhenSignedIn)
{
    m_session->signIn(QStringLiteral("demo"));
    BaseViewController *module = pushScreen(QStringLiteral("module"));
    QList<BaseViewController *> received;
    bool called = false;
    LoginManager::showLoginVCIfNeedAtViewController(module, [&](QList<BaseViewController *> stack) {
        called = true;
        received = stack;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(received, QList<BaseViewController *>({m_root, module}));
}

TEST_F(LoginTest, LoginFirstThroughTheGateOpensTheTargetInPlaceOfTheLoginScreen)
{
    std::optional<QList<BaseViewController *>> received;
    RQLoginGate::showLoginVCIfNeed(m_navigation, [&](QList<BaseViewController *> stack) { received = stack; });
    ASSERT_TRUE(loginScreen());
    EXPECT_FALSE(received.has_value());
    login(loginScreen(), QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, QList<BaseViewController *>({m_root}));
    EXPECT_TRUE(LoginManager::isLogin());
}

TEST_F(LoginTest, InstallRegistersTheLoginScreen)
{
    BaseViewController *screen = RQScreenRegistry::makeScreen(RQScreenRegistry::kLogin);
    EXPECT_TRUE(qobject_cast<RQLoginViewController *>(screen));
    delete screen;
}

TEST_F(LoginTest, LogoutClearsTheSessionAndDropsQueuedRequestsAfterObserversRan)
{
    m_session->signIn(QStringLiteral("demo"));
    RQUserDefaults::setNewMessageCount(7);
    m_session->backend().injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(3000));

    std::optional<int> code;
    RQHTTPManager::postURL(QStringLiteral("queryAppVersionApp"), {}, nullptr,
                           [&code](bool, const ResponseData &, const RQError &error) { code = error.code(); });
    ASSERT_TRUE(waitUntil([this] { return !m_session->backend().requests(QStringLiteral("queryAppVersionApp")).isEmpty(); }));

    QObject observer;
    int loginOuts = 0;
    bool requestAliveWhenPosted = false;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationKeyLoginOut), [&](const RQNotification &) {
        ++loginOuts;
        requestAliveWhenPosted = !code.has_value();
    });
    RQLoginGate::loginOut();
    EXPECT_EQ(loginOuts, 1);
    EXPECT_TRUE(requestAliveWhenPosted);
    EXPECT_FALSE(LoginManager::isLogin());
    EXPECT_FALSE(UserInfo::userInfo().has_value());
    EXPECT_FALSE(LoginVIPInf::readLoginVIPInfo().has_value());
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return code.has_value(); }, 1500));
    EXPECT_EQ(*code, -999);
}

TEST_F(LoginTest, LogoutLeavesRequestsStartedAfterItAlone)
{
    m_session->signIn(QStringLiteral("demo"));
    m_session->backend().injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(3000), 1);
    std::optional<int> endedCode;
    RQHTTPManager::postURL(QStringLiteral("queryAppVersionApp"), {}, m_root,
                           [&endedCode](bool, const ResponseData &, const RQError &error) { endedCode = error.code(); });
    ASSERT_TRUE(waitUntil([this] { return !m_session->backend().requests(QStringLiteral("queryAppVersionApp")).isEmpty(); }));

    RQLoginGate::loginOut();
    // The login screen's version check goes out at once, before the delayed cancel runs.
    std::optional<bool> laterSuccess;
    RQHTTPManager::postURL(QStringLiteral("queryAppVersionApp"), {}, m_root,
                           [&laterSuccess](bool success, const ResponseData &, const RQError &) { laterSuccess = success; });
    ASSERT_TRUE(waitUntil([&] { return endedCode.has_value() && laterSuccess.has_value(); }, 2500));
    EXPECT_EQ(*endedCode, -999);
    EXPECT_TRUE(*laterSuccess);
}

TEST_F(LoginTest, LogoutWithAScreenConfirmsAndReturnsToTheRoot)
{
    m_session->signIn(QStringLiteral("demo"));
    BaseViewController *module = pushScreen(QStringLiteral("settings"));
    LoginManager::loginOutWithViewController(module);
    flush();
    EXPECT_EQ(hudText(), "成功退出账号");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(stackNames(), QStringList({"root"}));
    EXPECT_FALSE(LoginManager::isLogin());

    m_session->signIn(QStringLiteral("demo"));
    BaseViewController *change = pushScreen(QStringLiteral("change"));
    LoginManager::changePasswordAndReLoginWithViewController(change);
    flush();
    EXPECT_EQ(hudText(), "修改密码成功,请重新登录");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(stackNames(), QStringList({"root", "login"}));
    EXPECT_FALSE(loginScreen()->hasLoginSuccessBlock());
}

TEST_F(LoginTest, ALoginNameNeverLeavesItsStorageKey)
{
    for (const QString &name : {QStringLiteral("../../etc/passwd"), QStringLiteral("a/b\\c"), QStringLiteral("group/key=1")}) {
        LoginVIPInf credentials;
        credentials.username = name;
        credentials.setPassword(QStringLiteral("x"));
        credentials.save();
        const QString key = loginUserKeychainKey();
        EXPECT_FALSE(key.contains('/')) << qPrintable(name);
        EXPECT_FALSE(key.contains('\\')) << qPrintable(name);
        EXPECT_FALSE(key.contains("..")) << qPrintable(name);

        // The last login name is a value, never a settings key or group.
        LoginManager::saveLastestLoginUsername(name);
        EXPECT_EQ(LoginManager::lastestLoginUsername(), name);
        std::unique_ptr<QSettings> defaults = UserDefaultsFile::open();
        EXPECT_FALSE(defaults->childGroups().contains(QStringLiteral("..")));
        EXPECT_FALSE(defaults->childGroups().contains(QStringLiteral("a")));
        EXPECT_FALSE(defaults->childGroups().contains(QStringLiteral("group")));
    }
}
