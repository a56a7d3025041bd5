#include "AESDESCrypt.h"

#include "UserDefaultsFile.h"

#include <QCborValue>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QSettings>
#include <QStringDecoder>

#include <openssl/evp.h>

#include <memory>

const QString AESDESCrypt::kPassphraseSettingsKey = QStringLiteral("Security/recordCipherPassphrase");

namespace {

const char kDefaultPassphrase[] = "net_pelvanore_cipher!~&+=|iQz";

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

QByteArray runCipher(const QByteArray &input, const QString &passphrase, bool encrypting)
{
    const QByteArray key = QCryptographicHash::hash(passphrase.toUtf8(), QCryptographicHash::Sha256);
    const unsigned char iv[16] = {};
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context)
        return {};
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                          reinterpret_cast<const unsigned char *>(key.constData()), iv, encrypting ? 1 : 0) != 1)
        return {};
    QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char *>(output.data()), &written,
                         reinterpret_cast<const unsigned char *>(input.constData()), int(input.size())) != 1)
        return {};
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char *>(output.data()) + written, &finalWritten) != 1)
        return {};
    output.truncate(written + finalWritten);
    if (output.isNull())
        output = QByteArray("");
    return output;
}

QString utf8OrNull(const QByteArray &bytes)
{
    if (bytes.isNull())
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

QVariantMap dictionaryOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.begin(); it != hash.end(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    case QMetaType::QJsonObject:
        return value.toJsonObject().toVariantMap();
    default:
        return {};
    }
}

bool isDictionary(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantHash || type == QMetaType::QJsonObject;
}

} // namespace

QString AESDESCrypt::encrypt(const QString &text, const QString &password)
{
    if (text.isEmpty() || password.isEmpty())
        return {};
    const QByteArray cipher = runCipher(text.toUtf8(), password, true);
    if (cipher.isEmpty())
        return {};
    return QString::fromLatin1(cipher.toBase64());
}

void AESDESCrypt::prepare()
{
    // The library's first cipher reads its configuration and builds its table of every
    // cipher; later ones find it built.
    const unsigned char key[32] = {};
    const unsigned char iv[16] = {};
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (context)
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, 0);
}

QString AESDESCrypt::decrypt(const QString &base64Text, const QString &password)
{
    if (base64Text.isEmpty() || password.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(base64Text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    return utf8OrNull(runCipher(decoded.decoded, password, false));
}

QString AESDESCrypt::encryptWithText(const QString &text)
{
    return encrypt(text, recordPassphrase());
}

QString AESDESCrypt::decryptWithText(const QString &base64Text)
{
    return decrypt(base64Text, recordPassphrase());
}

QByteArray AESDESCrypt::encryptWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return runCipher(data, recordPassphrase(), true);
}

QByteArray AESDESCrypt::decryptWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return runCipher(data, recordPassphrase(), false);
}

QByteArray AESDESCrypt::encryptWithJsonDictionary(const QVariant &value)
{
    if (!isDictionary(value))
        return {};
    return encryptWithData(QCborValue::fromVariant(dictionaryOf(value)).toCbor());
}

QVariant AESDESCrypt::decryptWithJsonChiperData(const QVariant &value)
{
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    const QByteArray plain = decryptWithData(value.toByteArray());
    if (plain.isEmpty())
        return {};
    QCborParserError error;
    const QCborValue archive = QCborValue::fromCbor(plain, &error);
    if (error.error != QCborError::NoError)
        return {};
    return archive.toVariant();
}

QString AESDESCrypt::recordPassphrase()
{
    const QString passphrase = UserDefaultsFile::open()->value(kPassphraseSettingsKey).toString();
    return passphrase.isEmpty() ? QString::fromUtf8(kDefaultPassphrase) : passphrase;
}
