#include "RQFlightEntityList.h"

#include "RQCacheJsonString.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QString dayText(const RQDate &date)
{
    return date.hasDate() ? date.dateString() : QString();
}

} // namespace

TVX_REGISTER_RECORD(RQFlightEntityList)

std::optional<RQFlightEntityList> RQFlightEntityList::dataWithJavaJsonDictonary(const QJsonObject &reply, RQError *error)
{
    return BaseEntityList::dataWithJavaJsonDictonary<RQFlightEntityList>(reply, error);
}

std::pair<QString, QVariantMap> RQFlightEntityList::domesticSearchForm(const RQFlightSingleTripData &leg, const RQFlightData &data)
{
    QVariantMap form{
        {QStringLiteral("fromAddr"), text(leg.fromCityEntity.key)},
        {QStringLiteral("toAddr"), text(leg.toCityEntity.key)},
        {QStringLiteral("toDate"), text(dayText(leg.flightdate))},
        {QStringLiteral("cabinGrade"), text(data.seatTypeCode())},
    };
    if (leg.isLocalData)
        return {QStringLiteral("getFlightSearchApp"), form};
    const FlightsEntity flight = leg.entity().value_or(FlightsEntity());
    form.insert(QStringLiteral("airline"), text(flight.airline));
    form.insert(QStringLiteral("amount"), text(flight.finallyprice));
    form.insert(QStringLiteral("flightnum"), text(flight.flightnum));
    form.insert(QStringLiteral("flightdate"), text(flight.flightdateValue()));
    return {QStringLiteral("getFlightChangeSearchApp"), form};
}

QVariantMap RQFlightEntityList::internationalSearchForm(const RQFlightSingleTripData &leg, const QString &availableJourney,
                                                        const RQFlightData &data)
{
    QJsonObject condition;
    if (!leg.fromCityEntity.key.isNull())
        condition.insert(QStringLiteral("depCityName"), leg.fromCityEntity.key);
    if (!leg.toCityEntity.key.isNull())
        condition.insert(QStringLiteral("arrCityName"), leg.toCityEntity.key);
    if (leg.flightdate.hasDate())
        condition.insert(QStringLiteral("depDate"), leg.flightdate.dateString());
    QVariantMap form{
        {QStringLiteral("queryAvailableConditionList"),
         QString::fromUtf8(QJsonDocument(QJsonArray{condition}).toJson(QJsonDocument::Compact))},
        {QStringLiteral("journeyType"), QStringLiteral("OW")},
        {QStringLiteral("isDirectOnly"), QStringLiteral("false")},
        {QStringLiteral("availableJourney"), text(availableJourney)},
        {QStringLiteral("cabinGrade"), text(data.seatTypeCode())},
    };
    if (!leg.isLocalData) {
        const FlightsEntity old = data.oldEntity.value_or(FlightsEntity());
        form.insert(QStringLiteral("airline"), text(old.ticketingcarrier));
        form.insert(QStringLiteral("amount"), text(old.finallyprice));
    }
    return form;
}

void RQFlightEntityList::requestFlyListWithFlightsEntity(const RQFlightSingleTripData &leg, const RQFlightData &data,
                                                         const QObject *context, ResponseBlock block)
{
    if (data.debugNeedCacheData) {
        block(true, RQCacheJsonString::cacheDataListWithFlightsEntity(&leg), RQError());
        return;
    }
    const auto [action, form] = domesticSearchForm(leg, data);
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + action, form, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   block(false, CabinInfoEntityList(), error);
                                   return;
                               }
                               block(true, CabinInfoEntityList::dataWithResponseData(response), error);
                           });
}

CabinInfoEntityList RQFlightEntityList::adaptInternationalList(const CabinInfoEntityList &list, const RQFlightSingleTripData &leg)
{
    CabinInfoEntityList adapted;
    const qsizetype segments = leg.entity() ? leg.entity()->stopOverFlights().size() : 1;
    for (CabinInfoEntity offer : list.dataList) {
        if (!leg.isLocalData && offer.stopOverFlights().size() != segments)
            continue;
        offer.fromcity = leg.fromCityEntity.key;
        offer.fromcityname = leg.fromCityEntity.name;
        offer.tocity = leg.toCityEntity.key;
        offer.tocityname = leg.toCityEntity.name;
        if (!offer.cabingroups.isEmpty()) {
            FlightsEntity &first = offer.cabingroups.first();
            if (first.fromcity.isEmpty())
                first.fromcity = offer.fromcity;
            if (first.fromcityname.isEmpty())
                first.fromcityname = offer.fromcityname;
            FlightsEntity &last = offer.cabingroups.last();
            if (last.tocity.isEmpty())
                last.tocity = offer.tocity;
            if (last.tocityname.isEmpty())
                last.tocityname = offer.tocityname;
        }
        adapted.dataList.append(offer);
    }
    adapted.setTotalCount(quint64(adapted.dataList.size()));
    return adapted;
}

void RQFlightEntityList::requestIntlFlyListWithFlightsEntity(const RQFlightSingleTripData &leg, const QString &availableJourney,
                                                             const RQFlightData &data, const QObject *context, ResponseBlock block)
{
    if (data.debugNeedCacheData) {
        block(true, RQCacheJsonString::cacheDataListWithFlightsEntity(&leg), RQError());
        return;
    }
    const QVariantMap form = internationalSearchForm(leg, availableJourney, data);
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("interNationalFlightQuery"), form, context,
                           [block, leg](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   block(false, CabinInfoEntityList(), error);
                                   return;
                               }
                               block(true, adaptInternationalList(CabinInfoEntityList::dataWithResponseDataTmp(response), leg), error);
                           });
}
