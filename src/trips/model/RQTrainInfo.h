#pragma once

#include "BaseEntity.h"

// One seat class of one train in a search result.
class RQTrainInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString num MEMBER num)
    Q_PROPERTY(float price MEMBER price)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString seatname MEMBER seatname)
    Q_PROPERTY(QString zwcode MEMBER zwcode)
    Q_PROPERTY(QString traintype MEMBER traintype)
    TVX_RECORD(RQTrainInfo)
public:
    QString code;
    QString num;
    float price = 0;
    QString type;
    QString seatname;
    QString zwcode;
    QString traintype;

    // Seat kind of `type`: wz 0, yz 1, edz 2, rz 3, ydz 4, swz 5, tdz 6, yw 7, rw 8, gjrw 9; 101 else.
    quint32 seatType() const;
    // Tickets left; 0 or less means none.
    qint64 ticketsLeft() const;
};
