/*
 * Encrypts and decrypts data of any length with an RSA key from a PEM file, carrying the encrypted
 * form as Base64 text. The four public RSA routines only pick the key kind; encryptBlocks and
 * decryptBlocks read the key, cut the data into blocks and join the results. Text encrypted with
 * the public key is read back with the private one, and the reverse. A failure at any step gives a
 * null result with no partial data, while empty input gives a result that is empty but not null.
 */
#include "RSAKeyFileRoutines.h"

#include "RQCryptoEngine.h"
#include "RQCryptoModule.h"

#include <QFile>

#include <array>
#include <memory>

namespace {

// Says which half of the key pair the file holds; the direction of the work comes from the
// function called.
enum class KeyKind { Public, Private };

std::unique_ptr<RQRsaKey> readKey(const QString &path, KeyKind kind)
{
    // Read through QFile, as the key may be one of the application's resources.
    QFile keyFile(path);
    if (path.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = keyFile.readAll();
    keyFile.close();
    // Null when the crypto module cannot be loaded, which callers see just like an unreadable key.
    RQCryptoEngine *engine = RQCryptoModule::engine();
    if (pem.isEmpty() || !engine)
        return {};
    return engine->readRsaKey(pem, kind == KeyKind::Public);
}

QByteArray encryptBlocks(QByteArrayView plainText, const QString &keyFilePath, KeyKind kind)
{
    const std::unique_ptr<RQRsaKey> key = readKey(keyFilePath, kind);
    if (!key)
        return {};
    const qsizetype blockSize = key->blockSize();
    // PKCS#1 v1.5 padding takes at least 11 bytes of each block, so a 256-byte key carries up to
    // 245 bytes of data at a time.
    const qsizetype pieceSize = blockSize - 11;
    if (pieceSize <= 0)
        return {};
    QByteArray blocks;
    // An upper bound: 500 bytes with a 256-byte key are cut into 245, 245 and 10, giving 3 blocks,
    // or 768 bytes.
    blocks.reserve((plainText.size() / pieceSize + 1) * blockSize);
    for (qsizetype start = 0; start < plainText.size(); start += pieceSize) {
        const QByteArray block = key->run(kind == KeyKind::Public ? RQRsaKey::Operation::PublicEncrypt
                                                                  : RQRsaKey::Operation::PrivateEncrypt,
                                          plainText.sliced(start, qMin(pieceSize, plainText.size() - start)));
        // An encrypted block always fills the block size, whatever the piece length. This also
        // catches the null of a failed run, and decryptBlocks relies on the equal sizes to find
        // the block borders.
        if (block.size() != blockSize)
            return {};
        blocks += block;
    }
    return base64EncodeBytes(blocks);
}

QByteArray decryptBlocks(QByteArrayView base64Text, const QString &keyFilePath, KeyKind kind)
{
    const std::unique_ptr<RQRsaKey> key = readKey(keyFilePath, kind);
    if (!key)
        return {};
    const QByteArray blocks = base64DecodeBytes(base64Text);
    const qsizetype blockSize = key->blockSize();
    // Rejects text that is not Base64 as well as data that does not end on a block border.
    if (blocks.isNull() || blockSize <= 0 || blocks.size() % blockSize != 0)
        return {};
    QByteArray plain("");
    for (qsizetype start = 0; start < blocks.size(); start += blockSize) {
        const QByteArray block = key->run(kind == KeyKind::Private ? RQRsaKey::Operation::PrivateDecrypt
                                                                   : RQRsaKey::Operation::PublicDecrypt,
                                          QByteArrayView(blocks).sliced(start, blockSize));
        // Tests for null rather than empty, because a block may properly decrypt to no bytes.
        if (block.isNull())
            return {};
        plain += block;
    }
    return plain;
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

QByteArray rsaPublicEncryptWithKeyFile(QByteArrayView plainText, const QString &keyFilePath)
{
    return encryptBlocks(plainText, keyFilePath, KeyKind::Public);
}

QByteArray rsaPrivateEncryptWithKeyFile(QByteArrayView plainText, const QString &keyFilePath)
{
    return encryptBlocks(plainText, keyFilePath, KeyKind::Private);
}

QByteArray rsaPrivateDecryptWithKeyFile(QByteArrayView base64Text, const QString &keyFilePath)
{
    return decryptBlocks(base64Text, keyFilePath, KeyKind::Private);
}

QByteArray rsaPublicDecryptWithKeyFile(QByteArrayView base64Text, const QString &keyFilePath)
{
    return decryptBlocks(base64Text, keyFilePath, KeyKind::Public);
}

// Turns three bytes into four characters of 6 bits each, and pads the last group with '='. The
// output has no line breaks.
QByteArray base64EncodeBytes(QByteArrayView bytes)
{
    QByteArray text("");
    text.reserve((bytes.size() + 2) / 3 * 4);
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned value = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        text += kAlphabet[(value >> 18) & 63];
        text += kAlphabet[(value >> 12) & 63];
        text += kAlphabet[(value >> 6) & 63];
        text += kAlphabet[value & 63];
    }
    const qsizetype rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero. The single byte 0x41 gives 0x410000, whose first two
        // digits are 16 and 16, so the text is "QQ==".
        const unsigned value = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        text += kAlphabet[(value >> 18) & 63];
        text += kAlphabet[(value >> 12) & 63];
        text += rest == 2 ? kAlphabet[(value >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// Strict decoding: a length that is not a multiple of four, a space, a line break or a misplaced
// '=' gives null.
QByteArray base64DecodeBytes(QByteArrayView text)
{
    // Character values, built once; -1 marks characters outside the alphabet.
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> values;
        values.fill(-1);
        // Stops at 64 so that the array's closing null character stays marked as invalid.
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        return values;
    }();

    if (text.size() % 4 != 0)
        return {};
    qsizetype padding = 0;
    // At most two '=' are counted, so a third one is refused in the loop below.
    if (!text.isEmpty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    QByteArray bytes("");
    bytes.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        unsigned value = 0;
        for (qsizetype j = 0; j < 4; ++j) {
            const unsigned char c = static_cast<unsigned char>(text[i + j]);
            int digit = table[c];
            if (digit < 0) {
                // '=' is accepted only in the counted places at the end of the last group. With a
                // padding of 2 those are positions 2 and 3.
                if (!(c == '=' && lastGroup && j >= 4 - padding))
                    return {};
                digit = 0;
            }
            value = (value << 6) | unsigned(digit);
        }
        bytes += char((value >> 16) & 0xff);
        // Padding shortens the last group: "QQ==" gives only the byte 0x41, and one '=' gives two
        // bytes.
        if (!(lastGroup && padding == 2))
            bytes += char((value >> 8) & 0xff);
        if (!(lastGroup && padding >= 1))
            bytes += char(value & 0xff);
    }
    return bytes;
}
