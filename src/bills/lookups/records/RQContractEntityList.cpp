#include "RQContractEntityList.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQContractEntityList)

void RQContractEntityList::queryContractManagementListWithColumnInfo(const RQColumnInfo &info, const QString &contractName,
                                                                     const QObject *context, ListBlock block)
{
    QVariantMap parameters = info.jsonDictionary().toVariantMap();
    if (!contractName.isEmpty())
        parameters.insert(QStringLiteral("name"), contractName);
    RQHTTPManager::postURL(QStringLiteral("searchFieldDataApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQContractEntityList>(response), error);
                           });
}

#include "moc_RQContractEntityList.cpp"
