#pragma once

#include "RQFlightSingleTripData.h"
#include "RQItineraryEntity.h"

#include <QList>
#include <memory>

// The state of one flight booking from the search form to the confirmation: the target trip,
// how the booking goes into it, the journey, the cabin grade and the legs. Copies share their
// legs (a flight chosen on a result list's copy shows on the form's state); the trip is copied.
class RQFlightData : public RQItineraryEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "oldEntity,oldBillnumber,entityList")
    Q_PROPERTY(quint32 type MEMBER type)
    Q_PROPERTY(quint32 tripType MEMBER tripType)
    Q_PROPERTY(quint32 seatType MEMBER seatType)
    Q_PROPERTY(QString oldBillnumber MEMBER oldBillnumber)
    Q_PROPERTY(bool debugNeedCacheData MEMBER debugNeedCacheData)
    TVX_RECORD(RQFlightData)
public:
    using Leg = std::shared_ptr<RQFlightSingleTripData>;

    enum CreateType : quint32 { NewTrip = 0, AddToTrip = 1, ChangeTicket = 2 };
    enum Journey : quint32 { OneWay = 0, RoundTrip = 100, MultiLeg = 200 };

    quint32 type = NewTrip;
    quint32 tripType = OneWay;
    quint32 seatType = 0;
    std::optional<FlightsEntity> oldEntity;
    QString oldBillnumber;
    // Kept for the record's shape; the searches always ask the server.
    bool debugNeedCacheData = false;

    static RQFlightData dataWithFlightCreateType(quint32 createType);

    // Binds the target trip and, for a change, the node being changed (rebuilding the legs).
    void setItineraryEntity(const ItineraryEntity &trip, const std::optional<FlightsEntity> &node);
    // Sets the journey and, for a new booking, appends the default legs; once per state.
    void updateTripType(quint32 journey);
    void updateFlightCreateType(quint32 createType) { type = createType; }

    const QList<Leg> &entityList() const { return m_legs; }
    void addFlightSingleTripData(const Leg &leg);
    void removeFlightSingleTripData(const Leg &leg);
    void removeFlightSingleTripDataAtIndex(qsizetype index);
    Leg previousFlightDataWithData(const Leg &leg) const;
    std::optional<RQDate> previousFlightDateWithData(const Leg &leg) const;
    // The message for a day the leg may not be searched on; none when it may.
    std::optional<RQError> canPressPreviousDayWithData(const Leg &leg, const RQDate &selectedDate) const;
    // Fills missing cities and missing or past days before the form is first shown.
    void processEmptyOrInvalidData();
    // After the leg's day changed: later legs never lie before their predecessor.
    void processDateTimeAtFlightSingleTripData(const Leg &leg);
    void switchFromCityAndToCity();
    bool isChinaOutFlight() const;
    bool isLocalDataInEntityLsit() const;
    // The message for the first pair of identical legs; none when there is none.
    std::optional<QString> isExistSameFlightTrip() const;
    QString seatTypeName() const { return FlightsEntity::seatTypeNameWithSeatType(seatType); }
    QString seatTypeCode() const { return FlightsEntity::seatTypeCodeWithSeatType(seatType); }
    // Remembers the first leg's cities as the last one-way or round-trip search.
    void saveDataHistory() const;
    // The default departure and destination of a journey; empty when the cities are unknown.
    static QList<std::pair<RQCityEntity, RQCityEntity>> historyCitysWithTripType(quint32 journey);

private:
    static RQCityEntity cityForNode(const QString &key, const QString &name, bool chinaOut);

    QList<Leg> m_legs;
};
