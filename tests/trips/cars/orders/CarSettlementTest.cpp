/*
 * Checks how a ride's settlement reply becomes the head text, the total and the fee lines. Each
 * case builds a reply from key and value texts, maps it into an entity and compares the finished
 * strings. Hidden lines are filtered out before the comparison, so a case proves both which fees
 * appear and in what order.
 */
#include "CarSettlementEntity.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

CarSettlementEntity settlement(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    // Read as the reply's dictionary is.
    QJsonObject reply;
    // Numbers go in as JSON strings too, so the entity has to parse them; "null" here is a
    // four-letter text, not a JSON null.
    for (const auto &[key, value] : fields)
        reply.insert(QString::fromLatin1(key), QString::fromUtf8(value));
    CarSettlementEntity entity;
    entity.mapJsonDictionary(reply);
    return entity;
}

QStringList shownLines(const CarSettlementEntity &entity)
{
    QStringList shown;
    for (const CarSettlementEntity::Line &line : entity.lines()) {
        if (line.shown)
            shown << line.caption + QLatin1Char('=') + line.value;
    }
    return shown;
}

TEST(CarSettlement, AFullRideShowsStartMileageAndTimeOnly)
{
    // The start fee comes in hundredths, unlike the other amounts: 1000 reads 10.0, while 30 reads
    // 30.0. 1519 s is 25 minutes and 19 s, and the 19 s are dropped.
    const CarSettlementEntity ride = settlement({{"startfee", "1000"}, {"kilo_length", "12.3"}, {"actual_time_length", "1519"},
                                                 {"order_amount", "45.5"}, {"fee_per_kilo", "2.5"}, {"kilo_fee", "30"},
                                                 {"fee_per_minute", "0.6"}, {"time_fee", "15.5"}});
    EXPECT_EQ(ride.headText(), "行驶12.3公里,用时25分钟");
    EXPECT_EQ(ride.totalText(), "45.5");
    EXPECT_EQ(shownLines(ride), (QStringList{"起步费=10.0元", "里程费(12公里*2.5元/公里)=30.0元", "时长费(25分钟,0.6元/分钟)=15.5元"}));
    // Hidden lines stay in lines(): nine in all, three of them shown here.
    EXPECT_EQ(ride.lines().size(), 9);
}

// Amounts exactly half way are written as C's "%.1f" and "%.0f" write them: to the even neighbour.
TEST(CarSettlement, AmountsHalfWayGoToTheEvenNeighbour)
{
    // 1225 / 100 = 12.25 is a true tie and gives 12.2. The parking fee 0.05 has no exact binary
    // form; its double lies just above, so it gives 0.1 and not 0.0.
    const CarSettlementEntity ride = settlement({{"startfee", "1225"}, {"kilo_length", "12.5"}, {"actual_time_length", "600"},
                                                 {"order_amount", "45.25"}, {"fee_per_kilo", "2.25"}, {"kilo_fee", "30.25"},
                                                 {"fee_per_minute", "0.75"}, {"time_fee", "7.75"}, {"parking_amount", "0.05"}});
    EXPECT_EQ(ride.totalText(), "45.2");
    EXPECT_EQ(shownLines(ride), (QStringList{"起步费=12.2元", "里程费(12公里*2.2元/公里)=30.2元", "时长费(10分钟,0.8元/分钟)=7.8元",
                                             "停车费=0.1元"}));
    // With 12.5 going to 12 above, 13.5 going to 14 tells even rounding from rounding down.
    const CarSettlementEntity longer = settlement({{"kilo_length", "13.5"}, {"fee_per_kilo", "2"}, {"kilo_fee", "27"}});
    EXPECT_EQ(shownLines(longer), (QStringList{"里程费(14公里*2.0元/公里)=27.0元"}));
}

TEST(CarSettlement, EdgesOfDistanceTimeAndHiddenLines)
{
    struct Case {
        const char *name;
        CarSettlementEntity entity;
        const char *head;
        QStringList shown;
    };
    // A distance of 0 does not hide its line while a fee of 8 is charged, but a fee that is no
    // number, "abc", hides the time line.
    const Case cases[] = {
        {"distance null reads 0", settlement({{"kilo_length", "null"}, {"kilo_fee", "8"}, {"fee_per_kilo", "2"}}), "行驶0公里,用时0分钟",
         {"里程费(0公里*2.0元/公里)=8.0元"}},
        {"119 s is 1 minute", settlement({{"actual_time_length", "119"}}), "行驶0公里,用时1分钟", {}},
        {"120 s is 2 minutes", settlement({{"actual_time_length", "120"}}), "行驶0公里,用时2分钟", {}},
        {"a decimal text counts its whole seconds", settlement({{"actual_time_length", "2100.0"}}), "行驶0公里,用时35分钟", {}},
        {"no time is no minute", settlement({}), "行驶0公里,用时0分钟", {}},
        {"no start fee hides line 1", settlement({{"startfee", "0"}, {"order_amount", "3"}}), "行驶0公里,用时0分钟", {}},
        {"a note without other fees", settlement({{"other_fee_msg", "含过路费"}}), "行驶0公里,用时0分钟", {"费用说明=含过路费"}},
        {"the fixed fee lines in order",
         settlement({{"night_amount", "1"}, {"kongshi_fee", "2"}, {"highway_amount", "3"}, {"parking_amount", "4"}, {"other_fee", "5"},
                     {"time_fee", "abc"}}),
         "行驶0公里,用时0分钟", {"夜间服务费=1.0元", "空驶费=2.0元", "高速费=3.0元", "停车费=4.0元", "其他费用=5.0元"}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(each.entity.headText(), QString::fromUtf8(each.head));
        EXPECT_EQ(shownLines(each.entity), each.shown);
    }
}

} // namespace
