#pragma once

#include "BaseEntity.h"

// One traveller of the identity check of a train booking: what is sent (document type code,
// number, name) and what the mobile service says about it.
class PassengerCheckEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString passengeridtypecode MEMBER passengeridtypecode)
    Q_PROPERTY(QString passengeridno MEMBER passengeridno)
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString passengertypename MEMBER passengertypename)
    Q_PROPERTY(QString verificationstatus MEMBER verificationstatus)
    Q_PROPERTY(QString passengertype MEMBER passengertype)
    Q_PROPERTY(QString passengeridtypename MEMBER passengeridtypename)
    Q_PROPERTY(QString verificationstatusname MEMBER verificationstatusname)
    TVX_RECORD(PassengerCheckEntity)
public:
    QString passengeridtypecode;
    QString passengeridno;
    QString passengername;
    QString passengertypename;
    QString verificationstatus; // "1" verified; anything else, or nothing, is not
    QString passengertype;
    QString passengeridtypename;
    QString verificationstatusname;

    bool isVerified() const { return verificationstatus == QLatin1String("1"); }
};
