#include "RQTrainHistoryCityEntityList.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQTrainHistoryCityEntityList)

void RQTrainHistoryCityEntityList::queryTravelHisCityResponseBlock(const QObject *context, ListBlock block)
{
    const QVariantMap parameters{{QStringLiteral("type"), QStringLiteral("4")}};
    RQHTTPManager::postURL(QStringLiteral("queryTravelHisCity"), parameters, context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               block(true, BaseEntityList::dataWithResponseData<RQTrainHistoryCityEntityList>(response), error);
                           });
}

#include "moc_RQTrainHistoryCityEntityList.cpp"
