#pragma once

#include "PassengerEntity.h"
#include "RQFlightData.h"
#include "RQFlightSumbitNodeData.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// The logic behind the flight confirm screen: input checks, one node per traveller and leg,
// the local duplicate and trip-period rules, the server duplicate and travel-standard checks,
// the nodes' flags and the trip's dates, and storing the nodes into the local trip store. A copy
// has its own booking state and trip, while its legs stay shared with the original.
class RQFlightComfirmData
{
public:
    using ResponseBlock = std::function<void(bool success, const QString &message)>;

    RQFlightData flightData;
    QList<PassengerEntity> passengerEntityArray;
    QString delayReason;
    QString overStandardReason;

    // The first failing input check's message (also shown through the HUD); none when valid.
    std::optional<QString> processSubmitStepIsValidSubmitData() const;
    // Prices and flags of each leg's flight; the node list is rebuilt on the next read.
    void processSubmitStepInitItineraryEntity();
    QList<RQFlightSumbitNodeData> &nodeDataList();

    // Local duplicate, then trip period (asking the user where needed). A declined question
    // never answers.
    void processSubmitStepByLocalCheckWithResponseBlock(const QObject *context, ResponseBlock block);
    std::optional<QString> checkNodeIfExistByLocalCheck();
    void checkNodeDelayByLocalCheckWithResponseBlock(const QObject *context, ResponseBlock block);
    // Server duplicate (skipped for a change to the same flight on the same day), then the
    // travel standard (asking for a reason when it is exceeded).
    void processSubmitStepByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block);
    bool checkIsGaiqianSameFlightAndSameDay() const;
    void checkNodeIfExistByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block);
    void checkNodeOverStandardByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block);
    // The "flightinfo" text of the server duplicate check.
    QString serverExistParameter();

    // The node entities with their delay and over-standard flags, in node order.
    QList<FlightsEntity> flightinfoList();
    RQDate minDateInNodeDataList();
    RQDate maxDateInNodeDataList();
    std::optional<RQError> updateItineraryEntityBeginDateAndEndDate();
    void updateNodeTripListWithTicketIndex(quint32 ticketIndex, int delayType);

    // Stores the checked nodes: a new local trip (create type 0), new nodes of the trip (1), or
    // the replacement of local nodes being changed (2). Answers the target trip's bill number.
    std::optional<RQError> storeCheckedNodes(QString *billNumber);

private:
    void createNodeDataListByPassengerEntityArray();
    void askDelayReason(const QObject *context, ResponseBlock block);

    QList<RQFlightSumbitNodeData> m_nodes;
};
