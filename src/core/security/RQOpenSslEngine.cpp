/*
 * Does the AES, PBKDF2, random, comparison and RSA work through libcrypto, turning its status
 * codes into null results. Lengths and counts are checked before the library is called. An RSA key
 * is parsed once by readRsaKey and then lives in an OpenSslRsaKey, whose run handles one block per
 * call. OpenSSL's error queue is shared by the calls on a thread, so the RSA paths empty it when
 * they are done with it.
 */
#include "RQOpenSslEngine.h"

#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstdio>

namespace {

// The record cipher and the RSA routines call OpenSSL's AES and RSA functions, which OpenSSL 3
// marks deprecated in favour of EVP. EVP's first cipher loads the configuration and builds the
// default provider's table of every algorithm (about 2 MB, and time).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// A key file never prompts for a passphrase.
int noPassphrase(char *, int, int, void *)
{
    // Zero is the length of the passphrase. With no callback at all, OpenSSL's default one would
    // ask on the terminal and block the caller.
    return 0;
}

void reportBlockFailure()
{
    // Without the loaded strings the text would hold only numeric codes.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    char text[256] = {}; // ERR_error_string writes at most 256 bytes
    // Takes the earliest queued error, the one nearest the cause; the rest are dropped below so
    // the next report does not pick them up.
    ERR_error_string(ERR_get_error(), text);
    std::fprintf(stderr, "Error %s\n", text);
    ERR_clear_error();
}

// Owns the RSA structure it is given and frees it once, which is why copying is deleted.
class OpenSslRsaKey : public RQRsaKey
{
public:
    explicit OpenSslRsaKey(RSA *key) : m_key(key) {}
    ~OpenSslRsaKey() override { RSA_free(m_key); }
    OpenSslRsaKey(const OpenSslRsaKey &) = delete;
    OpenSslRsaKey &operator=(const OpenSslRsaKey &) = delete;

    int blockSize() const override { return RSA_size(m_key); }

    QByteArray run(Operation operation, QByteArrayView input) override
    {
        const auto *in = reinterpret_cast<const unsigned char *>(input.data());
        const int inLength = int(input.size());
        // The block size is enough room for all four operations: encrypting fills it, decrypting
        // writes less.
        QByteArray output(RSA_size(m_key), Qt::Uninitialized);
        auto *out = reinterpret_cast<unsigned char *>(output.data());
        int done = -1;
        switch (operation) {
        case Operation::PublicEncrypt: done = RSA_public_encrypt(inLength, in, out, m_key, RSA_PKCS1_PADDING); break;
        case Operation::PrivateEncrypt: done = RSA_private_encrypt(inLength, in, out, m_key, RSA_PKCS1_PADDING); break;
        case Operation::PrivateDecrypt: done = RSA_private_decrypt(inLength, in, out, m_key, RSA_PKCS1_PADDING); break;
        case Operation::PublicDecrypt: done = RSA_public_decrypt(inLength, in, out, m_key, RSA_PKCS1_PADDING); break;
        }
        if (done < 0) {
            reportBlockFailure();
            return {};
        }
        // The call returned the number of bytes written. A 256-byte block that decrypts to 10
        // bytes is cut to those 10.
        output.truncate(done);
        // An empty message is a valid result and must stay distinct from the null that means
        // failure.
        if (output.isNull())
            output = QByteArray("");
        return output;
    }

private:
    RSA *m_key;
};

} // namespace

QByteArray RQOpenSslEngine::aes256Cbc(const QByteArray &key, const QByteArray &input, bool encrypting)
{
    // 48 bytes of input give 48 bytes of output; 20 bytes, or none, give null.
    if (key.size() != 32 || input.isEmpty() || input.size() % AES_BLOCK_SIZE != 0)
        return {};
    AES_KEY schedule;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    // Decrypting needs its own key schedule, so the direction chosen here must match the one
    // passed to AES_cbc_encrypt. Zero means success.
    if ((encrypting ? AES_set_encrypt_key(keyBytes, 256, &schedule) : AES_set_decrypt_key(keyBytes, 256, &schedule)) != 0)
        return {};
    // AES_cbc_encrypt overwrites the IV as it goes, so each call starts from a fresh local one and
    // does not depend on earlier calls.
    unsigned char iv[AES_BLOCK_SIZE] = {};
    QByteArray output(input.size(), Qt::Uninitialized);
    AES_cbc_encrypt(reinterpret_cast<const unsigned char *>(input.constData()),
                    reinterpret_cast<unsigned char *>(output.data()), size_t(input.size()), &schedule, iv,
                    encrypting ? AES_ENCRYPT : AES_DECRYPT);
    // The schedule is key material; unlike a plain memset, this wipe is not optimised away.
    OPENSSL_cleanse(&schedule, sizeof schedule);
    return output;
}

QByteArray RQOpenSslEngine::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    if (length <= 0 || iterations <= 0)
        return {};
    QByteArray out(length, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), length, reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

QByteArray RQOpenSslEngine::randomBytes(int count)
{
    if (count <= 0)
        return {};
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        return {};
    return bytes;
}

bool RQOpenSslEngine::equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // CRYPTO_memcmp needs equal lengths, so differing sizes answer false before any byte is read.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

std::unique_ptr<RQRsaKey> RQOpenSslEngine::readRsaKey(const QByteArray &pem, bool isPublic)
{
    if (pem.isEmpty())
        return nullptr;
    // Handed to OpenSSL's file readers as a stream over the bytes (the key may be one of the
    // application's resources).
    QByteArray bytes = pem;
    // The stream reads straight from this copy, which therefore has to outlive it; it is closed
    // before the function returns.
    FILE *file = fmemopen(bytes.data(), size_t(bytes.size()), "rb");
    if (!file)
        return nullptr;
    RSA *key = isPublic ? PEM_read_RSA_PUBKEY(file, nullptr, noPassphrase, nullptr)
                        : PEM_read_RSAPrivateKey(file, nullptr, noPassphrase, nullptr);
    std::fclose(file);
    // A failed parse leaves entries in the queue, and reportBlockFailure would later print them as
    // the reason for an unrelated block.
    ERR_clear_error();
    if (!key)
        return nullptr;
    return std::make_unique<OpenSslRsaKey>(key);
}

#pragma GCC diagnostic pop

#include "moc_RQOpenSslEngine.cpp"
