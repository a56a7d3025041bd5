#pragma once

#include "FlightsEntity.h"
#include "RQHTTPManager.h"

#include <QJsonObject>
#include <functional>

// What a flight node sends about itself: the refund of its ticket, the withdrawal of a pending
// change, the price check of a domestic cabin before booking, the rules of an international
// offer and its re-quote. Answers arrive on the GUI thread through the request road.
class FlightOrderRequests
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;
    // The checked flight, with the server's new price when it reported one.
    using CheckBlock = std::function<void(bool success, const FlightsEntity &flight, const RQError &error)>;

    // "explain" is "机票退票" when no reason is given; the operation log records the refund as it
    // is sent. A number the ticket lacks is left out.
    static void requestTuipiaoWithReason(const FlightsEntity &flight, const std::optional<QString> &reason, const QObject *context,
                                         ResponseBlock block);
    static void requestCancelGaiqian(const FlightsEntity &flight, const QObject *context, ResponseBlock block);
    // "C" puts the server's new price ("rprice") on the flight, "E" fails with "机票价格校验失败",
    // anything else passes with the price unchanged.
    static void requestCheckTicketPriceWithFlightsEntity(const FlightsEntity &flight, const QObject *context, CheckBlock block);
    static void requestCheckCabinWithFlightsEntity(const FlightsEntity &flight, const QObject *context, ResponseBlock block);
    // The international rules of the first flight's offer ("interNationalNewTicketRule").
    static void requestIntlTicketRules(const FlightsEntity &flight, const QObject *context, ResponseBlock block);

    static QVariantMap tuipiaoParameters(const FlightsEntity &flight, const std::optional<QString> &reason);
    static QVariantMap priceCheckParameters(const FlightsEntity &flight);
    // The rules text of domestic flights: each flight's rules, headed by its leg when there are
    // several.
    static QString domesticRulesText(const QList<FlightsEntity> &flights);
    // The rules text of an international offer from the rules reply and the offer's baggage.
    static QString intlRulesText(const QJsonObject &rules, const FlightsEntity &flight);
};
