#include "DemoBackend.h"
#include "DemoMediaLibrary.h"

#include "DemoEnvelope.h"
#include "DemoPasswordDesk.h"
#include "DemoHttpConnection.h"
#include "desks/DemoDeskRoster.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

const QString GatewayService = QStringLiteral("APPGateway");
const QString MobileService = QStringLiteral("dvmobile");
const QString StorageService = QStringLiteral("storage");
// Actions with logic of their own; every other action is answered from fixture-actions.json.
const QString LoginAction = QStringLiteral("unionLoginApp");
const QString BusinessInfoAction = QStringLiteral("getUserBusiessInfo");
const QString OperationLogAction = QStringLiteral("logOperationApp");
const QString StorageUrlAction = QStringLiteral("getUploadStorageURLApp");
const QString FixtureActionsFile = QStringLiteral("fixture-actions.json");
const QString DefaultBusinessInfoFixture = QStringLiteral("business-info-all-open.json");
// After an accept fails (no file descriptor left, say) the server waits this long, or until a
// connection closes, before it accepts again.
constexpr int AcceptRetryMs = 250;

QByteArray jsonBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Swaps the type of every leaf: numbers become texts, numeric texts numbers, flags texts.
QJsonValue swappedTypes(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::String: {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? QJsonValue(number) : value;
    }
    case QJsonValue::Array: {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(swappedTypes(item));
        return array;
    }
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = swappedTypes(it.value());
        return object;
    }
    default:
        return value;
    }
}

} // namespace

DemoBackend::DemoBackend(QObject *parent)
    : DemoBackend(DemoBackendConfig(), parent)
{
}

DemoBackend::DemoBackend(const DemoBackendConfig &config, QObject *parent)
    : QObject(parent), m_config(config), m_fixtures(config.fixturesDir), m_log(config.requestLogLimitBytes),
      m_files(config.storageLimitBytes)
{
    m_desks = DemoDeskRoster::create();
    m_server = new QTcpServer(this);
    m_acceptRetry = new QTimer(this);
    m_acceptRetry->setSingleShot(true);
    m_acceptRetry->setInterval(AcceptRetryMs);
    connect(m_acceptRetry, &QTimer::timeout, this, &DemoBackend::acceptConnections);
    initialise();
}

DemoBackend::~DemoBackend()
{
    delete m_acceptNotifier; // before the server closes its socket
}

void DemoBackend::initialise()
{
    m_publicActions = {LoginAction, OperationLogAction};
    m_sessionLifetime = m_config.sessionLifetimeSeconds;
    QString error;
    if (!m_signDecoder.loadPrivateKey(m_config.privateKeyPath, &error) || !m_accounts.load(m_fixtures, &error)) {
        m_error = error;
        return;
    }
    if (!m_config.namedKeysPath.isEmpty()) {
        m_namedKeys = DemoNamedKeys::fromFile(m_config.namedKeysPath, &error);
        if (m_namedKeys.isEmpty()) {
            m_error = error.isEmpty() ? QStringLiteral("the key list %1 is empty").arg(m_config.namedKeysPath) : error;
            return;
        }
    }
    if (m_fixtures.exists(FixtureActionsFile)) {
        const QJsonObject table = m_fixtures.object(FixtureActionsFile, &error);
        if (!error.isEmpty()) {
            m_error = error;
            return;
        }
        for (auto it = table.begin(); it != table.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            m_fixtureActions.insert(it.key(), entry.value(QLatin1String("fixture")).toString());
            if (!entry.value(QLatin1String("session")).toBool(true))
                m_publicActions.insert(it.key());
        }
    }
    m_ready = true;
}

bool DemoBackend::listen(quint16 port)
{
    if (!m_ready)
        return false;
    // Clients beyond the cap wait in the listen queue: as deep a one as the system gives, so
    // that they wait there rather than on their handshake being sent again.
    m_server->setListenBacklogSize(SOMAXCONN);
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        m_error = m_server->errorString();
        return false;
    }
    // The server accepts by itself: Qt's own loop takes a want of descriptors for a passing
    // error and tries again at once, for as long as the want lasts.
    m_server->pauseAccepting();
    rlimit files{};
    const rlim_t limit = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : RLIM_INFINITY;
    m_descriptorCeiling = limit == RLIM_INFINITY || limit > rlim_t(INT_MAX) ? INT_MAX : int(limit) - SpareDescriptors;
    m_acceptNotifier = new QSocketNotifier(m_server->socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &DemoBackend::acceptConnections);
    updateAccepting();
    return true;
}

void DemoBackend::close()
{
    m_acceptRetry->stop();
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    m_server->close();
    // A closed server takes no further request, on a kept-alive connection either.
    closeIdleConnections();
}

void DemoBackend::closeIdleConnections()
{
    for (DemoHttpConnection *connection : findChildren<DemoHttpConnection *>(Qt::FindDirectChildrenOnly))
        connection->closeIfIdle();
}

bool DemoBackend::isListening() const
{
    return m_server->isListening();
}

quint16 DemoBackend::port() const
{
    return m_server->serverPort();
}

QString DemoBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString DemoBackend::gatewayUrl(const QString &action) const
{
    return baseUrl() + QLatin1Char('/') + GatewayService + QLatin1Char('/') + action + QStringLiteral(".app");
}

QString DemoBackend::mobileUrl(const QString &action) const
{
    return baseUrl() + QLatin1Char('/') + MobileService + QLatin1Char('/') + action + QStringLiteral(".app");
}

QString DemoBackend::storageUploadUrl(const QString &token) const
{
    if (token.isEmpty())
        return baseUrl() + StorageUploadPath;
    return baseUrl() + StorageUploadPath + QStringLiteral("?token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
}

QString DemoBackend::fixturePath(const QString &name)
{
    return DemoFixtures().path(name);
}

QJsonObject DemoBackend::defaultFixture(const QString &name)
{
    return DemoFixtures().object(name);
}

QString DemoBackend::authenticatorFor(const QString &currentTime) const
{
    const QByteArray digest = QCryptographicHash::hash((m_config.salt + currentTime).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper());
}

// ---- sessions ------------------------------------------------------------------------------

QJsonObject DemoBackend::signIn(const QString &loginName, const QString &corpId)
{
    const DemoAccountBook::Account *account = m_accounts.account(loginName);
    if (!account)
        return {};
    const DemoAccountBook::Corporation *corporation =
        corpId.isEmpty() ? &account->corporations.first() : account->corporation(corpId);
    if (!corporation)
        return {};
    const QString token = m_sessions.issue(account->loginName, corporation->id);
    return DemoAccountBook::userRecord(*account, *corporation, token);
}

void DemoBackend::expireSession(const QString &token) { m_sessions.setState(token, DemoSessionStore::State::Expired); }
void DemoBackend::expireAllSessions() { m_sessions.expireAll(); }
void DemoBackend::invalidateSession(const QString &token) { m_sessions.setState(token, DemoSessionStore::State::Invalid); }
void DemoBackend::endSession(const QString &token) { m_sessions.setState(token, DemoSessionStore::State::Ended); }

std::optional<DemoSessionStore::State> DemoBackend::sessionState(const QString &token) const
{
    const DemoSessionStore::Session *session = m_sessions.find(token);
    if (!session)
        return std::nullopt;
    return session->state;
}

QString DemoBackend::renewedToken(const QString &token) const
{
    const DemoSessionStore::Session *session = m_sessions.find(token);
    return session ? session->renewedToken : QString();
}

QJsonObject DemoBackend::userRecordForSession(const DemoSessionStore::Session &session) const
{
    const DemoAccountBook::Account *account = m_accounts.account(session.loginName);
    const DemoAccountBook::Corporation *corporation = account ? account->corporation(session.corpId) : nullptr;
    if (!corporation)
        return {};
    return DemoAccountBook::userRecord(*account, *corporation, session.token);
}

// ---- scripts and faults --------------------------------------------------------------------

void DemoBackend::scriptReply(const QString &action, const QJsonObject &envelope, int times)
{
    Reply reply;
    reply.body = jsonBytes(envelope);
    reply.isStorage = action == StorageUploadAction;
    reply.scripted = true;
    m_scripts[action].append({reply, times});
}

void DemoBackend::scriptRawReply(const QString &action, const QByteArray &body, int httpStatus,
                                 const QByteArray &contentType, int times)
{
    Reply reply;
    reply.status = httpStatus;
    reply.contentType = contentType;
    reply.body = body;
    reply.isStorage = action == StorageUploadAction;
    reply.scripted = true;
    m_scripts[action].append({reply, times});
}

bool DemoBackend::scriptFixtureReply(const QString &action, const QString &fixtureName, int times)
{
    QString error;
    const QJsonObject envelope = m_fixtures.object(fixtureName, &error);
    if (!error.isEmpty())
        return false;
    scriptReply(action, envelope, times);
    return true;
}

void DemoBackend::clearScriptedReplies(const QString &action)
{
    if (action.isEmpty())
        m_scripts.clear();
    else
        m_scripts.remove(action);
}

std::optional<DemoBackend::Reply> DemoBackend::takeScripted(const QString &action)
{
    const auto it = m_scripts.find(action);
    if (it == m_scripts.end() || it->isEmpty())
        return std::nullopt;
    Scripted &first = it->first();
    const Reply reply = first.reply;
    if (first.remaining != Always && --first.remaining <= 0)
        it->removeFirst();
    return reply;
}

void DemoBackend::injectFault(const QString &action, const DemoFault &fault, int times)
{
    m_faults.append({action, fault, times});
}

void DemoBackend::injectFaultForNext(int requests, const DemoFault &fault)
{
    if (requests <= 0)
        return;
    // Ahead of the per-action faults, in the order given.
    qsizetype at = 0;
    while (at < m_faults.size() && m_faults.at(at).action.isEmpty())
        ++at;
    m_faults.insert(at, {QString(), fault, requests});
}

void DemoBackend::clearFaults()
{
    m_faults.clear();
}

DemoFault DemoBackend::takeFault(const QString &action)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        PendingFault &pending = m_faults[i];
        if (!pending.action.isEmpty() && pending.action != action)
            continue;
        const DemoFault fault = pending.fault;
        if (pending.remaining != Always && --pending.remaining <= 0)
            m_faults.removeAt(i);
        return fault;
    }
    return {};
}

QByteArray DemoBackend::requestDigest(const DemoHttpRequest &request)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(request.method + ' ' + request.path.toUtf8() + '\n');
    hash.addData(request.body);
    return hash.result();
}

// ---- log -----------------------------------------------------------------------------------

QList<DemoRequestRecord> DemoBackend::requests(const QString &action) const
{
    QList<DemoRequestRecord> result;
    for (const DemoRequestRecord &record : m_log.records()) {
        if (record.action == action)
            result.append(record);
    }
    return result;
}

int DemoBackend::requestCount(const QString &action) const
{
    return m_log.count(action);
}

DemoRequestRecord DemoBackend::lastRequest(const QString &action) const
{
    const QList<DemoRequestRecord> &log = m_log.records();
    for (auto it = log.crbegin(); it != log.crend(); ++it) {
        if (action.isEmpty() || it->action == action)
            return *it;
    }
    return {};
}

void DemoBackend::releaseHeldReplies()
{
    const QList<std::function<void()>> held = std::exchange(m_heldReplies, {});
    for (const std::function<void()> &send : held)
        send();
}

void DemoBackend::reset()
{
    m_sessions.clear();
    m_scripts.clear();
    m_faults.clear();
    m_heldReplies.clear();
    m_log.clear();
    m_files.clear();
    m_lastLogins.clear();
    m_droppedRequests.clear();
    m_actedThenDropped.clear();
    m_droppedKeys.clear();
    m_declaredKeys.clear();
    m_messageDesk.reset();
    m_passwordDesk.reset();
    for (const std::unique_ptr<DemoDesk> &desk : m_desks)
        desk->reset();
    m_bills.reset();
    m_checkAuthenticator = true;
    m_checkSession = true;
    m_sessionLifetime = m_config.sessionLifetimeSeconds;
}

// ---- serving -------------------------------------------------------------------------------

void DemoBackend::acceptConnections()
{
    if (!m_acceptNotifier)
        return;
    const DemoHttpConnection::Timeouts timeouts{m_config.idleTimeoutMs, m_config.requestTimeoutMs};
    // Beyond the cap, clients wait in the system's listen queue.
    while (m_connectionCount < m_config.maxConnections) {
        if (!descriptorFree()) {
            acceptFailed();
            break;
        }
        const int descriptor = ::accept4(int(m_server->socketDescriptor()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                acceptFailed(); // out of descriptors or memory
            break;
        }
        auto *socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            ::close(descriptor);
            delete socket;
            continue;
        }
        ++m_connectionCount;
        auto *connection = new DemoHttpConnection(socket, timeouts, this);
        connect(connection, &DemoHttpConnection::requestReady, this, &DemoBackend::handleRequest);
        connect(connection, &QObject::destroyed, this, &DemoBackend::connectionClosed);
    }
    updateAccepting();
}

void DemoBackend::connectionClosed()
{
    --m_connectionCount;
    // A descriptor is free again: an accept that failed for want of one may succeed now.
    m_acceptRetry->stop();
    acceptConnections();
}

void DemoBackend::acceptFailed()
{
    // Trying again at once would fail again at once, as often as the loop turns.
    m_acceptRetry->start();
    updateAccepting();
}

bool DemoBackend::descriptorFree() const
{
    // Descriptors are handed out lowest first: the lowest free one tells how full the table is.
    const int lowest = ::fcntl(int(m_server->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (lowest < 0)
        return false;
    ::close(lowest);
    return lowest < m_descriptorCeiling;
}

void DemoBackend::updateAccepting()
{
    if (m_acceptNotifier)
        m_acceptNotifier->setEnabled(m_connectionCount < m_config.maxConnections && !m_acceptRetry->isActive());
}

void DemoBackend::handleRequest(DemoHttpConnection *connection)
{
    const DemoHttpRequest &request = connection->request();

    DemoRequestRecord record;
    record.sequence = ++m_sequence;
    record.receivedAt = QDateTime::currentDateTimeUtc();
    record.method = request.method;
    record.path = request.path;
    record.query = request.query;
    record.fieldList = request.fieldList();
    record.fields = request.fields();
    record.parts = request.parts();
    record.headers = request.headers;

    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString service = segments.value(0);
    bool isStorage = false;
    if (service == StorageService) {
        record.service = StorageService;
        if (request.path == StorageUploadPath) {
            record.action = StorageUploadAction;
            isStorage = true;
        }
    } else if ((service == GatewayService || service == MobileService) && segments.size() >= 2) {
        record.service = service;
        QString action = segments.mid(1).join(QLatin1Char('/'));
        if (action.endsWith(QLatin1String(".app")))
            action.chop(4);
        record.action = action;
    }
    const QString mediaAction = DemoMediaLibrary::actionFor(request.method, request.path);
    if (!mediaAction.isEmpty())
        record.action = mediaAction;

    const quint64 sequence = record.sequence;
    m_log.append(record);
    emit requestReceived(record);

    // Reading a stored file is plumbing for the image loader, not part of the protocol.
    if (request.method == "GET" && request.path.startsWith(StorageFilesPath)) {
        sendReply(connection, storedFile(request.path.mid(StorageFilesPath.size()), request), sequence);
        return;
    }
    if (!mediaAction.isEmpty()) {
        sendMedia(connection, mediaAction, sequence);
        return;
    }
    if (record.action.isEmpty()) {
        Reply reply = envelopeReply(DemoEnvelope::failure(
            DemoEnvelope::UnknownAction, QStringLiteral("没有这个地址: %1").arg(request.path)));
        reply.status = 404;
        sendReply(connection, reply, sequence);
        return;
    }
    if (request.method != "POST") {
        Reply reply = envelopeReply(DemoEnvelope::failure(
            DemoEnvelope::BadParameter, QStringLiteral("只接受 POST 请求")));
        reply.status = 405;
        sendReply(connection, reply, sequence);
        return;
    }

    const QByteArray digest = requestDigest(request);
    const bool resentAfterAction = m_actedThenDropped.removeOne(digest);
    const bool resent = resentAfterAction || m_droppedRequests.contains(digest);
    const QString action = record.action;
    const DemoFault fault = resent ? DemoFault::closeWithoutReply() : takeFault(action);
    if (fault.kind() == DemoFault::Kind::CloseAfterAction)
        m_actedThenDropped.append(digest);
    if (DemoRequestRecord *logged = loggedRequest(sequence))
        logged->fault = fault.isNone() ? QString() : fault.name();
    // A plain network session sends a request closed unanswered again by itself: the repeat
    // meets the same end, and an action already carried out is not carried out twice.
    if ((fault.kind() == DemoFault::Kind::CloseWithoutReply || fault.kind() == DemoFault::Kind::CloseAfterAction) && !resent) {
        m_droppedRequests.append(digest);
        if (m_droppedRequests.size() > 64)
            m_droppedRequests.removeFirst();
    }

    Reply reply;
    switch (fault.kind()) {
    case DemoFault::Kind::HttpError:
        reply.status = 500;
        reply.contentType = "text/html;charset=UTF-8";
        reply.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        break;
    case DemoFault::Kind::CloseWithoutReply:
        reply.closeWithoutReply = true;
        break;
    case DemoFault::Kind::MalformedJson:
        reply.body = R"({"msgType":"N","rspCode":"000000","rspMsg":"操作成功","rspData":{"list":[{"id":)";
        break;
    case DemoFault::Kind::JsonArray:
        reply.body = R"([{"msgType":"N","rspCode":"000000","rspMsg":"操作成功"}])";
        break;
    case DemoFault::Kind::EmptyBody:
        break;
    case DemoFault::Kind::WrongTypes:
        reply = applyWrongTypes(respond(request, action, isStorage));
        break;
    case DemoFault::Kind::CloseAfterAction:
        reply = respond(request, action, isStorage);
        reply.closeWithoutReply = true;
        break;
    case DemoFault::Kind::None:
    case DemoFault::Kind::Delay:
    case DemoFault::Kind::Hold:
        reply = respond(request, action, isStorage);
        break;
    }

    if (fault.kind() == DemoFault::Kind::Delay) {
        QPointer<DemoHttpConnection> guard(connection);
        QTimer::singleShot(fault.delayMs(), this, [this, guard, reply, sequence] {
            if (guard)
                sendReply(guard, reply, sequence);
        });
        return;
    }
    if (fault.kind() == DemoFault::Kind::Hold) {
        QPointer<DemoHttpConnection> guard(connection);
        m_heldReplies.append([this, guard, reply, sequence] {
            if (guard)
                sendReply(guard, reply, sequence);
        });
        return;
    }
    sendReply(connection, reply, sequence);
}

void DemoBackend::sendMedia(DemoHttpConnection *connection, const QString &action, quint64 sequence)
{
    const DemoFault fault = takeFault(action);
    if (DemoRequestRecord *record = loggedRequest(sequence))
        record->fault = fault.isNone() ? QString() : fault.name();
    if (fault.kind() == DemoFault::Kind::CloseWithoutReply) {
        connection->closeWithoutReply();
        return;
    }
    DemoMediaLibrary::Answer answer;
    // The storage's pictures are for signed-in users only.
    if (action == DemoMediaLibrary::ImageAction && m_checkSession
        && !liveSession(connection->request().queryItem(QStringLiteral("token")))) {
        answer.status = 403;
        answer.contentType = "application/json;charset=UTF-8";
        answer.body = storageReply(403, QStringLiteral("403"), QStringLiteral("登录已失效，请重新登录")).body;
        answer.announcedLength = answer.body.size();
    } else {
        answer = DemoMediaLibrary(m_config.fixturesDir).answer(connection->request());
    }
    if (fault.kind() == DemoFault::Kind::HttpError) {
        answer.status = 500;
        answer.contentType = "text/html;charset=UTF-8";
        answer.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        answer.announcedLength = answer.body.size();
    }
    QPointer<DemoHttpConnection> guard(connection);
    auto send = [this, guard, answer, sequence] {
        // Logged when sent, so a test can wait for an answer that nobody reads any more.
        if (DemoRequestRecord *record = loggedRequest(sequence))
            record->rspCode = QString::number(answer.status);
        if (guard)
            guard->sendReply(answer.status, answer.contentType, answer.body, answer.announcedLength);
    };
    if (fault.kind() == DemoFault::Kind::Delay)
        QTimer::singleShot(fault.delayMs(), this, send);
    else if (fault.kind() == DemoFault::Kind::Hold)
        m_heldReplies.append(send);
    else
        send();
}

QString DemoBackend::loggableText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7f && unit < 0xa0) || unit == 0x2028 || unit == 0x2029 || unit == u'%')
            out += (unit < 0x100 ? QStringLiteral("%") : QStringLiteral("%u"))
                   + QString::number(unsigned(unit), 16).toUpper().rightJustified(unit < 0x100 ? 2 : 4, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

DemoRequestRecord *DemoBackend::loggedRequest(quint64 sequence)
{
    return m_log.find(sequence); // none when the log was cleared while a delayed reply waited
}

void DemoBackend::sendReply(DemoHttpConnection *connection, const Reply &reply, quint64 sequence)
{
    const QString code = replyCode(reply);
    DemoRequestRecord *record = loggedRequest(sequence);
    if (record)
        record->rspCode = code;
    if (m_config.verbose && record)
        qInfo().noquote() << loggableText(QString::fromLatin1(record->method)) << loggableText(record->path) << "->"
                          << reply.status << loggableText(code) << record->fault;
    if (reply.closeWithoutReply)
        connection->closeWithoutReply();
    else
        connection->sendReply(reply.status, reply.contentType, m_namedKeys.isEmpty() || reply.scripted ? reply.body : namedOnly(reply.body, record));
}

QByteArray DemoBackend::namedOnly(const QByteArray &body, const DemoRequestRecord *record)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return body; // not JSON: a fault or a file
    m_declaredKeys.unite(DemoNamedKeys::declaredKeys(document.object()));
    QSet<QString> dropped;
    const QJsonObject kept = m_namedKeys.keepNamed(document.object(), m_declaredKeys, &dropped).toObject();
    if (dropped.isEmpty())
        return body;
    const QString action = record ? record->action : QString();
    for (const QString &key : std::as_const(dropped))
        m_droppedKeys.insert(action + QStringLiteral(": ") + key);
    return jsonBytes(kept);
}

QString DemoBackend::replyCode(const Reply &reply)
{
    const QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    const QJsonValue code = object.value(reply.isStorage ? QLatin1String("code") : QLatin1String("rspCode"));
    return code.isDouble() ? QString::number(code.toDouble()) : code.toString();
}

DemoBackend::Reply DemoBackend::envelopeReply(const QJsonObject &envelope) const
{
    Reply reply;
    reply.body = jsonBytes(envelope);
    return reply;
}

DemoBackend::Reply DemoBackend::applyWrongTypes(Reply reply)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
    if (!document.isObject())
        return reply;
    QJsonObject object = document.object();
    const QLatin1String payload = reply.isStorage ? QLatin1String("data") : QLatin1String("rspData");
    if (object.contains(payload))
        object.insert(payload, swappedTypes(object.value(payload)));
    if (object.contains(QLatin1String("rspTime")))
        object.insert(QStringLiteral("rspTime"), swappedTypes(object.value(QLatin1String("rspTime"))));
    reply.body = jsonBytes(object);
    return reply;
}

// ---- the protocol --------------------------------------------------------------------------

bool DemoBackend::needsSession(const QString &action) const
{
    if (!m_checkSession || m_publicActions.contains(action) || m_passwordDesk.isPublic(action))
        return false;
    const DemoDesk *desk = deskFor(action);
    return !desk || !desk->isPublic(action);
}

DemoDesk *DemoBackend::deskFor(const QString &action, const DemoHttpRequest *request) const
{
    for (const std::unique_ptr<DemoDesk> &desk : m_desks) {
        if (desk->handles(action) && (!request || desk->takes(action, *request)))
            return desk.get();
    }
    return nullptr;
}

QJsonObject DemoBackend::answerAs(const QString &action, const DemoHttpRequest &request, const QString &loginName,
                                  const QString &corpId, const DemoDesk *skip)
{
    bool after = skip == nullptr;
    for (const std::unique_ptr<DemoDesk> &desk : m_desks) {
        if (!after) {
            after = desk.get() == skip;
            continue;
        }
        if (desk->handles(action) && desk->takes(action, request)) {
            const DemoDeskCall call{action, request, loginName, corpId, m_fixtures, m_bills, *this};
            return desk->answer(call);
        }
    }
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(action));
}

std::optional<QJsonObject> DemoBackend::rejectAuthenticator(const DemoHttpRequest &request) const
{
    if (!m_checkAuthenticator)
        return std::nullopt;
    const QString currentTime = request.field(QStringLiteral("currenttime"));
    const QString authenticator = request.field(QStringLiteral("authenticator"));
    if (!currentTime.isEmpty() && authenticator == authenticatorFor(currentTime))
        return std::nullopt;
    return DemoEnvelope::failure(DemoEnvelope::AuthenticatorRejected, QStringLiteral("请求校验失败，请确认客户端版本"));
}

std::optional<QJsonObject> DemoBackend::checkSession(const DemoHttpRequest &request,
                                                     const DemoSessionStore::Session **found)
{
    const QString token = request.field(QStringLiteral("accesstoken"));
    const DemoSessionStore::Session *session = token.isEmpty() ? nullptr : m_sessions.find(token);
    const QJsonObject invalid = DemoEnvelope::failure(DemoEnvelope::SessionInvalid, QStringLiteral("登录已失效，请重新登录"));
    if (!session)
        return invalid;
    if (session->state == DemoSessionStore::State::Active && m_sessionLifetime > 0
        && session->issuedAt.secsTo(QDateTime::currentDateTimeUtc()) >= m_sessionLifetime) {
        m_sessions.setState(token, DemoSessionStore::State::Expired);
    }
    switch (session->state) {
    case DemoSessionStore::State::Active:
        *found = session;
        return std::nullopt;
    case DemoSessionStore::State::Invalid:
        return invalid;
    case DemoSessionStore::State::Ended:
        return DemoEnvelope::failure(DemoEnvelope::SessionEnded, QStringLiteral("您的账号已在其他设备登录，请重新登录"));
    case DemoSessionStore::State::Expired:
        break;
    }

    // An expired session is renewed when the request still proves the account's password.
    const DemoAccountBook::Account *account = m_accounts.account(request.field(QStringLiteral("account")));
    if (!account || account->loginName.compare(session->loginName, Qt::CaseInsensitive) != 0)
        return invalid;
    const std::optional<QString> password = m_signDecoder.decode(request.field(QStringLiteral("sign")));
    if (!password || *password != m_passwordDesk.passwordOf(*account))
        return invalid;
    const QString renewed = m_sessions.renew(token);
    const DemoSessionStore::Session *renewedSession = m_sessions.find(renewed);
    if (!renewedSession)
        return invalid;
    const QJsonObject userInfo = userRecordForSession(*renewedSession);
    return DemoEnvelope::failure(DemoEnvelope::SessionExpired, QStringLiteral("会话已过期，已为您重新登录"),
                                 QJsonObject{{QStringLiteral("userInfo"), userInfo}});
}

DemoBackend::Reply DemoBackend::respond(const DemoHttpRequest &request, const QString &action, bool isStorage)
{
    if (isStorage) {
        // The upload carries no common parameters: the address it was handed names the session.
        const DemoSessionStore::Session *session = liveSession(request.queryItem(QStringLiteral("token")));
        if (m_checkSession && !session)
            return storageReply(200, QStringLiteral("403"), QStringLiteral("登录已失效，请重新登录"));
        if (std::optional<Reply> scripted = takeScripted(action))
            return *scripted;
        return storageUpload(request, session);
    }
    if (const std::optional<QJsonObject> rejected = rejectAuthenticator(request))
        return envelopeReply(*rejected);

    const bool known = action == LoginAction || action == OperationLogAction || action == StorageUrlAction
        || action == BusinessInfoAction || m_passwordDesk.handles(action) || m_messageDesk.handles(action)
        || m_orderDesk.handles(action) || deskFor(action) || m_fixtureActions.contains(action) || !m_scripts.value(action).isEmpty();
    if (!known) {
        return envelopeReply(DemoEnvelope::failure(DemoEnvelope::UnknownAction,
                                                   QStringLiteral("演示服务器不支持接口 %1").arg(action)));
    }

    const DemoSessionStore::Session *session = nullptr;
    if (needsSession(action)) {
        if (const std::optional<QJsonObject> refused = checkSession(request, &session))
            return envelopeReply(*refused);
    }
    if (std::optional<Reply> scripted = takeScripted(action))
        return *scripted;

    if (action == LoginAction)
        return envelopeReply(login(request));
    if (action == OperationLogAction)
        return envelopeReply(DemoEnvelope::success());
    if (action == StorageUrlAction) {
        const QString token = session ? session->token : request.field(QStringLiteral("accesstoken"));
        return envelopeReply(DemoEnvelope::success(storageUploadUrl(token)));
    }
    if (action == BusinessInfoAction) {
        if (!session) // the session check is off: answer for the token's session when it has one
            session = m_sessions.find(request.field(QStringLiteral("accesstoken")));
        return envelopeReply(session ? DemoEnvelope::success(businessInfo(*session))
                                     : DemoEnvelope::failure(DemoEnvelope::SessionInvalid, QStringLiteral("登录已失效，请重新登录")));
    }
    if (m_passwordDesk.handles(action)) {
        if (!session) // the session check is off: answer for the token's session when it has one
            session = m_sessions.find(request.field(QStringLiteral("accesstoken")));
        return envelopeReply(m_passwordDesk.answer(action, request, session ? session->loginName : QString(),
                                                   m_accounts, m_config.fixturesDir));
    }
    if (m_messageDesk.handles(action)) {
        if (!session) // the session check is off: answer for the token's session when it has one
            session = m_sessions.find(request.field(QStringLiteral("accesstoken")));
        QJsonObject answer = m_messageDesk.answer(action, request, session ? session->loginName : QString(), m_fixtures,
                                                     m_bills, m_accounts);
        // Agreeing to or rejecting a task also moves the bill in the workflow desk's lists; the
        // reply of whichever knew the task stands.
        if (DemoDesk *desk = deskFor(action, &request)) {
            const DemoDeskCall call{action, request, session ? session->loginName : QString(),
                                    session ? session->corpId : QString(), m_fixtures, m_bills, *this};
            const QJsonObject moved = desk->answer(call);
            if (answer.value(QLatin1String("msgType")).toString() != QLatin1String("N"))
                answer = moved;
        }
        return envelopeReply(DemoEnvelope::stamped(answer));
    }
    // A kind of order with a desk of its own (flights, trains) is answered there.
    if (m_orderDesk.handles(action) && !deskFor(action, &request))
        return envelopeReply(DemoEnvelope::stamped(m_orderDesk.answer(request, m_fixtures)));
    if (DemoDesk *desk = deskFor(action, &request)) {
        if (!session) // the session check is off: answer for the token's session when it has one
            session = m_sessions.find(request.field(QStringLiteral("accesstoken")));
        const DemoDeskCall call{action, request, session ? session->loginName : QString(),
                                session ? session->corpId : QString(), m_fixtures, m_bills, *this};
        return envelopeReply(DemoEnvelope::stamped(desk->answer(call)));
    }
    const auto fixtureAction = m_fixtureActions.constFind(action);
    if (fixtureAction != m_fixtureActions.cend()) {
        QString error;
        const QJsonObject envelope = m_fixtures.object(fixtureAction.value(), &error);
        if (!error.isEmpty())
            return envelopeReply(DemoEnvelope::failure(DemoEnvelope::ServerException, error));
        return envelopeReply(DemoEnvelope::stamped(envelope));
    }
    // Not reached: actions without an answer of their own were refused above.
    return envelopeReply(DemoEnvelope::failure(DemoEnvelope::UnknownAction,
                                               QStringLiteral("演示服务器不支持接口 %1").arg(action)));
}

QJsonObject DemoBackend::login(const DemoHttpRequest &request)
{
    const QJsonObject rejected = DemoEnvelope::failure(DemoEnvelope::LoginRejected, QStringLiteral("用户名或密码错误"));
    const DemoAccountBook::Account *account = m_accounts.account(request.field(QStringLiteral("account")));
    if (!account)
        return rejected;
    // The login names the password itself; the common "sign" is the stored one, if any.
    const QString sign = request.hasField(QStringLiteral("password")) ? request.field(QStringLiteral("password"))
                                                                     : request.field(QStringLiteral("sign"));
    const std::optional<QString> password = m_signDecoder.decode(sign);
    if (!password || *password != m_passwordDesk.passwordOf(*account))
        return rejected;

    const QString corpId = request.field(QStringLiteral("corpid"));
    const DemoAccountBook::Corporation *corporation = nullptr;
    if (!corpId.isEmpty()) {
        corporation = account->corporation(corpId);
        if (!corporation)
            return DemoEnvelope::failure(DemoEnvelope::UnknownCorporation, QStringLiteral("所选公司不存在"));
    } else if (account->corporations.size() > 1) {
        // The account belongs to several corporations: the client asks again with one of them.
        QList<const DemoAccountBook::Corporation *> all;
        for (const DemoAccountBook::Corporation &item : account->corporations)
            all.append(&item);
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("corpInfo"), DemoAccountBook::corporationList(all)}},
                                     QStringLiteral("请选择登录公司"));
    } else {
        corporation = &account->corporations.first();
    }

    const QString token = m_sessions.issue(account->loginName, corporation->id);
    QJsonObject userInfo = DemoAccountBook::userRecord(*account, *corporation, token);
    // The reply names the device of the previous login, which the client compares with its own.
    const QString key = account->loginName.toLower();
    const auto previous = m_lastLogins.constFind(key);
    if (previous != m_lastLogins.cend()) {
        userInfo.insert(QStringLiteral("machineInfo"),
                        QJsonObject{{QStringLiteral("accountId"), userInfo.value(QLatin1String("id"))},
                                    {QStringLiteral("machineCode"), previous->machineCode},
                                    {QStringLiteral("machine"), previous->machine},
                                    {QStringLiteral("loginTime"), previous->loginTime}});
    }
    m_lastLogins.insert(key, {request.field(QStringLiteral("machinecode")), request.field(QStringLiteral("machinetype")),
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});

    return DemoEnvelope::success(QJsonObject{{QStringLiteral("corpInfo"), DemoAccountBook::corporationList({corporation})},
                                             {QStringLiteral("userInfo"), userInfo}},
                                 QStringLiteral("登录成功"));
}

QJsonObject DemoBackend::businessInfo(const DemoSessionStore::Session &session) const
{
    const DemoAccountBook::Account *account = m_accounts.account(session.loginName);
    const DemoAccountBook::Corporation *corporation = account ? account->corporation(session.corpId) : nullptr;
    if (corporation && !corporation->businessInfo.isEmpty())
        return corporation->businessInfo;
    return m_fixtures.object(DefaultBusinessInfoFixture).value(QLatin1String("rspData")).toObject();
}

const DemoSessionStore::Session *DemoBackend::liveSession(const QString &token) const
{
    const DemoSessionStore::Session *session = token.isEmpty() ? nullptr : m_sessions.find(token);
    // An expired session lives on in the one that renewed it; the chain is short, but bounded.
    for (int hop = 0; session && hop < 16; ++hop) {
        switch (session->state) {
        case DemoSessionStore::State::Active:
            if (m_sessionLifetime > 0 && session->issuedAt.secsTo(QDateTime::currentDateTimeUtc()) >= m_sessionLifetime)
                return nullptr;
            return session;
        case DemoSessionStore::State::Expired:
            session = session->renewedToken.isEmpty() ? nullptr : m_sessions.find(session->renewedToken);
            break;
        case DemoSessionStore::State::Invalid:
        case DemoSessionStore::State::Ended:
            return nullptr;
        }
    }
    return nullptr;
}

DemoBackend::Reply DemoBackend::storageReply(int status, const QString &code, const QString &message) const
{
    Reply reply;
    reply.status = status;
    reply.isStorage = true;
    reply.body = jsonBytes(DemoEnvelope::storage(code, message));
    return reply;
}

DemoBackend::Reply DemoBackend::storageUpload(const DemoHttpRequest &request, const DemoSessionStore::Session *session)
{
    const DemoHttpRequest::Part *part = request.part(QStringLiteral("qdr_storage_file"));
    if (!part)
        return storageReply(200, QStringLiteral("400"), QStringLiteral("缺少上传文件 qdr_storage_file"));
    StoredFile file;
    file.fileName = part->fileName;
    file.contentType = part->contentType.isEmpty() ? QByteArray("application/octet-stream") : part->contentType;
    file.data = part->data;
    if (session)
        file.corpId = session->corpId;
    const qint64 size = file.data.size();
    const QString code = m_files.add(std::move(file));
    const QString url = baseUrl() + StorageFilesPath + code;
    Reply reply;
    reply.isStorage = true;
    reply.body = jsonBytes(DemoEnvelope::storage(QStringLiteral("0"), QStringLiteral("上传成功"),
                                                 QJsonObject{{QStringLiteral("fileCode"), code},
                                                             {QStringLiteral("fileUrl"), url},
                                                             {QStringLiteral("thumbnailsFileCode"), code},
                                                             {QStringLiteral("ThumbnailsFileUrl"), url},
                                                             {QStringLiteral("fileName"), part->fileName},
                                                             {QStringLiteral("fileSize"), double(size)}}));
    return reply;
}

DemoBackend::Reply DemoBackend::storedFile(const QString &code, const DemoHttpRequest &request) const
{
    const StoredFile *file = m_files.find(code);
    if (!file)
        return storageReply(404, QStringLiteral("404"), QStringLiteral("文件不存在"));
    // The image loader sends no session: the code, which cannot be guessed, is the key. A
    // request that does name a session is held to the uploader's corporation.
    const QString token = request.queryItem(QStringLiteral("token"));
    if (m_checkSession && !token.isEmpty()) {
        const DemoSessionStore::Session *session = liveSession(token);
        if (!session)
            return storageReply(403, QStringLiteral("403"), QStringLiteral("登录已失效，请重新登录"));
        if (!file->corpId.isEmpty() && session->corpId != file->corpId)
            return storageReply(403, QStringLiteral("403"), QStringLiteral("无权查看该文件"));
    }
    Reply reply;
    reply.contentType = file->contentType;
    reply.body = file->data;
    return reply;
}

#include "moc_DemoBackend.cpp"
