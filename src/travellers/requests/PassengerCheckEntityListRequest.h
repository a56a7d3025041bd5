#pragma once

#include "PassengerCheckEntityList.h"
#include "PassengerEntity.h"
#include "RQError.h"

#include <QList>
#include <QObject>
#include <functional>

// The identity check of the travellers of a train booking on the mobile service.
class PassengerCheckEntityListRequest
{
public:
    // On success the message names the travellers that failed ("张三、李四身份校验失败"), or is
    // empty when all passed.
    using CheckBlock = std::function<void(bool success, const QString &message, const RQError &error)>;

    static void requestCheckPassengerEntityArray(const QList<PassengerEntity> &passengers, const QObject *context,
                                                 CheckBlock block);
    // The "passagerjson" text of the travellers.
    static QString checkJsonText(const QList<PassengerEntity> &passengers);
    // The message for a reply: the travellers the reply does not mark verified, in its order;
    // empty when there are none (also for an empty reply).
    static QString failureMessage(const PassengerCheckEntityList &reply);
};
