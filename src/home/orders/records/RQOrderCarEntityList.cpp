#include "RQOrderCarEntityList.h"

TVX_REGISTER_RECORD(RQOrderCarEntityList)

RQOrderCarEntityList RQOrderCarEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    return RQOrderBaseEntityList::kindListWithOrderList<RQOrderCarEntityList>(orders);
}

void RQOrderCarEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestKindPage<RQOrderCarEntityList>(pageNum, context, std::move(block));
}

#include "moc_RQOrderCarEntityList.cpp"
