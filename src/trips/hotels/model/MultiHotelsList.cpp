/*
 * Asks the server for hotels and turns its replies into a list that can be read by index and
 * sorted by rate. Both the city search and the nearby search post a form, and both hand a
 * successful reply to dataWithResponseData, so a change to the parsing reaches both. The caller's
 * block receives either a list or, on failure, no list and the error. A successful reply without
 * usable rows still gives a list, an empty one.
 */
#include "MultiHotelsList.h"

#include "RQEntityMapper.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <algorithm>

TVX_REGISTER_RECORD(MultiHotelsList)

namespace {
// Adds to what the list already holds, in the order of the reply. Entries that are not objects are
// skipped, so the list can end up shorter than the array.
void appendHotels(MultiHotelsList &list, const QJsonArray &rows)
{
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            continue;
        SingleHotel hotel;
        RQEntityMapper::fromJson(&SingleHotel::staticMetaObject, &hotel, row.toObject());
        list.dataList.append(hotel);
    }
}

} // namespace

std::optional<SingleHotel> MultiHotelsList::objectAtIndex(qsizetype index) const
{
    // The index is signed, so a negative one must be ruled out as well; at() requires a valid
    // position.
    if (index < 0 || index >= dataList.size())
        return std::nullopt;
    return dataList.at(index);
}

void MultiHotelsList::sortedArrayUsingComparatorToMinrateWithComparisonResult(int comparisonResult)
{
    // Any result but -1 sorts descending, including 0.
    const bool ascending = comparisonResult == -1;
    // Rates are compared as numbers, so "300" comes before "1000" when ascending. A missing or
    // unreadable rate converts to 0 and therefore leads an ascending list and ends a descending
    // one. The stable sort keeps hotels of equal rate in their previous order.
    std::stable_sort(dataList.begin(), dataList.end(), [ascending](const SingleHotel &a, const SingleHotel &b) {
        const double first = a.minrate.toDouble();
        const double second = b.minrate.toDouble();
        return ascending ? first < second : first > second;
    });
}

MultiHotelsList MultiHotelsList::dataWithResponseData(const ResponseData &response)
{
    MultiHotelsList list;
    // A bare array carries no count, so hoteltotal stays 0 there even when hotels were read. With
    // an object the count is the server's own and may exceed the rows of this page.
    if (response.rspData.isObject()) {
        const QJsonObject payload = response.rspData.toObject();
        const QJsonValue total = payload.value(QLatin1String("hoteltotal"));
        // A count no whole number holds (1e30) or a negative one reads as none, as a missing one
        // does; the count stays within qint64, which the map is given.
        const qint64 count = RQEntityMapper::convertJsonValue(total, QMetaType::fromType<qint64>()).value<qint64>();
        list.hoteltotal = count > 0 ? quint64(count) : 0;
        const QJsonValue rows = payload.value(QLatin1String("hotelList"));
        if (rows.isArray())
            appendHotels(list, rows.toArray());
    } else if (response.rspData.isArray()) {
        appendHotels(list, response.rspData.toArray());
    }
    return list;
}

RQHTTPTask *MultiHotelsList::requestMultiHotelsWithParameters(MultiHotelsParametric &parameters, bool,
                                                              const QObject *context, ListBlock block)
{
    // This writes into the caller's object: the user fields, and possibly a distance, stay set for
    // its next request. The unnamed bool has no effect on the request.
    parameters.completeForRequest();
    return requestMultiHotelsWithParameters(static_cast<const MultiHotelsParametric &>(parameters), context,
                                            std::move(block));
}

RQHTTPTask *MultiHotelsList::requestMultiHotelsWithParameters(const MultiHotelsParametric &parameters,
                                                              const QObject *context, ListBlock block)
{
    // The form is built during this call, so later changes to the parameters do not affect the
    // request. The block is moved into the reply handler, which then owns it.
    return RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("queryHotelList"),
                                  parameters.formParameters(), context,
                                  [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                                      if (!success)
                                          block(false, std::nullopt, error);
                                      else
                                          block(true, dataWithResponseData(response), error);
                                  });
}

void MultiHotelsList::requestNearbyHotelsAtHotelcode(const QString &hotelcode, const QString &citycode,
                                                     const QObject *context, ListBlock block)
{
    // A null code is left out of the form while an empty one is sent, the same distinction
    // MultiHotelsParametric::formParameters makes. The task is not handed back, so a caller cannot
    // cancel this request through it.
    QVariantMap form;
    if (!hotelcode.isNull())
        form.insert(QStringLiteral("hotelcode"), hotelcode);
    if (!citycode.isNull())
        form.insert(QStringLiteral("citycode"), citycode);
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("queryNearbyHotels"), form, context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (!success)
                                   block(false, std::nullopt, error);
                               else
                                   block(true, dataWithResponseData(response), error);
                           });
}

#include "moc_MultiHotelsList.cpp"
