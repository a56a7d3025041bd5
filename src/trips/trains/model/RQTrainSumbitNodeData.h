#pragma once

#include "BaseCopyCodingEntity.h"
#include "TrainEntity.h"

// One traveller's node of a train booking with the answers of the trip-date and
// travel-standard checks for it (0 until checked).
class RQTrainSumbitNodeData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(TrainEntity entity MEMBER entity)
    Q_PROPERTY(qint64 delayType MEMBER delayType)
    Q_PROPERTY(qint64 overStandardType MEMBER overStandardType)
    TVX_RECORD(RQTrainSumbitNodeData)
public:
    TrainEntity entity;
    qint64 delayType = 0;
    qint64 overStandardType = 0;
};
