#include "DemoTestClient.h"

#include "DemoBackend.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QUrl>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

DemoTestClient::DemoTestClient(DemoBackend &backend) : m_backend(backend)
{
}

void DemoTestClient::setAccount(const QString &account, const QString &password)
{
    m_account = account;
    m_sign = password.isEmpty() ? QString() : encryptPassword(password);
}

DemoTestClient::Fields DemoTestClient::commonFields() const
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    Fields fields;
    if (!m_token.isEmpty())
        fields.append({QStringLiteral("accesstoken"), m_token});
    fields.append({QStringLiteral("machinecode"), QStringLiteral("0123456789ABCDEF")});
    fields.append({QStringLiteral("machinetype"), QStringLiteral("Linux 测试机")});
    fields.append({QStringLiteral("version"), QStringLiteral("1.0.0")});
    fields.append({QStringLiteral("channelcode"), QStringLiteral("APP")});
    fields.append({QStringLiteral("terminalcode"), QStringLiteral("iOS")});
    fields.append({QStringLiteral("platform"), QStringLiteral("QDRAPPHV")});
    fields.append({QStringLiteral("currenttime"), now});
    if (!m_account.isEmpty())
        fields.append({QStringLiteral("account"), m_account});
    if (!m_sign.isEmpty())
        fields.append({QStringLiteral("sign"), m_sign});
    fields.append({QStringLiteral("authenticator"), m_backend.authenticatorFor(now)});
    return fields;
}

QByteArray DemoTestClient::encodeForm(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QNetworkReply *DemoTestClient::start(const QString &url, const Fields &fields)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return m_network.post(request, encodeForm(fields));
}

DemoTestClient::Result DemoTestClient::wait(QNetworkReply *reply, int timeoutMs)
{
    Result result;
    result.finished = tvx::test::waitUntil([reply] { return reply->isFinished(); }, timeoutMs);
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        result.body = reply->readAll();
    if (!result.finished)
        reply->abort();
    reply->deleteLater();
    return result;
}

DemoTestClient::Result DemoTestClient::post(const QString &action, const Fields &fields, bool mobileService, int timeoutMs)
{
    Fields all = commonFields();
    // The caller's fields win over common ones of the same name.
    for (const auto &field : fields) {
        all.removeIf([&](const QPair<QString, QString> &common) { return common.first == field.first; });
    }
    all += fields;
    const QString url = m_baseUrl.isEmpty()
                            ? (mobileService ? m_backend.mobileUrl(action) : m_backend.gatewayUrl(action))
                            : m_baseUrl + (mobileService ? QStringLiteral("/dvmobile/") : QStringLiteral("/APPGateway/")) + action
                                  + QStringLiteral(".app");
    return wait(start(url, all), timeoutMs);
}

DemoTestClient::Result DemoTestClient::upload(const QString &url, const QByteArray &data, const QString &fieldName)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"iOS.jpeg\"").arg(fieldName));
    part.setBody(data);
    multiPart->append(part);
    QNetworkReply *reply = m_network.post(QNetworkRequest{QUrl(url)}, multiPart);
    multiPart->setParent(reply);
    return wait(reply);
}

DemoTestClient::Result DemoTestClient::get(const QString &url)
{
    return wait(m_network.get(QNetworkRequest{QUrl(url)}));
}

QString DemoTestClient::publicKeyPath()
{
    return QStringLiteral(TVX_SOURCE_DIR "/resources/keys/public_key.pem");
}

QByteArray DemoTestClient::rsaBase64(const QByteArray &plain)
{
    QFile file(publicKeyPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return {};
    const int blockSize = EVP_PKEY_get_size(key);
    const int pieceSize = blockSize - 11;
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_encrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    QByteArray cipher;
    for (qsizetype offset = 0; offset < plain.size(); offset += pieceSize) {
        const QByteArray piece = plain.mid(offset, pieceSize);
        QByteArray block(blockSize, Qt::Uninitialized);
        size_t length = size_t(blockSize);
        EVP_PKEY_encrypt(context, reinterpret_cast<unsigned char *>(block.data()), &length,
                         reinterpret_cast<const unsigned char *>(piece.constData()), size_t(piece.size()));
        cipher += block.left(qsizetype(length));
    }
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(key);
    return cipher.toBase64();
}

QString DemoTestClient::encryptPassword(const QString &password)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(rsaBase64(password.toUtf8()))));
}
