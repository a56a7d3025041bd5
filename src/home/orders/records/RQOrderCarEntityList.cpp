#include "RQOrderCarEntityList.h"

#include <algorithm>

TVX_REGISTER_RECORD(RQOrderCarEntityList)

RQOrderCarEntityList RQOrderCarEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    RQOrderCarEntityList list;
    list.setPageSize(orders.pageSize());
    for (const RQOrderBaseEntity &order : orders.dataList) {
        RQOrderCarEntity car;
        static_cast<RQOrderBaseEntity &>(car) = order;
        car.updateEntityWithJsonDictionary(order.orderDictionary);
        list.dataList.append(car);
    }
    return list;
}

bool RQOrderCarEntityList::containBillNumber(const QVariant &billNumber) const
{
    if (billNumber.typeId() != QMetaType::QString || billNumber.toString().isEmpty())
        return false;
    const QString text = billNumber.toString();
    return std::any_of(dataList.cbegin(), dataList.cend(),
                       [&text](const RQOrderCarEntity &order) { return order.itineraryEntity.billnumber == text; });
}

void RQOrderCarEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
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

#include "moc_RQOrderCarEntityList.cpp"
