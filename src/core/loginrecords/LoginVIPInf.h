#pragma once

#include "BaseCopyCodingEntity.h"

#include <optional>

// The credentials of the signed-in user (or of the last user, while remember-password is on):
// the login name, the password as the server's RSA form and the record cipher's form, and the
// platform code. The plain password lives only in memory: it is no declared field, so it never
// reaches the JSON form, an archive, a description or storage.
class LoginVIPInf : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString platform MEMBER platform)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString passwordAES MEMBER passwordAES)
    Q_PROPERTY(QString passwordRSA MEMBER passwordRSA)
    Q_PROPERTY(QString passwordHash MEMBER passwordHash)
    TVX_RECORD(LoginVIPInf)
public:
    static const QString kKeychainKey; // "LoginVIPInfoKey"

    QString platform;
    QString username;    // account name or mobile number as typed
    QString passwordAES; // the record cipher's Base64 text; stored only while remember-password is on
    QString passwordRSA; // RSA form, percent-encoded for a form body; sent as "sign"
    QString passwordHash; // salted one-way form: what the lock settings check a typed password against

    QString password() const { return m_password; }
    // Keeps the plain password in memory and derives both encrypted forms from it; setting the
    // same non-empty password again changes nothing.
    void setPassword(const QString &password);
    // Restores the plain password from `passwordAES` when none is held.
    void readPlainPassword();
    void _clearPlainPassword() { m_password = QString(); }

    // Whether the typed password is this record's (checked against the one-way form).
    bool isEqualPassword(const QString &password) const;

    // Drops the plain password (and its reversible form unless remember-password is on), makes
    // this the cached record and writes it to the keychain; false when that failed.
    bool save();

    // The cached credentials, else those read from the keychain (then cached); none when
    // nothing is stored.
    static std::optional<LoginVIPInf> share();
    // The credentials stored in the keychain; none when absent or unreadable.
    static std::optional<LoginVIPInf> readLoginVIPInfo();
    // Replaces the cached credentials; none empties the cache.
    static void _updateLoginVIPInf(const std::optional<LoginVIPInf> &record);
    // Forgets the credentials: the keychain item stays while remember-password is on, the
    // cache is always emptied.
    static void deleteLoginVIPInf();
    // Removes the stored record even when the password is remembered: used when the server
    // changes, so the stored "sign" never goes to a host it was not made for.
    static void forgetLoginVIPInf();

    // Two credentials are equal when their login names are (an absent name counts as empty).
    bool isEqual(const LoginVIPInf &other) const;
    bool operator==(const LoginVIPInf &other) const { return isEqual(other); }

private:
    QString m_password;
};
