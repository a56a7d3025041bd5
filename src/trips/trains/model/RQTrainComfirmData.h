#pragma once

#include "PassengerEntity.h"
#include "RQError.h"
#include "RQTrainData.h"
#include "RQTrainSumbitNodeData.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

// The model of the train order form: the booking state, the travellers and the reasons given
// for a delay or for exceeding the travel standard. It checks the input, makes one node per
// traveller and builds the rebook application of an issued ticket.
class RQTrainComfirmData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(RQTrainData trainData MEMBER trainData)
    Q_PROPERTY(QList<PassengerEntity> passengerEntityArray MEMBER passengerEntityArray)
    Q_PROPERTY(QString delayReason MEMBER delayReason)
    Q_PROPERTY(QString overStandardReason MEMBER overStandardReason)
    TVX_RECORD(RQTrainComfirmData)
public:
    using AnswerBlock = std::function<void(bool success, const RQError &error)>;

    static constexpr int kMaxPassengerCount = 4;
    static constexpr int kMaxReasonLength = 100;

    RQTrainData trainData;
    QList<PassengerEntity> passengerEntityArray;
    QString delayReason;
    QString overStandardReason;

    // One entry per traveller, built on the first read and then kept.
    QList<RQTrainSumbitNodeData> &nodeDataList();
    QList<RQTrainSumbitNodeData> createNodeDataListByPassengerEntityArray() const;
    // The entries' nodes with the delay and over-standard flags written from their codes.
    QList<TrainEntity> trainInfoList();

    // The first input fault's message, or none when the input may be submitted.
    std::optional<QString> submitInputError() const;

    // The chosen train takes the local row id of the node it replaces.
    void updateObjectID();
    // Day bounds of the trip with the new nodes.
    RQDate minDateInNodeDataList();
    RQDate maxDateInNodeDataList();

    // Widens the trip's dates where it may: a server trip records them as a local edit; a local
    // trip takes the day bounds only when a node lay outside its dates (delay code 1).
    std::optional<RQError> updateItineraryEntityBeginDateAndEndDate();
    // Stores the nodes by create type: a new local trip with them (0), added to the trip (1), or
    // in place of the local node they replace (2), the last as one store transaction so the old
    // node is never lost without the new ones. Answers the trip as stored.
    std::optional<RQError> storeNodes(ItineraryEntity *stored);

    // The server duplicate question: "traininfo" with one object per entry ("rflag", "idcard",
    // "trainnumber", "trainstartdate", "begintime" of its node, a missing value left out).
    QVariantMap serverCheckParameters();

    // Body of the rebook application; `oldData` holds the replaced ticket and its trip.
    QVariantMap rebookParametersWithOldTrainData(const RQTrainData &oldData) const;
    // "trainChangeApplyApp" when the new ticket stays in the replaced ticket's trip, else
    // "trainChangeApplyAfterApp".
    void requestTrainChange(bool inTrip, const RQTrainData &oldData, const QObject *context, AnswerBlock block) const;

private:
    std::optional<QList<RQTrainSumbitNodeData>> m_nodeDataList;
};
