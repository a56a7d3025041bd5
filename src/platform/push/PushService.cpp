#include "PushService.h"

#include "PushLineReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A copy that listens answers a connection at once; this only bounds a wedged one.
constexpr int kLiveOwnerWaitMs = 500;
QPointer<PushService> g_installed;
PushService *g_default = nullptr;

// A folder that only this user may enter (the runtime folder is made so): nobody else reaches
// a socket inside it, whatever the socket's own permissions.
bool onlyThisUserEnters(const QString &folder)
{
    struct stat status{};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}
}

PushService *PushService::shared()
{
    if (g_installed)
        return g_installed;
    if (!g_default)
        g_default = new PushService();
    return g_default;
}

void PushService::setShared(PushService *service)
{
    g_installed = service;
}

PushService::PushService(QObject *parent) : QObject(parent) {}

PushService::~PushService()
{
    close();
}

void PushService::registerForRemoteNotificationTypes(int types)
{
    m_types = types;
    emit registrationChanged();
}

void PushService::start(const QString &appKey, const QString &channel, bool production)
{
    m_appKey = appKey;
    m_channel = channel;
    m_production = production;
    m_started = true;
    emit registrationChanged();
}

void PushService::registerDeviceToken(const QByteArray &token)
{
    m_deviceToken = token;
    emit registrationChanged();
}

void PushService::setTags(const QSet<QString> &tags, int sequence)
{
    m_tags = tags;
    m_lastSequence = sequence;
    emit registrationChanged();
}

void PushService::setAlias(const QString &alias, int sequence)
{
    m_alias = alias;
    m_lastSequence = sequence;
    emit registrationChanged();
}

void PushService::handleRemoteNotification(const QVariantMap &)
{
    ++m_handledCount;
}

void PushService::setBadge(int badge)
{
    if (m_badge == badge)
        return;
    m_badge = badge;
    emit badgeChanged(badge);
}

QString PushService::defaultServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/torvex-push.sock");
}

bool PushService::listen(const QString &name)
{
    close();
    const QString serverName = name.isEmpty() ? defaultServerName() : name;
    // A socket that a running copy answers on stays that copy's, so that pushes and quick actions
    // keep reaching it: listening would put a new socket in its place.
    // Asked by name, not by file: a bare name is the socket classes' own (in the temp folder).
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(kLiveOwnerWaitMs)) {
        probe.abort();
        return false;
    }
    m_server = new QLocalServer(this);
    // Only processes of this user may hand the application a payload. Outside a folder only this
    // user enters, the socket itself says so: Qt then makes it in a temporary folder of its own
    // and moves it into place, a folder made and removed at each launch.
    // A bare name is the socket classes' own, in the shared temp folder.
    if (!QDir::isAbsolutePath(serverName) || !onlyThisUserEnters(QFileInfo(serverName).absolutePath()))
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName)) {
        // A socket file left by a process that ended without closing it.
        QLocalServer::removeServer(serverName);
        if (!m_server->listen(serverName)) {
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &PushService::acceptConnection);
    return true;
}

void PushService::close()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

bool PushService::isListening() const
{
    return m_server && m_server->isListening();
}

QString PushService::serverName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void PushService::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Reading a line's worth at a time keeps what one sender makes us hold small.
        socket->setReadBufferSize(kMaxMessageBytes);
        auto reader = std::make_shared<PushLineReader>(kMaxMessageBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] { readSocket(socket, *reader); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readSocket(socket, *reader);
    }
}

void PushService::readSocket(QLocalSocket *socket, PushLineReader &reader)
{
    // A receiver may close the service, and the socket with it, while a message is handed on.
    const QPointer<QLocalSocket> alive(socket);
    while (alive && socket->bytesAvailable() > 0) {
        for (const QByteArray &line : reader.append(socket->read(kMaxMessageBytes))) {
            const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
            if (document.isObject())
                deliver(document.object());
        }
    }
}

bool PushService::deliver(const QJsonObject &message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("message")) {
        if (!message.contains(QStringLiteral("content")))
            return false;
        QVariantMap userInfo = message.toVariantMap();
        userInfo.remove(QStringLiteral("type"));
        emit customMessageReceived(userInfo);
        return true;
    }
    if (type == QLatin1String("quickAction")) {
        const QJsonValue item = message.value(QStringLiteral("item"));
        if (!item.isString() || item.toString().isEmpty())
            return false;
        emit quickActionReceived(item.toString());
        return true;
    }
    const QJsonValue userInfo = message.value(QStringLiteral("userInfo"));
    if (!userInfo.isObject())
        return false;
    if (type == QLatin1String("notification")) {
        emit remoteNotificationReceived(userInfo.toObject().toVariantMap());
        return true;
    }
    if (type == QLatin1String("response")) {
        emit notificationResponseReceived(userInfo.toObject().toVariantMap());
        return true;
    }
    return false;
}

#include "moc_PushService.cpp"
