/*
 * Turns a secret into a salted text that can be checked but not turned back, and checks secrets
 * against such texts. hash draws a salt, derives a key and joins four fields with "$"; verify
 * takes the salt and the iteration count out of the text and derives the key again. Without a
 * crypto engine hash gives a null text and verify answers false.
 */
#include "RQPasswordHash.h"

#include "RQCryptoEngine.h"
#include "RQCryptoModule.h"

#include <QByteArray>
#include <QStringList>


namespace {

const QString kPasswordHashPrefix = QStringLiteral("pbkdf2-sha256");
// verify uses the count written in each form, so a higher value here leaves existing forms valid.
// The hash length has no such freedom, as verify refuses any other size.
constexpr int kPasswordHashIterations = 20000;
constexpr int kPasswordHashSaltBytes = 16;
constexpr int kPasswordHashBytes = 32;

QByteArray derivePasswordKey(const QString &secret, const QByteArray &salt, int iterations)
{
    RQCryptoEngine *engine = RQCryptoModule::engine();
    return engine ? engine->pbkdf2Sha256(secret.toUtf8(), salt, iterations, kPasswordHashBytes) : QByteArray();
}

} // namespace

QString RQPasswordHash::hash(const QString &secret)
{
    if (secret.isEmpty())
        return QString();
    RQCryptoEngine *engine = RQCryptoModule::engine();
    const QByteArray salt = engine ? engine->randomBytes(kPasswordHashSaltBytes) : QByteArray();
    // A missing or short salt gives no form at all instead of a weakly salted one.
    if (salt.size() != kPasswordHashSaltBytes)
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
    // Neither the prefix nor Base64 contains "$", so a form always splits into exactly four
    // fields.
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
    // The limit is 10 * 20000: a count of 200000 is still derived, 200001 is refused.
    if (expected.size() != kPasswordHashBytes || iterations > 10 * kPasswordHashIterations)
        return false;
    const QByteArray key = derivePasswordKey(secret, salt, iterations);
    RQCryptoEngine *engine = RQCryptoModule::engine();
    // The size check also catches the empty key of a failed derivation; the comparison's duration
    // does not show how many bytes agreed.
    return engine && key.size() == expected.size() && engine->equalInConstantTime(key, expected);
}
