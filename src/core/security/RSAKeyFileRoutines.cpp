#include "RSAKeyFileRoutines.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree
{
    void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree>;

enum class KeyKind { Public, Private };
enum class Operation { Encrypt, Sign, Decrypt, VerifyRecover };

// A key file never prompts for a passphrase.
int noPassphrase(char *, int, int, void *)
{
    return 0;
}

Pkey readKey(const QString &path, KeyKind kind)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    file.close();
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return {};
    Pkey key(kind == KeyKind::Public ? PEM_read_bio_PUBKEY(bio.get(), nullptr, noPassphrase, nullptr)
                                     : PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr));
    ERR_clear_error();
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return {};
    return key;
}

void reportBlockFailure()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    std::fprintf(stderr, "Error %s\n", text);
    ERR_clear_error();
}

// One block through the key; nullopt-like null array on failure.
QByteArray runBlock(EVP_PKEY *key, Operation operation, QByteArrayView input)
{
    PkeyContext context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context) {
        reportBlockFailure();
        return {};
    }
    int ready = 0;
    switch (operation) {
    case Operation::Encrypt: ready = EVP_PKEY_encrypt_init(context.get()); break;
    case Operation::Sign: ready = EVP_PKEY_sign_init(context.get()); break;
    case Operation::Decrypt: ready = EVP_PKEY_decrypt_init(context.get()); break;
    case Operation::VerifyRecover: ready = EVP_PKEY_verify_recover_init(context.get()); break;
    }
    if (ready <= 0 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
        reportBlockFailure();
        return {};
    }
    const auto *in = reinterpret_cast<const unsigned char *>(input.data());
    const size_t inLength = size_t(input.size());
    QByteArray output(EVP_PKEY_get_size(key), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    size_t outLength = size_t(output.size());
    int done = 0;
    switch (operation) {
    case Operation::Encrypt: done = EVP_PKEY_encrypt(context.get(), out, &outLength, in, inLength); break;
    case Operation::Sign: done = EVP_PKEY_sign(context.get(), out, &outLength, in, inLength); break;
    case Operation::Decrypt: done = EVP_PKEY_decrypt(context.get(), out, &outLength, in, inLength); break;
    case Operation::VerifyRecover: done = EVP_PKEY_verify_recover(context.get(), out, &outLength, in, inLength); break;
    }
    if (done <= 0) {
        reportBlockFailure();
        return {};
    }
    output.truncate(qsizetype(outLength));
    if (output.isNull())
        output = QByteArray("");
    return output;
}

QByteArray encryptBlocks(QByteArrayView plainText, const QString &keyFilePath, KeyKind kind)
{
    const Pkey key = readKey(keyFilePath, kind);
    if (!key)
        return {};
    const qsizetype blockSize = EVP_PKEY_get_size(key.get());
    const qsizetype pieceSize = blockSize - 11;
    if (pieceSize <= 0)
        return {};
    QByteArray blocks;
    blocks.reserve((plainText.size() / pieceSize + 1) * blockSize);
    for (qsizetype start = 0; start < plainText.size(); start += pieceSize) {
        const QByteArray block = runBlock(key.get(), kind == KeyKind::Public ? Operation::Encrypt : Operation::Sign,
                                          plainText.sliced(start, qMin(pieceSize, plainText.size() - start)));
        if (block.size() != blockSize)
            return {};
        blocks += block;
    }
    return base64EncodeBytes(blocks);
}

QByteArray decryptBlocks(QByteArrayView base64Text, const QString &keyFilePath, KeyKind kind)
{
    const Pkey key = readKey(keyFilePath, kind);
    if (!key)
        return {};
    const QByteArray blocks = base64DecodeBytes(base64Text);
    const qsizetype blockSize = EVP_PKEY_get_size(key.get());
    if (blocks.isNull() || blockSize <= 0 || blocks.size() % blockSize != 0)
        return {};
    QByteArray plain("");
    for (qsizetype start = 0; start < blocks.size(); start += blockSize) {
        const QByteArray block = runBlock(key.get(), kind == KeyKind::Private ? Operation::Decrypt : Operation::VerifyRecover,
                                          QByteArrayView(blocks).sliced(start, blockSize));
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
        const unsigned value = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        text += kAlphabet[(value >> 18) & 63];
        text += kAlphabet[(value >> 12) & 63];
        text += rest == 2 ? kAlphabet[(value >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

QByteArray base64DecodeBytes(QByteArrayView text)
{
    // Character values, built once; -1 marks characters outside the alphabet.
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> values;
        values.fill(-1);
        for (int i = 0; i < 64; ++i)
            values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        return values;
    }();

    if (text.size() % 4 != 0)
        return {};
    qsizetype padding = 0;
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
                if (!(c == '=' && lastGroup && j >= 4 - padding))
                    return {};
                digit = 0;
            }
            value = (value << 6) | unsigned(digit);
        }
        bytes += char((value >> 16) & 0xff);
        if (!(lastGroup && padding == 2))
            bytes += char((value >> 8) & 0xff);
        if (!(lastGroup && padding >= 1))
            bytes += char(value & 0xff);
    }
    return bytes;
}
