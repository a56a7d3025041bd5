#include "RQTrainHistoryCityEntityList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"

TVX_REGISTER_RECORD(RQTrainHistoryCityEntityList)

void RQTrainHistoryCityEntityList::queryTravelHisCityResponseBlock(const QObject *context, ListBlock block)
{
    const QVariantMap parameters{{QStringLiteral("type"), QStringLiteral("4")}};
    RQHTTPManager::postURL(QStringLiteral("queryTravelHisCity"), parameters, context,
                           RQListReply::to<RQTrainHistoryCityEntityList>(std::move(block)));
}

#include "moc_RQTrainHistoryCityEntityList.cpp"
