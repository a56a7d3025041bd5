#pragma once

#include <QList>
#include <QString>
#include <functional>

class BaseNavigationController;
class BaseViewController;

// What this layer needs of the login subsystem: whether someone is signed in, signing out,
// the login screen in front of a navigation, and the update check. The login subsystem
// installs the handlers at start (LoginManager::install); until then the calls do nothing.
class RQLoginGate
{
public:
    using StackBlock = std::function<void(QList<BaseViewController *> stack)>;
    using ShowLoginHandler = std::function<void(BaseNavigationController *navigation, StackBlock block)>;

    static bool isLogin();

    // The installed sign-out.
    static void loginOut();
    static void setLoginOutHandler(std::function<void()> handler);

    // Signed in: the installed handler calls the block at once with the navigation's stack.
    // Otherwise it opens the login screen and calls the block with the stack to install after
    // the login.
    static void showLoginVCIfNeed(BaseNavigationController *navigation, StackBlock block);
    static void setShowLoginHandler(ShowLoginHandler handler);

    // The installed update check with the login name.
    static void checkUpdateWithLoginName(const QString &loginName);
    static void setUpdateCheckHandler(std::function<void(const QString &loginName)> handler);
};
