#pragma once

#include "BaseEntityList.h"
#include "MultiHotelsParametric.h"
#include "RQError.h"
#include "SingleHotel.h"

#include <QObject>
#include <functional>
#include <optional>

class RQHTTPTask;

// A page of hotels ("queryHotelList") or the hotels near one hotel ("queryNearbyHotels"), with
// the number of hotels the server found.
class MultiHotelsList : public EntityList<SingleHotel>
{
    Q_GADGET
    Q_PROPERTY(quint64 hoteltotal MEMBER hoteltotal)
    TVX_RECORD(MultiHotelsList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<MultiHotelsList> &list, const RQError &error)>;

    quint64 hoteltotal = 0;

    // The hotel at an index of the list; none out of range.
    std::optional<SingleHotel> objectAtIndex(qsizetype index) const;
    // Orders the hotels in place by the number their minimum rate reads as: ascending for the
    // ascending result (-1), descending for any other.
    void sortedArrayUsingComparatorToMinrateWithComparisonResult(int comparisonResult);

    // Reads "hoteltotal" and "hotelList" of a dictionary payload, or a bare array of hotels.
    static MultiHotelsList dataWithResponseData(const ResponseData &response);
    // Completes the parameters from the signed-in user, then asks for the page; the caller keeps
    // the task to cancel it.
    static RQHTTPTask *requestMultiHotelsWithParameters(MultiHotelsParametric &parameters, bool isStandardTravel,
                                                        const QObject *context, ListBlock block);
    static RQHTTPTask *requestMultiHotelsWithParameters(const MultiHotelsParametric &parameters,
                                                        const QObject *context, ListBlock block);
    static void requestNearbyHotelsAtHotelcode(const QString &hotelcode, const QString &citycode,
                                               const QObject *context, ListBlock block);
};
