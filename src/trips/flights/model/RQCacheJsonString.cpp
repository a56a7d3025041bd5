#include "RQCacheJsonString.h"

#include "RQFlightSingleTripData.h"

#include <QFile>
#include <QJsonDocument>

namespace {

ResponseData sampleReply(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return ResponseData();
    return ResponseData::dataWithResponseJson(QJsonDocument::fromJson(file.readAll()).object());
}

// The leg's cities and day on a flight or one of its offers.
void moveToLeg(FlightsEntity &flight, const RQFlightSingleTripData &leg)
{
    flight.fromcityname = leg.fromCityEntity.name;
    flight.fromcity = leg.fromCityEntity.key;
    flight.tocityname = leg.toCityEntity.name;
    flight.tocity = leg.toCityEntity.key;
    flight.setFlightdate(leg.flightdate.dateString());
}

QString onLegDay(const QString &moment, const QString &day)
{
    return moment.size() >= 8 ? day + moment.mid(8) : moment;
}

} // namespace

ResponseData RQCacheJsonString::cacheChinaInFlightListJsonString()
{
    return sampleReply(QStringLiteral(":/samples/china-in-flights.json"));
}

ResponseData RQCacheJsonString::cacheChinaOutFlightListJsonString()
{
    return sampleReply(QStringLiteral(":/samples/china-out-flights.json"));
}

CabinInfoEntityList RQCacheJsonString::cacheDataListWithFlightsEntity(const RQFlightSingleTripData *leg)
{
    const bool abroad = leg && leg->isChinaOutFlight();
    CabinInfoEntityList list =
        CabinInfoEntityList::dataWithResponseData(abroad ? cacheChinaOutFlightListJsonString() : cacheChinaInFlightListJsonString());
    if (!leg)
        return list;
    const QString day = leg->flightdate.dateStringWithDateFormat(QStringLiteral("yyyyMMdd"));
    for (CabinInfoEntity &flight : list.dataList) {
        moveToLeg(flight, *leg);
        flight.takeofftime = onLegDay(flight.takeofftime, day);
        flight.landingtime = onLegDay(flight.landingtime, day);
        flight.takeoffportname = flight.fromcityname + QStringLiteral("黄花机场");
        flight.landingportname = flight.tocityname + QStringLiteral("宝安机场");
        if (flight.fromterminal.isEmpty())
            flight.fromterminal = QStringLiteral("T1");
        if (flight.toterminal.isEmpty())
            flight.toterminal = QStringLiteral("T2");
        for (FlightsEntity &offer : flight.cabininfo)
            moveToLeg(offer, *leg);
    }
    return list;
}
