#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQOrderBaseEntityList.h"
#include "RQOrderTrainEntity.h"

#include <functional>
#include <optional>

// A page of the user's train orders ("queryOrderListApp" with query type 4).
class RQOrderTrainEntityList : public EntityList<RQOrderTrainEntity>
{
    Q_GADGET
    TVX_RECORD(RQOrderTrainEntityList)
public:
    static constexpr qint64 kQueryType = 4;
    using ListBlock = std::function<void(bool success, const std::optional<RQOrderTrainEntityList> &list, const RQError &error)>;

    // Page pageNum (from 1), 15 orders at most. A page without orders is a failure with no
    // error (the list shows the request-failed state, not the empty one).
    static void requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block);
    // The train orders of a page of orders, each ticket read from its order's dictionary.
    static RQOrderTrainEntityList listWithOrderList(const RQOrderBaseEntityList &orders);
};
