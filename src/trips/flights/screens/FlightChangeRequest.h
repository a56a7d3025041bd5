#pragma once

#include "RQFlightComfirmData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

class RQBudgetIfOverData;

// Sends the change of a ticket that is already on the server, once the confirm screen's checks
// have passed: into the trip that holds the old ticket, or into another trip the user chose.
// The department budget check comes first; the operation log records the attempt as soon as that
// check has started, whatever the server answers; the caller hears of success only after
// "申请改签成功" was acknowledged. The traveller's document items of an international ticket go
// as the node holds them; the server judges them.
class FlightChangeRequest
{
public:
    using Block = std::function<void(bool success)>;

    // "flightChangeApplyApp" / "interFlightChangeApplyApp" within the old trip,
    // "flightChangeApplyAfterApp" / "interFlightChangeApplyAfterApp" into another one.
    static QString changeAction(bool isInTrip, bool international);
    // The new ticket's fields (for an international ticket its submit data) with the change keys
    // on top; into another trip "delayflag" is "0". Keys without a value are left out.
    static QVariantMap changeParameters(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip,
                                        const FlightsEntity &oldNode, const ItineraryEntity &oldTrip, bool isInTrip);
    // The department budget check of the new ticket in the target trip.
    static RQBudgetIfOverData budgetCheckData(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip);

    // `data` holds the checked nodes and the target trip; `oldTrip` is the state the change
    // started from (its node being changed and the trip holding it).
    static void flightChangedIsInTrip(RQFlightComfirmData &data, bool isInTrip, const RQFlightData &oldTrip,
                                      const QObject *context, Block block);
    // The same with the new ticket, its target trip, the old node (with its old bill number) and
    // the trip holding it.
    static void sendChange(const FlightsEntity &newTicket, const ItineraryEntity &targetTrip, const FlightsEntity &oldNode,
                           const ItineraryEntity &holdingTrip, bool isInTrip, const QObject *context, Block block);
};
