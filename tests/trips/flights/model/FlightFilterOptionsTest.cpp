#include "FlightFilterOptions.h"

#include <gtest/gtest.h>

namespace {

FlightsEntity departing(const QString &flightnum, const QString &takeoff, const QString &airline, const QString &fromPort = QStringLiteral("首都国际机场"))
{
    FlightsEntity flight;
    flight.flightnum = flightnum;
    flight.airline = flightnum.left(2);
    flight.airlinename = airline;
    // A two-digit time makes a text too short to hold the departure time.
    flight.takeofftime = QStringLiteral("20261215") + takeoff + (takeoff.size() == 4 ? QStringLiteral("00") : QString());
    flight.takeoffportname = fromPort;
    flight.landingportname = QStringLiteral("虹桥国际机场");
    return flight;
}

QStringList numbers(const QList<FlightsEntity> &flights)
{
    QStringList texts;
    for (const FlightsEntity &flight : flights)
        texts.append(flight.flightnum);
    return texts;
}

FlightFilterOptions sample()
{
    FlightFilterOptions options;
    options.setDataSource({departing(QStringLiteral("MU5101"), QStringLiteral("0800"), QStringLiteral("东方航空")),
                           departing(QStringLiteral("CA1519"), QStringLiteral("1200"), QStringLiteral("中国国际航空"), QStringLiteral("大兴国际机场")),
                           departing(QStringLiteral("HO1252"), QStringLiteral("1930"), QStringLiteral("吉祥航空")),
                           departing(QStringLiteral("MU5199"), QStringLiteral("2359"), QStringLiteral("东方航空")),
                           departing(QStringLiteral("XX0001"), QStringLiteral("12"), QStringLiteral("测试航空"))});
    return options;
}

} // namespace

TEST(FlightFilterOptionsTest, OptionsAreDistinctInOrderOfFirstAppearanceAfterAny)
{
    const FlightFilterOptions options = sample();
    EXPECT_EQ(options.timeSlots(), (QStringList{QStringLiteral("不限"), QStringLiteral("00:00--12:00"), QStringLiteral("12:00--18:00"),
                                                QStringLiteral("18:00--24:00")}));
    EXPECT_EQ(options.departureAirports(), (QStringList{QStringLiteral("不限"), QStringLiteral("首都国际机场"), QStringLiteral("大兴国际机场")}));
    EXPECT_EQ(options.arrivalAirports(), (QStringList{QStringLiteral("不限"), QStringLiteral("虹桥国际机场")}));
    ASSERT_EQ(options.rowCount(3), 5);
    EXPECT_EQ(options.textAt(3, 1), QStringLiteral("东方航空"));
    EXPECT_EQ(options.textAt(3, 2), QStringLiteral("中国国际航空"));
    EXPECT_TRUE(options.textAt(7, 0).isEmpty());
}

TEST(FlightFilterOptionsTest, TimeSlotsIncludeBothEndsAndAreAlternatives)
{
    struct Case {
        std::vector<int> chosen;
        QStringList expected;
    };
    const Case cases[] = {
        {{2}, {QStringLiteral("CA1519")}},
        {{2, 3}, {QStringLiteral("CA1519"), QStringLiteral("HO1252"), QStringLiteral("MU5199")}},
        {{1}, {QStringLiteral("MU5101"), QStringLiteral("CA1519")}},
        {{}, {QStringLiteral("MU5101"), QStringLiteral("CA1519"), QStringLiteral("HO1252"), QStringLiteral("MU5199"), QStringLiteral("XX0001")}},
    };
    for (const Case &each : cases) {
        FlightFilterOptions options = sample();
        for (const int slot : each.chosen)
            options.tapRow(0, slot);
        EXPECT_EQ(numbers(options.filteredFlights()), each.expected) << each.chosen.size();
    }
    EXPECT_TRUE(FlightFilterOptions::timeIsInTimeArray(0, {QStringLiteral("00:00--12:00")}));
    EXPECT_FALSE(FlightFilterOptions::departureTime(QStringLiteral("20261215")).has_value());
}

TEST(FlightFilterOptionsTest, CriteriaCombineAndAnyClearsACriterion)
{
    FlightFilterOptions options = sample();
    options.tapRow(1, 1);
    options.tapRow(1, 2);
    options.tapRow(3, 1);
    EXPECT_EQ(numbers(options.filteredFlights()), (QStringList{QStringLiteral("MU5101"), QStringLiteral("MU5199")}));

    options.tapRow(1, 0);
    EXPECT_FALSE(options.hasChoice(1));
    options.tapRow(3, 1);
    EXPECT_FALSE(options.isChosen(3, 1));
    EXPECT_EQ(options.filteredFlights().size(), 5);
}

TEST(FlightFilterOptionsTest, TheDirectSwitchKeepsOnlyFlightsWithoutTransfersAndEitherAirlineOfATransferCounts)
{
    FlightsEntity transfer;
    transfer.flightnum = QStringLiteral("CA+SQ");
    FlightsEntity first;
    first.airline = QStringLiteral("CA");
    first.airlinename = QStringLiteral("中国国际航空");
    FlightsEntity second;
    second.airline = QStringLiteral("SQ");
    second.airlinename = QStringLiteral("新加坡航空");
    transfer.cabingroups = {first, second, first};
    FlightsEntity direct = first;
    direct.flightnum = QStringLiteral("CA975");

    FlightFilterOptions options;
    options.setDataSource({transfer, direct});
    ASSERT_EQ(options.rowCount(3), 3);
    options.tapRow(3, 2);
    EXPECT_EQ(numbers(options.filteredFlights()), QStringList{QStringLiteral("CA+SQ")});

    options.clear();
    options.setDirectOnly(true);
    EXPECT_EQ(numbers(options.filteredFlights()), QStringList{QStringLiteral("CA975")});
    options.setDirectOnly(false);
    EXPECT_EQ(options.selection, (FlightFilterOptions::Selection{{FlightFilterOptions::kDirectCriterion, 0}}));
    EXPECT_EQ(options.filteredFlights().size(), 2);
}
