/*
 * Turns an RSA-encrypted Base64 text back into a string. The key read from a PEM file stays in
 * m_key, owned by the object until a later load replaces it or the object goes. Decoding first
 * undoes the transport escapes, then decrypts the bytes block by block, and yields nothing if no
 * key is loaded or a step fails.
 */
#include "DemoSignDecoder.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

DemoSignDecoder::~DemoSignDecoder()
{
    EVP_PKEY_free(m_key);
}

bool DemoSignDecoder::loadPrivateKey(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the private key file %1").arg(path);
        return false;
    }
    const QByteArray pem = file.readAll();
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // The null test comes first because the type is read from the key; EVP_PKEY_free accepts null,
    // so one branch serves both failures.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        *error = QStringLiteral("the file %1 holds no RSA private key").arg(path);
        return false;
    }
    // The old key goes only after the new one has passed, so a failed load keeps it in use.
    EVP_PKEY_free(m_key);
    m_key = key;
    return true;
}

QByteArray DemoSignDecoder::base64Form(const QString &sign)
{
    QByteArray text = sign.trimmed().toLatin1();
    if (text.contains('%'))
        text = QByteArray::fromPercentEncoding(text);
    // Runs after unescaping, so that "%20" also ends as '+'; trimming came earlier, or outer
    // spaces would turn into '+' too.
    text.replace(' ', '+');
    return text;
}

std::optional<QString> DemoSignDecoder::decode(const QString &sign) const
{
    if (!m_key || sign.isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(base64Form(sign), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray cipher = *decoded;
    const int blockSize = EVP_PKEY_get_size(m_key);
    // A 2048-bit key has 256-byte blocks: 512 bytes make two, 300 are refused.
    if (blockSize <= 0 || cipher.isEmpty() || cipher.size() % blockSize != 0)
        return std::nullopt;

    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(m_key, nullptr);
    if (!context)
        return std::nullopt;
    QByteArray plain;
    bool ok = EVP_PKEY_decrypt_init(context) > 0
        && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) > 0;
    for (qsizetype offset = 0; ok && offset < cipher.size(); offset += blockSize) {
        QByteArray block(blockSize, Qt::Uninitialized);
        // Goes in as the room in the block and comes back as the count of plain bytes.
        size_t length = size_t(block.size());
        ok = EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char *>(block.data()), &length,
                              reinterpret_cast<const unsigned char *>(cipher.constData() + offset),
                              size_t(blockSize)) > 0;
        if (ok)
            plain += block.left(qsizetype(length));
    }
    EVP_PKEY_CTX_free(context);
    if (!ok)
        return std::nullopt;
    // Converted only once the blocks are joined, since a multi-byte character may straddle two of
    // them.
    return QString::fromUtf8(plain);
}
