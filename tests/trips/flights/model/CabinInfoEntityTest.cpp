#include "CabinInfoEntityList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

FlightsEntity offer(const QString &grade, const QString &price)
{
    FlightsEntity made;
    made.cabingrade = grade;
    made.finallyprice = price;
    made.basecabin = QStringLiteral("Y");
    return made;
}

} // namespace

TEST(CabinInfoEntityTest, TheOffersGradeTextDecidesItsCabinType)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("经济舱"), QStringLiteral("Y")},
        {QStringLiteral("超级经济舱(特价)"), QStringLiteral("Y")},
        {QStringLiteral("商务舱"), QStringLiteral("C")},
        {QStringLiteral("头等舱"), QStringLiteral("C")},
        {QString(), QStringLiteral("C")},
    };
    for (const auto &[grade, type] : cases) {
        CabinInfoEntity flight;
        flight.cabininfo = {offer(grade, QStringLiteral("880"))};
        const auto node = flight.selectedFlightEntityWithIndex(0, QString());
        ASSERT_TRUE(node.has_value());
        EXPECT_EQ(node->type, type) << grade.toStdString();
    }
}

TEST(CabinInfoEntityTest, ADomesticNodeTakesTheFlightsFieldsOverTheOffers)
{
    CabinInfoEntity flight;
    flight.flightnum = QStringLiteral("MU5101");
    flight.pricenum = QStringLiteral("900");
    flight.takeofftime = QStringLiteral("20261215080000");
    FlightsEntity cheap = offer(QStringLiteral("经济舱"), QStringLiteral("880"));
    cheap.pricenum = QStringLiteral("880");
    cheap.seating = QStringLiteral(">9");
    flight.cabininfo = {cheap};

    const auto first = flight.selectedFlightEntityWithIndex(0, QStringLiteral("ignored"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->pricenum, QStringLiteral("900"));
    EXPECT_EQ(first->finallyprice, QStringLiteral("880"));
    EXPECT_EQ(first->seating, QStringLiteral(">9"));
    EXPECT_EQ(first->flightnum, QStringLiteral("MU5101"));
    EXPECT_TRUE(first->availableJourney.isEmpty());

    // Two bookings of one offer are two separate nodes; an index out of range is no node.
    auto second = flight.selectedFlightEntityWithIndex(0, QString());
    ASSERT_TRUE(second.has_value());
    second->passengername = QStringLiteral("李四");
    EXPECT_TRUE(first->passengername.isEmpty());
    EXPECT_FALSE(flight.selectedFlightEntityWithIndex(1, QString()).has_value());
    EXPECT_FALSE(flight.selectedFlightEntityWithIndex(-1, QString()).has_value());
}

TEST(CabinInfoEntityTest, AnInternationalNodeIsTheOfferWithTheFlightsLegDetails)
{
    const QJsonObject leg1{{QStringLiteral("flightnum"), QStringLiteral("CA1")}, {QStringLiteral("fromterminal"), QStringLiteral("T3")},
                           {QStringLiteral("toterminal"), QStringLiteral("T1")}, {QStringLiteral("duration"), QStringLiteral("3小时")}};
    const QJsonObject leg2{{QStringLiteral("flightnum"), QStringLiteral("CA2")}, {QStringLiteral("fromterminal"), QStringLiteral("T1")},
                           {QStringLiteral("toterminal"), QStringLiteral("T2")}};
    const CabinInfoEntity flight = CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), QStringLiteral("6")},
        {QStringLiteral("duration"), QStringLiteral("9小时5分")},
        {QStringLiteral("punctualityrate"), QStringLiteral("88%")},
        {QStringLiteral("cabingroups"), QJsonArray{leg1, leg2}},
        {QStringLiteral("availableJourney"), QStringLiteral("AJ-0")},
    });
    ASSERT_TRUE(flight.isChinaOutFlight());
    ASSERT_EQ(flight.cabingroups.size(), 2);
    EXPECT_EQ(flight.fromterminal, QStringLiteral("T3"));

    CabinInfoEntity withOffers = flight;
    const QJsonObject offerLeg{{QStringLiteral("flightnum"), QStringLiteral("CA1")}, {QStringLiteral("fromterminal"), QStringLiteral("--")}};
    const QJsonObject offerLeg3{{QStringLiteral("flightnum"), QStringLiteral("CA3")}, {QStringLiteral("toterminal"), QStringLiteral("T9")}};
    CabinInfoEntityList fetched;
    fetched.dataList = {CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), QStringLiteral("6")},
        {QStringLiteral("cabingrade"), QStringLiteral("公务舱")},
        {QStringLiteral("secretkey"), QStringLiteral("0123456789abcdef0123456789abcdef")},
        {QStringLiteral("cabingroups"), QJsonArray{offerLeg, leg2, offerLeg3}},
    })};
    withOffers.addCabinInfoEntityList(fetched);
    const auto node = withOffers.selectedFlightEntityWithIndex(0, QStringLiteral("AJ-9"));
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->type, QStringLiteral("C"));
    EXPECT_EQ(node->availableJourney, QStringLiteral("AJ-9"));
    EXPECT_EQ(node->duration, QStringLiteral("9小时5分"));
    EXPECT_TRUE(node->punctualityrate.isEmpty());
    EXPECT_EQ(node->secretkey, QStringLiteral("0123456789abcdef0123456789abcdef"));
    ASSERT_EQ(node->cabingroups.size(), 3);
    EXPECT_EQ(node->cabingroups.at(0).fromterminal, QStringLiteral("T3"));
    EXPECT_EQ(node->cabingroups.at(0).duration, QStringLiteral("3小时"));
    EXPECT_EQ(node->cabingroups.at(1).toterminal, QStringLiteral("T2"));
    EXPECT_EQ(node->cabingroups.at(2).toterminal, QStringLiteral("T9"));
}

// A direct offer that lists no legs of its own is its own leg: it takes the flight's terminals.
TEST(CabinInfoEntityTest, ADirectInternationalOfferWithoutLegsTakesTheFlightsTerminals)
{
    CabinInfoEntity flight = CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), QStringLiteral("6")},
        {QStringLiteral("flightnum"), QStringLiteral("CA933")},
        {QStringLiteral("fromterminal"), QStringLiteral("T3")},
        {QStringLiteral("toterminal"), QStringLiteral("T2E")},
        {QStringLiteral("duration"), QStringLiteral("12小时")},
    });
    ASSERT_TRUE(flight.isChinaOutFlight());
    CabinInfoEntityList fetched;
    fetched.dataList = {CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), QStringLiteral("6")},
        {QStringLiteral("flightnum"), QStringLiteral("CA933")},
        {QStringLiteral("cabingrade"), QStringLiteral("经济舱")},
    })};
    flight.addCabinInfoEntityList(fetched);
    const auto node = flight.selectedFlightEntityWithIndex(0, QStringLiteral("AJ-1"));
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->fromterminal, QStringLiteral("T3"));
    EXPECT_EQ(node->toterminal, QStringLiteral("T2E"));
    EXPECT_EQ(node->duration, QStringLiteral("12小时"));
    EXPECT_TRUE(node->cabingroups.isEmpty());
}

// An international offer of two legs: each leg takes its own cabin codes from its cabin items,
// the offer joins them with "+", and the items take the offer's price and seats.
TEST(CabinInfoEntityTest, AnOffersLegsTakeTheirOwnCabinCodesAndTheOfferJoinsThem)
{
    const auto leg = [](const char *flightnum, const char *basecabin, const char *grade) {
        return QJsonObject{{QStringLiteral("flightnum"), QLatin1String(flightnum)},
                           {QStringLiteral("takeofftime"), QStringLiteral("20261216121000")},
                           {QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("basecabin"), QLatin1String(basecabin)},
                                                                                {QStringLiteral("cabin"), QLatin1String(basecabin)},
                                                                                {QStringLiteral("cabingrade"), QString::fromUtf8(grade)}}}}};
    };
    const CabinInfoEntity offer = CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), 6},
        {QStringLiteral("availableJourney"), QStringLiteral("AJ-7")},
        {QStringLiteral("finallyprice"), QStringLiteral("1000")},
        {QStringLiteral("seating"), QStringLiteral("5")},
        {QStringLiteral("basecabin"), QStringLiteral("Y")},
        {QStringLiteral("cabingroups"), QJsonArray{leg("CA101", "Y", "经济舱"), leg("CA102", "C", "公务舱")}},
    });
    EXPECT_EQ(offer.basecabin, QStringLiteral("Y+C"));
    EXPECT_EQ(offer.cabin, QStringLiteral("Y+C"));
    EXPECT_EQ(offer.cabingrade, QStringLiteral("经济舱+公务舱"));
    ASSERT_EQ(offer.cabingroups.size(), 2);
    EXPECT_EQ(offer.cabingroups.at(0).basecabin, QStringLiteral("Y"));
    EXPECT_EQ(offer.cabingroups.at(1).cabingrade, QStringLiteral("公务舱"));
    EXPECT_EQ(offer.cabingroups.at(1).availableJourney, QStringLiteral("AJ-7"));
    // Without cabin items of its own the offer lists itself, so its cabins never come up empty.
    ASSERT_EQ(offer.cabininfo.size(), 1);
    EXPECT_EQ(offer.cabininfo.first().finallyprice, QStringLiteral("1000"));
    EXPECT_EQ(offer.cabininfo.first().basecabin, QStringLiteral("Y+C"));

    // A direct offer is its own leg: its items take its price and seats, it takes their codes.
    const CabinInfoEntity direct = CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("orderchannel"), 6},
        {QStringLiteral("availableJourney"), QStringLiteral("AJ-8")},
        {QStringLiteral("finallyprice"), QStringLiteral("3050")},
        {QStringLiteral("seating"), QStringLiteral("4")},
        {QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("basecabin"), QStringLiteral("C")},
                                                             {QStringLiteral("cabingrade"), QStringLiteral("公务舱")}}}},
    });
    EXPECT_EQ(direct.basecabin, QStringLiteral("C"));
    EXPECT_EQ(direct.cabin, QStringLiteral("")) << "a missing code counts as empty";
    ASSERT_EQ(direct.cabininfo.size(), 1);
    EXPECT_EQ(direct.cabininfo.first().finallyprice, QStringLiteral("3050"));
    EXPECT_EQ(direct.cabininfo.first().seating, QStringLiteral("4"));
    EXPECT_EQ(direct.cabininfo.first().orderchannel, 6u);

    // A domestic flight's offers keep their own prices.
    const CabinInfoEntity domestic = CabinInfoEntity::cabinWithDictionary(QJsonObject{
        {QStringLiteral("finallyprice"), QStringLiteral("900")},
        {QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("finallyprice"), QStringLiteral("450")}}}},
    });
    ASSERT_EQ(domestic.cabininfo.size(), 1);
    EXPECT_EQ(domestic.cabininfo.first().finallyprice, QStringLiteral("450"));
}

TEST(CabinInfoEntityTest, OfferKeysAndIdentityNumbersNeverReachTheLogForm)
{
    CabinInfoEntity flight;
    flight.flightnum = QStringLiteral("CA937");
    flight.secretkey = QStringLiteral("0123456789abcdef0123456789abcdef");
    flight.cabingroupaes = QStringLiteral("QUVTLWJsb2I=");
    flight.idnumber = QStringLiteral("110101199001011234");
    FlightsEntity offer = flight;
    flight.cabininfo = {offer};
    const QString logged = flight.description();
    EXPECT_TRUE(logged.contains(QStringLiteral("CA937")));
    for (const QString &secret : {flight.secretkey, flight.cabingroupaes, flight.idnumber})
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString();
}
