#pragma once

#include "BaseEntity.h"

// A fast-car call as its form holds it: who asks, who rides and when, from where to where, the
// price shown and a remark. It stays in memory; nothing sends it.
class RQDDEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString proposer MEMBER proposer)
    Q_PROPERTY(QString passenger MEMBER passenger)
    Q_PROPERTY(QString passengerPhone MEMBER passengerPhone)
    Q_PROPERTY(QString departureTime MEMBER departureTime)
    Q_PROPERTY(QString fromAddr MEMBER fromAddr)
    Q_PROPERTY(QString toAddr MEMBER toAddr)
    Q_PROPERTY(QString price MEMBER price)
    Q_PROPERTY(QString memo MEMBER memo)
    TVX_RECORD(RQDDEntity)
public:
    QString proposer;
    QString passenger;
    QString passengerPhone;
    QString departureTime;
    QString fromAddr;
    QString toAddr;
    QString price;
    QString memo;
};
