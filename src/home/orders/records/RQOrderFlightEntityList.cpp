#include "RQOrderFlightEntityList.h"

TVX_REGISTER_RECORD(RQOrderFlightEntityList)

RQOrderFlightEntityList RQOrderFlightEntityList::listWithBaseList(const RQOrderBaseEntityList &list)
{
    RQOrderFlightEntityList flights;
    for (const RQOrderBaseEntity &order : list.dataList)
        flights.dataList.append(RQOrderFlightEntity::orderWithBaseOrder(order));
    flights.setPageSize(RQOrderBaseEntityList::kOrderPageSize);
    return flights;
}

void RQOrderFlightEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestOrderListWithpageNum(
        pageNum, kQueryType, context,
        [block](bool success, const std::optional<RQOrderBaseEntityList> &list, const RQError &error) {
            if (!block)
                return;
            if (!success || !list) {
                block(false, std::nullopt, error);
                return;
            }
            block(true, listWithBaseList(*list), error);
        });
}

bool RQOrderFlightEntityList::containBillNumber(const QVariant &billNumber) const
{
    if (billNumber.typeId() != QMetaType::QString || billNumber.toString().isEmpty())
        return false;
    for (const RQOrderFlightEntity &order : dataList) {
        if (order.itineraryEntity.billnumber == billNumber.toString())
            return true;
    }
    return false;
}

#include "moc_RQOrderFlightEntityList.cpp"
