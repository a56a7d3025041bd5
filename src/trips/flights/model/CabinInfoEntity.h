#pragma once

#include "FlightsEntity.h"

#include <optional>

class CabinInfoEntityList;

// A flight of a search result with its bookable cabin offers.
class CabinInfoEntity : public FlightsEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "isRequestMoreChinaOutFlights")
    Q_PROPERTY(QList<FlightsEntity> cabininfo MEMBER cabininfo)
    Q_PROPERTY(bool isRequestMoreChinaOutFlights MEMBER isRequestMoreChinaOutFlights)
    TVX_RECORD(CabinInfoEntity)
public:
    QList<FlightsEntity> cabininfo;
    // Set once the full international offer list has replaced the short one.
    bool isRequestMoreChinaOutFlights = false;

    // A flight from one element of a search reply (international offers get their legs' data).
    static CabinInfoEntity cabinWithDictionary(const QJsonObject &dictionary);
    // The shapes of an international order or offer after the ordinary mapping (the mapper runs
    // it for every offer read from JSON; only the shape keys and "cabingroups" are needed).
    void applyOfferShapes(const QJsonObject &dictionary);

    // The node for the offer at the index: domestic offers take the flight's fields over their
    // own, international offers stand alone with the token. None for an index out of range.
    std::optional<FlightsEntity> selectedFlightEntityWithIndex(qsizetype index, const QString &availableJourney);
    void addCabinInfoEntityList(const CabinInfoEntityList &list);
};
