#pragma once

#include "RQFingerprintAuthenticator.h"

#include <QMutex>
#include <QString>
#include <atomic>

// A fingerprint backend the test drives: it reports the availability it is given, keeps each
// check's prompt "on screen" until the test answers it, and answers from a worker thread as the
// platform does.
class ScriptedFingerprintAuthenticator : public RQFingerprintAuthenticator
{
public:
    explicit ScriptedFingerprintAuthenticator(int availability) : m_availability(availability) {}

    int availability() const override { return m_availability.load(); }
    void setAvailability(int availability) { m_availability = availability; }
    void evaluate(const QString &fallbackTitle, const QString &reason, Reply reply) override;
    void invalidate() override;

    int checks() const { return m_checks.load(); }
    bool hasPrompt() const;
    QString lastFallbackTitle() const;
    QString lastReason() const;
    // Answers the prompt on screen from a worker thread; false when none is waiting.
    bool answer(bool success, int errorCode);

private:
    std::atomic<int> m_availability;
    std::atomic<int> m_checks{0};
    mutable QMutex m_mutex;
    Reply m_pending;
    QString m_fallbackTitle;
    QString m_reason;
};
