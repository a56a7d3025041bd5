#pragma once

#include "DemoAccountBook.h"
#include "DemoPasswordDesk.h"
#include "DemoBackendConfig.h"
#include "DemoFault.h"
#include "DemoFileStore.h"
#include "DemoFixtures.h"
#include "DemoMessageDesk.h"
#include "DemoNamedKeys.h"
#include "DemoOrderDesk.h"
#include "DemoRequestLog.h"
#include "DemoRequestRecord.h"
#include "DemoSessionStore.h"
#include "DemoSignDecoder.h"
#include "desks/DemoBillLedger.h"
#include "desks/DemoDesk.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DemoHttpConnection;
class QSocketNotifier;
class QTcpServer;
class QTimer;

// The local stand-in for the customer's back end: an HTTP/1.1 server on 127.0.0.1 that answers
// "/APPGateway/NAME.app" and "/dvmobile/NAME.app" form posts with the reply envelope, checks the
// request authenticator and the session, logs in the demo employees of the fixtures, renews
// expired sessions, and stores uploaded files. Everything runs on the thread's event loop, so
// tests run it in-process next to the application and steer it through the control functions
// below: scripted replies, injected faults and the log of the requests received.
//
// It holds up like a small server: connections are capped and time out, a failing accept
// waits instead of trying again at once, and the stored files and the request log are bounded
// (DemoBackendConfig). Storage goes with the session: the upload address handed to a session
// carries its token, and an upload needs a live one.
class DemoBackend : public QObject
{
    Q_OBJECT
public:
    // Repeat count meaning "until cleared or reset".
    static constexpr int Always = -1;
    // The name under which uploads to the storage endpoint are logged, scripted and faulted.
    static inline const QString StorageUploadAction = QStringLiteral("storageUpload");
    static inline const QString StorageUploadPath = QStringLiteral("/storage/upload");
    static inline const QString StorageFilesPath = QStringLiteral("/storage/files/");

    using StoredFile = DemoFileStore::File;

    explicit DemoBackend(QObject *parent = nullptr);
    explicit DemoBackend(const DemoBackendConfig &config, QObject *parent = nullptr);
    ~DemoBackend() override;

    // Listens on 127.0.0.1; port 0 picks a free port. False with errorString() on failure,
    // also when the private key or the account fixtures could not be read.
    bool listen(quint16 port = 0);
    // Stops listening and closes the kept-alive connections that wait for a request.
    void close();
    bool isListening() const;
    quint16 port() const;
    QString errorString() const { return m_error; }
    const DemoBackendConfig &config() const { return m_config; }

    // "http://127.0.0.1:PORT", and the full addresses of an action on each service.
    QString baseUrl() const;
    QString gatewayUrl(const QString &action) const;
    QString mobileUrl(const QString &action) const;
    // The storage address as "getUploadStorageURLApp" hands it to the session of the token:
    // uploads to it count as that session's. Without a token, the bare address, which refuses
    // uploads while the session check is on.
    QString storageUploadUrl(const QString &token) const;

    const DemoFixtures &fixtures() const { return m_fixtures; }
    QJsonObject fixture(const QString &name) const { return m_fixtures.object(name); }
    // A fixture of the folder shipped with the server (the default configuration).
    static QString fixturePath(const QString &name);
    static QJsonObject defaultFixture(const QString &name);

    // The authenticator a request sent at currentTime must carry (for tests that craft posts).
    QString authenticatorFor(const QString &currentTime) const;
    void setAuthenticatorCheckEnabled(bool enabled) { m_checkAuthenticator = enabled; }
    // With the check off, every action answers whatever session the request names.
    void setSessionCheckEnabled(bool enabled) { m_checkSession = enabled; }

    // Demo employees and their sessions.
    const DemoAccountBook &accounts() const { return m_accounts; }
    // Desks that edit an employee's own record (profile changes) write here.
    DemoAccountBook &accountBook() { return m_accounts; }
    // The bills saved and submitted since the start or the last reset.
    DemoBillLedger &bills() { return m_bills; }
    // A fresh session as a login would open it: the user record with its new "accesstoken"
    // (the first corporation when corpId is empty); empty for an unknown account or corporation.
    QJsonObject signIn(const QString &loginName, const QString &corpId = QString());
    void expireSession(const QString &token);
    void expireAllSessions();
    // Sessions older than this expire on their own (0: only when told to).
    void setSessionLifetime(int seconds) { m_sessionLifetime = seconds; }
    void invalidateSession(const QString &token);
    void endSession(const QString &token);
    std::optional<DemoSessionStore::State> sessionState(const QString &token) const;
    // The token that replaced an expired one, empty while it has not been renewed.
    QString renewedToken(const QString &token) const;
    QStringList sessionTokens() const { return m_sessions.tokens(); }

    // Scripted replies take the place of the action's own answer, after the authenticator
    // and session checks; each is used `times` times (Always: until cleared), first in first out.
    void scriptReply(const QString &action, const QJsonObject &envelope, int times = Always);
    void scriptRawReply(const QString &action, const QByteArray &body, int httpStatus = 200,
                        const QByteArray &contentType = "application/json;charset=UTF-8", int times = Always);
    // The reply is the named fixture file; false when it does not exist.
    bool scriptFixtureReply(const QString &action, const QString &fixtureName, int times = Always);
    void clearScriptedReplies(const QString &action = QString());

    // Faults: for one action (`times` requests of it, Always: until cleared) or for the next
    // `requests` requests whatever they ask. The next-requests faults are used first. A client
    // that sends a request again after its connection was closed without reply (as
    // QNetworkAccessManager does on its own) meets the same fault; such resends are logged but
    // count as the one request.
    void injectFault(const QString &action, const DemoFault &fault, int times = Always);
    void injectFaultForNext(int requests, const DemoFault &fault);
    void clearFaults();
    // Replies held back by a hold fault, sent now in the order their requests came; how many wait.
    void releaseHeldReplies();
    int heldReplyCount() const { return int(m_heldReplies.size()); }

    // The answer of the desks after `skip` to an action asked as the named login: a desk that
    // lets one employee act for another passes the request on this way.
    QJsonObject answerAs(const QString &action, const DemoHttpRequest &request, const QString &loginName,
                         const QString &corpId, const DemoDesk *skip);

    // The desk of that class; none when the roster has none.
    template <class Desk> Desk *desk() const
    {
        for (const std::unique_ptr<DemoDesk> &each : m_desks) {
            if (auto *found = dynamic_cast<Desk *>(each.get()))
                return found;
        }
        return nullptr;
    }

    // The log of requests received, oldest first: its newest records up to the configured size.
    // The counts include the records dropped.
    QList<DemoRequestRecord> requests() const { return m_log.records(); }
    QList<DemoRequestRecord> requests(const QString &action) const;
    int requestCount(const QString &action = QString()) const;
    // The newest request (of the action, when one is named); an empty record when none.
    DemoRequestRecord lastRequest(const QString &action = QString()) const;
    void clearRequests() { m_log.clear(); }

    // Oldest first, up to the configured storage limit.
    QList<StoredFile> storedFiles() const { return m_files.files(); }

    // With a key list configured: the reply keys left out since the start or the last reset,
    // as "action: key", so that a test can tell which replies spoke past the protocol.
    QStringList droppedReplyKeys() const { return QStringList(m_droppedKeys.begin(), m_droppedKeys.end()); }

    // Client connections open now.
    int connectionCount() const { return m_connectionCount; }
    // File descriptors the server keeps free for its own work (fixture and media files, the
    // tools watching the process): it accepts no connection that would take the last of them.
    static constexpr int SpareDescriptors = 16;

    // A text as the verbose log writes it: control characters (a decoded "%0A" in a path) come
    // back as "%0A", so no request can start a line of its own in the log.
    static QString loggableText(QStringView text);

    // Back to the state after start: no sessions, scripts, faults, log or stored files, both
    // checks on, the configured session lifetime, the last-login devices forgotten.
    void reset();

signals:
    void requestReceived(const DemoRequestRecord &record);

private:
    void closeIdleConnections();
    void connectionClosed();
    // An accept failed for want of a resource, or would leave too few descriptors free: wait
    // a little, or for a connection to close.
    void acceptFailed();
    // Whether a descriptor below the spare ones is free for one more connection.
    bool descriptorFree() const;
    // Accepts while under the connection cap and not waiting out an accept error.
    void updateAccepting();
    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json;charset=UTF-8";
        QByteArray body;
        bool isStorage = false;
        bool closeWithoutReply = false;
        bool scripted = false; // a test's own reply: sent as the test wrote it
    };
    struct Scripted {
        Reply reply;
        int remaining = Always;
    };
    struct PendingFault {
        QString action; // empty: any action
        DemoFault fault;
        int remaining = Always;
    };
    struct LastLogin {
        QString machineCode;
        QString machine;
        QString loginTime;
    };

    void initialise();
    void acceptConnections();
    void handleRequest(DemoHttpConnection *connection);
    void sendReply(DemoHttpConnection *connection, const Reply &reply, quint64 sequence);
    // Pictures and pages (DemoMediaLibrary); faults of their action apply.
    void sendMedia(DemoHttpConnection *connection, const QString &action, quint64 sequence);
    DemoRequestRecord *loggedRequest(quint64 sequence);
    DemoFault takeFault(const QString &action);
    static QByteArray requestDigest(const DemoHttpRequest &request);
    std::optional<Reply> takeScripted(const QString &action);

    Reply respond(const DemoHttpRequest &request, const QString &action, bool isStorage);
    Reply envelopeReply(const QJsonObject &envelope) const;
    std::optional<QJsonObject> rejectAuthenticator(const DemoHttpRequest &request) const;
    std::optional<QJsonObject> checkSession(const DemoHttpRequest &request, const DemoSessionStore::Session **session);
    bool needsSession(const QString &action) const;
    DemoDesk *deskFor(const QString &action, const DemoHttpRequest *request = nullptr) const;

    QJsonObject login(const DemoHttpRequest &request);
    QJsonObject businessInfo(const DemoSessionStore::Session &session) const;
    // The session of a token, following renewals, while it may still be used; none otherwise.
    const DemoSessionStore::Session *liveSession(const QString &token) const;
    // A storage reply {"code", "msg"} without data.
    Reply storageReply(int status, const QString &code, const QString &message) const;
    Reply storageUpload(const DemoHttpRequest &request, const DemoSessionStore::Session *session);
    Reply storedFile(const QString &code, const DemoHttpRequest &request) const;
    QJsonObject userRecordForSession(const DemoSessionStore::Session &session) const;

    static Reply applyWrongTypes(Reply reply);
    static QString replyCode(const Reply &reply);
    // The body with only the named keys, the dropped ones noted against the request's action.
    QByteArray namedOnly(const QByteArray &body, const DemoRequestRecord *record);

    DemoBackendConfig m_config;
    DemoFixtures m_fixtures;
    DemoNamedKeys m_namedKeys; // empty: replies go out as the desks write them
    QSet<QString> m_declaredKeys; // the data keys the replies sent so far declared
    QSet<QString> m_droppedKeys;
    DemoAccountBook m_accounts;
    DemoSignDecoder m_signDecoder;
    DemoPasswordDesk m_passwordDesk;
    DemoMessageDesk m_messageDesk;
    DemoOrderDesk m_orderDesk;
    std::vector<std::unique_ptr<DemoDesk>> m_desks;
    DemoBillLedger m_bills;
    DemoSessionStore m_sessions;
    QTcpServer *m_server = nullptr;
    QSocketNotifier *m_acceptNotifier = nullptr; // on the listening socket while listening
    QTimer *m_acceptRetry = nullptr;
    int m_connectionCount = 0;
    int m_descriptorCeiling = 0; // the open-file limit less the spare descriptors
    QString m_error;
    bool m_ready = false;
    bool m_checkAuthenticator = true;
    bool m_checkSession = true;
    int m_sessionLifetime = 0;

    QHash<QString, QString> m_fixtureActions;   // action -> fixture file
    QSet<QString> m_publicActions;              // actions answered without a session
    QHash<QString, QList<Scripted>> m_scripts;
    QList<PendingFault> m_faults;
    QList<std::function<void()>> m_heldReplies;
    DemoRequestLog m_log;
    DemoFileStore m_files;
    QHash<QString, LastLogin> m_lastLogins;     // by lower-case login name
    QList<QByteArray> m_droppedRequests;        // digests of requests closed without reply
    // Requests carried out and then left unanswered: the network stack's one automatic resend of
    // such a request is dropped too, so the client sees the reply as lost.
    QList<QByteArray> m_actedThenDropped;
    quint64 m_sequence = 0;
};
