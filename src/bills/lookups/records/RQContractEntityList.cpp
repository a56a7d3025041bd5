#include "RQContractEntityList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"

TVX_REGISTER_RECORD(RQContractEntityList)

void RQContractEntityList::queryContractManagementListWithColumnInfo(const RQColumnInfo &info, const QString &contractName,
                                                                     const QObject *context, ListBlock block)
{
    QVariantMap parameters = info.jsonDictionary().toVariantMap();
    if (!contractName.isEmpty())
        parameters.insert(QStringLiteral("name"), contractName);
    RQHTTPManager::postURL(QStringLiteral("searchFieldDataApp"), parameters, context,
                           RQListReply::to<RQContractEntityList>(std::move(block)));
}

#include "moc_RQContractEntityList.cpp"
