#include "RQContractEntity.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQContractEntity)

void RQContractEntity::queryContractDetailWithContractId(const QString &contractId, const QObject *context,
                                                         ContractBlock block)
{
    QVariantMap parameters;
    if (!contractId.isEmpty())
        parameters.insert(QStringLiteral("contractId"), contractId);
    RQHTTPManager::postURL(QStringLiteral("editContractApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               std::optional<RQContractEntity> contract;
                               if (success)
                                   contract = BaseEntity::dataWithResponseData<RQContractEntity>(response);
                               block(success && contract.has_value(), contract, error);
                           });
}

#include "moc_RQContractEntity.cpp"
