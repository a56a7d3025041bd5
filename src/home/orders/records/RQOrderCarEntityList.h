#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQOrderBaseEntityList.h"
#include "RQOrderCarEntity.h"

#include <functional>
#include <optional>

// A page of the user's car orders ("queryOrderListApp" with query type 3).
class RQOrderCarEntityList : public EntityList<RQOrderCarEntity>
{
    Q_GADGET
    TVX_RECORD(RQOrderCarEntityList)
public:
    static constexpr qint64 kQueryType = 3;
    using ListBlock = std::function<void(bool success, const std::optional<RQOrderCarEntityList> &list, const RQError &error)>;

    // Page pageNum (from 1), 15 orders at most. An empty page is a success with no orders.
    static void requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block);
    // The car orders of a page of orders, each ticket read from its order's dictionary.
    static RQOrderCarEntityList listWithOrderList(const RQOrderBaseEntityList &orders);
    // Whether a listed order belongs to the plan of that bill number (a text).
    bool containBillNumber(const QVariant &billNumber) const { return RQOrderBaseEntityList::anyOrderOfPlan(dataList, billNumber); }
};
