/*
 * Requests a bill's approval history and hands the block to ApprovalSession's list handler, which
 * deals with the reply.
 */
#include "RQApprovalEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQApprovalEntityList)

void RQApprovalEntityList::getBillWithMainID(const QString &mainId, const QObject *context, ListBlock block)
{
    // A null id is sent as an empty text, so the key is present in the form either way.
    RQHTTPManager::postURL(QStringLiteral("queryFlowProgress"),
                           {{QStringLiteral("main_id"), mainId.isNull() ? QString(QLatin1String("")) : mainId}}, context,
                           ApprovalSession::listReply<RQApprovalEntityList>(std::move(block)));
}

#include "moc_RQApprovalEntityList.cpp"
