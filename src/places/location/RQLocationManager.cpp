#include "RQLocationManager.h"

#include "BaiduMapManager.h"
#include "LocationServices.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<RQLocationManager> &sharedLocationManager()
{
    static QPointer<RQLocationManager> manager;
    return manager;
}

} // namespace

RQLocationManager::RQLocationManager(QObject *parent)
    : QObject(parent)
{
}

RQLocationManager *RQLocationManager::shareManager()
{
    QPointer<RQLocationManager> &manager = sharedLocationManager();
    if (!manager)
        manager = new RQLocationManager(QCoreApplication::instance());
    return manager;
}

void RQLocationManager::resetShare()
{
    delete sharedLocationManager().data();
}

void RQLocationManager::startLocate(Locate locate)
{
    m_locate = std::move(locate);
    const quint64 request = ++m_request;
    RQGeoPositionInfoSource *source = LocationServices::isOpenUserDeviceLocation() ? LocationServices::source() : nullptr;
    if (!source)
        return;
    auto positionConnection = std::make_shared<QMetaObject::Connection>();
    auto errorConnection = std::make_shared<QMetaObject::Connection>();
    auto done = [positionConnection, errorConnection] {
        QObject::disconnect(*positionConnection);
        QObject::disconnect(*errorConnection);
    };
    const auto positionFound = [this, request, done](const RQGeoPositionInfo &info) {
        done();
        if (request != m_request)
            return;
        QPointer<RQLocationManager> alive(this);
        BaiduMapManager::geocodeProvider()->reverseGeocode(info.coordinate(),
                                                           [alive, request, info](const RQReverseGeoCodeResult &result, int errorCode) {
            if (!alive || request != alive->m_request)
                return;
            if (errorCode != 0 || result.isEmpty())
                return;
            QVariantMap address;
            address.insert(QStringLiteral("City"), result.addressDetail.city);
            address.insert(QStringLiteral("State"), result.addressDetail.province);
            address.insert(QStringLiteral("Name"), result.address);
            address.insert(QStringLiteral("FormattedAddressLines"), QStringList{result.address});
            alive->finish(info, address);
        });
    };
    *positionConnection = connect(source, &RQGeoPositionInfoSource::positionUpdated, this, positionFound);
    QPointer<RQGeoPositionInfoSource> guardedSource(source);
    *errorConnection = connect(source, &RQGeoPositionInfoSource::errorOccurred, this,
                               [done, guardedSource, positionFound](RQGeoPositionInfoSource::Error error) {
        if (error == RQGeoPositionInfoSource::NoError)
            return;
        // No fresh fix in time: the last one the source had still names the place.
        if (error == RQGeoPositionInfoSource::UpdateTimeoutError && guardedSource
            && guardedSource->lastKnownPosition().isValid()) {
            positionFound(guardedSource->lastKnownPosition());
            return;
        }
        // Any other locating error is let go.
        done();
    });
    source->requestUpdate(BaiduMapManager::positionTimeout());
}

void RQLocationManager::finish(const RQGeoPositionInfo &location, const QVariantMap &address)
{
    Locate locate = std::move(m_locate);
    m_locate = nullptr;
    if (locate)
        locate(location, address);
}

#include "moc_RQLocationManager.cpp"
