#include "RQHTTPTask.h"

#include "RQHTTPManager.h"

#include <QNetworkReply>

RQHTTPTask::RQHTTPTask(Kind kind, QObject *parent) : QObject(parent), m_kind(kind) {}

void RQHTTPTask::cancel()
{
    if (m_finished || m_cancelled)
        return;
    m_cancelled = true;
    if (m_reply) {
        m_reply->abort();
        return;
    }
    RQHTTPManager::shareManager()->finishCancelled(this);
}

#include "moc_RQHTTPTask.cpp"
