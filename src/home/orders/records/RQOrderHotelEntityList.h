#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQOrderBaseEntityList.h"
#include "RQOrderHotelEntity.h"

#include <functional>
#include <optional>

// A page of the user's hotel orders ("queryOrderListApp" with query type 2).
class RQOrderHotelEntityList : public EntityList<RQOrderHotelEntity>
{
    Q_GADGET
    TVX_RECORD(RQOrderHotelEntityList)
public:
    static constexpr qint64 kQueryType = 2;
    using ListBlock = std::function<void(bool success, const std::optional<RQOrderHotelEntityList> &list, const RQError &error)>;

    // Page pageNum (from 1), 15 orders at most. An empty page is a success with no orders.
    static void requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block);
    // The hotel orders of a page of orders, each stay read from its order's dictionary.
    static RQOrderHotelEntityList listWithOrderList(const RQOrderBaseEntityList &orders);
};
