/*
 * Checks how the demo back end answers a rebooking of an issued train ticket: accepted once,
 * refused for another user, and refused when the action does not fit the target trip. Each test
 * starts its own DemoSession, signs in, and combines the old ticket with a new train and its
 * target trip. The reply arrives through a callback, so sending waits for it before the test looks
 * at the result or at the request the back end recorded.
 */
#include "DemoSession.h"
#include "RQTrainComfirmData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// The issued G7 ticket of the demo employee's fixture plan A202406000118.
RQTrainData issuedTicket()
{
    // Type 2 together with an old entity whose isLocalData is false makes this the rebooking of an
    // issued ticket; with true it would count as a node that was never sent.
    RQTrainData oldData = RQTrainData::dataWithTrainCreateType(2);
    ItineraryEntity trip;
    trip.billnumber = QStringLiteral("A202406000118");
    oldData.setItineraryEntity(trip);
    TrainEntity old;
    old.ID = QStringLiteral("1");
    old.orderid = QStringLiteral("TR20240605001");
    old.ticketno = QStringLiteral("E123456789");
    old.trainnumber = QStringLiteral("G7");
    old.zwcode = QStringLiteral("O");
    old.isLocalData = false;
    oldData.oldEntity = old;
    return oldData;
}

RQTrainComfirmData rebookInto(const QString &billNumber)
{
    RQTrainComfirmData data;
    ItineraryEntity target;
    target.billnumber = billNumber;
    data.trainData.setItineraryEntity(target);
    TrainEntity fresh;
    fresh.trainnumber = QStringLiteral("G101");
    fresh.price = 553;
    fresh.orderfee = QStringLiteral("5");
    data.trainData.entity = fresh;
    return data;
}

struct Answer {
    bool done = false;
    bool success = false;
    RQError error;
};

// The callback writes into the local answer by reference, so the wait has to come before the
// return. EXPECT is used because ASSERT cannot stand in a function that returns a value.
Answer send(const RQTrainComfirmData &data, bool inTrip, const RQTrainData &oldData)
{
    Answer answer;
    data.requestTrainChange(inTrip, oldData, nullptr, [&answer](bool ok, const RQError &error) {
        answer.done = true;
        answer.success = ok;
        answer.error = error;
    });
    EXPECT_TRUE(waitUntil([&answer] { return answer.done; }));
    return answer;
}

TEST(TrainRebookServer, OwnersIssuedTicketMovesToChangingOnce)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    ASSERT_FALSE(session.signIn().isEmpty());

    const Answer first = send(rebookInto(QStringLiteral("A202406000118")), true, issuedTicket());
    ASSERT_TRUE(first.success) << first.error.domain().toStdString();
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("trainChangeApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("fromtrainnum")), QStringLiteral("G7"));
    EXPECT_EQ(sent.field(QStringLiteral("passengertype")), QStringLiteral("1"));
    // The price 553 plus the order fee 5, sent as text with six decimals.
    EXPECT_EQ(sent.field(QStringLiteral("amount")), QStringLiteral("558.000000"));

    // Now "改签中": a second application is refused.
    const Answer again = send(rebookInto(QStringLiteral("A202406000118")), true, issuedTicket());
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.error.domain(), QStringLiteral("当前车票状态不能改签"));
}

TEST(TrainRebookServer, AnotherUsersTicketIsRefused)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    ASSERT_FALSE(session.signIn(QStringLiteral("twocorp")).isEmpty());
    const Answer answer = send(rebookInto(QStringLiteral("A202406000118")), true, issuedTicket());
    EXPECT_FALSE(answer.success);
}

TEST(TrainRebookServer, TheActionMustMatchTheTargetTrip)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    ASSERT_FALSE(session.signIn().isEmpty());
    // Another of the owner's trips with the "same trip" action.
    const Answer wrong = send(rebookInto(QStringLiteral("A202406000231")), true, issuedTicket());
    EXPECT_FALSE(wrong.success);
    // The refused attempt must leave the ticket unchanged, or this one would be turned down like
    // the second application in the first test. Moving to a different trip takes false, which goes
    // out as trainChangeApplyAfterApp.
    const Answer right = send(rebookInto(QStringLiteral("A202406000231")), false, issuedTicket());
    EXPECT_TRUE(right.success) << right.error.domain().toStdString();
    EXPECT_FALSE(session.backend().lastRequest(QStringLiteral("trainChangeApplyAfterApp")).action.isEmpty());
}

} // namespace
