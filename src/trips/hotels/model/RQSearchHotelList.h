#pragma once

#include "RQError.h"
#include "RQSearchHotel.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class RQHTTPTask;
class ResponseData;

// The hotels and business areas whose names match a typed text ("fuzzySearchHotels").
class RQSearchHotelList
{
public:
    using ListBlock = std::function<void(bool success, const std::optional<QList<RQSearchHotel>> &list, const RQError &error)>;

    // Each result's booking kind is set from its server kind.
    static QList<RQSearchHotel> dataWithResponseData(const ResponseData &response);
    static RQHTTPTask *requestKeywordsHotelsListWithCitycode(const QString &citycode, const QString &keyword,
                                                             const QObject *context, ListBlock block);
};
