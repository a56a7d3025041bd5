#include "TripRulesTestPlans.h"

#include "TripDataBaseManager.h"

#include <gtest/gtest.h>

namespace triptest {

std::shared_ptr<FlightsEntity> flightNode(const QString &day, const QString &flightnum, const QString &idnumber, const QString &passenger)
{
    auto flight = std::make_shared<FlightsEntity>();
    QString compact = day;
    compact.remove(QLatin1Char('-'));
    flight->setFlightdate(day);
    flight->flightnum = flightnum;
    flight->airline = flightnum.left(2);
    flight->fromcity = QStringLiteral("PEK");
    flight->fromcityname = QStringLiteral("北京");
    flight->tocity = QStringLiteral("SHA");
    flight->tocityname = QStringLiteral("上海");
    flight->takeofftime = compact + QStringLiteral("080000");
    flight->landingtime = compact + QStringLiteral("101500");
    flight->basecabin = QStringLiteral("Y");
    flight->cabin = QStringLiteral("B");
    flight->finallyprice = QStringLiteral("1130");
    flight->passengername = passenger;
    flight->idnumber = idnumber;
    flight->idtype = QStringLiteral("0");
    flight->rflag = QStringLiteral("N");
    flight->isLocalData = true;
    return flight;
}

std::shared_ptr<HotelsEntity> hotelNode(const QString &in, const QString &out)
{
    auto hotel = std::make_shared<HotelsEntity>();
    hotel->intime = in;
    hotel->outtime = out;
    hotel->citycode = QStringLiteral("SHA");
    hotel->cityname = QStringLiteral("上海");
    hotel->hotelname = QStringLiteral("上海静安香格里拉大酒店");
    hotel->amount = QStringLiteral("1200");
    hotel->idcard = kDemoIdCard;
    hotel->isLocalData = true;
    return hotel;
}

ItineraryEntity localTrip(const QString &billNumber, const QString &begin, const QString &end)
{
    ItineraryEntity trip;
    trip.billnumber = billNumber;
    trip.setTbegindate(begin);
    trip.setTenddate(end);
    trip.memo = QStringLiteral("上海客户拜访");
    trip.isLocalData = true;
    return trip;
}

ItineraryEntity storedTrip(const QString &billNumber, const QString &begin, const QString &end,
                           const QList<std::shared_ptr<BaseTripEntity>> &nodes)
{
    ItineraryEntity trip = localTrip(billNumber, begin, end);
    for (const auto &node : nodes)
        trip.addEntity(*node);
    const auto error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip);
    EXPECT_FALSE(error.has_value()) << (error ? error->domain().toStdString() : std::string());
    ItineraryEntity stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(billNumber).value_or(ItineraryEntity());
    TripDataBaseManager::addDatabaseTripEntityListToItineraryEntity(stored);
    return stored;
}

} // namespace triptest
