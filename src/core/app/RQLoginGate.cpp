#include "RQLoginGate.h"

#include "BaseNavigationController.h"
#include "PushService.h"
#include "RQNotificationCenter.h"
#include "RQScreenRegistry.h"
#include "RQUserDefaults.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QPointer>

namespace {
std::function<void()> g_loginOut;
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
    if (g_loginOut) {
        g_loginOut();
        return;
    }
    ThirdPartyManager::logEventID(QStringLiteral("L00002"), QStringLiteral("退出登录"), QString(), false);
    UserInfo::deleteUserInfo();
    RQUserDefaults::setNewMessageCount(0);
    PushService::shared()->setBadge(0);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOut));
}

void RQLoginGate::showLoginVCIfNeed(BaseNavigationController *navigation, StackBlock block)
{
    if (!navigation || !block)
        return;
    if (isLogin()) {
        block(navigation->viewControllers());
        return;
    }
    BaseViewController *login = RQScreenRegistry::makeScreen(RQScreenRegistry::kLogin);
    if (!login)
        return;
    QPointer<BaseNavigationController> guard(navigation);
    QPointer<BaseViewController> loginGuard(login);
    RQNotificationCenter::addObserver(login, QString::fromLatin1(kNotificationKeyLoginSuccess),
                                      [guard, loginGuard, block](const RQNotification &) {
                                          if (!guard)
                                              return;
                                          QList<BaseViewController *> stack = guard->viewControllers();
                                          stack.removeAll(loginGuard.data());
                                          if (loginGuard)
                                              RQNotificationCenter::removeObserver(loginGuard);
                                          block(stack);
                                      });
    navigation->pushViewController(login, true);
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
