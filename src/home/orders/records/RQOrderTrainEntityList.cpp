#include "RQOrderTrainEntityList.h"

TVX_REGISTER_RECORD(RQOrderTrainEntityList)

RQOrderTrainEntityList RQOrderTrainEntityList::listWithOrderList(const RQOrderBaseEntityList &orders)
{
    return RQOrderBaseEntityList::kindListWithOrderList<RQOrderTrainEntityList>(orders);
}

void RQOrderTrainEntityList::requestOrderListWithpageNum(qint64 pageNum, const QObject *context, ListBlock block)
{
    RQOrderBaseEntityList::requestKindPage<RQOrderTrainEntityList>(
        pageNum, context, [block](bool success, const std::optional<RQOrderTrainEntityList> &list, const RQError &error) {
            if (!block)
                return;
            // A page without tickets ends the paging as a failure with no message of its own.
            if (success && list && list->dataList.isEmpty())
                block(false, std::nullopt, RQError());
            else
                block(success, list, error);
        });
}

#include "moc_RQOrderTrainEntityList.cpp"
