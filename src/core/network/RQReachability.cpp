#include "RQReachability.h"

#include <QMutex>
#include <QNetworkInformation>

namespace {

QMutex s_mutex;
std::optional<RQReachability::Status> s_override;

} // namespace

RQReachability::Status RQReachability::status()
{
    {
        QMutexLocker locker(&s_mutex);
        if (s_override)
            return *s_override;
    }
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

void RQReachability::setStatusOverride(std::optional<Status> status)
{
    QMutexLocker locker(&s_mutex);
    s_override = status;
}
