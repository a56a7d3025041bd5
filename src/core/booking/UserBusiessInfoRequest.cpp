#include "UserBusiessInfoRequest.h"

#include "BookingDefaultDisplay.h"
#include "GetUserBusiessOtherInfo.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQHUDPrompt.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

UserBusiessInfoRequest::LoginOpener &loginOpener()
{
    static UserBusiessInfoRequest::LoginOpener opener;
    return opener;
}

UserBusiessInfoRequest::StoredHandler &storedHandler()
{
    static UserBusiessInfoRequest::StoredHandler handler;
    return handler;
}

QString notSignedInMessage()
{
    return QStringLiteral("您尚未登录");
}

} // namespace

void UserBusiessInfoRequest::requestUserBusiessOtherInfo(const QObject *context, FetchBlock block)
{
    const auto user = UserInfo::userInfo();
    const QString userID = user ? user->ID : QString();
    const QString corpid = user && !user->corpid.isNull() ? user->corpid : QStringLiteral("");
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The road itself is tied to the application, so the record is updated even when the
    // caller has gone; only the caller's block depends on the caller.
    RQHTTPManager::postURL(
        QStringLiteral("WjrxbiLwsblwrw@getUserBusiessInfo"), {{QStringLiteral("corpid"), corpid}}, nullptr,
        [userID, guard, hasContext, block = std::move(block)](bool success, const ResponseData &response, const RQError &) {
            bool stored = false;
            if (success) {
                const auto info = response.parseDataToClass<GetUserBusiessOtherInfo>();
                auto current = UserInfo::userInfo();
                // Permissions fetched for one user never land in another user's record.
                if (info && current && current->ID == userID) {
                    current->permissiondata = info->permissiondata;
                    current->dvtcitycodeversion = info->dvtcitycodeversion;
                    current->save();
                    stored = true;
                }
            }
            if (stored && storedHandler())
                storedHandler()();
            if (!block || (hasContext && !guard))
                return;
            if (stored)
                block(true, RQError());
            else
                block(false, RQError::errorWithErrorInf(failureMessage()));
        });
}

void UserBusiessInfoRequest::pressUserBusiessOtherInfoIfNeeded(QObject *viewController, bool ifErrorNeedBlock,
                                                               const QObject *context, PressBlock block)
{
    const auto user = UserInfo::userInfo();
    if (!UserInfo::isLogin() || !user) {
        if (viewController)
            openLogin(viewController);
        else
            RQHUDPrompt::showText(notSignedInMessage());
        return;
    }
    if (UserPermissionCheck::hasPermissionData(*user)) {
        if (block)
            block(true, QString());
        return;
    }
    RQHUDPrompt::showLoading(QStringLiteral("获取商旅权限中..."));
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    requestUserBusiessOtherInfo(nullptr, [guard, hasContext, ifErrorNeedBlock, block = std::move(block)](
                                             bool success, const RQError &error) {
        if (success)
            RQHUDPrompt::dismiss();
        else
            RQHUDPrompt::showText(error.domain());
        if (!ifErrorNeedBlock || !block || (hasContext && !guard))
            return;
        block(success, success ? QString() : error.domain());
    });
}

void UserBusiessInfoRequest::requestUserBusiessInfo()
{
    requestUserBusiessOtherInfo(nullptr, {});
}

void UserBusiessInfoRequest::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static QObject *observer = nullptr;
    observer = new QObject(QCoreApplication::instance());
    for (const char *name : {kNotificationKeyLoginSuccess, kNotificationKeyAutoLoginSuccess})
        RQNotificationCenter::addObserver(observer, QString::fromLatin1(name),
                                          [](const RQNotification &) { requestUserBusiessInfo(); });
    UserInfo::setSavedHandler([](const UserInfo &saved) { BookingDefaultDisplay::rederiveWithSavedUserInfo(saved); });
}

void UserBusiessInfoRequest::setLoginOpener(LoginOpener opener)
{
    loginOpener() = std::move(opener);
}

void UserBusiessInfoRequest::setStoredHandler(StoredHandler handler)
{
    storedHandler() = std::move(handler);
}

void UserBusiessInfoRequest::openLogin(QObject *viewController)
{
    if (loginOpener())
        loginOpener()(viewController);
    else
        RQHUDPrompt::showText(notSignedInMessage());
}
