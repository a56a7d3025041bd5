#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

class PushLineReader;
class QLocalServer;
class QLocalSocket;

// The push-notification service of this platform. It records what the application registers
// (notification types, application key, device token, alias and tag set, badge) and hands
// incoming payloads to the application through its signals.
//
// Payloads arrive through a local socket that only this user may open, one JSON object per
// line:
//   {"type": "notification", "userInfo": {...}}   a remote notice reaching the running app
//   {"type": "response", "userInfo": {...}}       the user opened the app from a notice
//   {"type": "message", "content": ...}           a custom message for the application
//   {"type": "quickAction", "item": "64"}         the user chose one of the desktop entry's
//                                                 quick actions (a copy of the application
//                                                 started with it hands it on)
// Anything else (bad JSON, unknown type, a line over 64 KiB) is dropped; a line over 64 KiB is
// dropped whole and the connection stays open for the next line.
class PushService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxMessageBytes = 64 * 1024;

    // The process-wide service, made on first use; tests may install their own (caller owns it).
    static PushService *shared();
    static void setShared(PushService *service);

    explicit PushService(QObject *parent = nullptr);
    ~PushService() override;

    // Registration: alert, badge and sound are 7.
    void registerForRemoteNotificationTypes(int types);
    int registeredTypes() const { return m_types; }

    void start(const QString &appKey, const QString &channel, bool production);
    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }

    void registerDeviceToken(const QByteArray &token);
    QByteArray deviceToken() const { return m_deviceToken; }

    // The sequence number is the caller's; it is kept with the value for the record.
    void setTags(const QSet<QString> &tags, int sequence);
    void setAlias(const QString &alias, int sequence);
    QSet<QString> tags() const { return m_tags; }
    QString alias() const { return m_alias; }
    int lastSequence() const { return m_lastSequence; }

    // The service's own handling of a delivered notice: counts it.
    void handleRemoteNotification(const QVariantMap &userInfo);
    int handledNotificationCount() const { return m_handledCount; }

    int badge() const { return m_badge; }
    void setBadge(int badge);

    // The local socket. An empty name means defaultServerName(). False when it cannot listen.
    bool listen(const QString &name = QString());
    void close();
    bool isListening() const;
    QString serverName() const;
    // A socket in this user's runtime folder.
    static QString defaultServerName();

    // One message as it would arrive on the socket; false when it is not a valid message.
    bool deliver(const QJsonObject &message);

signals:
    void remoteNotificationReceived(const QVariantMap &userInfo);
    void notificationResponseReceived(const QVariantMap &userInfo);
    // userInfo holds at least "content".
    void customMessageReceived(const QVariantMap &userInfo);
    // The type of the quick action chosen.
    void quickActionReceived(const QString &type);
    void badgeChanged(int badge);
    void registrationChanged();

private:
    void acceptConnection();
    void readSocket(QLocalSocket *socket, PushLineReader &reader);

    QLocalServer *m_server = nullptr;
    int m_types = 0;
    bool m_started = false;
    bool m_production = true;
    QString m_appKey;
    QString m_channel;
    QByteArray m_deviceToken;
    QSet<QString> m_tags;
    QString m_alias;
    int m_lastSequence = 0;
    int m_handledCount = 0;
    int m_badge = 0;
};
