#include "LoginManager.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "DeviceManager.h"
#include "PushService.h"
#include "RQAlertAnimation.h"
#include "RQError.h"
#include "RQHTTPManager.h"
#include "RQLinkOpener.h"
#include "RQLoginGate.h"
#include "RQLoginViewController.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQUserDefaults.h"
#include "ThirdPartyManager.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace {

const QString kLastestLoginUserNameKey = QStringLiteral("kLastestLoginUserNameKey");
// Requests of the ended session are dropped this long after sign-out, once the observers of
// "kNotificationKeyLoginOut" have run.
constexpr double kCancelRequestsDelay = 0.5;

LoginManager::TerminateHandler g_terminate;

BaseNavigationController *navigationOf(BaseViewController *screen)
{
    return screen ? screen->navigationController() : nullptr;
}

// Saves the current login name as the last one and answers whether the login that has just
// happened is by the same user as the last one (a first login on the device counts as same).
bool isSameUserAsLastLogin()
{
    const QString last = LoginManager::lastestLoginUsername();
    const std::optional<LoginVIPInf> credentials = UserInfo::loginVIPInfo();
    const QString current = credentials ? credentials->username : QString();
    LoginManager::saveLastestLoginUsername(current);
    if (last.isNull())
        return true;
    return !last.isEmpty() && last == current;
}

// The text "0" sets a flag of the version reply; anything else, a number 0 too, leaves it unset.
bool flagIsSet(const QJsonObject &reply, const QString &key)
{
    const QJsonValue value = reply.value(key);
    return value.isString() && value.toString() == QStringLiteral("0");
}

QString textOf(const QJsonObject &reply, const QString &key)
{
    const QJsonValue value = reply.value(key);
    return value.isString() || value.isDouble() ? value.toVariant().toString() : QStringLiteral("");
}

void terminateApplication()
{
    if (g_terminate) {
        g_terminate();
        return;
    }
    QCoreApplication::exit(0);
}


} // namespace

bool LoginManager::isLogin()
{
    return UserInfo::isLogin();
}

void LoginManager::openLoginViewControllerAtViewController(BaseViewController *screen, SuccessBlock loginSuccessBlock)
{
    BaseNavigationController *navigation = navigationOf(screen);
    if (!navigation)
        return;
    auto *login = new RQLoginViewController();
    if (loginSuccessBlock) {
        login->setLoginSuccessBlock(std::move(loginSuccessBlock));
    } else {
        QPointer<BaseViewController> guard(screen);
        login->setLoginSuccessBlock([guard] {
            if (guard)
                closeLoginViewControllerAtViewController(guard);
        });
    }
    navigation->pushViewController(login, true);
}

void LoginManager::showLoginVCIfNeedAtViewController(BaseViewController *screen, StackBlock loginSuccessBlock)
{
    if (!screen || !loginSuccessBlock)
        return;
    if (isLogin()) {
        BaseNavigationController *navigation = navigationOf(screen);
        loginSuccessBlock(navigation ? navigation->viewControllers() : QList<BaseViewController *>{screen});
        return;
    }
    QPointer<BaseViewController> guard(screen);
    openLoginViewControllerAtViewController(screen, [guard, loginSuccessBlock] {
        if (guard)
            loginSuccessBlock(viewControllerArrayOfCloseLoginVCAtViewController(guard));
    });
}

void LoginManager::closeLoginViewControllerAtViewController(BaseViewController *screen)
{
    BaseNavigationController *navigation = navigationOf(screen);
    if (!navigation)
        return;
    if (!isLogin()) {
        RQProgressHUB::dismiss();
        navigation->popToRootViewControllerAnimated(true);
        return;
    }
    if (isSameUserAsLastLogin())
        navigation->popViewControllerAnimated(true);
    else
        navigation->popToRootViewControllerAnimated(true);
}

QList<BaseViewController *> LoginManager::viewControllerArrayOfCloseLoginVCAtViewController(BaseViewController *screen)
{
    BaseNavigationController *navigation = navigationOf(screen);
    QList<BaseViewController *> stack = navigation ? navigation->viewControllers() : QList<BaseViewController *>();
    if (stack.size() <= 1)
        return stack;
    if (isLogin() && !isSameUserAsLastLogin())
        return {stack.first()};
    stack.removeLast();
    return stack;
}

void LoginManager::loginOut()
{
    ThirdPartyManager::logEventID(QStringLiteral("L00002"), QStringLiteral("退出登录"), QStringLiteral("退出登录"), true);
    UserInfo::deleteUserInfo();
    RQUserDefaults::setNewMessageCount(0);
    PushService::shared()->setBadge(0);
    RQHTTPManager *manager = RQHTTPManager::shareManager();
    // Only what the ended session asked for: a sign-in or version check started in the
    // meantime goes on.
    QTimer::singleShot(RQAlertAnimation::durationMs(kCancelRequestsDelay), manager,
                       [manager, ended = manager->operations()] { manager->cancelOperations(ended); });
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
}

void LoginManager::loginOutWithViewController(BaseViewController *screen)
{
    QPointer<BaseNavigationController> navigation(navigationOf(screen));
    loginOut();
    RQProgressHUB::showWithText(QStringLiteral("成功退出账号"));
    if (navigation)
        navigation->popToRootViewControllerAnimated(true);
}

void LoginManager::changePasswordAndReLoginWithViewController(BaseViewController *screen)
{
    QPointer<BaseNavigationController> navigation(navigationOf(screen));
    loginOut();
    RQProgressHUB::showWithText(QStringLiteral("修改密码成功,请重新登录"));
    if (!navigation)
        return;
    const QList<BaseViewController *> stack = navigation->viewControllers();
    if (stack.isEmpty())
        return;
    navigation->setViewControllers({stack.first(), new RQLoginViewController()}, true);
}

void LoginManager::saveLastestLoginUsername(const QString &name)
{
    std::unique_ptr<QSettings> defaults = UserDefaultsFile::open();
    defaults->setValue(kLastestLoginUserNameKey, name.isNull() ? QStringLiteral("") : name);
    UserDefaultsFile::save(*defaults);
}

QString LoginManager::lastestLoginUsername()
{
    std::unique_ptr<QSettings> defaults = UserDefaultsFile::open();
    if (!defaults->contains(kLastestLoginUserNameKey))
        return QString();
    const QString name = defaults->value(kLastestLoginUserNameKey).toString();
    return name.isNull() ? QStringLiteral("") : name;
}

void LoginManager::checkUpdateWithLoginName(const QString &loginName, UpdateBlock responseBlock)
{
    checkUpdateWithLoginName(loginName, QStringLiteral("queryAppVersionApp"), std::move(responseBlock));
}

void LoginManager::checkUpdateWithLoginName(const QString &loginName, const QString &url, UpdateBlock responseBlock)
{
    const QVariantMap form{{QStringLiteral("apptype"), QStringLiteral("1")},
                           {QStringLiteral("loginname"), loginName.isNull() ? QStringLiteral("") : loginName}};
    RQHTTPManager::postURL(url, form, nullptr, [responseBlock](bool success, const ResponseData &response, const RQError &error) {
        if (!success) {
            if (responseBlock)
                responseBlock(false, error);
            return;
        }
        const QJsonObject reply = response.rspData.toObject();
        const QString version = textOf(reply, QStringLiteral("vesion"));
        const QString message = QStringLiteral("当前版本号%1，检测到%2新版本%3\n%4")
                                    .arg(DeviceManager::share()->appVersion(), DeviceManager::appDisplayName(), version,
                                         textOf(reply, QStringLiteral("remark")));
        if (DeviceManager::appVersionIsBetween(textOf(reply, QStringLiteral("minversion")),
                                               textOf(reply, QStringLiteral("maxversion")))
            && DeviceManager::needUpdateWithNewVersion(version)) {
            RQProgressHUB::dismiss();
            const QString address = textOf(reply, QStringLiteral("fromurl"));
            if (flagIsSet(reply, QStringLiteral("forceflag")))
                showUpdateWindowWithMessage(message, address, true);
            else if (flagIsSet(reply, QStringLiteral("tipflag")) || flagIsSet(reply, QStringLiteral("userupdateflag")))
                showUpdateWindowWithMessage(message, address, false);
            return;
        }
        if (responseBlock)
            responseBlock(true, RQError::errorWithErrorInf(QStringLiteral("当前已是最新版本")));
    });
}

bool LoginManager::isOpenableUpdateURL(const QString &updateURL)
{
    return RQLinkOpener::openableURL(updateURL).isValid();
}

void LoginManager::showUpdateWindowWithMessage(const QString &message, const QString &updateURL, bool isForceUpdate)
{
    QList<AlertAction *> actions;
    if (isForceUpdate) {
        actions << AlertAction::actionWithTitle(QStringLiteral("退出程序"), AlertAction::StylePlain,
                                                [](AlertAction *) { terminateApplication(); });
    } else {
        actions << AlertAction::actionWithTitle(QStringLiteral("暂不升级"), AlertAction::StylePlain, nullptr);
    }
    AlertAction *update = AlertAction::actionWithTitle(QStringLiteral("现在升级"), AlertAction::StylePlain,
                                                       [updateURL](AlertAction *) {
                                                           // Only a web download address is handed to
                                                           // the desktop; the process ends either way.
                                                           if (isOpenableUpdateURL(updateURL))
                                                               RQLinkOpener::openURL(updateURL);
                                                           terminateApplication();
                                                       });
    actions << update;
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("版本更新提示"), message, actions);
    alert->setObjectName(QStringLiteral("updateAlert"));
    alert->show();
}

void LoginManager::setTerminateHandler(TerminateHandler terminateHandler)
{
    g_terminate = std::move(terminateHandler);
}

void LoginManager::install()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kLogin, [](const QVariantMap &) -> BaseViewController * { return new RQLoginViewController(); });
    RQLoginGate::setLoginOutHandler([] { loginOut(); });
    RQLoginGate::setUpdateCheckHandler([](const QString &loginName) { checkUpdateWithLoginName(loginName); });
    RQLoginGate::setShowLoginHandler([](BaseNavigationController *navigation, RQLoginGate::StackBlock block) {
        BaseViewController *top = navigation ? navigation->topViewController() : nullptr;
        if (top)
            showLoginVCIfNeedAtViewController(top, std::move(block));
    });
}
