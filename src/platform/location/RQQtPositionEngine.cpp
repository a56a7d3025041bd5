/*
 * Makes the system's source or one replaying a log, and hands it over in a backend that owns it.
 */
#include "RQQtPositionEngine.h"

#include "RQQtPositionBackend.h"

#include <QIODevice>
#include <QNmeaPositionInfoSource>

std::unique_ptr<RQPositionBackend> RQQtPositionEngine::createDefaultSource()
{
    QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    return source ? std::make_unique<RQQtPositionBackend>(source) : nullptr;
}

std::unique_ptr<RQPositionBackend> RQQtPositionEngine::createNmeaReplaySource(std::unique_ptr<QIODevice> log)
{
    auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    // The log must not be null. As the source's child it is deleted with the source, so the
    // unique_ptr gives it up.
    log->setParent(source);
    source->setDevice(log.release());
    return std::make_unique<RQQtPositionBackend>(source);
}

#include "moc_RQQtPositionEngine.cpp"
