#pragma once

#include "ItineraryEntity.h"
#include "RQHTTPManager.h"

#include <QObject>
#include <functional>
#include <optional>

// Removing one node of a trip plan. A local node is deleted from the trip store after the user
// agrees (the whole local plan when it is its last booking); a server node is cancelled on the
// server after the user agrees: a supplementary node by "deleteTripPlanItemApp", a booked one by
// its kind's cancel action. Both may offer to fit the plan's period to the remaining nodes. The
// plan in memory is not changed; callers read it again.
class TripNodeDeletion
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;
    // (YES, 1) when the whole local plan went, (YES, 0) when a node did.
    using DeletedBlock = std::function<void(bool success, int wholePlan, const RQError &error)>;

    static void deleteDataBaseWithEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                         DeletedBlock block);
    static void requestDeleteTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                            ResponseBlock block);
    // The request for a server node; a new period (two "yyyy-MM-dd" days) is recorded as a local
    // edit of the plan once the request succeeded.
    static void deleteServerNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node,
                                       const std::optional<std::pair<QString, QString>> &newPeriod, const QObject *context,
                                       ResponseBlock block);
    static void requestDeleteBudanTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                 ResponseBlock block);
    static void requestDeleteBookingTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                   ResponseBlock block);

    static bool isLastNodeInLocalTrip(const ItineraryEntity &plan);
    static void logDeleteTripNodeList(const ItineraryEntity &plan, const QList<const BaseTripEntity *> &nodes);
    static QString nodeKeyWithTripType(quint32 type);
};
