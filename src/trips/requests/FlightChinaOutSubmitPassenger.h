#pragma once

#include "BaseCopyCodingEntity.h"
#include "FlightsEntity.h"
#include "RQError.h"

#include <optional>

// The traveller of an international booking as the submit record carries it. Nothing is made
// up: a missing document item stays missing, and a new booking without one is refused first.
class FlightChinaOutSubmitPassenger : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString passengername MEMBER passengername)
    Q_PROPERTY(QString passengermobile MEMBER passengermobile)
    Q_PROPERTY(QString passengertype MEMBER passengertype)
    Q_PROPERTY(QString idtype MEMBER idtype)
    Q_PROPERTY(QString idnumber MEMBER idnumber)
    Q_PROPERTY(QString birth MEMBER birth)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString identityVaildDate MEMBER identityVaildDate)
    Q_PROPERTY(QString nationality MEMBER nationality)
    Q_PROPERTY(QString identity MEMBER identity)
    Q_PROPERTY(QString surName MEMBER surName)
    Q_PROPERTY(QString givenName MEMBER givenName)
    Q_PROPERTY(QString certificateCountry MEMBER certificateCountry)
    Q_PROPERTY(QString personloginname MEMBER personloginname)
    TVX_RECORD(FlightChinaOutSubmitPassenger)
public:
    QString passengername;
    QString passengermobile;
    QString passengertype;
    QString idtype;
    QString idnumber;
    QString birth;
    QString sex;
    QString identityVaildDate;
    QString nationality;
    QString identity;
    QString surName;
    QString givenName;
    QString certificateCountry;
    QString personloginname;

    static FlightChinaOutSubmitPassenger dataWithFlightEntity(const FlightsEntity &flight);
    // The first document item an international booking needs that the node lacks, as a refusal
    // naming it ("国际机票乘机人缺少出生日期"); none when all are there.
    static std::optional<RQError> missingItemWithFlightEntity(const FlightsEntity &flight);
};
