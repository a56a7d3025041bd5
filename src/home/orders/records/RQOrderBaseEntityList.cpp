#include "RQOrderBaseEntityList.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QJsonArray>

TVX_REGISTER_RECORD(RQOrderBaseEntityList)

std::optional<RQOrderBaseEntityList> RQOrderBaseEntityList::dataWithResponseData(const ResponseData &response)
{
    const QJsonValue &data = response.rspData;
    RQOrderBaseEntityList list;
    if (data.isUndefined() || data.isNull())
        return list;
    if (!data.isArray())
        return std::nullopt;
    const auto user = UserInfo::userInfo();
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject dictionary = element.toObject();
        RQOrderBaseEntity order;
        order.updateEntityWithJsonDictionary(dictionary);
        order.itineraryEntity.mapJsonDictionary(dictionary);
        order.itineraryEntity.loginname = user ? user->loginnameValue() : QString();
        list.dataList.append(order);
    }
    return list;
}

void RQOrderBaseEntityList::requestOrderListWithpageNum(qint64 pageNum, qint64 queryType, const QObject *context,
                                                        ListBlock block)
{
    QVariantMap parameters{{QStringLiteral("querytype"), queryType},
                           {QStringLiteral("pageNum"), pageNum},
                           {QStringLiteral("pageSize"), qint64(kOrderPageSize)}};
    const auto user = UserInfo::userInfo();
    if (user && !user->depatementId.isNull())
        parameters.insert(QStringLiteral("deptid"), user->depatementId);
    RQHTTPManager::postURL(QStringLiteral("queryOrderListApp"), parameters, context,
                           [queryType, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success || queryType < 1 || queryType > 4) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               std::optional<RQOrderBaseEntityList> list = dataWithResponseData(response);
                               if (!list) {
                                   // A reply of another shape is a failure with a message, never
                                   // a silent one.
                                   block(false, std::nullopt,
                                         RQError::errorWithErrorInf(QStringLiteral("接口调用失败，请稍后重试")));
                                   return;
                               }
                               list->setPageSize(kOrderPageSize);
                               block(true, list, error);
                           });
}

#include "moc_RQOrderBaseEntityList.cpp"
