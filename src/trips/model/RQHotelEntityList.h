#pragma once

#include "BaseEntityList.h"
#include "HotelsEntity.h"
#include "RQError.h"

#include <optional>

// Hotel nodes as a list.
class RQHotelEntityList : public EntityList<HotelsEntity>
{
    Q_GADGET
    TVX_RECORD(RQHotelEntityList)
public:
    // An older reply ("result", "msg", "data"): one node for each dictionary of its "data", in
    // order; none when it is no success (the error then carries its "msg").
    static std::optional<RQHotelEntityList> dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error = nullptr);
};
