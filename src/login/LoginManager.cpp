#include "LoginManager.h"

#include "RQError.h"
#include "RQLoginGate.h"
#include "UserInfo.h"

bool LoginManager::isLogin() { return UserInfo::isLogin(); }
void LoginManager::openLoginViewControllerAtViewController(BaseViewController *, SuccessBlock) {}
void LoginManager::showLoginVCIfNeedAtViewController(BaseViewController *, StackBlock) {}
void LoginManager::closeLoginViewControllerAtViewController(BaseViewController *) {}
QList<BaseViewController *> LoginManager::viewControllerArrayOfCloseLoginVCAtViewController(BaseViewController *) { return {}; }
void LoginManager::loginOut() { RQLoginGate::loginOut(); }
void LoginManager::loginOutWithViewController(BaseViewController *) { loginOut(); }
void LoginManager::changePasswordAndReLoginWithViewController(BaseViewController *) {}
void LoginManager::saveLastestLoginUsername(const QString &) {}
QString LoginManager::lastestLoginUsername() { return QString(); }
void LoginManager::checkUpdateWithLoginName(const QString &, UpdateBlock) {}
void LoginManager::checkUpdateWithLoginName(const QString &, const QString &, UpdateBlock) {}
void LoginManager::showUpdateWindowWithMessage(const QString &, const QString &, bool) {}
void LoginManager::install() {}
