#pragma once

#include "DimensionInformation.h"
#include "ItineraryEntity.h"
#include "PassengerEntity.h"
#include "RQCityEntity.h"
#include "RQDate.h"
#include "RQError.h"

#include <QVariantMap>
#include <functional>
#include <optional>

// An item booked outside the application ("补单"): the trip plan it goes into, the entry mode,
// the chosen item type and the fields of every type. It checks the fields, builds the node of
// the chosen type (`rflag` "Y"), sets its over-standard and delay flags and stores it. Only the
// node of the current type is built, checked and stored; the other types' fields stay as typed.
class SingleSupplementInformation
{
public:
    // Entry modes.
    enum Mode : qint64 { NewTrip = 0, EditNode = 1, AddToTrip = 2 };
    // Finds a city of the supplementary city list by its name.
    using CityFinder = std::function<std::optional<RQCityEntity>(const QString &name)>;

    quint32 tripType = 0; // 0 none chosen, 1 flight, 2 train, 4 hotel, 8 car, 16 other
    QString objectID;     // the stored node being edited
    bool isLocalData = false;

    ItineraryEntity tripInformation;
    qint64 type = NewTrip;
    QString reason;

    QString flightNumber;
    std::optional<DimensionInformation> coachType;
    QList<PassengerEntity> flightPerson;
    std::optional<RQCityEntity> flightStartCity;
    std::optional<RQCityEntity> flightReachCity;
    RQDate flightStartTime;
    QString flightTotalAmount;
    std::optional<FlightsEntity> flightsInformation;

    QString trainNumber;
    std::optional<DimensionInformation> trainSeatType;
    QList<PassengerEntity> trainPerson;
    std::optional<RQCityEntity> trainStartCity;
    std::optional<RQCityEntity> trainReachCity;
    RQDate trainStartTime;
    QString trainTotalAmount;
    std::optional<TrainEntity> trainInformation;

    std::optional<DimensionInformation> carType;
    QString carPerson;
    RQDate carStartTime;
    QString carStartArea;
    QString carReachArea;
    QString carTotalAmount;
    std::optional<CarEntity> carInformation;

    QString hotelName;
    std::optional<RQCityEntity> hotelStayCity;
    QList<PassengerEntity> hotelPerson;
    RQDate inHotelTime;
    RQDate outHotelTime;
    QString hotelTotalAmount;
    std::optional<HotelsEntity> hotelInformation;

    RQDate otherItemTime;
    QString otherTotalAmount;
    std::optional<OtherEntity> otherInformation;

    static QString itemTypeNameWithTripType(quint32 tripType);
    // "flightinfo", "traininfo", "hotelinfo", "carinfo", "otherinfo"; "" for another type.
    static QString dataKeyWithTripType(quint32 tripType);

    // Fills in the trip's department and requester from the signed-in user where they are empty.
    void initDebugInfo();

    // The first failing check's message, none when everything may be sent.
    std::optional<QString> couldCommitDatas() const;

    // Builds the node of the current type from the fields, or refreshes the one already built.
    void checkTripItemExistApprovedAndGiveValueToModel();
    // The node of the current type; null without one.
    BaseTripEntity *currentEntity();
    const BaseTripEntity *currentEntity() const;
    const BaseTripEntity *tripEntity() const { return currentEntity(); }

    // The travellers of the current type whose standards are checked (flight, train, hotel).
    QList<PassengerEntity> checkedTravellers() const;
    // One check answer out of the travellers' answers: 1 when any traveller needs a reason, else
    // 2 when any was already given one, else 0.
    static int combinedCheckType(const QList<qint64> &checkTypes);

    // Whether a travel-standard answer asks for an over-standard reason: 1 always, 2 (over, a
    // reason already given) except for an edit, which keeps the reason it was stored with.
    bool needsOverStandardReason(int code) const { return code == 1 || (code == 2 && type != EditNode); }
    // An answer that asks for no reason (within the standard, or an edit answered 2) saves the
    // node within the standard: flag "0", no reason.
    void applyStandardResultWithoutReason(int code);
    void checkOver(bool over, const QString &memo);
    void checkDelay(bool delay, const QString &memo);
    // 0 inside the trip's dates, 1 outside (the dates may widen), 2 outside a submitted server
    // trip, 3 outside a trip being carried out, 4 already flagged as delayed.
    int checkTripItemTimeDelayOrNot() const;

    // Stores the node on the device by the entry mode (a new trip, a node added to the trip, or
    // the edited node replaced), with the trip's dates and reason, in one transaction.
    std::optional<RQError> insertToDataBaseWithUpdateTime(bool updateTime);

    // Loads a stored supplementary node for editing.
    void setModel(const BaseTripEntity &node, const CityFinder &findCity = {});

    // The current node as the mapper writes it, without "objectID"; empty without a node.
    QVariantMap decode() const;
    void setModelValueForKey(const QVariant &value, const QString &key);
    QVariant modelValueForKey(const QString &key) const;

    // The "updateTripPlanItemApp" parameters that send the edited node to the server.
    QVariantMap updateTripPlanParameters() const;
    // Whether the save sends the edited node to the server instead of the trip store.
    bool savesOnServer() const { return type == EditNode && !isLocalData; }
};

#include <QMetaType>
#include <memory>
Q_DECLARE_METATYPE(std::shared_ptr<SingleSupplementInformation>)
