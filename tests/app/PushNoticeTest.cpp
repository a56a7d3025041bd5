#include "RQPushNotice.h"

#include <gtest/gtest.h>

TEST(RQPushNotice, PageStatusFollowsTheNoticeTypeWhenAbsent)
{
    const struct
    {
        const char *type;
        const char *given;
        const char *expected;
    } rows[] = {{"A", "", "flowTask"}, {"B", "", "flowTask"}, {"C", "", "billView"}, {"E", "", "billView"},
                {"U", "", "copyTask"}, {"F", "", ""},         {"A", "mine", "mine"}};
    for (const auto &row : rows) {
        QVariantMap payload{{"notiType", row.type}};
        if (*row.given)
            payload.insert("pageStatus", row.given);
        EXPECT_EQ(RQPushNotice::fromPayload(payload).pageStatus, QString::fromLatin1(row.expected)) << row.type;
    }
}

TEST(RQPushNotice, ReadsTripPlansNodesAndMessageTypes)
{
    const RQPushNotice bill = RQPushNotice::fromPayload({{"notiType", "A"}, {"billId", 42}, {"billnumber", "B1"}, {"tmId", "0"}});
    EXPECT_EQ(bill.billId, "42");
    EXPECT_FALSE(bill.isTripPlan());
    EXPECT_EQ(bill.nodeIdOrEnd(), "end");
    EXPECT_FALSE(bill.opensMessageList());

    const RQPushNotice trip = RQPushNotice::fromPayload({{"notiType", "A"}, {"tmId", "T9"}, {"nodeId", "n3"}});
    EXPECT_TRUE(trip.isTripPlan());
    EXPECT_EQ(trip.nodeIdOrEnd(), "n3");

    for (const char *type : {"D", "F", "H", "J", "N", "P"})
        EXPECT_TRUE(RQPushNotice::fromPayload({{"notiType", type}}).opensMessageList()) << type;
    for (const char *type : {"A", "DF", "X", ""})
        EXPECT_FALSE(RQPushNotice::fromPayload({{"notiType", type}}).opensMessageList()) << type;
}
