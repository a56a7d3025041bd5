#pragma once

#include "BaseEntityList.h"
#include "RQOrderBaseEntityList.h"
#include "RQOrderFlightEntity.h"

// A page of the user's flight orders (query type 1 of "queryOrderListApp").
class RQOrderFlightEntityList : public EntityList<RQOrderFlightEntity>
{
    Q_GADGET
    TVX_RECORD(RQOrderFlightEntityList)
public:
    static constexpr qint64 kQueryType = 1;
    using ListBlock = std::function<void(bool success, const std::optional<RQOrderFlightEntityList> &list, const RQError &error)>;

    static void requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block);
    static RQOrderFlightEntityList listWithBaseList(const RQOrderBaseEntityList &list);
    // Some order's trip plan has exactly this bill number; NO for anything but a non-empty text.
    bool containBillNumber(const QVariant &billNumber) const;
};
