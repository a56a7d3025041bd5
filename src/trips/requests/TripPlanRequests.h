#pragma once

#include "ItineraryEntity.h"
#include "RQHTTPManager.h"

#include <QVariantMap>
#include <functional>
#include <optional>

// The server requests of a trip plan: sending a local plan, adding local nodes to a server
// plan, sending a returned plan again, withdrawing, reading a plan back merged with what the
// device keeps, stopping its workflow, ending it and moving nodes. Answers come on the GUI
// thread; a block is dropped when its context is gone before the reply.
class TripPlanRequests
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;
    using PlanBlock = std::function<void(bool success, const std::optional<ItineraryEntity> &plan, const RQError &error)>;
    using DoneBlock = std::function<void(bool success, const RQError &error)>;

    // The node fields of a submission, built from the plan's local nodes ("flightinfo",
    // "gobackflightinfo", "interflightinfo", "hotelinfo", "carinfo", "traininfo", "otherinfo",
    // "billrecordid"). An international node missing a document item is refused: `refusal` names it.
    static QVariantMap submitRequestCommomData(ItineraryEntity &plan, std::optional<RQError> *refusal = nullptr);
    static void addLoginNameToNode(ItineraryEntity &plan);

    static void requestCreateTripWithResponseBlock(ItineraryEntity &plan, const QObject *context, ResponseBlock block);
    static void requestSubmitAddTripNodeWithResponseBlock(ItineraryEntity &plan, const QObject *context, ResponseBlock block);
    static void requestSubmitTuihuiCheHuiWithTaskId(ItineraryEntity &plan, const QString &taskId, const QObject *context,
                                                   ResponseBlock block);
    static void requestChehuiWithResponseBlock(const ItineraryEntity &plan, const QObject *context, ResponseBlock block);
    static void requestDataWithBillNumber(const QString &billNumber, qint64 queryType, const QString &billmainid,
                                          const QObject *context, PlanBlock block);
    static void requestStopTripWithBillnumber(const QString &billNumber, const QObject *context, ResponseBlock block);
    static void requestCloseTripWithBillmainid(const QString &billmainid, const QObject *context, DoneBlock block);
    static void requestTripNodeMoveWithOldItineraryEntity(const ItineraryEntity &oldPlan, const ItineraryEntity &newPlan,
                                                          bool isStopOldTrip, const QObject *context, ResponseBlock block);

    // The merge steps of reading a plan (kept separate for the trip plan screens).
    static void addEntityNodeFromDataBase(ItineraryEntity &plan);
    static void removeServerAndLocalSameNodeEntity(ItineraryEntity &plan);
    // A server plan whose version changed loses what the phone kept for it: the names of the
    // unsent nodes dropped (possibly none); nothing when the version is the stored one.
    static std::optional<QStringList> removeServerAndLocalNodeEntityOnVersion(const ItineraryEntity &plan);
};
