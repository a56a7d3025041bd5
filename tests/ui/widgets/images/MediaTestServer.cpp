/*
 * Runs a demo back end for the tests, builds the addresses they load and answers what was asked of
 * it. The counts and the order are read from the back end's own request log and not kept here, so
 * they cover every request it recorded. Session tokens are the one thing remembered, one for each
 * name a test uses.
 */
#include "MediaTestServer.h"

#include "DemoMediaLibrary.h"
#include "desks/DemoHotelPhotos.h"
#include "UserInfo.h"

#include <QFile>
#include <QUrlQuery>

MediaTestServer::MediaTestServer()
    : m_backend(std::make_unique<DemoBackend>())
{
    // Port 0 lets the system pick a free one, so addresses can be built only after this;
    // isListening() tells whether it worked.
    m_backend->listen(0);
}

MediaTestServer::~MediaTestServer()
{
    m_backend->close();
}

QUrl MediaTestServer::imageUrl(const QString &fileCode, const QString &token) const
{
    QUrl url(m_backend->baseUrl() + DemoMediaLibrary::ImagePath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fileCode"), fileCode);
    // The same name gives the same address again, without a second sign-in. An empty name is a
    // name too and gets its own session.
    auto session = m_sessions.constFind(token);
    if (session == m_sessions.cend())
        session = m_sessions.insert(token, m_backend->signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    query.addQueryItem(QStringLiteral("token"), session.value());
    url.setQuery(query);
    return url;
}

QUrl MediaTestServer::pageUrl(const QString &name) const
{
    return QUrl(m_backend->baseUrl() + QLatin1Char('/') + name + QStringLiteral(".html"));
}

QString MediaTestServer::pageAddressWithoutScheme(const QString &name) const
{
    return QStringLiteral("127.0.0.1:%1/%2.html").arg(m_backend->port()).arg(name);
}

QStringList MediaTestServer::imageRequestOrder() const
{
    QStringList codes;
    for (const DemoRequestRecord &record : m_backend->requests(DemoMediaLibrary::ImageAction)) {
        codes.append(QUrlQuery(QString::fromUtf8(record.query)).queryItemValue(QStringLiteral("fileCode")));
    }
    return codes;
}

int MediaTestServer::imageRequestCount(const QString &fileCode) const
{
    // No file code means all picture requests, not those that lack a code.
    if (fileCode.isEmpty())
        return m_backend->requestCount(DemoMediaLibrary::ImageAction);
    return int(imageRequestOrder().count(fileCode));
}

int MediaTestServer::pageRequestCount() const
{
    return m_backend->requestCount(DemoMediaLibrary::PageAction);
}

int MediaTestServer::pagePictureCount() const
{
    return m_backend->requestCount(DemoHotelPhotos::Action);
}

QByteArray MediaTestServer::mediaFile(const QString &fileCode)
{
    QFile file(DemoBackend::fixturePath(QStringLiteral("media/") + fileCode + QStringLiteral(".jpg")));
    // A file that cannot be opened gives empty bytes and no error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MediaTestServer::signInUser(const QString &userId)
{
    UserInfo user;
    user.ID = userId;
    user.save();
}

void MediaTestServer::signOut()
{
    UserInfo::deleteUserInfo();
}
