/*
 * Looks up hotel keywords for a typed text and turns the reply into RQSearchHotel records. The
 * request passes a successful reply through dataWithResponseData, and the block gets the resulting
 * list, or no list and the error on failure.
 */
#include "RQSearchHotelList.h"

#include "RQEntityMapper.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QJsonArray>

QList<RQSearchHotel> RQSearchHotelList::dataWithResponseData(const ResponseData &response)
{
    // As every list reads a reply: the "data" array of an object, or the payload itself.
    QJsonArray rows;
    // A payload of another shape, or an object without a "data" array, leaves no rows and gives an
    // empty list.
    if (response.rspData.isArray())
        rows = response.rspData.toArray();
    else if (response.rspData.isObject())
        rows = response.rspData.toObject().value(QLatin1String("data")).toArray();
    QList<RQSearchHotel> list;
    for (const QJsonValue &row : std::as_const(rows)) {
        if (!row.isObject())
            continue;
        RQSearchHotel hotel;
        RQEntityMapper::fromJson(&RQSearchHotel::staticMetaObject, &hotel, row.toObject());
        // This must follow the mapping, which fills objtype, and it replaces any searchType the
        // row itself delivered. A row of kind "businessarea" gets 102.
        hotel.searchType = RQSearchHotel::searchTypeWithObjtype(hotel.objtype);
        list.append(hotel);
    }
    return list;
}

RQHTTPTask *RQSearchHotelList::requestKeywordsHotelsListWithCitycode(const QString &citycode, const QString &keyword,
                                                                     const QObject *context, ListBlock block)
{
    // Both fields are in the form even when null, which becomes an empty text.
    const QVariantMap form{{QStringLiteral("citycode"), citycode.isNull() ? QStringLiteral("") : citycode},
                           {QStringLiteral("keyword"), keyword.isNull() ? QStringLiteral("") : keyword}};
    return RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("fuzzySearchHotels"), form, context,
                                  [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                                      if (!success)
                                          block(false, std::nullopt, error);
                                      else
                                          block(true, dataWithResponseData(response), error);
                                  });
}
