#include "RQTrainEntityList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"
#include "RequestCommomData.h"

TVX_REGISTER_RECORD(RQTrainEntityList)

QVariantMap RQTrainEntityList::parametersWithTrainData(const RQTrainData &data)
{
    QVariantMap parameters;
    parameters.insert(QStringLiteral("begintime"), data.traindate());
    parameters.insert(QStringLiteral("fromcitycode"), data.fromCityEntity.key);
    parameters.insert(QStringLiteral("tocitycode"), data.toCityEntity.key);
    parameters.insert(QStringLiteral("gdtype"), data.gdtype.isNull() ? QString(QLatin1String("")) : data.gdtype);
    if (data.oldEntity && !data.oldEntity->isLocalData)
        parameters.insert(QStringLiteral("searchtype"), QStringLiteral("1"));
    return parameters;
}

void RQTrainEntityList::requestTrainListWithTrainData(const RQTrainData &data, const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getTrainListApp"), parametersWithTrainData(data), context,
                           RQListReply::to<RQTrainEntityList>(std::move(block)));
}

#include "moc_RQTrainEntityList.cpp"
