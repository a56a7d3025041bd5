#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>

class DemoBackend;
class QHttpMultiPart;

// Talks to an in-process demo back end over loopback the way the application does: form posts
// with the common parameters and a fresh authenticator, multipart uploads, and the password
// encrypted with the application's public key.
class DemoTestClient
{
public:
    using Fields = QList<QPair<QString, QString>>;

    struct Result {
        bool finished = false;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;

        QJsonDocument document() const { return QJsonDocument::fromJson(body); }
        QJsonObject json() const { return document().object(); }
        QString rspCode() const { return json().value(QLatin1String("rspCode")).toString(); }
        QJsonObject rspData() const { return json().value(QLatin1String("rspData")).toObject(); }
    };

    explicit DemoTestClient(DemoBackend &backend);
    // Posts to another server speaking with the same salt (a demo back end in a process of its own).
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }

    // Credentials and session sent as "account", "sign" and "accesstoken" with every post.
    void setAccount(const QString &account, const QString &password);
    void setAccessToken(const QString &token) { m_token = token; }
    const QString &accessToken() const { return m_token; }

    // The common parameters of one post, with the authenticator for its "currenttime".
    Fields commonFields() const;

    // Posts to the gateway (or the mobile service) and waits for the end of the exchange.
    Result post(const QString &action, const Fields &fields = {}, bool mobileService = false, int timeoutMs = 5000);
    // Starts a post without waiting; finish with wait().
    QNetworkReply *start(const QString &url, const Fields &fields);
    Result wait(QNetworkReply *reply, int timeoutMs = 5000);

    Result upload(const QString &url, const QByteArray &data, const QString &fieldName = QStringLiteral("qdr_storage_file"));
    Result get(const QString &url);

    QNetworkAccessManager &network() { return m_network; }

    // Every name and value fully percent-escaped, as a careful form encoder does.
    static QByteArray encodeForm(const Fields &fields);
    // The password as the application sends it: RSA blocks with the public key, Base64,
    // then percent-escaped once more.
    static QString encryptPassword(const QString &password);
    static QByteArray rsaBase64(const QByteArray &plain);
    static QString publicKeyPath();

private:
    DemoBackend &m_backend;
    QNetworkAccessManager m_network;
    QString m_account;
    QString m_sign;
    QString m_token;
    QString m_baseUrl;
};
