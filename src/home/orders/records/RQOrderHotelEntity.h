#pragma once

#include "HotelsEntity.h"
#include "RQOrderBaseEntity.h"

// A hotel order: the stay and its trip plan, both read from the same order dictionary.
class RQOrderHotelEntity : public RQOrderBaseEntity
{
    Q_GADGET
    Q_PROPERTY(HotelsEntity entity MEMBER entity)
    TVX_RECORD(RQOrderHotelEntity)
public:
    HotelsEntity entity;

    void updateEntityWithJsonDictionary(const QJsonObject &dictionary) override;
};
