#pragma once

#include "RQError.h"

#include <QObject>
#include <QString>
#include <functional>


// The user's business information (booking permissions and city-code version): fetched after
// every login and automatic re-login, and whenever a booking entry finds the permissions
// missing.
class UserBusiessInfoRequest
{
public:
    using FetchBlock = std::function<void(bool success, const RQError &error)>;
    using PressBlock = std::function<void(bool success, const QString &message)>;
    using LoginOpener = std::function<void(QObject *viewController)>;
    using StoredHandler = std::function<void()>;

    // Posts "getUserBusiessInfo" to the mobile service with the user's corporation; on success
    // copies the permissions and city-code version into the signed-in record and saves it. A
    // failure answers "商旅权限获取失败" (code -1). The block may be empty.
    static void requestUserBusiessOtherInfo(const QObject *context, FetchBlock block);

    // Makes sure the permissions are present:
    // - present: the block at once with (true, no text);
    // - missing: the blocking HUD "获取商旅权限中...", a fetch, then the error's text in the HUD
    //   (or the HUD dismissed) and, only when ifErrorNeedBlock, the block with the outcome;
    // - nobody signed in: the login screen over the given screen, else "您尚未登录" in the HUD;
    //   the block is not called.
    static void pressUserBusiessOtherInfoIfNeeded(QObject *viewController, bool ifErrorNeedBlock, const QObject *context,
                                                  PressBlock block);

    // The fetch without a completion (after a login or automatic re-login).
    static void requestUserBusiessInfo();

    // Fetches after every "kNotificationKeyLoginSuccess" and "kNotificationKeyAutoLoginSuccess",
    // and re-derives the default booking page whenever the user record is saved. Called once at
    // launch; calling it again changes nothing.
    static void install();

    // How the login screen is opened over a screen; until the login layer installs its opener,
    // "您尚未登录" is shown instead.
    static void setLoginOpener(LoginOpener opener);
    static void openLogin(QObject *viewController);

    // Told each time a fetch has stored the permissions in the signed-in record, so that what
    // follows them (the desktop's quick actions) is made again. An empty function removes it.
    static void setStoredHandler(StoredHandler handler);

    static QString failureMessage() { return QStringLiteral("商旅权限获取失败"); }
};
