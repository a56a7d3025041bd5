#include "RQReachability.h"

#include <QMutex>
#include <QNetworkInformation>
#include <atomic>

namespace {

QMutex s_mutex;
std::optional<RQReachability::Status> s_override;
std::atomic<bool> s_deferred{false};

} // namespace

RQReachability::Status RQReachability::status()
{
    {
        QMutexLocker locker(&s_mutex);
        if (s_override)
            return *s_override;
    }
    if (s_deferred.load())
        return Status::Unknown;
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return Status::Unknown;
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return Status::NotReachable;
    case QNetworkInformation::Reachability::Unknown:
        return Status::Unknown;
    default:
        return Status::Reachable;
    }
}

void RQReachability::deferSystemBackend()
{
    s_deferred = true;
}

void RQReachability::loadSystemBackend()
{
    s_deferred = false;
    status();
}

void RQReachability::setStatusOverride(std::optional<Status> status)
{
    QMutexLocker locker(&s_mutex);
    s_override = status;
}
