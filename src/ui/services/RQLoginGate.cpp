/*
 * Forwards login requests to handlers held in file-level variables, one for each kind of request.
 * Setting a handler replaces the one before, and an empty one turns the call back into a no-op.
 * Only isLogin asks UserInfo directly.
 */
#include "RQLoginGate.h"

#include "UserInfo.h"

namespace {
std::function<void()> g_loginOut;
RQLoginGate::ShowLoginHandler g_showLogin;
std::function<void(const QString &)> g_updateCheck;
} // namespace

bool RQLoginGate::isLogin()
{
    return UserInfo::isLogin();
}

void RQLoginGate::setLoginOutHandler(std::function<void()> handler)
{
    g_loginOut = std::move(handler);
}

void RQLoginGate::loginOut()
{
    if (g_loginOut)
        g_loginOut();
}

void RQLoginGate::showLoginVCIfNeed(BaseNavigationController *navigation, StackBlock block)
{
    // When any of the three is missing, the block is dropped without being called.
    if (navigation && block && g_showLogin)
        g_showLogin(navigation, std::move(block));
}

void RQLoginGate::setShowLoginHandler(ShowLoginHandler handler)
{
    g_showLogin = std::move(handler);
}

void RQLoginGate::checkUpdateWithLoginName(const QString &loginName)
{
    if (g_updateCheck)
        g_updateCheck(loginName);
}

void RQLoginGate::setUpdateCheckHandler(std::function<void(const QString &)> handler)
{
    g_updateCheck = std::move(handler);
}
