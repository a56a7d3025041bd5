#pragma once

#include <QString>
#include <memory>

class QIODevice;
class QObject;
class RQGeoPositionInfoSource;
class RQPositionEngine;

// The location module, loaded when a position is first asked for. Its sources are handed out
// as RQGeoPositionInfoSource objects owned by the parent.
class RQPositionModule
{
public:
    static inline const QString ModuleName = QStringLiteral("torvex_location");

    // Null where the module is missing or does not load (reason says why).
    static RQPositionEngine *engine(QString *reason = nullptr);

    // The system's source; null where the machine has none or the module does not load.
    static RQGeoPositionInfoSource *createDefaultSource(QObject *parent);
    // The NMEA log replayed as the device's position; null where the module does not load.
    static RQGeoPositionInfoSource *createNmeaReplaySource(std::unique_ptr<QIODevice> log, QObject *parent);
};
