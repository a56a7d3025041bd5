/*
 * Encrypts and decrypts texts, bytes and dictionaries, all through runCipher. Texts travel as
 * Base64 under a password the caller gives, while bytes are handled raw under the record
 * passphrase; dictionaries become CBOR bytes first and then take the byte road. Nothing is cached
 * here: the passphrase is read from the settings on each call that needs it, so changing it leaves
 * earlier records undecryptable. A null result means failure and has to stay distinct from an
 * empty plain text.
 */
#include "AESDESCrypt.h"

#include "RQCryptoEngine.h"
#include "RQCryptoModule.h"
#include "UserDefaultsFile.h"

#include <QCborValue>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QSettings>
#include <QStringDecoder>


const QString AESDESCrypt::kPassphraseSettingsKey = QStringLiteral("Security/recordCipherPassphrase");

namespace {

const char kDefaultPassphrase[] = "net_pelvanore_cipher!~&+=|iQz";

constexpr int kBlock = 16;

// AES-256-CBC with PKCS#7 padding, a zero IV and the SHA-256 of the passphrase as key, as the
// stored records have it; the padding is ours, the blocks go through OpenSSL's AES functions in
// the crypto module (which the application loads on a thread at the start). Null on a wrong
// length or padding, or when the module does not load.
QByteArray runCipher(const QByteArray &input, const QString &passphrase, bool encrypting)
{
    RQCryptoEngine *engine = RQCryptoModule::engine();
    if (!engine)
        return {};
    // SHA-256 gives 32 bytes for a passphrase of whatever length, which is the key size AES-256
    // needs.
    const QByteArray key = QCryptographicHash::hash(passphrase.toUtf8(), QCryptographicHash::Sha256);
    if (encrypting) {
        // Between 1 and 16: 5 bytes of input get 11 bytes of padding, and 16 bytes get a full
        // extra block. Without that extra block decryption would take real data for padding.
        const int padding = kBlock - int(input.size() % kBlock);
        QByteArray plain = input;
        plain.append(padding, char(padding));
        return engine->aes256Cbc(key, plain, true);
    }
    if (input.isEmpty() || input.size() % kBlock != 0)
        return {};
    QByteArray output = engine->aes256Cbc(key, input, false);
    // Catches a failed engine call and also ensures that back() below has a byte to read, since
    // the input is not empty.
    if (output.size() != input.size())
        return {};
    // The last byte tells the padding length. The range check keeps the loop below inside the
    // output, which is at least one block long.
    const int padding = static_cast<unsigned char>(output.back());
    if (padding < 1 || padding > kBlock)
        return {};
    // Each padding byte must repeat the length: a last byte of 3 needs 3 in the final three
    // places.
    for (qsizetype i = output.size() - padding; i < output.size(); ++i) {
        if (static_cast<unsigned char>(output.at(i)) != padding)
            return {};
    }
    output.truncate(output.size() - padding);
    // Input that was only padding is a valid empty plain text; null would read as a failure in
    // utf8OrNull.
    if (output.isNull())
        output = QByteArray("");
    return output;
}

QString utf8OrNull(const QByteArray &bytes)
{
    if (bytes.isNull())
        return {};
    // The stateless flag makes a sequence cut off at the end an error instead of holding it for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is assigned to the QString, so hasError means something
    // only after this line.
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

// Names the same types as dictionaryOf. A type added only here would be archived as an empty map.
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
    // Padding makes a successful cipher at least 16 bytes long, so empty can only mean failure.
    if (cipher.isEmpty())
        return {};
    return QString::fromLatin1(cipher.toBase64());
}

QString AESDESCrypt::decrypt(const QString &base64Text, const QString &password)
{
    if (base64Text.isEmpty() || password.isEmpty())
        return {};
    // By default Qt skips characters outside the alphabet and decodes the rest; this option
    // rejects such text, line breaks included.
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
    // An empty dictionary is encrypted too: its CBOR form is one byte, so it passes the empty
    // check and becomes a 16-byte cipher.
    return encryptWithData(QCborValue::fromVariant(dictionaryOf(value)).toCbor());
}

QVariant AESDESCrypt::decryptWithJsonChiperData(const QVariant &value)
{
    // Tests the exact type, so a Base64 text is refused and not converted to bytes.
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    const QByteArray plain = decryptWithData(value.toByteArray());
    if (plain.isEmpty())
        return {};
    QCborParserError error;
    const QCborValue archive = QCborValue::fromCbor(plain, &error);
    if (error.error != QCborError::NoError)
        return {};
    // The archive need not hold a dictionary, so callers should check the type they get.
    return archive.toVariant();
}

QString AESDESCrypt::recordPassphrase()
{
    const QString passphrase = UserDefaultsFile::open()->value(kPassphraseSettingsKey).toString();
    // An empty setting counts as unset, so the empty-password checks in encrypt and decrypt are
    // not met on this road.
    return passphrase.isEmpty() ? QString::fromUtf8(kDefaultPassphrase) : passphrase;
}
