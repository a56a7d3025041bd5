/*
 * Declares the plugin object through which the loader reaches the libcrypto routines. Q_INTERFACES
 * lets qobject_cast find RQCryptoEngine on it, and the interface identifier ties the plugin to
 * that type. It has no data members.
 */
#pragma once

#include "RQCryptoEngine.h"

#include <QObject>

// The crypto module's root object: OpenSSL's libcrypto.
class RQOpenSslEngine : public QObject, public RQCryptoEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQCryptoEngine_iid)
    Q_INTERFACES(RQCryptoEngine)
public:
    QByteArray aes256Cbc(const QByteArray &key, const QByteArray &input, bool encrypting) override;
    QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length) override;
    QByteArray randomBytes(int count) override;
    bool equalInConstantTime(const QByteArray &a, const QByteArray &b) override;
    std::unique_ptr<RQRsaKey> readRsaKey(const QByteArray &pem, bool isPublic) override;
};
