#pragma once

#include "DemoBackend.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// A demo back end on a free loopback port for the picture and web page tests: its pictures by
// "fileCode" and "token", its pages, and the order in which pictures were asked for.
class MediaTestServer
{
public:
    MediaTestServer();
    ~MediaTestServer();

    bool isListening() const { return m_backend && m_backend->isListening(); }
    DemoBackend &backend() { return *m_backend; }

    // "http://127.0.0.1:PORT/storage/image?fileCode=CODE&token=TOKEN". The server shows pictures to
    // live sessions only: each name given stands for a session of its own, signed in on first use.
    QUrl imageUrl(const QString &fileCode, const QString &token = QStringLiteral("t1")) const;
    // "http://127.0.0.1:PORT/NAME.html"
    QUrl pageUrl(const QString &name) const;
    // "127.0.0.1:PORT/NAME.html", as a user types it.
    QString pageAddressWithoutScheme(const QString &name) const;

    // The file codes of the picture requests received, oldest first.
    QStringList imageRequestOrder() const;
    int imageRequestCount(const QString &fileCode = QString()) const;
    int pageRequestCount() const;
    // The pictures the notice page "p1" shows: drawn photos, which a page loads without a session.
    int pagePictureCount() const;

    // The bytes of a picture of the fixtures ("photo-1").
    static QByteArray mediaFile(const QString &fileCode);

    // A stored user record with this id, as a sign-in leaves it; signOut removes it.
    static void signInUser(const QString &userId);
    static void signOut();

private:
    std::unique_ptr<DemoBackend> m_backend;
    mutable QHash<QString, QString> m_sessions; // a test's name of a token -> the session's token
};
