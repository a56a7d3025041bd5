#pragma once

#include <QString>

// Password encryption with the RSA public key shipped with the application: the result is the
// `sign` every request carries. Key files are looked up by name among the bundled resources.
class VqRSA
{
public:
    // The process-wide instance, with `publicKey` "public_key.pem".
    static VqRSA *sharedInstance();

    VqRSA() = default;

    QString publicKey() const { return m_publicKey; }
    void setPublicKey(const QString &fileName) { m_publicKey = fileName; }
    QString privateKey() const { return m_privateKey; }
    void setPrivateKey(const QString &fileName) { m_privateKey = fileName; }

    // Bundled path of the named key file; null for an empty name or a file not bundled.
    QString publicKeyPath() const;
    QString privateKeyPath() const;

    // Base64 of the RSA blocks of the text; null for an empty text or a missing key file.
    QString publicEncrypt(const QString &text) const;
    // The text decrypted with the private key; null for an empty text or a missing key file.
    QString privateDecrypt(const QString &text) const;
    QString privateEncrypt(const QString &text) const;
    QString publicDecrypt(const QString &text) const;

    // Path of a bundled resource: the name split at its last "." into name and type.
    static QString bundlePath(const QString &fileName);

private:
    QString m_publicKey;
    QString m_privateKey;
};
