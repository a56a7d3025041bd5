#pragma once

#include "BaseEntity.h"
#include "PassengerEntity.h"
#include "RoomPrices.h"

#include <QList>

class HotelPushInformation;

// What the fill-order screen adds to a booking: guests, contact, the hotel's telephone, the
// stay's total and the chosen room and rate.
class RQHotelFillOrdersInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<PassengerEntity> guestinfoarray MEMBER guestinfoarray)
    Q_PROPERTY(PassengerEntity contact MEMBER contact)
    Q_PROPERTY(QString contacttel MEMBER contacttel)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(RoomPrices roomPrices MEMBER roomPrices)
    Q_PROPERTY(QString latearrivetime MEMBER latearrivetime)
    Q_PROPERTY(QString earlyArriveTime MEMBER earlyArriveTime)
    TVX_RECORD(RQHotelFillOrdersInfo)
public:
    QList<PassengerEntity> guestinfoarray;
    PassengerEntity contact;
    QString contacttel;
    QString price;
    RoomPrices roomPrices;
    QString latearrivetime;
    QString earlyArriveTime;

    // For the state's chosen hotel and room: room and rate, total, the signed-in user as first
    // guest and contact.
    static RQHotelFillOrdersInfo fillOrdersInfoAtSingleHotel(const HotelPushInformation &push);
    void guestinfoarrayChange();
};
