#pragma once

#include "LoginVIPInf.h"
#include "ZqSwipePasswordData.h"

#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

class UserInfo;

// The process-wide memory of the signed-in user's private records: the user record, the
// credentials and the lock record, so that reads never touch storage twice. It sits below the
// user record's library (the credentials and the lock record reach it too), which is why the
// user record is held by pointer to its declared type only.
class _UserPrivateInfo
{
public:
    // The instance, made on first use.
    static _UserPrivateInfo *share();
    // Forgets every cached record and works the keychain service name out again, as a new
    // process would; tests call it between cases.
    static void reset();

    // The keychain service: the application's identifier followed by "_torvex"; null when the
    // application has no identifier.
    QString userPrivateInfoIdentifier() const;

    std::shared_ptr<const UserInfo> cacheUserInfo() const;
    std::optional<LoginVIPInf> cacheLoginVIPInfo() const;
    std::optional<ZqSwipePasswordData> cacheSwipePasswordData() const;

    // Each replaces one cached record; none (a null pointer) empties it.
    static void _updateUserInfo(std::shared_ptr<const UserInfo> record);
    static void _updateLoginVIPInf(const std::optional<LoginVIPInf> &record);
    static void _updateSwipePasswordData(const std::optional<ZqSwipePasswordData> &record);

    // The application's reverse-domain identifier ("com.torvex.Torvex" for the organisation
    // domain "torvex.com" and the application "Torvex"); null without an application name.
    static QString applicationIdentifier();

private:
    _UserPrivateInfo();

    mutable QMutex m_mutex;
    QString m_identifier;
    std::shared_ptr<const UserInfo> m_userInfo;
    std::optional<LoginVIPInf> m_loginVIPInfo;
    std::optional<ZqSwipePasswordData> m_swipePasswordData;
};

// The keychain service of the credentials and the lock record: userPrivateInfoIdentifier, or
// "mirelu" when there is none.
QString privateInfoKeychainService();

// The keychain key of the lock record: the login name of the stored credentials, encoded so
// that it is a plain word whatever the name holds ("/", "..", spaces); "mirelu" when no
// credentials with a login name are stored.
QString loginUserKeychainKey();
// The encoding itself: letters, digits, "-" and "_" stay, every other byte becomes %XX.
QString storageKeyForLoginName(const QString &loginName);
