#include "RQApprovalEntityList.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQApprovalEntityList)

void RQApprovalEntityList::getBillWithMainID(const QString &mainId, const QObject *context, ListBlock block)
{
    const QString owner = ApprovalSession::owner();
    RQHTTPManager::postURL(QStringLiteral("queryFlowProgress"),
                           {{QStringLiteral("main_id"), mainId.isNull() ? QString(QLatin1String("")) : mainId}}, context,
                           [owner, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (const auto refusal = ApprovalSession::replyRefusal(owner, success, error)) {
                                   block(false, std::nullopt, *refusal);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQApprovalEntityList>(response), error);
                           });
}

#include "moc_RQApprovalEntityList.cpp"
