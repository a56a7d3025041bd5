#pragma once

#include "RQOrderBaseEntity.h"
#include "TrainEntity.h"

// A train order: the ticket and its trip plan, both read from the same order dictionary.
class RQOrderTrainEntity : public RQOrderBaseEntity
{
    Q_GADGET
    Q_PROPERTY(TrainEntity entity MEMBER entity)
    TVX_RECORD(RQOrderTrainEntity)
public:
    TrainEntity entity;

    void updateEntityWithJsonDictionary(const QJsonObject &dictionary) override;
};
