#include "RQClock.h"

#include <QMutex>

namespace {
QMutex clockMutex;
std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}
} // namespace


QDateTime RQClock::now()
{
    std::function<QDateTime()> source;
    {
        QMutexLocker lock(&clockMutex);
        source = clockSource();
    }
    if (source)
        return source().toLocalTime();
    return QDateTime::currentDateTime();
}

double RQClock::timeIntervalSince1970()
{
    return now().toMSecsSinceEpoch() / 1000.0;
}

void RQClock::setSource(std::function<QDateTime()> source)
{
    QMutexLocker lock(&clockMutex);
    clockSource() = std::move(source);
}

void RQClock::setFixedNow(const QDateTime &moment)
{
    setSource([moment] { return moment; });
}

void RQClock::reset()
{
    setSource({});
}

