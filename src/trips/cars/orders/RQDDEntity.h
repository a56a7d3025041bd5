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

    // A call for the signed-in user (applicant and passenger, with the user's mobile number),
    // leaving at once; only the time is filled when nobody is signed in.
    static RQDDEntity entityLeavingNowForSignedInUser();
    // The place the address picker handed back: the destination unless it was asked for the
    // start place (selectedtype 0).
    void takePlace(quint64 selectedtype, const QString &placeName);
};
