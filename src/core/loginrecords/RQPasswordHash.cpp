#include "RQPasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kPasswordHashPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kPasswordHashIterations = 20000;
constexpr int kPasswordHashSaltBytes = 16;
constexpr int kPasswordHashBytes = 32;

QByteArray derivePasswordKey(const QString &secret, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = secret.toUtf8();
    QByteArray out(kPasswordHashBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), int(out.size()),
                                     reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

} // namespace

QString RQPasswordHash::hash(const QString &secret)
{
    if (secret.isEmpty())
        return QString();
    QByteArray salt(kPasswordHashSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return QString();
    const QByteArray key = derivePasswordKey(secret, salt, kPasswordHashIterations);
    if (key.isEmpty())
        return QString();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPasswordHashPrefix)
        .arg(kPasswordHashIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool RQPasswordHash::isHashForm(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields.at(0) != kPasswordHashPrefix)
        return false;
    bool ok = false;
    const int iterations = fields.at(1).toInt(&ok);
    return ok && iterations > 0 && !fields.at(2).isEmpty() && !fields.at(3).isEmpty();
}

bool RQPasswordHash::verify(const QString &secret, const QString &stored)
{
    if (secret.isEmpty() || !isHashForm(stored))
        return false;
    const QStringList fields = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(fields.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(fields.at(3).toLatin1());
    // A stored form from elsewhere must not make the check arbitrarily slow.
    const int iterations = fields.at(1).toInt();
    if (expected.size() != kPasswordHashBytes || iterations > 10 * kPasswordHashIterations)
        return false;
    const QByteArray key = derivePasswordKey(secret, salt, iterations);
    return key.size() == expected.size() && CRYPTO_memcmp(key.constData(), expected.constData(), size_t(key.size())) == 0;
}
