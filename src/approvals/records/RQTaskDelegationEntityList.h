#pragma once

#include "BaseEntityList.h"
#include "RQTaskDelegationEntity.h"

#include <functional>
#include <optional>

// A page of the user's standing delegations, and deleting one.
class RQTaskDelegationEntityList : public EntityList<RQTaskDelegationEntity>
{
    Q_GADGET
    TVX_RECORD(RQTaskDelegationEntityList)
public:
    using ListBlock =
        std::function<void(bool success, const std::optional<RQTaskDelegationEntityList> &list, const RQError &error)>;
    using ResponseBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;
    // "findCorpDelegateTaskList" with "pageNum" and "pageSize".
    static void queryDelegateTaskListWithPageNum(qint64 pageNum, qint64 pageSize, const QObject *context, ListBlock block);
    // "deleteAutoDelegateByIds" with "ids" (the one id).
    static void requestDeleteDelegateTaskWithAutoId(const QString &autoId, const QObject *context, ResponseBlock block);
};
