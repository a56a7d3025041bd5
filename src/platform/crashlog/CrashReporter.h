#pragma once

#include "LocalLogFile.h"

#include <QString>

// The crash reporter of this platform: started once with the application's reporter id, it
// writes its start and any fatal termination to "logs/crash.log". Nothing leaves the machine.
class CrashReporter
{
public:
    static CrashReporter *shared();

    void startWithAppId(const QString &appId);
    bool isStarted() const { return m_started; }
    QString appId() const { return m_appId; }
    // Records one report (a termination reason, a fatal message).
    void report(const QString &text);
    LocalLogFile &log() { return m_log; }

private:
    CrashReporter();

    LocalLogFile m_log;
    bool m_started = false;
    QString m_appId;
};
