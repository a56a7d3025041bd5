#include "RQTaskDelegationEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQTaskDelegationEntityList)

void RQTaskDelegationEntityList::queryDelegateTaskListWithPageNum(qint64 pageNum, qint64 pageSize,
                                                                  const QObject *context, ListBlock block)
{
    const QString owner = ApprovalSession::owner();
    RQHTTPManager::postURL(QStringLiteral("findCorpDelegateTaskList"),
                           {{QStringLiteral("pageNum"), pageNum}, {QStringLiteral("pageSize"), pageSize}}, context,
                           [owner, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (const auto refusal = ApprovalSession::replyRefusal(owner, success, error)) {
                                   block(false, std::nullopt, *refusal);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQTaskDelegationEntityList>(response),
                                     error);
                           });
}

void RQTaskDelegationEntityList::requestDeleteDelegateTaskWithAutoId(const QString &autoId, const QObject *context,
                                                                     ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("deleteAutoDelegateByIds"), {{QStringLiteral("ids"), autoId}}, context,
                           std::move(block));
}

#include "moc_RQTaskDelegationEntityList.cpp"
