#pragma once

#include "BaseEntity.h"
#include "ItineraryEntity.h"

#include <QJsonObject>

// One booking order of the signed-in user with the trip plan it belongs to, both read from the
// same order dictionary. Each kind's record (flight, hotel, car, train) builds its booking
// record in updateEntityWithJsonDictionary; until a kind has one, the order keeps its
// dictionary as received.
class RQOrderBaseEntity : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "orderDictionary")
    Q_PROPERTY(ItineraryEntity itineraryEntity MEMBER itineraryEntity)
    Q_PROPERTY(QJsonObject orderDictionary MEMBER orderDictionary)
    TVX_RECORD(RQOrderBaseEntity)
public:
    ItineraryEntity itineraryEntity;
    QJsonObject orderDictionary;

    virtual void updateEntityWithJsonDictionary(const QJsonObject &dictionary) { orderDictionary = dictionary; }
};
