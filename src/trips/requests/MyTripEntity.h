#pragma once

#include "BaseCopyCodingEntity.h"
#include "ItineraryEntity.h"

#include <QStringList>

// One row of the trip list: a trip plan and the kinds of node it holds.
class MyTripEntity : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(ItineraryEntity itineraryEntity MEMBER itineraryEntity)
    Q_PROPERTY(quint32 tripType MEMBER m_tripType)
    TVX_RECORD(MyTripEntity)
public:
    ItineraryEntity itineraryEntity;

    // A row whose trip is read from a reply dictionary; never local data.
    static MyTripEntity dataWithJavaJsonDictonary(const QJsonObject &dictionary, RQError *error = nullptr);

    // The kinds of node as bits (1 flight, 2 train, 4 hotel, 8 car, 16 other), computed once:
    // from the trip's node-kind flags ("fid", "tid", "hid", "cid", "oid" of `maindetailarry`,
    // which the trip store also keeps for unsent trips) and its node lists.
    quint32 tripType();
    void setTripType(quint32 type) { m_tripType = type; }
    // Icons of those kinds: "other1", "flight", "hotel", "train", "car".
    QStringList tripImageArray();

private:
    quint32 m_tripType = 0;
};
