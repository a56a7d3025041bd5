#pragma once

#include <QList>
#include <QString>
#include <functional>

class BaseViewController;
class QUrl;
class RQError;

// Signing in and out, the login screen in front of another screen, the last login name and the
// version check. The one implementation behind RQLoginGate once install() has run.
class LoginManager
{
public:
    using SuccessBlock = std::function<void()>;
    using StackBlock = std::function<void(QList<BaseViewController *> stack)>;
    using UpdateBlock = std::function<void(bool success, const RQError &error)>;

    static bool isLogin();
    static void openLoginViewControllerAtViewController(BaseViewController *screen, SuccessBlock loginSuccessBlock = {});
    static void showLoginVCIfNeedAtViewController(BaseViewController *screen, StackBlock loginSuccessBlock);
    static void closeLoginViewControllerAtViewController(BaseViewController *screen);
    static QList<BaseViewController *> viewControllerArrayOfCloseLoginVCAtViewController(BaseViewController *screen);
    static void loginOut();
    static void loginOutWithViewController(BaseViewController *screen);
    static void changePasswordAndReLoginWithViewController(BaseViewController *screen);
    static void saveLastestLoginUsername(const QString &name);   // null QString -> ""
    static QString lastestLoginUsername();                        // null QString when absent
    static void checkUpdateWithLoginName(const QString &loginName, UpdateBlock responseBlock = {});
    static void checkUpdateWithLoginName(const QString &loginName, const QString &url, UpdateBlock responseBlock);
    static void showUpdateWindowWithMessage(const QString &message, const QString &updateURL, bool isForceUpdate);
    // Installs the login screen factory in RQScreenRegistry (kLogin) and LoginManager's
    // sign-out/update/login-first handlers into RQLoginGate, so core/app's callers reach it.
    static void install();

    // Whether the update prompt may hand the address to the system: http or https with a host.
    static bool isOpenableUpdateURL(const QString &updateURL);
    // How the update prompt ends the process (tests replace it; an empty function restores the
    // system's). Its download address opens through RQLinkOpener.
    using TerminateHandler = std::function<void()>;
    static void setTerminateHandler(TerminateHandler terminateHandler);
};
