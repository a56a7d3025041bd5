#include "RQOrderTrainEntityList.h"

TVX_REGISTER_RECORD(RQOrderTrainEntityList)

RQOrderTrainEntityList RQOrderTrainEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    RQOrderTrainEntityList list;
    list.setPageSize(orders.pageSize());
    for (const RQOrderBaseEntity &order : orders.dataList) {
        RQOrderTrainEntity train;
        static_cast<RQOrderBaseEntity &>(train) = order;
        train.updateEntityWithJsonDictionary(order.orderDictionary);
        list.dataList.append(train);
    }
    return list;
}

void RQOrderTrainEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestOrderListWithpageNum(
        pageNum, kQueryType, context,
        [block](bool success, const std::optional<RQOrderBaseEntityList> &orders, const RQError &error) {
            if (!block)
                return;
            if (!success || !orders) {
                block(false, std::nullopt, error);
                return;
            }
            block(true, listWithOrderList(*orders), error);
        });
}

#include "moc_RQOrderTrainEntityList.cpp"
