#include "RQHTTPRequestTravel.h"

#include "RequestCommomData.h"

#include <QJsonArray>
#include <QJsonDocument>

void RQHTTPRequestTravel::requestHotelAreaAndBrandWithCityCode(const QString &cityCode, const QObject *context, ResponseBlock block)
{
    QVariantMap parameters;
    if (!cityCode.isNull())
        parameters.insert(QStringLiteral("citycode"), cityCode);
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("getHotelBusiAreaAndBrands"), parameters, context,
                           std::move(block));
}

void RQHTTPRequestTravel::requestCotrolStandardsValidateCheckInfoArray(const QList<RQCheckInfo> &items, const QObject *context,
                                                                       ResponseBlock block)
{
    QJsonArray array;
    for (const RQCheckInfo &item : items)
        array.append(item.jsonDictionary());
    QVariantMap parameters;
    parameters.insert(QStringLiteral("rankjson"), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    RQHTTPManager::postURL(QStringLiteral("cotrolStandardsValidateApp"), parameters, context, std::move(block));
}

void RQHTTPRequestTravel::checkTripItemExist(const QVariantMap &parameters, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("checkTripPlanItemExistApp"), parameters, context, std::move(block));
}

void RQHTTPRequestTravel::queryTravelCodeWithResponseBlock(const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("queryTravelCodeApp"), {}, context, std::move(block));
}

void RQHTTPRequestTravel::updateTripPlan(const QVariantMap &parameters, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("updateTripPlanItemApp"), parameters, context, std::move(block));
}

void RQHTTPRequestTravel::atSomebodyWithId(const QString &personId, const QString &billnumber, const QObject *context,
                                           ResponseBlock block)
{
    const QVariantMap parameters{{QStringLiteral("billNumber"), billnumber.isNull() ? QStringLiteral("") : billnumber},
                                 {QStringLiteral("byAssigne"), personId.isNull() ? QStringLiteral("") : personId}};
    RQHTTPManager::postURL(QStringLiteral("aitOtherPersonApp"), parameters, context, std::move(block));
}
