#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace tvx::test {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

QString profileDir()
{
    return qEnvironmentVariable("HOME");
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(TVX_SOURCE_DIR "/tests/fixtures/") + name;
}

} // namespace tvx::test
