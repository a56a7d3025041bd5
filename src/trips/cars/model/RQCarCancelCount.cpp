#include "RQCarCancelCount.h"

#include "RQHTTPManager.h"

void RQCarCancelCount::requestCarCheckCancelCount(const QObject *context, CountBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("checkCancelCount"), {}, context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               const QJsonValue count = response.rspData;
                               if (!success || count.isNull() || count.isUndefined()) {
                                   block(false, QString(), error);
                                   return;
                               }
                               const qint64 value = count.isDouble() ? qint64(count.toDouble()) : count.toString().toLongLong();
                               block(true, QString::number(value), error);
                           });
}
