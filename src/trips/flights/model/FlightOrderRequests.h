#pragma once

#include "FlightsEntity.h"
#include "RQHTTPManager.h"

#include <QVariantMap>
#include <optional>

// The after-sale requests of an issued flight ticket: the refund and the withdrawal of a change
// still being processed. Domestic and international tickets go to their own actions with the
// same fields. Answers come on the GUI thread through the request road, unchanged.
class FlightOrderRequests
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;

    static QString tuipiaoAction(const FlightsEntity &flight);
    // "billNum", "explain" (the reason, "机票退票" when none) and "ticketNum".
    static QVariantMap tuipiaoParameters(const FlightsEntity &flight, const std::optional<QString> &reason);
    // Sends the refund; once the server took it, the operation log records it.
    static void requestTuipiaoWithReason(const FlightsEntity &flight, const std::optional<QString> &reason,
                                         const QObject *context, ResponseBlock block);

    static QString cancelGaiqianAction(const FlightsEntity &flight);
    static QVariantMap cancelGaiqianParameters(const FlightsEntity &flight);
    static void requestCancelGaiqian(const FlightsEntity &flight, const QObject *context, ResponseBlock block);

    // The operation-log text of an act on the ticket: "对<traveller><yyyyMMdd><from>到<to>的机票进行<act>操作".
    static QString operationDescription(const FlightsEntity &flight, const QString &act);
};
