#pragma once

#include "RQError.h"

#include "RQGeoPositionInfo.h"
#include <QObject>
#include <QVariantMap>
#include <functional>

// The smaller locator: one position and the address of its place as a dictionary ("City",
// "State", "Name", "FormattedAddressLines"). It always answers once: with the place, or with an
// error when location is off or no position or address came.
class RQLocationManager : public QObject
{
    Q_OBJECT
public:
    using Locate = std::function<void(const RQGeoPositionInfo &location, const QVariantMap &address, const RQError &error)>;

    static RQLocationManager *shareManager();
    static void resetShare();

    void startLocate(Locate locate);

private:
    explicit RQLocationManager(QObject *parent = nullptr);
    void finish(const RQGeoPositionInfo &location, const QVariantMap &address, const RQError &error);

    Locate m_locate;
    quint64 m_request = 0;
};
