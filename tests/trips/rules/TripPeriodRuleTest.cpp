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

TEST(TripPeriodRule, ExplicitDatesReadTheApprovalFlagAndTheLocalArgument)
{
    ItineraryEntity trip = localTrip(QStringLiteral("A1"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-15"));
    const auto node = flightNode(QStringLiteral("2026-12-18"));
    struct Case {
        qint64 finishflag, approvalflag;
        bool localTrip;
        const char *end;
        int expected;
    } cases[] = {
        {0, 2, true, "2026-12-15", 3},  // approval flag 2, as the plan's own check reads it
        {6, 1, false, "2026-12-15", 2}, // a server trip by the argument
        {6, 1, true, "2026-12-15", 1},  // the same trip said to be local
        {0, 0, true, "2026-12-20", 0},  // the range given, not the trip's, decides
    };
    for (const Case &c : cases) {
        trip.finishflag = c.finishflag;
        trip.approvalflag = c.approvalflag;
        std::optional<int> code;
        TravelBookingCommonFunction::checkDelayWithTBeginDate(QStringLiteral("2026-12-10"), QString::fromLatin1(c.end), &trip, c.localTrip,
                                                              node.get(), [&](bool, int value, const auto &) { code = value; });
        EXPECT_EQ(code, c.expected) << c.finishflag << "/" << c.approvalflag << " local " << c.localTrip;
    }
}
