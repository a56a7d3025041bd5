/*
 * Checks RQSeatGradeModel's static functions without a window or a back end: how an offer becomes
 * a row of text, when a rebooking is turned down, which train type a standing ticket takes, and
 * which days an overlap check covers. A small helper builds the offers. bookOffer changes the
 * RQTrainData handed to it and returns a message on refusal, so the booking tests check both the
 * return value and the changed data.
 */
#include "RQSeatGradeModel.h"

#include <gtest/gtest.h>

namespace {

// One code fills both type and zwcode, so the two agree here. Any code other than wz gets the
// second-class name, even ydz.
RQTrainInfo offer(const QString &type, float price, int left, const QString &traintype)
{
    RQTrainInfo info;
    info.type = type;
    info.zwcode = type;
    info.price = price;
    info.num = QString::number(left);
    info.traintype = traintype;
    info.seatname = type == QLatin1String("wz") ? QStringLiteral("无座") : QStringLiteral("二等座");
    return info;
}

TEST(SeatGrade, RowShowsPriceAndTicketsLeft)
{
    struct Case {
        int left;
        const char *text;
        bool bookable;
    };
    // The wording changes between 21 and 20: 21 gives the plain count, 20 and below the "仅剩" form.
    // Zero and a negative count both read as sold out and cannot be booked.
    const Case cases[] = {{21, "21张", true}, {20, "仅剩20张", true}, {5, "仅剩5张", true}, {1, "仅剩1张", true}, {0, "无票", false}, {-1, "无票", false}};
    for (const Case &c : cases) {
        const RQSeatGradeModel::Row row = RQSeatGradeModel::rowWithTrainSeatInfo(offer(QStringLiteral("edz"), 553, c.left, QStringLiteral("2")));
        EXPECT_EQ(row.price, QStringLiteral("¥ 553.00"));
        EXPECT_EQ(row.gradeName, QStringLiteral("二等座"));
        EXPECT_EQ(row.leftCount, QString::fromUtf8(c.text)) << c.left;
        EXPECT_EQ(row.bookable, c.bookable) << c.left;
    }
}

TEST(SeatGrade, RebookOntoTheSameTrainDayAndSeatIsRefused)
{
    TrainEntity old;
    old.trainnumber = QStringLiteral("G101");
    old.trainstartdate = QStringLiteral("2027-01-10");
    old.begintime = QStringLiteral("06:36");
    old.zwcode = QStringLiteral("edz");
    old.isLocalData = false;

    struct Case {
        const char *name;
        QString day;
        QString seat;
        bool oldIsLocal;
        bool refused;
    };
    const Case cases[] = {
        {"same train, day and seat", QStringLiteral("2027-01-10"), QStringLiteral("edz"), false, true},
        {"another seat", QStringLiteral("2027-01-10"), QStringLiteral("ydz"), false, false},
        {"another day", QStringLiteral("2027-01-11"), QStringLiteral("edz"), false, false},
        {"a node never sent", QStringLiteral("2027-01-10"), QStringLiteral("edz"), true, false},
    };
    for (const Case &c : cases) {
        RQTrainData data = RQTrainData::dataWithTrainCreateType(2);
        data.oldEntity = old;
        // A local old ticket lifts the refusal even though train, day and seat all match.
        data.oldEntity->isLocalData = c.oldIsLocal;
        TrainEntity picked = old;
        picked.trainstartdate = c.day;
        data.entity = picked;
        const auto message = RQSeatGradeModel::bookOffer(data, offer(c.seat, 553, 30, QStringLiteral("2")));
        EXPECT_EQ(message.has_value(), c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(*message, QStringLiteral("无法改签，新车票不能与原车票相同车次相同坐席"));
        }
        EXPECT_EQ(data.entity->zwcode, c.seat) << "the offer is taken before the check: " << c.name;
    }
}

TEST(SeatGrade, StandingTicketIsJudgedByTheSeatItStandsFor)
{
    RQTrainData data = RQTrainData::dataWithTrainCreateType(0);
    TrainEntity train;
    // As the server lists them: the standing offer after the seats.
    train.train = {offer(QStringLiteral("yz"), 156, 10, QStringLiteral("1")), offer(QStringLiteral("wz"), 156, 30, QStringLiteral("0"))};
    data.entity = train;
    EXPECT_EQ(RQSeatGradeModel::bookOffer(data, train.train.at(1)), std::nullopt);
    // The offer keeps its own seat code but takes train type 1, the yz offer's value, in place of
    // its own 0. The entity and selectTrainInfo must both carry the changed type.
    EXPECT_EQ(data.entity->zwcode, QStringLiteral("wz"));
    EXPECT_EQ(data.entity->traintype, QStringLiteral("1"));
    EXPECT_EQ(data.selectTrainInfo->traintype, QStringLiteral("1"));
}

TEST(SeatGrade, OverlapAskedWithTheArrivalDay)
{
    TrainEntity night;
    night.trainstartdate = QStringLiteral("2027-01-10");
    night.begintime = QStringLiteral("19:30");
    night.endtime = QStringLiteral("07:10");
    // One arrival day is added to the start day, so the pair spans two days.
    night.arrivedays = QStringLiteral("1");
    EXPECT_EQ(RQSeatGradeModel::overlapDays(night), (std::pair{QStringLiteral("2027-01-10"), QStringLiteral("2027-01-11")}));
}

} // namespace
