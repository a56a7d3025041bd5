#include "ScriptedFingerprintAuthenticator.h"

#include <QMutexLocker>
#include <QThreadPool>

void ScriptedFingerprintAuthenticator::evaluate(const QString &fallbackTitle, const QString &reason, Reply reply)
{
    ++m_checks;
    QMutexLocker lock(&m_mutex);
    m_fallbackTitle = fallbackTitle;
    m_reason = reason;
    m_pending = std::move(reply);
}

void ScriptedFingerprintAuthenticator::invalidate()
{
    answer(false, SystemCancel);
}

bool ScriptedFingerprintAuthenticator::hasPrompt() const
{
    QMutexLocker lock(&m_mutex);
    return bool(m_pending);
}

QString ScriptedFingerprintAuthenticator::lastFallbackTitle() const
{
    QMutexLocker lock(&m_mutex);
    return m_fallbackTitle;
}

QString ScriptedFingerprintAuthenticator::lastReason() const
{
    QMutexLocker lock(&m_mutex);
    return m_reason;
}

bool ScriptedFingerprintAuthenticator::answer(bool success, int errorCode)
{
    Reply reply;
    {
        QMutexLocker lock(&m_mutex);
        reply = std::move(m_pending);
        m_pending = nullptr;
    }
    if (!reply)
        return false;
    QThreadPool::globalInstance()->start([reply, success, errorCode] { reply(success, errorCode); });
    return true;
}
