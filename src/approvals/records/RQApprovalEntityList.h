#pragma once

#include "BaseEntityList.h"
#include "RQApprovalEntity.h"

#include <functional>
#include <optional>

// A bill's approval history: its nodes in the order of the reply.
class RQApprovalEntityList : public EntityList<RQApprovalEntity>
{
    Q_GADGET
    TVX_RECORD(RQApprovalEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQApprovalEntityList> &list, const RQError &error)>;
    // "queryFlowProgress" with "main_id" (an empty text when absent).
    static void getBillWithMainID(const QString &mainId, const QObject *context, ListBlock block);
};
