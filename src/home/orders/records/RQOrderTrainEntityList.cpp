#include "RQOrderTrainEntityList.h"

TVX_REGISTER_RECORD(RQOrderTrainEntityList)

RQOrderTrainEntityList RQOrderTrainEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    return RQOrderBaseEntityList::kindListWithOrderList<RQOrderTrainEntityList>(orders);
}

void RQOrderTrainEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestKindPage<RQOrderTrainEntityList>(pageNum, context, std::move(block));
}

#include "moc_RQOrderTrainEntityList.cpp"
