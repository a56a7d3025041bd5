#pragma once

#include "CarEntity.h"
#include "ItineraryEntity.h"
#include "RQError.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

// Where a changed car node of a plan goes. A node kept on the device replaces its stored row
// together with the plan's dates and reason in one store transaction; a node of a plan on the
// server is sent with "updateTripPlanItemApp", and the plan's dates are kept on the device only
// once the server has taken the node.
class RQCarNodeEdit
{
public:
    using DoneBlock = std::function<void(const std::optional<RQError> &error)>;

    // The plan's dates after the change as "yyyy-MM-dd": its own, or widened to cover the node.
    static std::pair<QString, QString> periodWithNode(const ItineraryEntity &trip, const CarEntity &node, bool widen);

    // All or nothing: a failed write leaves the stored plan and node as they were.
    static std::optional<RQError> replaceLocalNode(const ItineraryEntity &trip, CarEntity &node, bool widen);

    // A new car of a plan. With writePlan the plan's dates and reason are stored with it (a plan
    // kept on the device: its row; a plan on the server: its stored edit, only ever widened), all
    // or nothing; without, only the car goes in. The booking is logged.
    static std::optional<RQError> addNode(const ItineraryEntity &trip, CarEntity &node, bool writePlan);

    // "billnumber", "billmainid" and "carinfo", a JSON array holding the node.
    static QVariantMap updateTripPlanParameters(const ItineraryEntity &trip, const CarEntity &node);
    // Sends the node; after the server took it, stores the plan's dates (widening only) and,
    // when the reason was changed here, the reason as a local edit of the server plan.
    static void updateServerNode(const ItineraryEntity &trip, const CarEntity &node, bool widen, bool reasonChanged,
                                 const QObject *context, DoneBlock block);
};
