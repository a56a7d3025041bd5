#include "RQOrderHotelEntityList.h"

TVX_REGISTER_RECORD(RQOrderHotelEntityList)

RQOrderHotelEntityList RQOrderHotelEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    RQOrderHotelEntityList list;
    list.setPageSize(orders.pageSize());
    for (const RQOrderBaseEntity &order : orders.dataList) {
        RQOrderHotelEntity hotel;
        static_cast<RQOrderBaseEntity &>(hotel) = order;
        hotel.updateEntityWithJsonDictionary(order.orderDictionary);
        list.dataList.append(hotel);
    }
    return list;
}

void RQOrderHotelEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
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

#include "moc_RQOrderHotelEntityList.cpp"
