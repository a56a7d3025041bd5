#include "RQClock.h"
#include "RQFlightData.h"
#include "RQUserDefaults.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 30));

RQDate day(const QString &text)
{
    return RQDate::dateWithDateString(text, QStringLiteral("yyyy-MM-dd"));
}

RQCityEntity city(const QString &key, const QString &name)
{
    RQCityEntity entity;
    entity.key = key;
    entity.name = name;
    return entity;
}

RQFlightData::Leg leg(const QString &from, const QString &to, const QString &date)
{
    auto made = std::make_shared<RQFlightSingleTripData>();
    made->fromCityEntity = city(from, from);
    made->toCityEntity = city(to, to);
    if (!date.isEmpty())
        made->flightdate = day(date);
    return made;
}

QStringList days(const RQFlightData &data)
{
    QStringList texts;
    for (const auto &leg : data.entityList())
        texts.append(leg->flightdate.hasDate() ? leg->flightdate.dateString() : QStringLiteral("none"));
    return texts;
}

class FlightBookingStateTest : public ::testing::Test
{
protected:
    void SetUp() override { RQClock::setFixedNow(kNow); }
    void TearDown() override { RQClock::reset(); }
};

TEST_F(FlightBookingStateTest, NewJourneysStartFromTheLastSearchOrBeijingToShanghai)
{
    RQFlightData oneWay = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    EXPECT_TRUE(oneWay.itineraryEntity().isLocalData);
    oneWay.updateTripType(RQFlightData::OneWay);
    ASSERT_EQ(oneWay.entityList().size(), 1);
    EXPECT_EQ(oneWay.entityList().first()->fromCityEntity.name, QStringLiteral("北京"));
    EXPECT_EQ(oneWay.entityList().first()->toCityEntity.key, QStringLiteral("SHA"));
    EXPECT_EQ(days(oneWay), QStringList{QStringLiteral("2026-12-14")});

    // A remembered one-way search is used; the round trip keeps its own history.
    RQUserDefaults::setDanchengFlightHistoryToCityKey(QStringLiteral("CAN"), QStringLiteral("CTU"));
    RQFlightData again = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    again.updateTripType(RQFlightData::OneWay);
    EXPECT_EQ(again.entityList().first()->fromCityEntity.key, QStringLiteral("CAN"));
    EXPECT_EQ(again.entityList().first()->toCityEntity.key, QStringLiteral("CTU"));

    for (const quint32 journey : {quint32(RQFlightData::RoundTrip), quint32(RQFlightData::MultiLeg)}) {
        RQFlightData both = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
        both.updateTripType(journey);
        ASSERT_EQ(both.entityList().size(), 2) << journey;
        EXPECT_EQ(both.entityList().at(0)->fromCityEntity.key, QStringLiteral("BJS"));
        EXPECT_EQ(both.entityList().at(1)->fromCityEntity.key, QStringLiteral("SHA"));
        EXPECT_EQ(both.entityList().at(1)->toCityEntity.key, QStringLiteral("BJS"));
        EXPECT_EQ(days(both), (QStringList{QStringLiteral("2026-12-14"), QStringLiteral("2026-12-15")}));
        EXPECT_EQ(both.entityList().at(1)->ticketIndex, 1u);
    }

    // A stored code the city lists do not know falls back to 北京 → 上海.
    RQUserDefaults::setDanchengFlightHistoryToCityKey(QStringLiteral("ZZZ"), QStringLiteral("CTU"));
    const auto pairs = RQFlightData::historyCitysWithTripType(RQFlightData::OneWay);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs.first().first.key, QStringLiteral("BJS"));
    EXPECT_EQ(pairs.first().second.key, QStringLiteral("SHA"));
}

TEST_F(FlightBookingStateTest, SavingTheSearchRemembersTheFirstLegOfOneWayAndRoundTripsOnly)
{
    RQFlightData roundTrip = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    roundTrip.updateTripType(RQFlightData::RoundTrip);
    roundTrip.entityList().first()->fromCityEntity = city(QStringLiteral("SZX"), QStringLiteral("深圳"));
    roundTrip.saveDataHistory();
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryFromCityKey(), QStringLiteral("SZX"));
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral("BJS"));

    RQFlightData multi = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    multi.updateTripType(RQFlightData::MultiLeg);
    multi.entityList().first()->fromCityEntity = city(QStringLiteral("XMN"), QStringLiteral("厦门"));
    multi.saveDataHistory();
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryFromCityKey(), QStringLiteral("SZX"));
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral("BJS"));
}

TEST_F(FlightBookingStateTest, LegsAreRenumberedOnlyWhenRemovedByIndex)
{
    RQFlightData data;
    const auto a = leg("BJS", "SHA", "2026-12-15");
    const auto b = leg("SHA", "CAN", "2026-12-16");
    const auto c = leg("CAN", "BJS", "2026-12-17");
    for (const auto &each : {a, b, c})
        data.addFlightSingleTripData(each);
    data.addFlightSingleTripData(nullptr);
    ASSERT_EQ(data.entityList().size(), 3);

    RQFlightData byObject = data;
    byObject.removeFlightSingleTripData(b);
    EXPECT_EQ(c->ticketIndex, 2u);

    data.removeFlightSingleTripDataAtIndex(1);
    EXPECT_EQ(data.entityList(), (QList<RQFlightData::Leg>{a, c}));
    EXPECT_EQ(c->ticketIndex, 1u);
    data.removeFlightSingleTripDataAtIndex(2);
    EXPECT_EQ(data.entityList().size(), 2);

    EXPECT_EQ(data.previousFlightDataWithData(c), a);
    EXPECT_EQ(data.previousFlightDataWithData(a), nullptr);
    EXPECT_EQ(data.previousFlightDataWithData(b), nullptr);
}

TEST_F(FlightBookingStateTest, FormPreparationFillsMissingAndPastDays)
{
    struct Case {
        QStringList given;
        QStringList expected;
    };
    const Case cases[] = {
        {{QString(), QString()}, {QStringLiteral("2026-12-15"), QStringLiteral("2026-12-16")}},
        {{QStringLiteral("2026-12-13"), QStringLiteral("2026-12-13")}, {QStringLiteral("2026-12-14"), QStringLiteral("2026-12-14")}},
        // Today at 00:00 is already past; a later day stays.
        {{QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20")}, {QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20")}},
        {{QStringLiteral("2026-12-18"), QString()}, {QStringLiteral("2026-12-18"), QStringLiteral("2026-12-19")}},
    };
    for (const Case &each : cases) {
        RQFlightData data;
        data.tripType = RQFlightData::RoundTrip;
        data.addFlightSingleTripData(leg(QString(), "SHA", each.given.at(0)));
        data.addFlightSingleTripData(leg("SHA", QString(), each.given.at(1)));
        data.processEmptyOrInvalidData();
        EXPECT_EQ(days(data), each.expected) << each.given.join(',').toStdString();
        EXPECT_EQ(data.entityList().at(0)->fromCityEntity.key, QStringLiteral("BJS"));
        EXPECT_EQ(data.entityList().at(1)->toCityEntity.key, QStringLiteral("SHA"));
    }
}

TEST_F(FlightBookingStateTest, MovingALegPushesOnlyTheLaterLegsThatWouldLieBeforeIt)
{
    RQFlightData data;
    const auto first = leg("BJS", "SHA", "2026-12-15");
    const auto second = leg("SHA", "CAN", "2026-12-16");
    const auto third = leg("CAN", "BJS", "2026-12-20");
    for (const auto &each : {first, second, third})
        data.addFlightSingleTripData(each);

    first->flightdate = day(QStringLiteral("2026-12-18"));
    data.processDateTimeAtFlightSingleTripData(first);
    EXPECT_EQ(days(data), (QStringList{QStringLiteral("2026-12-18"), QStringLiteral("2026-12-19"), QStringLiteral("2026-12-20")}));

    first->flightdate = day(QStringLiteral("2026-12-20"));
    data.processDateTimeAtFlightSingleTripData(first);
    EXPECT_EQ(days(data), (QStringList{QStringLiteral("2026-12-20"), QStringLiteral("2026-12-21"), QStringLiteral("2026-12-22")}));

    // Same day as the predecessor stays; earlier legs are never touched.
    third->flightdate = day(QStringLiteral("2026-12-21"));
    second->flightdate = day(QStringLiteral("2026-12-10"));
    data.processDateTimeAtFlightSingleTripData(second);
    EXPECT_EQ(days(data), (QStringList{QStringLiteral("2026-12-20"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-21")}));
}

TEST_F(FlightBookingStateTest, SearchDaysMayNotBeInThePastNorBeforeThePreviousLeg)
{
    RQFlightData data;
    data.tripType = RQFlightData::RoundTrip;
    const auto out = leg("BJS", "SHA", "2026-12-16");
    const auto back = leg("SHA", "BJS", "2026-12-17");
    data.addFlightSingleTripData(out);
    data.addFlightSingleTripData(back);

    struct Case {
        RQFlightData::Leg leg;
        quint32 journey;
        QString day;
        QString message;
    };
    const Case cases[] = {
        {out, RQFlightData::RoundTrip, QStringLiteral("2026-12-13"), QStringLiteral("查询日期不能早于当前时间")},
        {out, RQFlightData::RoundTrip, QStringLiteral("2026-12-14"), QString()},
        {back, RQFlightData::RoundTrip, QStringLiteral("2026-12-15"), QStringLiteral("返程日期不能早于去程日期")},
        {back, RQFlightData::MultiLeg, QStringLiteral("2026-12-15"), QStringLiteral("返程日期不能早于上一程去程日期")},
        {back, RQFlightData::RoundTrip, QStringLiteral("2026-12-16"), QString()},
    };
    for (const Case &each : cases) {
        data.tripType = each.journey;
        const auto error = data.canPressPreviousDayWithData(each.leg, day(each.day));
        EXPECT_EQ(error ? error->domain() : QString(), each.message) << each.day.toStdString();
    }
}

TEST_F(FlightBookingStateTest, IdenticalLegsAreNamedByTheirNumbers)
{
    RQFlightData data;
    data.addFlightSingleTripData(leg("BJS", "SHA", "2026-12-16"));
    data.addFlightSingleTripData(leg("SHA", "CAN", "2026-12-16"));
    EXPECT_FALSE(data.isExistSameFlightTrip().has_value());
    const auto third = leg("BJS", "SHA", "2026-12-16");
    third->flightdate = third->flightdate.dateByAddingTimeInterval(3600 * 15);
    data.addFlightSingleTripData(third);
    EXPECT_EQ(data.isExistSameFlightTrip().value_or(QString()), QStringLiteral("第1程机票和第3程机票重复:\n2026-12-16 BJS-SHA"));
}

TEST_F(FlightBookingStateTest, ChosenFlightsAreSharedWithCopiesAndKeepTheEarlierTraveller)
{
    RQFlightData form;
    form.addFlightSingleTripData(leg("BJS", "SHA", "2026-12-16"));
    const RQFlightData resultList = form;

    FlightsEntity first;
    first.flightnum = QStringLiteral("MU5101");
    first.passengername = QStringLiteral("张三");
    first.idnumber = QStringLiteral("110101199001011234");
    first.objectID = QStringLiteral("local-7");
    resultList.entityList().first()->setEntity(first);

    FlightsEntity second;
    second.flightnum = QStringLiteral("CA1519");
    resultList.entityList().first()->setEntity(second);

    const auto &chosen = form.entityList().first()->entity();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->flightnum, QStringLiteral("CA1519"));
    EXPECT_EQ(chosen->passengername, QStringLiteral("张三"));
    EXPECT_EQ(chosen->objectID, QStringLiteral("local-7"));
    EXPECT_TRUE(chosen->isLocalData);
}

TEST_F(FlightBookingStateTest, AChangeRebuildsItsLegsFromTheNodeAndKeepsItsJourney)
{
    ItineraryEntity trip;
    trip.billnumber = QStringLiteral("TP2026001");
    FlightsEntity node;
    node.flightnum = QStringLiteral("CA1519");
    node.fromcity = QStringLiteral("BJS");
    node.fromcityname = QStringLiteral("北京");
    node.tocity = QStringLiteral("XXX");
    node.tocityname = QStringLiteral("无名城");
    node.setFlightdate(QStringLiteral("2026-12-20"));
    node.tripTypeUI = RQFlightData::RoundTrip;
    node.isLocalData = false;

    RQFlightData change = RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket);
    change.setItineraryEntity(trip, node);
    change.updateTripType(RQFlightData::OneWay);
    EXPECT_EQ(change.tripType, quint32(RQFlightData::RoundTrip));
    EXPECT_EQ(change.oldBillnumber, QStringLiteral("TP2026001"));
    ASSERT_EQ(change.entityList().size(), 1);
    const auto &rebuilt = *change.entityList().first();
    EXPECT_EQ(rebuilt.fromCityEntity.name, QStringLiteral("北京"));
    EXPECT_EQ(rebuilt.toCityEntity.name, QStringLiteral("无名城"));
    EXPECT_EQ(rebuilt.toCityEntity.key, QStringLiteral("XXX"));
    EXPECT_EQ(rebuilt.flightdate.dateString(), QStringLiteral("2026-12-20"));
    EXPECT_FALSE(rebuilt.isLocalData);
    EXPECT_FALSE(change.isLocalDataInEntityLsit());
    ASSERT_TRUE(rebuilt.entity().has_value());
    EXPECT_EQ(rebuilt.entity()->flightnum, QStringLiteral("CA1519"));
}

} // namespace
