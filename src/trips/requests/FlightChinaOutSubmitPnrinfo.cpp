#include "FlightChinaOutSubmitPnrinfo.h"

#include "FlightChinaOutSubmitFlightInfo.h"
#include "FlightChinaOutSubmitPassenger.h"
#include "RQCheckInfo.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(FlightChinaOutSubmitPnrinfo)

namespace {

QString jsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString orZero(const QString &flag)
{
    return flag.isEmpty() ? QStringLiteral("0") : flag;
}

} // namespace

FlightChinaOutSubmitPnrinfo FlightChinaOutSubmitPnrinfo::dataWithFlightEntity(const FlightsEntity &flight)
{
    FlightChinaOutSubmitPnrinfo pnr;
    QJsonArray legs;
    for (const FlightsEntity &leg : flight.stopOverFlights())
        legs.append(FlightChinaOutSubmitFlightInfo::dataWithLeg(leg).jsonDictionary());
    pnr.flightInfo = jsonText(legs);
    pnr.journeyType = QStringLiteral("OW");
    pnr.passenger = jsonText(QJsonArray{FlightChinaOutSubmitPassenger::dataWithFlightEntity(flight).jsonDictionary()});
    pnr.cabinPrice = jsonText(QJsonArray());
    pnr.amount = flight.displayMoney();
    pnr.changepolicy = flight.changepolicy;
    pnr.ticketingCarrier = flight.ticketingcarrier;
    pnr.finallyprice = flight.finallyprice;
    pnr.totalTax = flight.taxamount;
    pnr.remark = QStringLiteral("");
    pnr.fromCityName = flight.fromcityname;
    pnr.fromCity = flight.fromcity;
    pnr.toCityName = flight.tocityname;
    pnr.toCity = flight.tocity;
    pnr.rflag = flight.rflag;
    pnr.memo = flight.memo;
    pnr.overrankflag = orZero(flight.overrankflag);
    pnr.overmemo = flight.overmemo;
    pnr.delayflag = orZero(flight.delayflag);
    pnr.delaymemo = flight.delaymemo;
    pnr.itemrecordid = flight.itemrecordid;
    pnr.orderchannel = flight.orderchannel;
    const auto user = UserInfo::userInfo();
    pnr.orderpersonname = user ? user->name : QStringLiteral("");
    pnr.ticketrulerq = flight.ticketrulerq;
    pnr.cabingroupaes = flight.cabingroupaes;
    pnr.type = QStringLiteral("1");
    pnr.basecabin = RQCheckInfo::findMaxCabin(flight.basecabin);
    pnr.duration = flight.duration;
    pnr.flightdate = flight.flightdateValue();
    pnr.takeoffport = flight.takeoffport;
    pnr.takeoffportname = flight.takeoffportname;
    pnr.takeofftime = flight.takeofftime;
    pnr.landingport = flight.landingport;
    pnr.landingportname = flight.landingportname;
    pnr.landingtime = flight.landingtime;
    pnr.fromterminal = flight.fromterminal;
    pnr.toterminal = flight.toterminal;
    pnr.airline = flight.airline;
    pnr.airlinename = flight.airlinename;
    pnr.availableJourney = flight.availableJourney;
    return pnr;
}
