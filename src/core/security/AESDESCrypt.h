#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The record cipher: AES-256-CBC with PKCS#7 padding and a zero IV, keyed by the SHA-256 of a
// passphrase. It protects the user record in the user defaults and the keychain items.
// Every operation answers a null value instead of failing loudly.
class AESDESCrypt
{
public:
    // Settings key of the record passphrase; its default is the passphrase every installation
    // has used, so records written before stay readable.
    static const QString kPassphraseSettingsKey;

    // Base64 of the cipher of the text's UTF-8 bytes; null when either argument is empty.
    static QString encrypt(const QString &text, const QString &password);
    // The plain text; null for empty arguments, bad Base64, a failed decryption or bytes that
    // are not UTF-8.
    static QString decrypt(const QString &base64Text, const QString &password);

    // encrypt / decrypt under the record passphrase.
    static QString encryptWithText(const QString &text);
    static QString decryptWithText(const QString &base64Text);

    // Raw cipher bytes under the record passphrase; null for empty input or a failed decryption.
    static QByteArray encryptWithData(const QByteArray &data);
    static QByteArray decryptWithData(const QByteArray &data);

    // The archive (CBOR) of a dictionary, encrypted; null unless the value is a dictionary
    // (QVariantMap, QVariantHash or QJsonObject).
    static QByteArray encryptWithJsonDictionary(const QVariant &value);
    // The object unarchived from decrypted data (a QVariantMap for a dictionary); invalid unless
    // the value is data (QByteArray) that decrypts and unarchives.
    static QVariant decryptWithJsonChiperData(const QVariant &value);

    // The passphrase from the settings (never logged or shown).
    static QString recordPassphrase();
};
