#include "TravelBookingCommonFunction.h"
#include "TripRulesTestPlans.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace triptest;

namespace {

struct PeriodCase {
    const char *name;
    qint64 finishflag;
    qint64 approvalflag;
    bool local;
    std::function<std::shared_ptr<BaseTripEntity>()> node;
    int expected;
};

std::shared_ptr<BaseTripEntity> delayed(std::shared_ptr<BaseTripEntity> node, const char *flag)
{
    node->delayflag = QString::fromLatin1(flag);
    return node;
}

} // namespace

// The trip runs 10 to 15 December; each case is one node on one kind of trip.
TEST(TripPeriodRule, CodesFollowTheTripStateAndTheNodeDays)
{
    const PeriodCase cases[] = {
        {"inside a local trip", 0, 0, true, [] { return flightNode(QStringLiteral("2026-12-12")); }, 0},
        {"before a local trip", 0, 0, true, [] { return flightNode(QStringLiteral("2026-12-09")); }, 1},
        {"hotel checking out a day late", 0, 0, true,
         [] { return hotelNode(QStringLiteral("2026-12-14"), QStringLiteral("2026-12-16")); }, 1},
        {"hotel inside", 0, 0, true, [] { return hotelNode(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15")); }, 0},
        {"outside a submitted server trip", 6, 1, false, [] { return flightNode(QStringLiteral("2026-12-20")); }, 2},
        {"outside a local trip with the same flags", 6, 1, true, [] { return flightNode(QStringLiteral("2026-12-20")); }, 1},
        {"outside a trip being carried out", 2, 0, false, [] { return flightNode(QStringLiteral("2026-12-20")); }, 3},
        {"outside a trip approved for changes", 0, 2, false, [] { return flightNode(QStringLiteral("2026-12-20")); }, 3},
        {"flagged as delayed on a trip being carried out", 2, 0, false,
         [] { return delayed(flightNode(QStringLiteral("2026-12-12")), "1"); }, 4},
        {"not flagged, inside a trip being carried out", 2, 0, false,
         [] { return delayed(flightNode(QStringLiteral("2026-12-12")), "0"); }, 0},
        {"a date that cannot be read", 0, 0, true, [] { return flightNode(QStringLiteral("下周一")); }, 1},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(c.name);
        ItineraryEntity trip = localTrip(QStringLiteral("A1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
        trip.finishflag = c.finishflag;
        trip.approvalflag = c.approvalflag;
        trip.isLocalData = c.local;
        const auto node = c.node();
        std::optional<int> answered;
        const int code = TravelBookingCommonFunction::checkDelayWithItineraryEntity(
            &trip, node.get(), [&](bool success, int value, const auto &) {
                EXPECT_TRUE(success);
                answered = value;
            });
        EXPECT_EQ(code, c.expected);
        // Code 4 is answered by the return value only.
        if (c.expected == 4)
            EXPECT_FALSE(answered.has_value());
        else
            EXPECT_EQ(answered, c.expected);
    }
}

TEST(TripPeriodRule, UnreadableNodeDateIsNeverToday)
{
    // A trip around today: reading the date as "now" would put the node inside.
    const QDate today = QDate::currentDate();
    const ItineraryEntity trip = localTrip(QStringLiteral("A1"), today.addDays(-1).toString(Qt::ISODate),
                                           today.addDays(1).toString(Qt::ISODate));
    const auto node = flightNode(QStringLiteral("待定"));
    EXPECT_EQ(TravelBookingCommonFunction::checkDelayWithItineraryEntity(&trip, node.get(), {}), 1);
    EXPECT_EQ(TravelBookingCommonFunction::checkDelayWithItineraryEntity(nullptr, node.get(), {}), 0);
}

TEST(TripPeriodRule, ExplicitDatesReadOnlyTheFinishFlagAndTheTripsOwnMark)
{
    ItineraryEntity trip = localTrip(QStringLiteral("A1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
    const auto node = flightNode(QStringLiteral("2026-12-18"));
    struct Case {
        qint64 finishflag, approvalflag;
        bool tripIsLocal, localArgument;
        const char *delayflag;
        const char *end;
        int expected;
    } cases[] = {
        {0, 2, true, true, "0", "2026-12-15", 1},    // the approval flag is not read
        {2, 0, true, true, "0", "2026-12-15", 3},    // outside a trip under way
        {2, 0, true, true, "1", "2026-12-15", 4},    // ... already flagged as delayed
        {2, 0, true, true, "1", "2026-12-20", 0},    // inside stays 0, flagged or not
        {6, 1, false, true, "0", "2026-12-15", 2},   // a server trip, whatever the argument says
        {6, 1, true, false, "0", "2026-12-15", 1},   // a local trip, whatever the argument says
        {6, 0, false, false, "0", "2026-12-15", 2},  // ... and whatever its approval flag
        {0, 0, true, true, "0", "2026-12-20", 0},    // the range given, not the trip's, decides
    };
    for (const Case &c : cases) {
        trip.finishflag = c.finishflag;
        trip.approvalflag = c.approvalflag;
        trip.isLocalData = c.tripIsLocal;
        node->delayflag = QString::fromLatin1(c.delayflag);
        std::optional<int> code;
        TravelBookingCommonFunction::checkDelayWithTBeginDate(QStringLiteral("2026-12-10"), QString::fromLatin1(c.end), &trip, c.localArgument,
                                                              node.get(), [&](bool, int value, const auto &) { code = value; });
        EXPECT_EQ(code, c.expected) << c.finishflag << "/" << c.approvalflag << " local " << c.tripIsLocal << " delay "
                                    << c.delayflag << " end " << c.end;
    }
}
