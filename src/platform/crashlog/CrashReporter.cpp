#include "CrashReporter.h"

#include <exception>

namespace {
std::terminate_handler g_previousTerminate = nullptr;

void recordTermination()
{
    CrashReporter::shared()->report(QStringLiteral("terminate called"));
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}
} // namespace

CrashReporter *CrashReporter::shared()
{
    static CrashReporter reporter;
    return &reporter;
}

CrashReporter::CrashReporter() : m_log(QStringLiteral("crash.log")) {}

void CrashReporter::startWithAppId(const QString &appId)
{
    if (m_started)
        return;
    m_started = true;
    m_appId = appId;
    g_previousTerminate = std::set_terminate(recordTermination);
    m_log.append(QStringLiteral("start"));
}

void CrashReporter::report(const QString &text)
{
    m_log.append(QStringLiteral("crash ") + text);
}
