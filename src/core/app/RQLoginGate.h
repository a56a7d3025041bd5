#pragma once

#include <QList>
#include <QString>
#include <functional>

class BaseNavigationController;
class BaseViewController;

// What this layer needs of the login subsystem: whether someone is signed in, signing out,
// the login screen in front of a navigation, and the update check. The login subsystem may
// install its own sign-out and update check; until it does, the sign-out below does the work
// on the stored records and the update check does nothing.
class RQLoginGate
{
public:
    using StackBlock = std::function<void(QList<BaseViewController *> stack)>;

    static bool isLogin();

    // Logs "L00002" "退出登录", deletes the user record, clears the unread count and the badge,
    // and posts "kNotificationKeyLoginOut".
    static void loginOut();
    static void setLoginOutHandler(std::function<void()> handler);

    // Signed in: calls the block at once with the navigation's stack. Otherwise pushes the
    // login screen (when one is registered) and calls the block with the stack without it
    // after the next login success.
    static void showLoginVCIfNeed(BaseNavigationController *navigation, StackBlock block);

    // The update check with the login name; nothing until the login subsystem installs one.
    static void checkUpdateWithLoginName(const QString &loginName);
    static void setUpdateCheckHandler(std::function<void(const QString &loginName)> handler);
};
