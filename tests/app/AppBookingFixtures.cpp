#include "AppBookingFixtures.h"

#include <QDateTime>

namespace tvx::test {

QDate tomorrow()
{
    return QDate::currentDate().addDays(1);
}

RQCityEntity city(const QString &key, const QString &name)
{
    RQCityEntity entity;
    entity.key = key;
    entity.name = name;
    return entity;
}

RQFlightData flightBooking()
{
    RQFlightData data = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    data.updateTripType(RQFlightData::OneWay);
    const QString day = tomorrow().toString(QStringLiteral("yyyyMMdd"));
    FlightsEntity flight;
    flight.airline = QStringLiteral("MU");
    flight.airlinename = QStringLiteral("东方航空公司");
    flight.flightnum = QStringLiteral("MU5101");
    flight.fromcity = QStringLiteral("BJS");
    flight.tocity = QStringLiteral("SHA");
    flight.fromcityname = QStringLiteral("北京");
    flight.tocityname = QStringLiteral("上海");
    flight.takeoffport = QStringLiteral("PEK");
    flight.landingport = QStringLiteral("SHA");
    flight.takeoffportname = QStringLiteral("首都国际机场");
    flight.landingportname = QStringLiteral("虹桥国际机场");
    flight.planetype = QStringLiteral("空客330");
    flight.takeofftime = day + QStringLiteral("080000");
    flight.landingtime = day + QStringLiteral("101500");
    flight.setFlightdate(tomorrow().toString(QStringLiteral("yyyy-MM-dd")));
    flight.cabin = QStringLiteral("Y");
    flight.basecabin = QStringLiteral("Y");
    flight.cabingrade = QStringLiteral("经济舱");
    flight.discount = QStringLiteral("75");
    flight.finallyprice = QStringLiteral("880");
    flight.adultairportprice = QStringLiteral("50");
    flight.adultfuelprice = QStringLiteral("0");
    flight.backpolicy = QStringLiteral("起飞前2小时以外收取20%退票费");
    flight.changepolicy = QStringLiteral("起飞前2小时以外收取10%改期费");
    flight.signpolicy = QStringLiteral("不得签转");
    const auto leg = data.entityList().first();
    leg->fromCityEntity = city(QStringLiteral("BJS"), QStringLiteral("北京"));
    leg->toCityEntity = city(QStringLiteral("SHA"), QStringLiteral("上海"));
    leg->flightdate = RQDate::dateWithDate(QDateTime(tomorrow(), QTime(0, 0)));
    leg->setEntity(flight);
    return data;
}

RQTrainData trainBooking()
{
    RQTrainData data = RQTrainData::dataWithTrainCreateType(0);
    data.fromCityEntity = city(QStringLiteral("BJP"), QStringLiteral("北京"));
    data.toCityEntity = city(QStringLiteral("SHH"), QStringLiteral("上海"));
    data.trainDate = RQDate::dateWithDate(QDateTime(tomorrow(), QTime(0, 0)));
    TrainEntity train;
    train.trainnumber = QStringLiteral("G101");
    train.fromstationname = QStringLiteral("北京南");
    train.tostationname = QStringLiteral("上海虹桥");
    train.fromcityname = QStringLiteral("北京");
    train.tocityname = QStringLiteral("上海");
    const QString day = tomorrow().toString(QStringLiteral("yyyy-MM-dd"));
    train.begintime = day + QStringLiteral(" 06:36");
    train.endtime = day + QStringLiteral(" 12:40");
    train.runtime = QStringLiteral("06:04");
    train.rule = QStringLiteral("http://127.0.0.1:9/train-rules.html");
    RQTrainInfo seat;
    seat.seatname = QStringLiteral("二等座");
    seat.zwcode = QStringLiteral("edz");
    seat.code = QStringLiteral("O");
    seat.num = QStringLiteral("20");
    seat.price = 553;
    train.train = {seat};
    data.entity = train;
    data.setSelectTrainInfo(seat);
    return data;
}

HotelPushInformation hotelBooking()
{
    HotelPushInformation push;
    push.type = 0;
    push.cityInformation.name = QStringLiteral("北京");
    push.cityInformation.keys = QStringLiteral("BJS");
    push.checkInDate = RQDate::dateWithCurrentyyyyMMddDate();
    push.checkOutDate = push.checkInDate.nextDays(1);
    push.singleHotelInfo.hotelcode = QStringLiteral("HBJS0001");
    push.singleHotelInfo.hotelname = QStringLiteral("北京品牌甲酒店");
    push.fillOrdersInfo.price = QStringLiteral("688");
    push.fillOrdersInfo.roomPrices.rateplanname = QStringLiteral("含早");
    push.giveValueToModel();
    return push;
}

} // namespace tvx::test
