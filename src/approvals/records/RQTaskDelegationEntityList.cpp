/*
 * Requests a page of standing delegations and deletes one by its id. Neither call changes a list
 * already loaded, so after a delete the caller has to update or reload its own page.
 */
#include "RQTaskDelegationEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQTaskDelegationEntityList)

void RQTaskDelegationEntityList::queryDelegateTaskListWithPageNum(qint64 pageNum, qint64 pageSize,
                                                                  const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("findCorpDelegateTaskList"),
                           {{QStringLiteral("pageNum"), pageNum}, {QStringLiteral("pageSize"), pageSize}}, context,
                           ApprovalSession::listReply<RQTaskDelegationEntityList>(std::move(block)));
}

void RQTaskDelegationEntityList::requestDeleteDelegateTaskWithAutoId(const QString &autoId, const QObject *context,
                                                                     ResponseBlock block)
{
    // Unlike the page request, this one passes the block on without ApprovalSession in between, so
    // the caller handles the reply itself.
    RQHTTPManager::postURL(QStringLiteral("deleteAutoDelegateByIds"), {{QStringLiteral("ids"), autoId}}, context,
                           std::move(block));
}

#include "moc_RQTaskDelegationEntityList.cpp"
