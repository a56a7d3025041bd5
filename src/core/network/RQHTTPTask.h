#pragma once

#include "RQError.h"
#include "ResponseData.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

class QNetworkReply;
class QTimer;

// One server action on its way: the first post, the repeat after a renewed session, and the
// single call of the caller's block. Owned by the HTTP manager; gone after it completes.
class RQHTTPTask : public QObject
{
    Q_OBJECT
public:
    // success flag, reply envelope, error (null when there is none).
    using ResponseBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;
    // Percentage sent, a whole number from 0 to 100.
    using ProgressBlock = std::function<void(double percent)>;

    enum class Kind { Post, Upload };

    Kind kind() const { return m_kind; }
    // The action as the caller wrote it (the storage address for an upload).
    QString action() const { return m_action; }
    bool isFinished() const { return m_finished; }

    // Stops the request; the caller's block still runs once, with a failure.
    void cancel();

private:
    friend class RQHTTPManager;
    explicit RQHTTPTask(Kind kind, QObject *parent);

    Kind m_kind;
    QString m_action;
    QVariantMap m_parameters;
    bool m_needSuffix = true;
    bool m_needRetry = true;
    QPointer<const QObject> m_context;
    bool m_hasContext = false;
    ResponseBlock m_block;
    ProgressBlock m_progress;
    QByteArray m_uploadData;
    // The reply's body as it arrives, at most the road's cap.
    QByteArray m_body;

    QString m_sentToken;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_timeout = nullptr;
    QElapsedTimer m_started;
    bool m_timedOut = false;
    bool m_tooLarge = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_waitingForRenewal = false;
    bool m_isRepeat = false;
    // The expiry reply kept while the task waits for a renewal in flight.
    ResponseData m_pendingResponse;
    RQError m_pendingError;
};
