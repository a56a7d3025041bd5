#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQDate.h"
#include "RQClock.h"
#include "RQFlightEntityList.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

RQCityEntity searchCity(const QString &key, const QString &name, bool chinaOut = false)
{
    RQCityEntity entity;
    entity.key = key;
    entity.name = name;
    entity.isChinaOut = chinaOut;
    return entity;
}

RQFlightSingleTripData legFor(const QString &from, const QString &to, const QString &day, bool chinaOut = false)
{
    RQFlightSingleTripData leg;
    leg.fromCityEntity = searchCity(from, from, chinaOut);
    leg.toCityEntity = searchCity(to, to);
    if (!day.isEmpty())
        leg.flightdate = RQDate::dateWithDateString(day, QStringLiteral("yyyy-MM-dd"));
    return leg;
}

struct Answer {
    bool done = false;
    bool success = false;
    CabinInfoEntityList list;
    RQError error;
    RQFlightEntityList::ResponseBlock block()
    {
        return [this](bool ok, const CabinInfoEntityList &result, const RQError &failure) {
            done = true;
            success = ok;
            list = result;
            error = failure;
        };
    }
};

QJsonObject segment(const QString &flightnum, const QString &from, const QString &to)
{
    return QJsonObject{{QStringLiteral("flightnum"), flightnum}, {QStringLiteral("fromcity"), from}, {QStringLiteral("tocity"), to},
                       {QStringLiteral("takeofftime"), QStringLiteral("20261220080000")}};
}

class FlightSearchRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }

    QString tomorrow() const { return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")); }

    DemoSession session;
};

TEST_F(FlightSearchRequestTest, ANewBookingSearchesTheMobileServiceForTheLegAndGrade)
{
    RQFlightData data;
    const RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("SHA"), tomorrow());
    Answer answer;
    RQFlightEntityList::requestFlyListWithFlightsEntity(leg, data, nullptr, answer.block());
    ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    ASSERT_TRUE(answer.success) << answer.error.domain().toStdString();

    const auto sent = session.backend().lastRequest(QStringLiteral("getFlightSearchApp"));
    EXPECT_EQ(sent.service, QStringLiteral("dvmobile"));
    EXPECT_EQ(sent.field(QStringLiteral("fromAddr")), QStringLiteral("BJS"));
    EXPECT_EQ(sent.field(QStringLiteral("toAddr")), QStringLiteral("SHA"));
    EXPECT_EQ(sent.field(QStringLiteral("toDate")), tomorrow());
    EXPECT_EQ(sent.field(QStringLiteral("cabinGrade")), QStringLiteral("A"));
    EXPECT_FALSE(sent.fields.contains(QStringLiteral("airline")));

    // The demo answers a busy route with about thirty flights of real carriers and airports.
    EXPECT_GE(answer.list.dataList.size(), 28);
    QSet<QString> carriers;
    QSet<QString> takeoffs;
    for (const CabinInfoEntity &flight : answer.list.dataList) {
        carriers.insert(flight.airline);
        EXPECT_EQ(flight.fromcityname, QStringLiteral("北京"));
        EXPECT_TRUE(flight.takeofftime.startsWith(QString(tomorrow()).remove(QLatin1Char('-'))));
        EXPECT_LT(flight.takeofftime, flight.landingtime);
        // Times read as times: 14 digits, never the now a text that cannot be read falls back to.
        EXPECT_EQ(flight.takeofftime.size(), 14) << flight.takeofftime.toStdString();
        EXPECT_TRUE(RQDate::dateWithBestRecognizedDateStringIfAny(flight.takeofftime).hasDate()) << flight.takeofftime.toStdString();
        EXPECT_TRUE(RQDate::dateWithBestRecognizedDateStringIfAny(flight.landingtime).hasDate()) << flight.landingtime.toStdString();
        takeoffs.insert(flight.takeofftime);
        EXPECT_FALSE(flight.cabininfo.isEmpty());
        EXPECT_FALSE(flight.isChinaOutFlight());
    }
    EXPECT_GE(carriers.size(), 4);
    EXPECT_GE(takeoffs.size(), 10); // spread over the day

    // The same search answers the same flights.
    Answer again;
    RQFlightEntityList::requestFlyListWithFlightsEntity(leg, data, nullptr, again.block());
    ASSERT_TRUE(waitUntil([&] { return again.done; }));
    ASSERT_EQ(again.list.dataList.size(), answer.list.dataList.size());
    EXPECT_EQ(again.list.dataList.first().flightnum, answer.list.dataList.first().flightnum);
}

TEST_F(FlightSearchRequestTest, ChangingATicketOnTheServerSendsThatTicketAlong)
{
    RQFlightData data;
    data.seatType = 1;
    RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("SHA"), QString());
    FlightsEntity ticket;
    ticket.airline = QStringLiteral("CA");
    ticket.flightnum = QStringLiteral("CA1519");
    leg.setEntity(ticket);
    leg.isLocalData = false;

    const auto [action, form] = RQFlightEntityList::domesticSearchForm(leg, data);
    EXPECT_EQ(action, QStringLiteral("getFlightChangeSearchApp"));
    EXPECT_EQ(form.value(QStringLiteral("toDate")).toString(), QString(""));
    EXPECT_EQ(form.value(QStringLiteral("cabinGrade")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(form.value(QStringLiteral("airline")).toString(), QStringLiteral("CA"));
    EXPECT_EQ(form.value(QStringLiteral("flightnum")).toString(), QStringLiteral("CA1519"));
    ASSERT_TRUE(form.contains(QStringLiteral("amount")));
    EXPECT_EQ(form.value(QStringLiteral("amount")).toString(), QString(""));
    EXPECT_EQ(form.value(QStringLiteral("flightdate")).toString(), QString(""));

    // A node not yet sent searches like a new booking.
    leg.isLocalData = true;
    EXPECT_EQ(RQFlightEntityList::domesticSearchForm(leg, data).first, QStringLiteral("getFlightSearchApp"));
}

TEST_F(FlightSearchRequestTest, InternationalSearchSendsOneConditionAndTheChangedTicketOnlyForAChange)
{
    RQFlightData data;
    RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("SIN"), QString(), true);
    QVariantMap form = RQFlightEntityList::internationalSearchForm(leg, QString(), data);
    const QJsonArray conditions = QJsonDocument::fromJson(form.value(QStringLiteral("queryAvailableConditionList")).toString().toUtf8()).array();
    ASSERT_EQ(conditions.size(), 1);
    EXPECT_EQ(conditions.first().toObject(),
              (QJsonObject{{QStringLiteral("depCityName"), QStringLiteral("BJS")}, {QStringLiteral("arrCityName"), QStringLiteral("SIN")}}));
    EXPECT_EQ(form.value(QStringLiteral("journeyType")).toString(), QStringLiteral("OW"));
    EXPECT_EQ(form.value(QStringLiteral("isDirectOnly")).toString(), QStringLiteral("false"));
    EXPECT_EQ(form.value(QStringLiteral("availableJourney")).toString(), QString(""));
    EXPECT_FALSE(form.contains(QStringLiteral("airline")));
    EXPECT_FALSE(form.contains(QStringLiteral("amount")));

    leg.isLocalData = false;
    FlightsEntity old;
    old.ticketingcarrier = QStringLiteral("MU");
    data.oldEntity = old;
    form = RQFlightEntityList::internationalSearchForm(leg, QStringLiteral("AJ-1"), data);
    EXPECT_EQ(form.value(QStringLiteral("airline")).toString(), QStringLiteral("MU"));
    EXPECT_EQ(form.value(QStringLiteral("amount")).toString(), QString(""));
    EXPECT_EQ(form.value(QStringLiteral("availableJourney")).toString(), QStringLiteral("AJ-1"));
}

TEST_F(FlightSearchRequestTest, InternationalOffersCarryTheLegsCitiesAndAChangeKeepsTheSameSegmentCount)
{
    const auto offer = [](QJsonArray segments) {
        return QJsonObject{{QStringLiteral("cabingroups"), segments}, {QStringLiteral("orderchannel"), QStringLiteral("6")},
                           {QStringLiteral("availableJourney"), QStringLiteral("AJ")}};
    };
    QJsonObject first = segment(QStringLiteral("CA1"), QStringLiteral("PEK"), QString());
    first.remove(QStringLiteral("tocity"));
    session.backend().scriptReply(
        QStringLiteral("interNationalFlightQuery"),
        DemoEnvelope::success(QJsonArray{
            offer({segment(QStringLiteral("CA9"), QString(), QString())}),
            offer({first, segment(QStringLiteral("CA2"), QStringLiteral("HKG"), QString())}),
            offer({segment(QStringLiteral("MU1"), QString(), QStringLiteral("HKG")), segment(QStringLiteral("MU2"), QStringLiteral("HKG"), QStringLiteral("BKK")),
                   segment(QStringLiteral("MU3"), QStringLiteral("BKK"), QString())}),
        }));

    RQFlightData data;
    RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("SIN"), QStringLiteral("2026-12-20"), true);
    Answer all;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, all.block());
    ASSERT_TRUE(waitUntil([&] { return all.done; }));
    ASSERT_TRUE(all.success);
    ASSERT_EQ(all.list.dataList.size(), 3);
    const CabinInfoEntity &two = all.list.dataList.at(1);
    EXPECT_EQ(two.fromcity, QStringLiteral("BJS"));
    EXPECT_EQ(two.tocityname, QStringLiteral("SIN"));
    EXPECT_EQ(two.cabingroups.first().fromcity, QStringLiteral("PEK"));
    EXPECT_EQ(two.cabingroups.last().tocity, QStringLiteral("SIN"));
    EXPECT_EQ(all.list.dataList.at(0).cabingroups.isEmpty() ? QString() : all.list.dataList.at(0).cabingroups.first().fromcity,
              QStringLiteral("BJS"));
    const auto sent = session.backend().lastRequest(QStringLiteral("interNationalFlightQuery"));
    EXPECT_TRUE(QJsonDocument::fromJson(sent.field(QStringLiteral("queryAvailableConditionList")).toUtf8())
                    .array().first().toObject().contains(QStringLiteral("depDate")));

    // Changing a two-segment ticket on the server drops the one- and three-segment offers.
    FlightsEntity ticket;
    ticket.orderchannel = 6;
    ticket.cabingroups = {FlightsEntity(), FlightsEntity()};
    leg.setEntity(ticket);
    leg.isLocalData = false;
    Answer change;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, change.block());
    ASSERT_TRUE(waitUntil([&] { return change.done; }));
    ASSERT_EQ(change.list.dataList.size(), 1);
    EXPECT_EQ(change.list.dataList.first().cabingroups.first().flightnum, QStringLiteral("CA1"));
}

TEST_F(FlightSearchRequestTest, DemoInternationalOffersHaveTransfersAndANewKeyPerOfferAndSearch)
{
    RQFlightData data;
    const RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("LON"), tomorrow(), true);
    Answer first;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, first.block());
    ASSERT_TRUE(waitUntil([&] { return first.done; }));
    ASSERT_TRUE(first.success) << first.error.domain().toStdString();
    ASSERT_FALSE(first.list.dataList.isEmpty());
    QSet<QString> keys;
    bool transfer = false;
    for (const CabinInfoEntity &offer : first.list.dataList) {
        EXPECT_TRUE(offer.isChinaOutFlight());
        EXPECT_EQ(offer.secretkey.size(), 32);
        keys.insert(offer.secretkey);
        transfer = transfer || offer.stopOverFlights().size() == 2;
    }
    EXPECT_TRUE(transfer);
    EXPECT_EQ(keys.size(), first.list.dataList.size());

    Answer second;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, second.block());
    ASSERT_TRUE(waitUntil([&] { return second.done; }));
    ASSERT_FALSE(second.list.dataList.isEmpty());
    EXPECT_FALSE(keys.contains(second.list.dataList.first().secretkey));
}

TEST_F(FlightSearchRequestTest, AFailedSearchHandsOnTheServersMessage)
{
    session.backend().scriptReply(QStringLiteral("getFlightSearchApp"),
                                  DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("航班查询失败")));
    Answer answer;
    RQFlightEntityList::requestFlyListWithFlightsEntity(legFor(QStringLiteral("BJS"), QStringLiteral("SHA"), tomorrow()), RQFlightData(),
                                                        nullptr, answer.block());
    ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(answer.list.dataList.isEmpty());
    EXPECT_FALSE(answer.error.domain().isEmpty());
}

TEST_F(FlightSearchRequestTest, AnInternationalOffersCabinsHaveTheirNamesAndTheirOwnPrices)
{
    RQFlightData data;
    const RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QStringLiteral("TYO"), tomorrow(), true);
    Answer offers;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, offers.block());
    ASSERT_TRUE(waitUntil([&] { return offers.done; }));
    ASSERT_TRUE(offers.success) << offers.error.domain().toStdString();
    ASSERT_GE(offers.list.dataList.size(), 2);
    const CabinInfoEntity &offer = offers.list.dataList.at(1);
    // An offer's cabin is its legs' cabin codes joined by "+", one per leg.
    const qsizetype legs = qMax<qsizetype>(1, offer.cabingroups.size());
    const auto perLeg = [legs](const QString &each) { return QStringList(legs, each).join(QLatin1Char('+')); };
    EXPECT_EQ(offer.cabin, perLeg(QStringLiteral("Y")));
    EXPECT_EQ(offer.basecabin, perLeg(QStringLiteral("Y")));
    EXPECT_EQ(offer.cabingrade, perLeg(QStringLiteral("经济舱")));

    // The cabins of that one offer: named, each at its own price, none of another flight.
    Answer cabins;
    RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, offer.availableJourney, data, nullptr, cabins.block());
    ASSERT_TRUE(waitUntil([&] { return cabins.done; }));
    ASSERT_TRUE(cabins.success) << cabins.error.domain().toStdString();
    QStringList names;
    QSet<QString> prices;
    for (const CabinInfoEntity &cabin : cabins.list.dataList) {
        names << cabin.cabingrade;
        prices.insert(cabin.pricenum);
        EXPECT_EQ(cabin.availableJourney, offer.availableJourney);
        EXPECT_EQ(cabin.cabingroups.first().flightnum, offer.cabingroups.first().flightnum);
    }
    EXPECT_EQ(names, (QStringList{perLeg(QStringLiteral("经济舱")), perLeg(QStringLiteral("超级经济舱")), perLeg(QStringLiteral("公务舱"))}));
    EXPECT_EQ(prices.size(), 3);
    EXPECT_TRUE(prices.contains(offer.pricenum)) << offer.pricenum.toStdString();

    // The booked offer's legs each carry their own cabin, which the international submit sends.
    CabinInfoEntity chosen = offer;
    chosen.addCabinInfoEntityList(cabins.list);
    const std::optional<FlightsEntity> node = chosen.selectedFlightEntityWithIndex(0, offer.availableJourney);
    ASSERT_TRUE(node);
    ASSERT_FALSE(node->cabingroups.isEmpty());
    for (const FlightsEntity &leg : node->cabingroups) {
        EXPECT_EQ(leg.basecabin, QStringLiteral("Y"));
        EXPECT_EQ(leg.cabin, QStringLiteral("Y"));
        EXPECT_EQ(leg.cabingrade, QStringLiteral("经济舱"));
    }
}

// The demo's international offers name every transfer city, Singapore's among them.
TEST_F(FlightSearchRequestTest, TheDemoInternationalOffersNameEveryTransferCity)
{
    RQFlightData data;
    QSet<QString> transfers;
    for (const char *to : {"LON", "NYC", "PAR"}) {
        for (int days = 1; days <= 10; ++days) {
            const QString day = QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
            const RQFlightSingleTripData leg = legFor(QStringLiteral("BJS"), QString::fromLatin1(to), day, true);
            Answer answer;
            RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, answer.block());
            ASSERT_TRUE(waitUntil([&] { return answer.done; }));
            ASSERT_TRUE(answer.success) << answer.error.domain().toStdString();
            for (const CabinInfoEntity &offer : answer.list.dataList) {
                for (const FlightsEntity &segment : offer.cabingroups) {
                    EXPECT_FALSE(segment.fromcityname.isEmpty()) << segment.fromcity.toStdString();
                    EXPECT_FALSE(segment.tocityname.isEmpty()) << segment.tocity.toStdString();
                }
                if (const std::optional<QString> city = offer.transferCityName())
                    transfers.insert(*city);
            }
        }
    }
    EXPECT_TRUE(transfers.contains(QStringLiteral("新加坡"))) << QStringList(transfers.values()).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(transfers.contains(QString()));
}

} // namespace

namespace {

// With sample data asked for, a search answers at once from the built-in replies, moved to the
// leg's cities and day, and asks the server nothing.
TEST_F(FlightSearchRequestTest, SampleDataAnswersAtOnceForTheLegWithoutAskingTheServer)
{
    RQFlightData data = RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip);
    data.debugNeedCacheData = true;
    struct Case {
        bool abroad;
        qsizetype count;
    };
    for (const Case &c : {Case{false, 33}, Case{true, 30}}) {
        const RQFlightSingleTripData leg = legFor(QStringLiteral("CSX"), QStringLiteral("SZX"), QStringLiteral("2027-03-08"), c.abroad);
        Answer answer;
        if (c.abroad)
            RQFlightEntityList::requestIntlFlyListWithFlightsEntity(leg, QString(), data, nullptr, answer.block());
        else
            RQFlightEntityList::requestFlyListWithFlightsEntity(leg, data, nullptr, answer.block());
        // Answered before any event ran.
        ASSERT_TRUE(answer.done);
        EXPECT_TRUE(answer.success);
        ASSERT_EQ(answer.list.dataList.size(), c.count);
        QSet<QString> keys;
        for (const CabinInfoEntity &flight : answer.list.dataList) {
            EXPECT_EQ(flight.fromcity, QStringLiteral("CSX"));
            EXPECT_EQ(flight.tocity, QStringLiteral("SZX"));
            EXPECT_EQ(flight.flightdateValue(), QStringLiteral("2027-03-08"));
            EXPECT_TRUE(flight.takeofftime.startsWith(QStringLiteral("20270308"))) << flight.takeofftime.toStdString();
            EXPECT_EQ(flight.takeoffportname, QStringLiteral("CSX黄花机场"));
            EXPECT_EQ(flight.landingportname, QStringLiteral("SZX宝安机场"));
            EXPECT_FALSE(flight.fromterminal.isEmpty());
            for (const FlightsEntity &offer : flight.cabininfo)
                EXPECT_EQ(offer.flightdateValue(), QStringLiteral("2027-03-08"));
            if (c.abroad) {
                EXPECT_EQ(flight.secretkey.size(), 32);
                keys.insert(flight.secretkey);
            }
        }
        if (c.abroad) {
            EXPECT_EQ(keys.size(), c.count);
        }
    }
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("getFlightSearchApp")), 0);
    EXPECT_EQ(session.backend().requestCount(QStringLiteral("interNationalFlightQuery")), 0);
}

TEST(FlightSearchOlderReply, TheFlightsOfASuccessfulReplyOrNone)
{
    RQError error;
    const auto read = RQFlightEntityList::dataWithJavaJsonDictonary(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("flightnum"), QStringLiteral("MU5101")}},
                                                        QJsonObject{{QStringLiteral("flightnum"), QStringLiteral("CA1519")}}}}},
        &error);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->dataList.size(), 2);
    EXPECT_EQ(read->dataList.at(1).flightnum, QStringLiteral("CA1519"));
    EXPECT_FALSE(RQFlightEntityList::dataWithJavaJsonDictonary(
                     QJsonObject{{QStringLiteral("result"), 1}, {QStringLiteral("msg"), QStringLiteral("查询失败")}}, &error)
                     .has_value());
    EXPECT_EQ(error.domain(), QStringLiteral("查询失败"));
}

} // namespace
