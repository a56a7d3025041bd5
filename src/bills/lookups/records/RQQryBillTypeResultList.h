#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQQryBillTypeList.h"

#include <QObject>
#include <functional>
#include <optional>

// Every bill type the user may start, in its groups ("qryBillType").
class RQQryBillTypeResultList : public EntityList<RQQryBillTypeList>
{
    Q_GADGET
    TVX_RECORD(RQQryBillTypeResultList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQQryBillTypeResultList> &list, const RQError &error)>;

    // Success only with at least one group; an empty reply still hands its list and the
    // reply's message. A failure hands no list.
    static void requestQryBillTypeResponseBlock(const QObject *context, ListBlock block);
};
