#pragma once

#include "RQOrderBaseEntity.h"
#include "CarEntity.h"

// A car order: the car node and its trip plan, both read from the same order dictionary.
class RQOrderCarEntity : public RQOrderBaseEntity
{
    Q_GADGET
    Q_PROPERTY(CarEntity entity MEMBER entity)
    TVX_RECORD(RQOrderCarEntity)
public:
    CarEntity entity;

    void updateEntityWithJsonDictionary(const QJsonObject &dictionary) override;
};
