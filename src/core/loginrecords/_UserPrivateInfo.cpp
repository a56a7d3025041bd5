/*
 * Holds the cached private records behind one mutex and works out the names their keychain items
 * are kept under. Getters return copies, or a shared pointer to a constant user record, so callers
 * use the result without the lock. The functions at the end build the service from the
 * application's identity and the lock record's key from the credentials. loginUserKeychainKey may
 * read the keychain and update this cache through LoginVIPInf::share, so it must not run while the
 * mutex is held.
 */
#include "_UserPrivateInfo.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace {
const QString kFallbackWord = QStringLiteral("mirelu");
} // namespace

_UserPrivateInfo::_UserPrivateInfo()
{
    // Worked out once, at first use: the application name and organisation domain must be set
    // before that, or the service name stays wrong until reset().
    const QString identifier = applicationIdentifier();
    if (!identifier.isEmpty())
        m_identifier = identifier + QStringLiteral("_torvex");
}

_UserPrivateInfo *_UserPrivateInfo::share()
{
    static _UserPrivateInfo instance;
    return &instance;
}

void _UserPrivateInfo::reset()
{
    _UserPrivateInfo *holder = share();
    const QString identifier = applicationIdentifier();
    // QMutex is not recursive here, so nothing below may call a method that locks it again.
    QMutexLocker locker(&holder->m_mutex);
    holder->m_identifier = identifier.isEmpty() ? QString() : identifier + QStringLiteral("_torvex");
    holder->m_userInfo.reset();
    holder->m_loginVIPInfo.reset();
    holder->m_swipePasswordData.reset();
}

QString _UserPrivateInfo::userPrivateInfoIdentifier() const
{
    QMutexLocker locker(&m_mutex);
    return m_identifier;
}

std::shared_ptr<const UserInfo> _UserPrivateInfo::cacheUserInfo() const
{
    QMutexLocker locker(&m_mutex);
    return m_userInfo;
}

std::optional<LoginVIPInf> _UserPrivateInfo::cacheLoginVIPInfo() const
{
    QMutexLocker locker(&m_mutex);
    return m_loginVIPInfo;
}

std::optional<ZqSwipePasswordData> _UserPrivateInfo::cacheSwipePasswordData() const
{
    QMutexLocker locker(&m_mutex);
    return m_swipePasswordData;
}

void _UserPrivateInfo::_updateUserInfo(std::shared_ptr<const UserInfo> record)
{
    _UserPrivateInfo *holder = share();
    QMutexLocker locker(&holder->m_mutex);
    holder->m_userInfo = std::move(record);
}

void _UserPrivateInfo::_updateLoginVIPInf(const std::optional<LoginVIPInf> &record)
{
    _UserPrivateInfo *holder = share();
    QMutexLocker locker(&holder->m_mutex);
    holder->m_loginVIPInfo = record;
}

void _UserPrivateInfo::_updateSwipePasswordData(const std::optional<ZqSwipePasswordData> &record)
{
    _UserPrivateInfo *holder = share();
    QMutexLocker locker(&holder->m_mutex);
    holder->m_swipePasswordData = record;
}

QString _UserPrivateInfo::applicationIdentifier()
{
    const QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        return QString();
    // Without a domain the identifier is the application name alone; empty parts, as in
    // "torvex..com", are skipped.
    QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    std::reverse(parts.begin(), parts.end());
    parts.append(application);
    return parts.join(QLatin1Char('.'));
}

QString privateInfoKeychainService()
{
    const QString identifier = _UserPrivateInfo::share()->userPrivateInfoIdentifier();
    // The identifier is either null or ends in the suffix, so it is never empty without being
    // null.
    return identifier.isNull() ? kFallbackWord : identifier;
}

QString storageKeyForLoginName(const QString &loginName)
{
    // Qt leaves "." and "~" as they are unless told otherwise, and ".." would then pass unchanged.
    // "a.b/c" becomes "a%2Eb%2Fc". Changing the encoding would leave lock records already stored
    // under the old keys unfound.
    return QString::fromLatin1(QUrl::toPercentEncoding(loginName, QByteArray(), QByteArrayLiteral(".~")));
}

QString loginUserKeychainKey()
{
    // The name is used as typed, so spellings that differ in case have separate lock records.
    const std::optional<LoginVIPInf> credentials = LoginVIPInf::share();
    if (!credentials || credentials->username.isEmpty())
        return kFallbackWord;
    return storageKeyForLoginName(credentials->username);
}
