#pragma once

#include "BaseCopyCodingEntity.h"
#include "FlightsEntity.h"

// The booked offer of an international node (a passenger name record): its legs, its traveller
// and its prices. `flightInfo`, `passenger` and `cabinPrice` hold JSON text of lists, as the
// server reads them.
class FlightChinaOutSubmitPnrinfo : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString flightInfo MEMBER flightInfo)
    Q_PROPERTY(QString journeyType MEMBER journeyType)
    Q_PROPERTY(QString passenger MEMBER passenger)
    Q_PROPERTY(QString cabinPrice MEMBER cabinPrice)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString changepolicy MEMBER changepolicy)
    Q_PROPERTY(QString ticketRuleRes MEMBER ticketRuleRes)
    Q_PROPERTY(QString ticketingCarrier MEMBER ticketingCarrier)
    Q_PROPERTY(QString finallyprice MEMBER finallyprice)
    Q_PROPERTY(QString totalTax MEMBER totalTax)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString fromCityName MEMBER fromCityName)
    Q_PROPERTY(QString fromCity MEMBER fromCity)
    Q_PROPERTY(QString toCityName MEMBER toCityName)
    Q_PROPERTY(QString toCity MEMBER toCity)
    Q_PROPERTY(QString rflag MEMBER rflag)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString overrankflag MEMBER overrankflag)
    Q_PROPERTY(QString overmemo MEMBER overmemo)
    Q_PROPERTY(QString delayflag MEMBER delayflag)
    Q_PROPERTY(QString delaymemo MEMBER delaymemo)
    Q_PROPERTY(QString itemrecordid MEMBER itemrecordid)
    Q_PROPERTY(quint32 orderchannel MEMBER orderchannel)
    Q_PROPERTY(QString orderpersonname MEMBER orderpersonname)
    Q_PROPERTY(QString ticketrulerq MEMBER ticketrulerq)
    Q_PROPERTY(QString cabingroupaes MEMBER cabingroupaes)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString basecabin MEMBER basecabin)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(QString flightdate MEMBER flightdate)
    Q_PROPERTY(QString takeoffport MEMBER takeoffport)
    Q_PROPERTY(QString takeoffportname MEMBER takeoffportname)
    Q_PROPERTY(QString takeofftime MEMBER takeofftime)
    Q_PROPERTY(QString landingport MEMBER landingport)
    Q_PROPERTY(QString landingportname MEMBER landingportname)
    Q_PROPERTY(QString landingtime MEMBER landingtime)
    Q_PROPERTY(QString fromterminal MEMBER fromterminal)
    Q_PROPERTY(QString toterminal MEMBER toterminal)
    Q_PROPERTY(QString airline MEMBER airline)
    Q_PROPERTY(QString airlinename MEMBER airlinename)
    Q_PROPERTY(QString availableJourney MEMBER availableJourney)
    TVX_RECORD(FlightChinaOutSubmitPnrinfo)
public:
    QString flightInfo;
    QString journeyType;
    QString passenger;
    QString cabinPrice;
    double amount = 0;
    QString changepolicy;
    QString ticketRuleRes;
    QString ticketingCarrier;
    QString finallyprice;
    QString totalTax;
    QString remark;
    QString fromCityName;
    QString fromCity;
    QString toCityName;
    QString toCity;
    QString rflag;
    QString memo;
    QString overrankflag;
    QString overmemo;
    QString delayflag;
    QString delaymemo;
    QString itemrecordid;
    quint32 orderchannel = 0;
    QString orderpersonname;
    QString ticketrulerq;
    QString cabingroupaes;
    QString type;
    QString basecabin;
    QString duration;
    QString flightdate;
    QString takeoffport;
    QString takeoffportname;
    QString takeofftime;
    QString landingport;
    QString landingportname;
    QString landingtime;
    QString fromterminal;
    QString toterminal;
    QString airline;
    QString airlinename;
    QString availableJourney;

    static FlightChinaOutSubmitPnrinfo dataWithFlightEntity(const FlightsEntity &flight);
};
