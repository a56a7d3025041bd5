/*
 * Wraps the RSA key file routines for QString callers, with keys given by file name and looked up
 * among the compiled-in resources under :/bundle/. Each of the four operations resolves its key
 * path first and returns a null string when there is none. Text to encrypt goes in as UTF-8,
 * Base64 to decrypt as Latin-1.
 */
#include "VqRSA.h"

#include "RSAKeyFileRoutines.h"

#include <QFileInfo>

// Resources of a static library are registered by hand, once, before the first lookup.
static void initSecurityResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stays outside the
    // anonymous one.
    static const bool done = [] {
        Q_INIT_RESOURCE(security);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
// Keeps failure apart from an empty result: null bytes give a null string, empty bytes an empty
// one that is not null.
QString textOrNull(const QByteArray &bytes)
{
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}
} // namespace

VqRSA *VqRSA::sharedInstance()
{
    static VqRSA *instance = [] {
        auto *rsa = new VqRSA;
        rsa->setPublicKey(QStringLiteral("public_key.pem"));
        return rsa;
    }();
    return instance;
}

QString VqRSA::bundlePath(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    initSecurityResources();
    // Splits at the last dot and joins again below: "a.b.pem" gives ":/bundle/a.b.pem", while
    // "key." loses its dot and gives ":/bundle/key".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? fileName : fileName.left(dot);
    const QString type = dot < 0 ? QString() : fileName.mid(dot + 1);
    const QString path = QStringLiteral(":/bundle/") + name + (type.isEmpty() ? QString() : QLatin1Char('.') + type);
    return QFileInfo::exists(path) ? path : QString();
}

QString VqRSA::publicKeyPath() const
{
    return bundlePath(m_publicKey);
}

QString VqRSA::privateKeyPath() const
{
    return bundlePath(m_privateKey);
}

QString VqRSA::publicEncrypt(const QString &text) const
{
    const QString path = publicKeyPath();
    if (text.isEmpty() || path.isEmpty())
        return {};
    return textOrNull(rsaPublicEncryptWithKeyFile(text.toUtf8(), path));
}

QString VqRSA::privateDecrypt(const QString &text) const
{
    const QString path = privateKeyPath();
    if (text.isEmpty() || path.isEmpty())
        return {};
    return textOrNull(rsaPrivateDecryptWithKeyFile(text.toLatin1(), path));
}

QString VqRSA::privateEncrypt(const QString &text) const
{
    const QString path = privateKeyPath();
    // Empty text goes on to the routine here, whereas publicEncrypt() returns null for it.
    if (path.isEmpty())
        return {};
    return textOrNull(rsaPrivateEncryptWithKeyFile(text.toUtf8(), path));
}

QString VqRSA::publicDecrypt(const QString &text) const
{
    const QString path = publicKeyPath();
    if (path.isEmpty())
        return {};
    return textOrNull(rsaPublicDecryptWithKeyFile(text.toLatin1(), path));
}
