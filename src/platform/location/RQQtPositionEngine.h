#pragma once

#include "RQPositionEngine.h"

#include <QObject>

// The location module's root object: position sources on Qt Positioning.
class RQQtPositionEngine : public QObject, public RQPositionEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQPositionEngine_iid)
    Q_INTERFACES(RQPositionEngine)
public:
    std::unique_ptr<RQPositionBackend> createDefaultSource() override;
    std::unique_ptr<RQPositionBackend> createNmeaReplaySource(std::unique_ptr<QIODevice> log) override;
};
