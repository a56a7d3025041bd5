#include "RQCheckIsReimbursement.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQCheckIsReimbursement)

void RQCheckIsReimbursement::requestCheckIsReimbursementWithBillmainid(const QString &billmainid, const QObject *context,
                                                                      InfoBlock block)
{
    QVariantMap parameters;
    if (!billmainid.isEmpty())
        parameters.insert(QStringLiteral("billmainid"), billmainid);
    RQHTTPManager::postURL(QStringLiteral("checkIsReimbursementApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               RQCheckIsReimbursementInfo info =
                                   BaseEntity::dataWithResponseData<RQCheckIsReimbursementInfo>(response).value_or(RQCheckIsReimbursementInfo());
                               const QJsonObject data = response.rspData.toObject();
                               info.trip_jsonData = data;
                               info.billId = data.value(QLatin1String("billId")).toString();
                               block(true, info, error);
                           });
}

#include "moc_RQCheckIsReimbursement.cpp"
