#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQOrderBaseEntity.h"
#include "ResponseData.h"

#include <QVariant>
#include <functional>
#include <optional>

// A page of the user's booking orders of one kind, through "queryOrderListApp". Query types are
// this action's own: 1 flight, 2 hotel, 3 car, 4 train.
class RQOrderBaseEntityList : public EntityList<RQOrderBaseEntity>
{
    Q_GADGET
    TVX_RECORD(RQOrderBaseEntityList)
public:
    static constexpr quint64 kOrderPageSize = 15;
    using ListBlock = std::function<void(bool success, const std::optional<RQOrderBaseEntityList> &list, const RQError &error)>;

    // Page pageNum (from 1) of the kind: "querytype", "pageNum", "pageSize" 15 and the user's
    // "deptid" when there is one. An empty page is a success with no orders; a query type outside
    // 1 to 4 is sent and answered with no list.
    static void requestOrderListWithpageNum(qint64 pageNum, qint64 queryType, const QObject *context, ListBlock block);
    // The orders of a reply: each with its trip plan (owned by the signed-in user) from the same
    // dictionary. An array gives its orders (an empty one none), a reply without data no orders;
    // anything else is no page at all.
    static std::optional<RQOrderBaseEntityList> dataWithResponseData(const ResponseData &response);

    // Some order's trip plan has exactly this bill number; NO for anything but a non-empty text.
    bool containBillNumber(const QVariant &billNumber) const { return anyOrderOfPlan(dataList, billNumber); }
    // The same for the orders of any kind's list.
    template <typename Order>
    static bool anyOrderOfPlan(const QList<Order> &orders, const QVariant &billNumber)
    {
        if (billNumber.typeId() != QMetaType::QString || billNumber.toString().isEmpty())
            return false;
        const QString text = billNumber.toString();
        for (const Order &order : orders) {
            if (order.itineraryEntity.billnumber == text)
                return true;
        }
        return false;
    }

    // The orders of a page as one kind's list: each keeps its order fields and reads its node
    // from the order's dictionary.
    template <typename KindList>
    static KindList kindListWithOrderList(const RQOrderBaseEntityList &orders)
    {
        KindList list;
        list.setPageSize(orders.pageSize());
        for (const RQOrderBaseEntity &order : orders.dataList) {
            typename KindList::Element kind;
            static_cast<RQOrderBaseEntity &>(kind) = order;
            kind.updateEntityWithJsonDictionary(order.orderDictionary);
            list.dataList.append(kind);
        }
        return list;
    }
    // Page pageNum of the kind's orders, handed on as the kind's list.
    template <typename KindList>
    static void requestKindPage(qint64 pageNum, const QObject *context, typename KindList::ListBlock block)
    {
        requestOrderListWithpageNum(pageNum, KindList::kQueryType, context,
                                    [block](bool success, const std::optional<RQOrderBaseEntityList> &orders, const RQError &error) {
                                        if (!block)
                                            return;
                                        if (!success || !orders)
                                            block(false, std::nullopt, error);
                                        else
                                            block(true, kindListWithOrderList<KindList>(*orders), error);
                                    });
    }
};
