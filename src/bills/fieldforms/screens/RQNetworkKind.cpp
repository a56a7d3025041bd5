#include "RQNetworkKind.h"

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
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::TransportMedium))
        return Unknown;
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return NotReachable;
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Cellular : WiFi;
}

void RQNetworkKind::setSource(Source source)
{
    networkKindSource() = std::move(source);
}
