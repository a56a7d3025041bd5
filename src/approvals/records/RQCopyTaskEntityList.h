#pragma once

#include "BaseEntityList.h"
#include "RQCopyFilterEntity.h"
#include "RQCopyTaskEntity.h"

#include <functional>
#include <optional>

// A page of the user's copy-to tasks.
class RQCopyTaskEntityList : public EntityList<RQCopyTaskEntity>
{
    Q_GADGET
    TVX_RECORD(RQCopyTaskEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQCopyTaskEntityList> &list, const RQError &error)>;
    // "queryCopyOfApprovalListApp" with "pageNo", "pageSize" and the filter's values that are set.
    static void queryCopyOfApprovalListWithPageNum(quint64 pageNum, quint64 pageSize,
                                                   const std::optional<RQCopyFilterEntity> &filterEntity,
                                                   const QObject *context, ListBlock block);
};
