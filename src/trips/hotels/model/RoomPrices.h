/*
 * Gathers the codes and names of a chosen room, rate plan and vendor with the stay's dates, all as
 * text. RQHotelFillOrdersInfo::fillOrdersInfoAtSingleHotel fills it from the booking state.
 */
#pragma once

#include "BaseEntity.h"

// The room and rate of a whole stay; its JSON form is the hotel node's room-price text.
class RoomPrices : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString roomtypecode MEMBER roomtypecode)
    Q_PROPERTY(QString roomtypename MEMBER roomtypename)
    Q_PROPERTY(QString bedtype MEMBER bedtype)
    Q_PROPERTY(QString rateplancode MEMBER rateplancode)
    Q_PROPERTY(QString rateplanname MEMBER rateplanname)
    Q_PROPERTY(QString vendorCode MEMBER vendorCode)
    Q_PROPERTY(QString vendorName MEMBER vendorName)
    Q_PROPERTY(QString roomnum MEMBER roomnum)
    Q_PROPERTY(QString startdate MEMBER startdate)
    Q_PROPERTY(QString enddate MEMBER enddate)
    Q_PROPERTY(QString loginname MEMBER loginname)
    TVX_RECORD(RoomPrices)
public:
    QString roomtypecode;
    QString roomtypename;
    QString bedtype;
    QString rateplancode;
    QString rateplanname;
    QString vendorCode;
    QString vendorName;
    // The number of rooms as text; the fill-order step sets "1".
    QString roomnum;
    QString startdate;
    QString enddate;
    // The fill-order step does not set this, so it is still null afterwards.
    QString loginname;
};
