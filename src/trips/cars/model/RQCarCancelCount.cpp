/*
 * Posts the count request and hands the caller the number as text. Each successful reply goes
 * through countOfReply, so one without a readable whole number reaches the block as a failure.
 */
#include "RQCarCancelCount.h"

#include "RQEntityMapper.h"
#include "RQHTTPManager.h"

void RQCarCancelCount::requestCarCheckCancelCount(const QObject *context, CountBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("checkCancelCount"), {}, context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               const std::optional<qint64> count = success ? countOfReply(response.rspData) : std::nullopt;
                               if (!count) {
                                   // This also runs when the request succeeded but carried no
                                   // count, and error is then whatever came with that reply.
                                   // Callers must go by the flag, not by the error.
                                   block(false, QString(), error);
                                   return;
                               }
                               block(true, QString::number(*count), error);
                           });
}

std::optional<qint64> RQCarCancelCount::countOfReply(const QJsonValue &rspData)
{
    // The mapper's checked conversion: 1e30 is no count rather than a wrapped one.
    const QVariant count = RQEntityMapper::convertJsonValue(rspData, QMetaType::fromType<qint64>());
    if (!count.isValid())
        return std::nullopt;
    return count.toLongLong();
}
