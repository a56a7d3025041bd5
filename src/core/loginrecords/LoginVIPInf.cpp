/*
 * Derives the stored forms of a login password and moves the credentials between a record, the
 * process-wide cache in _UserPrivateInfo and an encrypted keychain item. setPassword fills the
 * forms and save hands the record first to the cache, then to the keychain. share goes the other
 * way: the cache answers first, and on a miss readLoginVIPInfo decrypts the item. The
 * remember-password setting decides whether the reversible form is kept and whether a logout
 * leaves the item in place.
 */
#include "LoginVIPInf.h"

#include "AESDESCrypt.h"
#include "KeychainStore.h"
#include "RQPasswordHash.h"
#include "RQUserDefaults.h"
#include "VqRSA.h"
#include "_UserPrivateInfo.h"

#include <QUrl>

TVX_REGISTER_RECORD(LoginVIPInf)

const QString LoginVIPInf::kKeychainKey = QStringLiteral("LoginVIPInfoKey");

namespace {

// The RSA text goes into a form body as it is, so every reserved character is escaped.
QString networkPercentEncoded(const QString &text)
{
    if (text.isNull())
        return QString();
    // A "+" becomes "%2B", for instance; left bare, a form decoder would read it as a space.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

void LoginVIPInf::setPassword(const QString &password)
{
    // Hashing the same password again would draw a new salt and change passwordHash for nothing.
    // An empty password goes on, because a record read from storage has an empty m_password but
    // filled forms, which still have to be replaced.
    if (!password.isEmpty() && password == m_password)
        return;
    m_password = password;
    passwordAES = AESDESCrypt::encryptWithText(password);
    passwordHash = RQPasswordHash::hash(password);
    passwordRSA = networkPercentEncoded(VqRSA::sharedInstance()->publicEncrypt(password));
}

void LoginVIPInf::readPlainPassword()
{
    if (m_password.isEmpty())
        m_password = AESDESCrypt::decryptWithText(passwordAES);
}

bool LoginVIPInf::isEqualPassword(const QString &password) const
{
    return RQPasswordHash::verify(password, passwordHash);
}

bool LoginVIPInf::save()
{
    // Cleared before the record is copied into the cache, so the cached copy holds no plain text
    // either.
    _clearPlainPassword();
    // The password can be turned back only where the user asked to have it remembered.
    if (!RQUserDefaults::rememberPwdBtnSelected())
        passwordAES = QString();
    _updateLoginVIPInf(*this);
    QByteArray data = AESDESCrypt::encryptWithJsonDictionary(jsonDictionary());
    // A null result becomes an empty item, which readLoginVIPInfo takes as no record.
    if (data.isNull())
        data = QByteArray("");
    return KeychainStore::shared()->setData(data, kKeychainKey, privateInfoKeychainService());
}

std::optional<LoginVIPInf> LoginVIPInf::share()
{
    if (auto cached = _UserPrivateInfo::share()->cacheLoginVIPInfo())
        return cached;
    const std::optional<LoginVIPInf> stored = readLoginVIPInfo();
    // Caching an absent record leaves the cache empty, so each later call asks the keychain again
    // until a record is found.
    _updateLoginVIPInf(stored);
    return stored;
}

std::optional<LoginVIPInf> LoginVIPInf::readLoginVIPInfo()
{
    const QByteArray data = KeychainStore::shared()->dataForKey(kKeychainKey, privateInfoKeychainService());
    if (data.isEmpty())
        return std::nullopt;
    const QVariant dictionary = AESDESCrypt::decryptWithJsonChiperData(data);
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    LoginVIPInf record;
    record.mapJsonDictionary(QJsonObject::fromVariantMap(dictionary.toMap()));
    if (record.passwordHash.isEmpty() && !record.passwordAES.isEmpty()) {
        // Stored before the one-way form existed: rewritten once in the current form.
        record.passwordHash = RQPasswordHash::hash(AESDESCrypt::decryptWithText(record.passwordAES));
        // Only after the hash is taken from it may the reversible form be dropped.
        if (!RQUserDefaults::rememberPwdBtnSelected())
            record.passwordAES = QString();
        QByteArray rewritten = AESDESCrypt::encryptWithJsonDictionary(record.jsonDictionary());
        // When nothing could be encrypted the old item stays, and the next read converts it again.
        if (!rewritten.isNull())
            KeychainStore::shared()->setData(rewritten, kKeychainKey, privateInfoKeychainService());
    }
    return record;
}

void LoginVIPInf::_updateLoginVIPInf(const std::optional<LoginVIPInf> &record)
{
    _UserPrivateInfo::_updateLoginVIPInf(record);
}

void LoginVIPInf::deleteLoginVIPInf()
{
    // With remember-password on, the next share() reads the kept item back into the cache.
    if (!RQUserDefaults::rememberPwdBtnSelected())
        KeychainStore::shared()->removeItem(kKeychainKey, privateInfoKeychainService());
    _updateLoginVIPInf(std::nullopt);
}

void LoginVIPInf::forgetLoginVIPInf()
{
    KeychainStore::shared()->removeItem(kKeychainKey, privateInfoKeychainService());
    _updateLoginVIPInf(std::nullopt);
}

bool LoginVIPInf::isEqual(const LoginVIPInf &other) const
{
    const QString mine = username.isNull() ? QStringLiteral("") : username;
    const QString theirs = other.username.isNull() ? QStringLiteral("") : other.username;
    return mine == theirs;
}

#include "moc_LoginVIPInf.cpp"
