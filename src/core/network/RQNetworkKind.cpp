#include "RQNetworkKind.h"

#include "RQReachability.h"

#include <QNetworkInformation>

namespace {

RQNetworkKind::Source &networkKindSource()
{
    static RQNetworkKind::Source source;
    return source;
}

} // namespace

RQNetworkKind::Kind RQNetworkKind::currentKind()
{
    if (networkKindSource())
        return networkKindSource()();
    // One road to the system's network information: reachability loads its backend (once the
    // first frame is up) and answers a test's stand-in too.
    if (RQReachability::status() == RQReachability::Status::NotReachable)
        return NotReachable;
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::TransportMedium))
        return Unknown;
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Cellular : WiFi;
}

void RQNetworkKind::setSource(Source source)
{
    networkKindSource() = std::move(source);
}
