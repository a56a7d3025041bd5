#include "RQOrderHotelEntityList.h"

TVX_REGISTER_RECORD(RQOrderHotelEntityList)

RQOrderHotelEntityList RQOrderHotelEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    return RQOrderBaseEntityList::kindListWithOrderList<RQOrderHotelEntityList>(orders);
}

void RQOrderHotelEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestKindPage<RQOrderHotelEntityList>(pageNum, context, std::move(block));
}

#include "moc_RQOrderHotelEntityList.cpp"
