#pragma once

#include "RQCheckInfo.h"
#include "RQHTTPManager.h"

#include <QList>
#include <QVariantMap>

// The travel requests of the booking rules and booking screens, on the one request road. Each
// hands its reply to the caller's block unchanged; the block is dropped when the context is gone.
class RQHTTPRequestTravel
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;

    // Business areas and hotel brands of a city (mobile service).
    static void requestHotelAreaAndBrandWithCityCode(const QString &cityCode, const QObject *context, ResponseBlock block);
    // "rankjson" = the items' dictionary forms as JSON text.
    static void requestCotrolStandardsValidateCheckInfoArray(const QList<RQCheckInfo> &items, const QObject *context,
                                                             ResponseBlock block);
    static void checkTripItemExist(const QVariantMap &parameters, const QObject *context, ResponseBlock block);
    static void queryTravelCodeWithResponseBlock(const QObject *context, ResponseBlock block);
    static void updateTripPlan(const QVariantMap &parameters, const QObject *context, ResponseBlock block);
    static void atSomebodyWithId(const QString &personId, const QString &billnumber, const QObject *context, ResponseBlock block);
};
