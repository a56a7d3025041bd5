/*
 * Sends form posts and JPEG uploads through one shared manager and answers each caller's block at
 * most once. A request becomes a task, a child of the manager, which send or sendUpload puts on
 * the wire; watch collects its reply, replyFinished sorts network failures from server answers,
 * and complete ends it. When a session expires, one task becomes the renewal leader and is
 * repeated with the renewed session, while others that expire meanwhile wait for its result. This
 * state has no lock: it is touched on the manager's thread, and the posting entry points queue
 * themselves there.
 */
#include "RQHTTPManager.h"

#include "LoginVIPInf.h"
#include "RQNotificationCenter.h"
#include "RQReachability.h"
#include "RQRequestBody.h"
#include "RequestCommomData.h"
#include "UserInfo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <utility>

// One line per request: off unless a logging rule turns it on (QT_LOGGING_RULES="tvx.network.info=true").
Q_LOGGING_CATEGORY(lcRequestRoad, "tvx.network", QtWarningMsg)

namespace {

// The form key of the session token; send reads it back from the finished form to remember which
// token went out.
const QString kAccessToken = QStringLiteral("accesstoken");
// The platform's code for a reply longer than the client takes.
constexpr int kReplyTooLargeCode = -1103;
// The client's code for a body that does not parse as JSON.
constexpr int kUnreadableReplyCode = 3840;
// What the network may read ahead of the road.
constexpr qint64 kReadChunkBytes = 1024 * 1024;

// The shared manager; replaced only through resetShareManager.
QMutex sharedManagerMutex;
RQHTTPManager *sharedManager = nullptr;

bool onManagerThread(const QObject *manager)
{
    // Tasks, timers and replies belong to the manager's thread, so callers elsewhere must queue
    // their work instead of touching them.
    return QThread::currentThread() == manager->thread();
}

// What a log may show of an address: scheme, host and path, never a query or user part.
QString loggableUrl(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QString formText(const QVariant &value)
{
    // Booleans go out as 1 or 0, not as the words true and false that toString gives.
    // Floating-point values use the fewest digits that read back to the same number, so 0.1 stays
    // "0.1".
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Flattens a nested value into pairs by calling itself with a longer key. A map {"a": {"b": 1}}
// gives a[b]=1, and a list under "ids" holding 1 and 2 gives ids[]=1 and ids[]=2, in list order.
void appendFormPairs(QList<std::pair<QString, QString>> &pairs, const QString &key, const QVariant &value)
{
    // JSON wrappers are first turned into plain variants, because the tests below only know
    // variant maps and lists.
    QVariant plain = value;
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        plain = value.value<QJsonValue>().toVariant();
    else if (value.metaType() == QMetaType::fromType<QJsonObject>())
        plain = value.value<QJsonObject>().toVariantMap();
    else if (value.metaType() == QMetaType::fromType<QJsonArray>())
        plain = value.value<QJsonArray>().toVariantList();

    // A null value adds no pair at all, so its key is absent from the body. An empty map or list
    // ends the same way, as its loop has nothing to visit.
    if (!plain.isValid() || plain.isNull())
        return;
    const int type = plain.metaType().id();
    if (type == QMetaType::QVariantMap) {
        const QVariantMap map = plain.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            appendFormPairs(pairs, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
        return;
    }
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        for (const QVariant &element : plain.toList())
            appendFormPairs(pairs, key + QStringLiteral("[]"), element);
        return;
    }
    pairs.append({key, formText(plain)});
}

} // namespace

RQHTTPManager::RQHTTPManager(QObject *parent) : QObject(parent)
{
    // Both flags are raised so that the call below fills in the default timeout and content types;
    // without them the manager would start with neither set here.
    isNextRequestResetTimeOutInterval = true;
    isNextRequestResetAcceptableContentTypes = true;
    processPostRequest();
}

RQHTTPManager *RQHTTPManager::shareManager()
{
    QMutexLocker locker(&sharedManagerMutex);
    // Creation happens under the lock, so two threads asking at once get the same manager. It has
    // no parent, which moveToThread requires, and it lives until resetShareManager.
    if (!sharedManager) {
        sharedManager = new RQHTTPManager;
        // Completions and notifications run on the GUI thread, whoever asked first.
        if (QCoreApplication::instance())
            sharedManager->moveToThread(QCoreApplication::instance()->thread());
    }
    return sharedManager;
}

void RQHTTPManager::resetShareManager()
{
    RQHTTPManager *ended = nullptr;
    {
        QMutexLocker locker(&sharedManagerMutex);
        // The pointer is taken out under the lock but the manager is ended after the lock is
        // released. A call to shareManager from then on builds a new one.
        ended = std::exchange(sharedManager, nullptr);
    }
    if (!ended)
        return;
    if (!onManagerThread(ended)) {
        // The manager's children must be destroyed on their own thread, so the work is queued
        // there and the caller returns before it has happened.
        QMetaObject::invokeMethod(ended, [ended] {
            ended->dropOperations();
            delete ended;
        }, Qt::QueuedConnection);
        return;
    }
    ended->dropOperations();
    delete ended;
}

void RQHTTPManager::dropOperations()
{
    // The callers' blocks may point at what no longer exists: they are dropped uncalled.
    const QList<RQHTTPTask *> tasks = findChildren<RQHTTPTask *>(Qt::FindDirectChildrenOnly);
    for (RQHTTPTask *task : tasks) {
        // Marking the task finished makes complete return at once, should anything still reach it
        // before the task is deleted.
        task->m_finished = true;
        task->m_block = nullptr;
        task->m_progress = nullptr;
    }
    // Tasks go before the transfers are aborted: their deletion disconnects the reply handlers, so
    // the finished signals sent by abort below no longer reach replyFinished.
    qDeleteAll(tasks);
    m_waitingForRenewal.clear();
    m_renewalInFlight = false;
    // Others that borrowed the session (the image loader) hear their transfers end.
    if (m_session) {
        const QList<QNetworkReply *> replies = m_session->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies) {
            if (reply->isRunning())
                reply->abort();
        }
    }
}

QNetworkAccessManager *RQHTTPManager::sessionManager()
{
    // The session is built on first use, so it belongs to the thread that asks; call this on the
    // manager's thread. The redirect policy follows redirects but refuses one from https to http.
    if (!m_session) {
        m_session = new QNetworkAccessManager(this);
        m_session->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return m_session;
}

void RQHTTPManager::processPostRequest()
{
    // Each flag works once: it restores its default and is lowered again. While a flag stays down,
    // a custom timeout or type list carries over to later requests. Both send and sendUpload call
    // this before watch starts the timer, so a restored timeout already counts for that request.
    if (isNextRequestResetTimeOutInterval) {
        setTimeoutInterval(kDefaultTimeoutInterval);
        isNextRequestResetTimeOutInterval = false;
    }
    if (isNextRequestResetAcceptableContentTypes) {
        m_acceptableContentTypes = {QStringLiteral("text/html"),        QStringLiteral("text/plain"),
                                    QStringLiteral("text/json"),        QStringLiteral("text/javascript"),
                                    QStringLiteral("application/json"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/png"),        QStringLiteral("image/webp")};
        isNextRequestResetAcceptableContentTypes = false;
    }
}

void RQHTTPManager::setTimeoutInterval(double seconds)
{
    // Zero or a negative number means the default, so a request can't be left with no time at all.
    m_timeoutInterval = seconds > 0 ? seconds : kDefaultTimeoutInterval;
}

// Pairs follow the map's sorted key order. Keys are percent-encoded as well as values, so the
// brackets of nested keys change too: a[b] with the value "x y" becomes a%5Bb%5D=x%20y. An empty
// form gives an empty body.
QByteArray RQHTTPManager::formEncoded(const QVariantMap &form)
{
    QList<std::pair<QString, QString>> pairs;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        appendFormPairs(pairs, it.key(), it.value());
    QByteArray body;
    for (const auto &[key, value] : std::as_const(pairs)) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

int RQHTTPManager::networkErrorCode(QNetworkReply::NetworkError error, bool timedOut, bool cancelled)
{
    // A timeout and a cancel both end in abort, which reports the same cancelled error, so the
    // flags must be read before the error itself.
    if (timedOut)
        return -1001;
    if (cancelled)
        return -999;
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return -1001;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return -1009;
    default:
        break;
    }
    // Reachability is asked before the connection errors: a failed host lookup without a network
    // reports -1009, and only with a network -1003.
    if (!RQReachability::isReachable())
        return -1009;
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return -1003;
    case QNetworkReply::ConnectionRefusedError:
        return -1004;
    case QNetworkReply::RemoteHostClosedError:
    // The connection closed under a request the session may not send again by itself.
    case QNetworkReply::ContentReSendError:
        return -1005;
    case QNetworkReply::OperationCanceledError:
        return -999;
    case QNetworkReply::SslHandshakeFailedError:
        return -1200;
    default:
        break;
    }
    // Replies with an HTTP error status: the server answered badly.
    if (error >= QNetworkReply::ContentAccessDenied)
        return -1011;
    return -1;
}

// ---- posting ----

RQHTTPTask *RQHTTPManager::postURL(const QString &action, const QVariantMap &parameters, const QObject *context,
                                   ResponseBlock block)
{
    // The short forms fill in the suffix and the retry after an expired session as true.
    return postURL(action, parameters, true, true, context, std::move(block));
}

RQHTTPTask *RQHTTPManager::postURL(const QString &action, const QVariantMap &parameters, bool needSuffix,
                                   const QObject *context, ResponseBlock block)
{
    return postURL(action, parameters, needSuffix, true, context, std::move(block));
}

RQHTTPTask *RQHTTPManager::postURL(const QString &action, const QVariantMap &parameters, bool needSuffix,
                                   bool needRetry, const QObject *context, ResponseBlock block)
{
    // On the manager's thread the request starts at once and the task is returned. From another
    // thread it is queued and the result is null, so such a caller has no handle to cancel it
    // with.
    RQHTTPManager *manager = shareManager();
    if (onManagerThread(manager))
        return manager->startPost(action, parameters, needSuffix, needRetry, context, std::move(block));
    // The context may be destroyed before the queued call runs. The guard notices that, and
    // hasContext tells a destroyed context from one that was never given, which must not stop the
    // request.
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    QMetaObject::invokeMethod(
        manager,
        [manager, action, parameters, needSuffix, needRetry, guard, hasContext, block = std::move(block)]() mutable {
            if (hasContext && !guard)
                return;
            manager->startPost(action, parameters, needSuffix, needRetry, guard.data(), std::move(block));
        },
        Qt::QueuedConnection);
    return nullptr;
}

RQHTTPTask *RQHTTPManager::startPost(const QString &action, const QVariantMap &parameters, bool needSuffix,
                                     bool needRetry, const QObject *context, ResponseBlock block)
{
    auto *task = new RQHTTPTask(RQHTTPTask::Kind::Post, this);
    task->m_action = action;
    task->m_parameters = parameters;
    task->m_needSuffix = needSuffix;
    task->m_needRetry = needRetry;
    task->m_context = context;
    // Kept apart from the pointer so that complete can tell "no context was given", where the
    // block runs, from "the context is gone", where it is dropped.
    task->m_hasContext = context != nullptr;
    task->m_block = std::move(block);
    send(task);
    return task;
}

// Sends a task for the first time or again after a renewal. The address and the common parameters
// are built anew each time from the task's own action and parameters, so a repeat picks up the
// renewed session and never carries the old token along.
void RQHTTPManager::send(RQHTTPTask *task)
{
    const QString url = RequestCommomData::URLWithRelativeURL(task->m_action, QString(), task->m_needSuffix);
    const QVariantMap form = RequestCommomData::addCommomPostDictionary(task->m_parameters);
    // handleExpired compares this token with the stored one to see whether the session was renewed
    // while the request was under way.
    task->m_sentToken = form.value(kAccessToken).toString();
    // Restarted for a repeat too, so the logged time covers the last sending only.
    task->m_started.start();
    processPostRequest();

    QNetworkRequest request(QUrl::fromEncoded(url.toUtf8()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json, text/json, text/javascript, text/plain, text/html"));
    auto *body = new RQRequestBody(formEncoded(form));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    task->m_reply = sessionManager()->post(request, body);
    // The network reads the body while it sends, so the body must live as long as the reply; as
    // its child it is deleted with it.
    body->setParent(task->m_reply);
    watch(task);
}

// Uploads an image to a full address instead of a server action. The JPEG is encoded here on the
// calling thread, so a large image costs its caller time, while the sending happens on the
// manager's thread. As with postURL, the task is returned only to a caller on that thread.
RQHTTPTask *RQHTTPManager::postAbsoluteURL(const QString &url, const QImage &image, const QObject *context,
                                           ResponseBlock block, ProgressBlock progress)
{
    RQHTTPManager *manager = shareManager();
    const QUrl address(url, QUrl::StrictMode);
    // Strict parsing rejects malformed text, and an address without a scheme, such as "host/path",
    // counts as relative and is refused too.
    if (url.isEmpty() || !address.isValid() || address.isRelative()) {
        // The caller still hears back once, on the GUI thread, as for every other failure.
        QPointer<const QObject> guard(context);
        const bool hasContext = context != nullptr;
        QMetaObject::invokeMethod(
            manager,
            [guard, hasContext, block = std::move(block)] {
                if ((hasContext && !guard) || !block)
                    return;
                block(false, ResponseData::dataWithJsonError(0), RQError::errorWithErrorInf(QStringLiteral("参数异常")));
            },
            Qt::QueuedConnection);
        return nullptr;
    }

    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 100);
    }
    // The context is held as a bare pointer here, so start may run only while it is known to be
    // alive: directly within this call, or in the queued call after its guard was checked.
    auto start = [manager, url, jpeg, context, block = std::move(block), progress = std::move(progress)]() mutable {
        auto *task = new RQHTTPTask(RQHTTPTask::Kind::Upload, manager);
        task->m_action = url;
        task->m_uploadData = jpeg;
        task->m_context = context;
        task->m_hasContext = context != nullptr;
        task->m_block = std::move(block);
        task->m_progress = std::move(progress);
        // An upload never renews the session: replyFinished completes it without going through
        // handleEnvelope.
        task->m_needRetry = false;
        manager->sendUpload(task);
        return task;
    };
    if (onManagerThread(manager))
        return start();
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    QMetaObject::invokeMethod(
        manager,
        [guard, hasContext, start = std::move(start)]() mutable {
            if (!hasContext || guard)
                start();
        },
        Qt::QueuedConnection);
    return nullptr;
}

// Sends the task's JPEG bytes as a form with a single file part. Ownership forms a chain: the body
// belongs to the multipart and the multipart to the reply, so all three go together when the reply
// is deleted.
void RQHTTPManager::sendUpload(RQHTTPTask *task)
{
    processPostRequest();
    task->m_started.start();
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArrayLiteral("form-data; name=\"qdr_storage_file\"; filename=\"iOS.jpeg\""));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    auto *body = new RQRequestBody(task->m_uploadData, multiPart);
    part.setBodyDevice(body);
    multiPart->append(part);

    QNetworkRequest request(QUrl(task->m_action, QUrl::StrictMode));
    task->m_reply = sessionManager()->post(request, multiPart);
    multiPart->setParent(task->m_reply);
    connect(task->m_reply, &QNetworkReply::uploadProgress, task, [task](qint64 sent, qint64 total) {
        // A caller that went (a screen closed while its pictures upload) hears nothing more.
        if (!task->m_progress || total <= 0 || (task->m_hasContext && !task->m_context))
            return;
        // The block receives whole percents from 0 to 100, as the division is done on integers: 1
        // of 3 bytes gives 33.
        task->m_progress(double(sent * 100 / total));
    });
    watch(task);
}

// Follows the task's current reply until it finishes: it runs the idle timer, collects the body
// and enforces the size cap. It is called again for a repeat, which reuses the timer but connects
// a new reply.
void RQHTTPManager::watch(RQHTTPTask *task)
{
    if (!task->m_timeout) {
        task->m_timeout = new QTimer(task);
        task->m_timeout->setSingleShot(true);
        connect(task->m_timeout, &QTimer::timeout, task, [task] {
            task->m_timedOut = true;
            if (task->m_reply)
                task->m_reply->abort();
        });
    }
    restartTimeout(task);
    QNetworkReply *reply = task->m_reply;
    // Any progress means the server is still there; the timeout counts idle time.
    connect(reply, &QNetworkReply::uploadProgress, task, [this, task] { restartTimeout(task); });
    // The body is taken as it comes, through a small buffer: the network is read no faster than
    // the road takes it, so a reply past the cap is cut off with no more than the cap held.
    reply->setReadBufferSize(kReadChunkBytes);
    const auto refuse = [task, reply] {
        if (!task->m_tooLarge)
            qWarning("RQHTTPManager: a reply passed %lld bytes and was cut off", kMaxReplyBytes);
        task->m_tooLarge = true;
        task->m_body.clear();
        reply->abort();
    };
    connect(reply, &QNetworkReply::readyRead, task, [task, reply, refuse] {
        // Buffered signals of a refused reply, or of one that is no longer the task's current
        // reply, must not add to the body.
        if (task->m_tooLarge || task->m_reply != reply)
            return;
        // Refused before the bytes past the cap are taken in.
        if (task->m_body.size() + reply->bytesAvailable() > kMaxReplyBytes) {
            refuse();
            return;
        }
        task->m_body += reply->readAll();
    });
    connect(reply, &QNetworkReply::downloadProgress, task, [this, task, reply, refuse](qint64, qint64 total) {
        // A reply that announces more than the cap is refused before it comes.
        if (total > kMaxReplyBytes && task->m_reply == reply) {
            refuse();
            return;
        }
        restartTimeout(task);
    });
    connect(reply, &QNetworkReply::finished, task, [this, task, reply] {
        // The check ensures that only the current reply can finish the task. The reply is released
        // later rather than at once, because this handler runs inside its own signal.
        if (task->m_reply == reply)
            replyFinished(task);
        reply->deleteLater();
    });
}

void RQHTTPManager::restartTimeout(RQHTTPTask *task)
{
    // The interval is in seconds and the timer in milliseconds: 0.5 becomes 500. At least 1 is
    // used, so a tiny interval cut down to 0 still gives a valid wait.
    if (task->m_timeout)
        task->m_timeout->start(qMax(1, int(m_timeoutInterval * 1000)));
}

// ---- replies ----

void RQHTTPManager::replyFinished(RQHTTPTask *task)
{
    // Turns a finished reply into an outcome. Transport errors, refused content types and
    // unreadable bodies end the task as network failures; an upload is completed from its own
    // reply format; other posts pass their envelope on to handleEnvelope.
    QNetworkReply *reply = task->m_reply;
    task->m_reply = nullptr;
    if (task->m_timeout)
        task->m_timeout->stop();
    QByteArray body = std::exchange(task->m_body, {});
    // Bytes that arrived after the last readyRead are still in the reply. They are added here,
    // which is why the cap is tested once more.
    if (reply->isOpen() && !task->m_tooLarge)
        body += reply->readAll();
    if (body.size() > kMaxReplyBytes) {
        task->m_tooLarge = true;
        body.clear();
    }
    const QUrl url = reply->url();

    // A reply that was too large counts as failed even if the transport reports no error, as when
    // the cap is passed only by the last bytes.
    QNetworkReply::NetworkError failure = task->m_tooLarge ? QNetworkReply::OperationCanceledError : reply->error();
    bool unacceptableType = false;
    if (failure == QNetworkReply::NoError && !body.trimmed().isEmpty()) {
        // Parameters are cut off before the comparison, so "application/json; charset=utf-8" is
        // matched as "application/json". An empty body or a missing type header isn't refused.
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        unacceptableType = !type.isEmpty() && !m_acceptableContentTypes.contains(type);
    }

    // A body that is not JSON fails in the client, as an unacceptable type does: the network road.
    // Only a reply that did not read as an envelope is looked at again.
    bool unreadable = false;
    ResponseData response;
    RQError error;
    if (failure == QNetworkReply::NoError && !unacceptableType && task->kind() != RQHTTPTask::Kind::Upload) {
        response = ResponseData::dataWithResponseBody(body, &error);
        unreadable = response.code == ResponseData::CodeUnknownType && ResponseData::isUnreadableBody(body);
    } else if (failure == QNetworkReply::NoError && !unacceptableType) {
        unreadable = ResponseData::isUnreadableBody(body);
    }

    if (failure != QNetworkReply::NoError || unacceptableType || unreadable) {
        // Several causes can hold at once, so the order matters: a refused reply was also aborted,
        // and its own code has to win over the one for a cancelled transfer.
        const int code = task->m_tooLarge ? kReplyTooLargeCode
                         : unacceptableType ? -1016
                         : unreadable       ? kUnreadableReplyCode
                                            : networkErrorCode(failure, task->m_timedOut, task->m_cancelled);
        const RQError error = RQError::errorWithNetworkErrorCode(code);
        qCInfo(lcRequestRoad).noquote() << (task->kind() == RQHTTPTask::Kind::Upload ? QStringLiteral("upload") : task->action())
                                        << loggableUrl(url) << "failed" << code << task->m_started.elapsed() << "ms";
        complete(task, false, ResponseData::dataWithNetworkError(error), error);
        // The leader's failure must also end the renewal, or the waiting tasks would never be
        // released. A network failure isn't a refusal of the session, so they are repeated.
        if (task == m_renewalLeader)
            renewalFinished(ResponseData::dataWithNetworkError(error));
        return;
    }

    if (task->kind() == RQHTTPTask::Kind::Upload) {
        if (body.trimmed().isEmpty()) {
            response = ResponseData::dataWithEmptyResponse(&error);
        } else {
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
            response = document.isNull() ? ResponseData::dataWithEmptyResponse(&error)
                                         : ResponseData::dataWithResponseUploadImageJson(
                                               document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                                               &error);
        }
        qCInfo(lcRequestRoad).noquote() << "upload" << loggableUrl(url) << "code" << response.code
                                        << task->m_started.elapsed() << "ms";
        // The caller shows the error's text, so a failed upload that came without one gets the
        // general message.
        if (response.code != ResponseData::CodeSuccess && error.domain().isEmpty())
            error = RQError::errorWithErrorInf(ResponseData::callFailedMessage());
        complete(task, response.code == ResponseData::CodeSuccess, response, error);
        return;
    }

    qCInfo(lcRequestRoad).noquote() << task->action() << "code" << response.code << response.rspCode
                                    << task->m_started.elapsed() << "ms";
    handleEnvelope(task, response, error);
}

void RQHTTPManager::handleEnvelope(RQHTTPTask *task, ResponseData response, RQError error)
{
    // A failure the server sent without a text still needs one the user can read.
    if (response.code != ResponseData::CodeSuccess && error.domain().isEmpty())
        error = RQError::errorWithErrorInf(ResponseData::callFailedMessage());

    // Read before the switch, since handleExpired can make this very task the leader. Testing
    // afterwards would end the renewal that had only just begun, before its repeat was answered.
    const bool leader = task == m_renewalLeader;
    switch (response.code) {
    case ResponseData::CodeSuccess:
        complete(task, true, response, error);
        break;
    case ResponseData::CodeTokenExpired:
        handleExpired(task, response, error);
        break;
    case ResponseData::CodeTokenInvalid:
    case ResponseData::CodeTokenEnded:
        // The caller's block runs before the notification, so its screen has its answer before
        // observers react to the lost session.
        complete(task, false, response, error);
        postTokenInvalid(error);
        break;
    default:
        complete(task, false, response, error);
        if (response.rspMsg.contains(QLatin1String("MyBatisSystemException")))
            postTokenInvalid(error);
        break;
    }
    if (leader)
        renewalFinished(response);
}

// Decides what an expired session means for this task: give up, wait for a running renewal, repeat
// with a token that is already newer, or start the renewal itself. The first two checks have to
// come in this order, as a task that may not renew must not wait either.
void RQHTTPManager::handleExpired(RQHTTPTask *task, const ResponseData &response, const RQError &error)
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    // A repeated task may not renew again, which limits each request to one repeat and prevents an
    // endless loop when the server keeps answering "expired".
    const bool canRenew = task->m_needRetry && !task->m_isRepeat && user.has_value() && LoginVIPInf::share().has_value();
    if (!canRenew) {
        complete(task, false, response, error);
        postTokenInvalid(error);
        return;
    }
    if (m_renewalInFlight) {
        // Another reply is already renewing this session: wait for it, then repeat.
        task->m_waitingForRenewal = true;
        task->m_pendingResponse = response;
        task->m_pendingError = error;
        m_waitingForRenewal.append(task);
        return;
    }
    // Two requests go out with token A; the first renews the session to B and finishes. When the
    // second reports A expired, A differs from B, so it is only repeated.
    if (!task->m_sentToken.isEmpty() && task->m_sentToken != user->accesstoken) {
        // The session was renewed since this request went out: repeat it with the new token
        // instead of replacing the renewed session once more.
        repeat(task);
        return;
    }
    // The expired reply itself carries the data of the renewed session. If none can be read from
    // it, the session is over and observers are told.
    std::optional<UserInfo> renewed = UserInfo::userInfoWithJsonResponseData(response);
    if (!renewed) {
        complete(task, false, response, error);
        postTokenInvalid(error);
        return;
    }
    // Saved before the repeat, which builds its form anew and has to find the new session. The
    // leader is set before it too, because repeat can end a cancelled task at once and
    // finishCancelled then checks for the leader.
    renewed->save();
    m_renewalInFlight = true;
    m_renewalLeader = task;
    repeat(task);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyAutoLoginSuccess));
}

void RQHTTPManager::repeat(RQHTTPTask *task)
{
    // Both marks make a second expiry end the task in handleExpired.
    task->m_isRepeat = true;
    task->m_needRetry = false;
    task->m_waitingForRenewal = false;
    // A task cancelled in the meantime is not sent again, but its caller still gets the cancelled
    // answer.
    if (task->m_cancelled) {
        finishCancelled(task);
        return;
    }
    send(task);
}

void RQHTTPManager::renewalFinished(const ResponseData &response)
{
    // The state is cleared and the list emptied before any task is touched: the blocks called
    // below may post again, and a repeated task can start work that needs a fresh renewal state.
    m_renewalInFlight = false;
    m_renewalLeader = nullptr;
    const QList<QPointer<RQHTTPTask>> waiting = std::exchange(m_waitingForRenewal, {});
    // When even the renewed session was refused, the others end with their own expiry reply;
    // the refusal itself has already been announced.
    const bool sessionGone = response.code == ResponseData::CodeTokenExpired || response.code == ResponseData::CodeTokenInvalid
        || response.code == ResponseData::CodeTokenEnded;
    for (const QPointer<RQHTTPTask> &task : waiting) {
        // An earlier block in this loop may have cancelled or deleted a task, so each is checked
        // when its turn comes.
        if (!task || task->m_finished)
            continue;
        if (sessionGone)
            complete(task, false, task->m_pendingResponse, task->m_pendingError);
        else
            repeat(task);
    }
}

void RQHTTPManager::cancelAllOperations()
{
    // Works on a snapshot, so requests posted by the blocks during cancelling are left running.
    cancelOperations(operations());
}

QList<QPointer<RQHTTPTask>> RQHTTPManager::operations() const
{
    QList<QPointer<RQHTTPTask>> tasks;
    // The manager's direct children are its list of tasks. A finished one stays a child until its
    // delayed deletion, so it is filtered out here.
    for (RQHTTPTask *task : findChildren<RQHTTPTask *>(Qt::FindDirectChildrenOnly)) {
        if (!task->isFinished())
            tasks.append(task);
    }
    return tasks;
}

void RQHTTPManager::cancelOperations(const QList<QPointer<RQHTTPTask>> &tasks)
{
    // Cancelling one task can finish others (a renewal leader releases its waiters), so each
    // task is checked again when its turn comes.
    for (const QPointer<RQHTTPTask> &task : tasks) {
        if (task && !task->isFinished())
            task->cancel();
    }
}

void RQHTTPManager::finishCancelled(RQHTTPTask *task)
{
    // Removed first, so that a renewal ending below or later doesn't handle this task again.
    m_waitingForRenewal.removeAll(task);
    const RQError error = RQError::errorWithNetworkErrorCode(-999);
    complete(task, false, ResponseData::dataWithNetworkError(error), error);
    if (task == m_renewalLeader)
        renewalFinished(ResponseData::dataWithNetworkError(error));
}

// The single way a task ends. The finished mark makes a second call do nothing, which keeps the
// block from running twice when, for example, a cancel and a reply meet.
void RQHTTPManager::complete(RQHTTPTask *task, bool success, const ResponseData &response, const RQError &error)
{
    if (task->m_finished)
        return;
    task->m_finished = true;
    if (task->m_timeout)
        task->m_timeout->stop();
    const bool callerAlive = !task->m_hasContext || task->m_context;
    // The block is moved out and the task's state settled before the call, because the block may
    // post, cancel or close its screen. Deletion is delayed, as callers still compare the task and
    // renewalFinished passes references to its pending reply.
    RQHTTPTask::ResponseBlock block = std::move(task->m_block);
    task->m_block = nullptr;
    task->m_progress = nullptr;
    task->deleteLater();
    if (callerAlive && block)
        block(success, response, error);
}

void RQHTTPManager::postTokenInvalid(const RQError &error)
{
    // The error's text travels as the notification's object for whoever shows it.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyTokenInvalid), error.domain());
}

#include "moc_RQHTTPManager.cpp"
