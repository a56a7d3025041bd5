#include "RQPushNotice.h"

#include "RQMessageEntity.h"

RQPushNotice RQPushNotice::fromPayload(const QVariantMap &payload)
{
    RQPushNotice notice;
    const std::optional<RQMessageEntity> message = BaseEntity::dataWithJsonDictonary<RQMessageEntity>(payload);
    if (!message)
        return notice;
    notice.notiType = message->notiType();
    notice.billnumber = message->billnumber;
    notice.billId = message->billId;
    notice.tmId = message->tmId;
    notice.taskId = message->taskId;
    notice.nodeId = message->nodeId;
    notice.pageStatus = message->pageStatus;
    return notice;
}

bool RQPushNotice::opensMessageList() const
{
    return notiType.size() == 1 && QStringLiteral("DFHJNP").contains(notiType);
}
