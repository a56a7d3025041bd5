#pragma once

#include "LocalLogFile.h"

#include <QString>
#include <QVariantMap>

// The usage-statistics reporter of this platform: named events with a label, written to
// "logs/usage.log". Nothing leaves the machine.
class UsageStatistics
{
public:
    static UsageStatistics *shared();

    // Settings as the application gives them (channel, intervals, version ...), kept for the record.
    void configure(const QVariantMap &settings);
    QVariantMap settings() const { return m_settings; }
    void startWithAppId(const QString &appId);
    bool isStarted() const { return m_started; }

    void event(const QString &eventId, const QString &label);
    LocalLogFile &log() { return m_log; }

private:
    UsageStatistics();

    LocalLogFile m_log;
    QVariantMap m_settings;
    bool m_started = false;
};
