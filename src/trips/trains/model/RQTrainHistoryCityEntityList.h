#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQTrainHistoryCityEntity.h"

#include <QObject>
#include <functional>
#include <optional>

// The user's recent train city pairs, newest first.
class RQTrainHistoryCityEntityList : public EntityList<RQTrainHistoryCityEntity>
{
    Q_GADGET
    TVX_RECORD(RQTrainHistoryCityEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQTrainHistoryCityEntityList> &list, const RQError &error)>;

    static void queryTravelHisCityResponseBlock(const QObject *context, ListBlock block);
};
