#pragma once

#include "RQGeoPositionInfo.h"
#include <QObject>
#include <QVariantMap>
#include <functional>

// The smaller locator: one position and the address of its place as a dictionary ("City",
// "State", "Name", "FormattedAddressLines"). It answers only with a place: location off, a
// locating error, a geocoder error or no place found leave the block uncalled.
class RQLocationManager : public QObject
{
    Q_OBJECT
public:
    using Locate = std::function<void(const RQGeoPositionInfo &location, const QVariantMap &address)>;

    static RQLocationManager *shareManager();
    static void resetShare();

    void startLocate(Locate locate);

private:
    explicit RQLocationManager(QObject *parent = nullptr);
    void finish(const RQGeoPositionInfo &location, const QVariantMap &address);

    Locate m_locate;
    quint64 m_request = 0;
};
