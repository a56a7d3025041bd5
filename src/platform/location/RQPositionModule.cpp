/*
 * Gets the engine through the module loader and wraps each backend it makes in an
 * RQModulePositionSource. Having no engine and getting no backend both end as a null source, so
 * callers test one pointer.
 */
#include "RQPositionModule.h"

#include "RQModuleLoader.h"
#include "RQModulePositionSource.h"
#include "RQPositionBackend.h"
#include "RQPositionEngine.h"

#include <QIODevice>

RQPositionEngine *RQPositionModule::engine(QString *reason)
{
    return RQModuleLoader::interface<RQPositionEngine>(ModuleName, reason);
}

RQGeoPositionInfoSource *RQPositionModule::createDefaultSource(QObject *parent)
{
    RQPositionEngine *positions = engine();
    std::unique_ptr<RQPositionBackend> backend = positions ? positions->createDefaultSource() : nullptr;
    return backend ? new RQModulePositionSource(std::move(backend), parent) : nullptr;
}

RQGeoPositionInfoSource *RQPositionModule::createNmeaReplaySource(std::unique_ptr<QIODevice> log, QObject *parent)
{
    RQPositionEngine *positions = engine();
    // Without an engine the log is not passed on and is deleted when this call ends.
    std::unique_ptr<RQPositionBackend> backend = positions ? positions->createNmeaReplaySource(std::move(log)) : nullptr;
    return backend ? new RQModulePositionSource(std::move(backend), parent) : nullptr;
}
