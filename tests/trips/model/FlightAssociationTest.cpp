#include "FlightsEntity.h"

#include <gtest/gtest.h>

namespace {

FlightsEntity leg(const char *flightnum, quint32 journey, quint32 index, const char *booking, const char *passenger = "张伟")
{
    FlightsEntity flight;
    flight.flightnum = QString::fromLatin1(flightnum);
    flight.passengername = QString::fromUtf8(passenger);
    flight.isLocalData = true;
    flight.setTripType(journey, index, QString::fromLatin1(booking));
    return flight;
}

QStringList numbers(const QList<const FlightsEntity *> &group)
{
    QStringList out;
    for (const FlightsEntity *flight : group)
        out.append(flight->flightnum);
    return out;
}

} // namespace

TEST(FlightAssociation, LegsOfOneBookingAreGroupedInLegOrder)
{
    const QList<FlightsEntity> flights = {
        leg("MU3", 200, 2, "B-0"), leg("CA1", 0, 0, "B-0"), leg("MU1", 200, 0, "B-0"),
        leg("MU2", 200, 1, "B-0"), leg("MU9", 200, 1, "B-1", "孙思洋"), leg("MU8", 200, 0, "B-1", "孙思洋"),
    };
    QList<const FlightsEntity *> list;
    for (const FlightsEntity &flight : flights)
        list.append(&flight);
    const auto groups = FlightsEntity::sortFlightEntityArrayInEntityList(list);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(numbers(groups.at(0)), (QStringList{QStringLiteral("MU1"), QStringLiteral("MU2"), QStringLiteral("MU3")}));
    // A one-way node keeps no booking number and is never a leg of anything.
    EXPECT_EQ(numbers(groups.at(1)), QStringList{QStringLiteral("CA1")});
    EXPECT_TRUE(flights.at(1).ticketTypeNumberUI.isEmpty());
    EXPECT_EQ(numbers(groups.at(2)), (QStringList{QStringLiteral("MU8"), QStringLiteral("MU9")}));
}

TEST(FlightAssociation, EqualLegPositionsKeepTheirOrder)
{
    const QList<FlightsEntity> flights = {leg("A", 100, 1, "B-0"), leg("B", 100, 0, "B-0"), leg("C", 100, 1, "B-0")};
    QList<const FlightsEntity *> list;
    for (const FlightsEntity &flight : flights)
        list.append(&flight);
    EXPECT_EQ(numbers(flights.at(0).searchAssociationFlightEntityInEntityList(list)),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}

TEST(FlightAssociation, ReturnLegSubmitFormCarriesTheSuffix)
{
    FlightsEntity back = leg("MU5138", 100, 1, "B-0");
    back.ID = QStringLiteral("F2");
    back.objectID = QStringLiteral("tvx-store:///Flights/p2");
    const QJsonObject form = back.flightEntityDictionary();
    EXPECT_EQ(form.value(QLatin1String("flightnum1")).toString(), QStringLiteral("MU5138"));
    EXPECT_EQ(form.value(QLatin1String("id1")).toString(), QStringLiteral("F2"));
    EXPECT_FALSE(form.contains(QLatin1String("flightnum")));
    EXPECT_FALSE(form.contains(QLatin1String("objectID")));
    EXPECT_FALSE(form.contains(QLatin1String("objectID1")));
    // The outbound leg and a multi-leg leg keep their own keys.
    EXPECT_TRUE(leg("MU5101", 100, 0, "B-0").flightEntityDictionary().contains(QLatin1String("flightnum")));
    EXPECT_TRUE(leg("MU5101", 200, 1, "B-0").flightEntityDictionary().contains(QLatin1String("flightnum")));
}
