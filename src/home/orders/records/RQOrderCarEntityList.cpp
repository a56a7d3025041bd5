#include "RQOrderCarEntityList.h"

#include <algorithm>

TVX_REGISTER_RECORD(RQOrderCarEntityList)

RQOrderCarEntityList RQOrderCarEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    return RQOrderBaseEntityList::kindListWithOrderList<RQOrderCarEntityList>(orders);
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
    RQOrderBaseEntityList::requestKindPage<RQOrderCarEntityList>(pageNum, context, std::move(block));
}

#include "moc_RQOrderCarEntityList.cpp"
