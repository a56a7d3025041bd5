#include "FlightOrderRequests.h"

#include "TripDataBaseManager.h"

QString FlightOrderRequests::tuipiaoAction(const FlightsEntity &flight)
{
    return flight.isChinaOutFlight() ? QStringLiteral("interFlightRefundApplyApp") : QStringLiteral("flightRefundApplyApp");
}

QVariantMap FlightOrderRequests::tuipiaoParameters(const FlightsEntity &flight, const std::optional<QString> &reason)
{
    return {{QStringLiteral("billNum"), flight.billnum},
            {QStringLiteral("explain"), reason ? *reason : QStringLiteral("机票退票")},
            {QStringLiteral("ticketNum"), flight.ticketnum}};
}

QString FlightOrderRequests::operationDescription(const FlightsEntity &flight, const QString &act)
{
    return QStringLiteral("对%1%2%3到%4的机票进行%5操作")
        .arg(flight.passengername, flight.flightDate().dateStringWithDateFormat(QStringLiteral("yyyyMMdd")), flight.fromcityname,
             flight.tocityname, act);
}

void FlightOrderRequests::requestTuipiaoWithReason(const FlightsEntity &flight, const std::optional<QString> &reason,
                                                   const QObject *context, ResponseBlock block)
{
    const bool international = flight.isChinaOutFlight();
    const QString description = operationDescription(flight, QStringLiteral("退票"));
    RQHTTPManager::postURL(tuipiaoAction(flight), tuipiaoParameters(flight, reason), context,
                           [international, description, block](bool success, const ResponseData &response, const RQError &error) {
                               // The log records a refund the server took, never a refused one.
                               if (success) {
                                   if (international)
                                       TripDataBaseManager::logOperation(QStringLiteral("T00009"), QStringLiteral("国际机票退票"), description);
                                   else
                                       TripDataBaseManager::logOperation(QStringLiteral("T00006"), QStringLiteral("国内机票退票"), description);
                               }
                               if (block)
                                   block(success, response, error);
                           });
}

QString FlightOrderRequests::cancelGaiqianAction(const FlightsEntity &flight)
{
    return flight.isChinaOutFlight() ? QStringLiteral("revokeInterFlightChangeApplyApp") : QStringLiteral("revokeChangeApplyApp");
}

QVariantMap FlightOrderRequests::cancelGaiqianParameters(const FlightsEntity &flight)
{
    return {{QStringLiteral("billNum"), flight.billnum}, {QStringLiteral("ticketNum"), flight.ticketnum}};
}

void FlightOrderRequests::requestCancelGaiqian(const FlightsEntity &flight, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(cancelGaiqianAction(flight), cancelGaiqianParameters(flight), context, std::move(block));
}
