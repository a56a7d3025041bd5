#pragma once

#include <QObject>
#include <memory>

class QIODevice;
class RQPositionBackend;

// What the location module gives the application: position sources on Qt Positioning, which
// the executable does not link (RQPositionModule loads it when a position is first asked for).
class RQPositionEngine
{
public:
    virtual ~RQPositionEngine() = default;

    // The system's own source; null where the machine has none.
    virtual std::unique_ptr<RQPositionBackend> createDefaultSource() = 0;
    // An NMEA log replayed at the pace of its own times, as a device reporting it would.
    virtual std::unique_ptr<RQPositionBackend> createNmeaReplaySource(std::unique_ptr<QIODevice> log) = 0;
};

#define RQPositionEngine_iid "com.torvex.RQPositionEngine/1.0"
Q_DECLARE_INTERFACE(RQPositionEngine, RQPositionEngine_iid)
