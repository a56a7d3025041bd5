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
                               if (!ApprovalSession::stillSignedInAs(owner)) {
                                   block(false, std::nullopt, RQError::errorWithCode(-999, QString()));
                                   return;
                               }
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQApprovalEntityList>(response), error);
                           });
}

#include "moc_RQApprovalEntityList.cpp"
