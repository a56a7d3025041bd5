#include "UsageStatistics.h"

UsageStatistics *UsageStatistics::shared()
{
    static UsageStatistics statistics;
    return &statistics;
}

UsageStatistics::UsageStatistics() : m_log(QStringLiteral("usage.log")) {}

void UsageStatistics::configure(const QVariantMap &settings)
{
    m_settings = settings;
}

void UsageStatistics::startWithAppId(const QString &)
{
    m_started = true;
    m_log.append(QStringLiteral("start"));
}

void UsageStatistics::event(const QString &eventId, const QString &label)
{
    m_log.append(QStringLiteral("event %1 %2").arg(eventId, label));
}
