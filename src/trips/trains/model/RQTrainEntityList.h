#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQTrainData.h"
#include "TrainEntity.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The trains between two cities on one day ("getTrainListApp" of the mobile service), each with
// its seat offers.
class RQTrainEntityList : public EntityList<TrainEntity>
{
    Q_GADGET
    TVX_RECORD(RQTrainEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQTrainEntityList> &list, const RQError &error)>;

    static QVariantMap parametersWithTrainData(const RQTrainData &data);
    static void requestTrainListWithTrainData(const RQTrainData &data, const QObject *context, ListBlock block);
};
