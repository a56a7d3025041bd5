#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <memory>

// An RSA key read from a PEM file, used block by block with PKCS#1 v1.5 padding.
class RQRsaKey
{
public:
    enum class Operation { PublicEncrypt, PrivateEncrypt, PrivateDecrypt, PublicDecrypt };

    virtual ~RQRsaKey() = default;
    // The key's block size in bytes.
    virtual int blockSize() const = 0;
    // One block through the key; null on failure (the library's reason is written to stderr).
    virtual QByteArray run(Operation operation, QByteArrayView input) = 0;
};

// What the crypto module gives the record cipher, the password hash and the RSA routines:
// OpenSSL's libcrypto, which the executable does not link: RQCryptoModule loads it on first use
// (the application asks for it on a thread while it builds the home page).
class RQCryptoEngine
{
public:
    virtual ~RQCryptoEngine() = default;

    // AES-256-CBC over whole 16-byte blocks, a zero IV, no padding; null on a wrong key or length.
    virtual QByteArray aes256Cbc(const QByteArray &key, const QByteArray &input, bool encrypting) = 0;
    // PBKDF2 with HMAC-SHA-256; null on failure.
    virtual QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length) = 0;
    // Bytes from the cryptographic generator; null when it has none to give.
    virtual QByteArray randomBytes(int count) = 0;
    // Compares without leaking where the first difference is.
    virtual bool equalInConstantTime(const QByteArray &a, const QByteArray &b) = 0;
    // The key in PEM form (a public "BEGIN PUBLIC KEY" or a private "BEGIN RSA PRIVATE KEY");
    // null when it does not read as one.
    virtual std::unique_ptr<RQRsaKey> readRsaKey(const QByteArray &pem, bool isPublic) = 0;
};

#define RQCryptoEngine_iid "com.torvex.RQCryptoEngine/1.0"
Q_DECLARE_INTERFACE(RQCryptoEngine, RQCryptoEngine_iid)
