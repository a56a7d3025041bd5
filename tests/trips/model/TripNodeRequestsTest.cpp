/*
 * Runs the car and train calls of TripNodeRequests against a demo session and checks both sides:
 * the reply handed to the callback and the requests the session's backend logged. A test reads a
 * trip through plan(), passes one of its nodes to a call, and waits until an Answer is filled.
 * Entities are copies that do not follow the backend, so a changed status is checked by calling
 * plan() again. Steps inside a test build on each other, since logged requests and changed orders
 * carry over to the next step.
 */
#include "DemoSession.h"
#include "ItineraryEntity.h"
#include "RQHTTPManager.h"
#include "TestSupport.h"
#include "TripNodeRequests.h"

#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// Holds the outcome of one asynchronous call. The block captures this, so the Answer must stay
// alive and in place until the callback has run; use a new one per call, because done is never
// reset.
struct Answer {
    bool done = false;
    bool success = false;
    ResponseData response;
    RQError error;
    TripNodeRequests::ResponseBlock block()
    {
        return [this](bool ok, const ResponseData &reply, const RQError &failure) {
            done = true;
            success = ok;
            response = reply;
            error = failure;
        };
    }
};

class TripNodeRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without a listening
        // backend and a signed-in user.
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }

    ItineraryEntity plan(const QString &billNumber)
    {
        Answer answer;
        RQHTTPManager::postURL(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), billNumber}}, nullptr, answer.block());
        // EXPECT rather than ASSERT, because gtest's fatal macros only compile in functions
        // returning void. After a failure the entity is still built from whatever the response
        // holds.
        EXPECT_TRUE(waitUntil([&] { return answer.done; }));
        EXPECT_TRUE(answer.success) << answer.error.domain().toStdString();
        return ItineraryEntity::dataWithResponseData(answer.response);
    }

    // The node's own parameters of a logged request (the road adds its common ones).
    static QMap<QString, QString> nodeFields(const DemoRequestRecord &record)
    {
        QMap<QString, QString> fields;
        for (const char *key : {"channelcarid", "order_id", "billnumber", "reason_id", "amount", "confirm"}) {
            // Fields that were not sent are left out instead of stored as empty, so
            // contains("confirm") tells a missing field from an empty one.
            if (record.hasField(QString::fromLatin1(key)))
                fields.insert(QString::fromLatin1(key), record.field(QString::fromLatin1(key)));
        }
        return fields;
    }

    DemoSession session;
};

TEST_F(TripNodeRequestsTest, CarWithConfirmedDriverAsksBeforeCancelling)
{
    const ItineraryEntity trip = plan(QStringLiteral("A202406000305"));
    ASSERT_EQ(trip.carinfoList.size(), 2);
    CarEntity car = trip.carinfoList.first();
    car.billnumber = trip.billnumber;
    ASSERT_TRUE(car.canCancelOrder());

    // "否" ends it with no second request.
    QString asked;
    Answer declined;
    TripNodeRequests::requestCancelCarOrderAfter(
        car, [&](const QString &title, const QString &message, std::function<void(bool)> answer) {
            asked = title + QLatin1Char('|') + message;
            answer(false);
        },
        nullptr, declined.block());
    ASSERT_TRUE(waitUntil([&] { return declined.done; }));
    EXPECT_FALSE(declined.success);
    // Declining counts as no success but carries error code 0, so success alone does not tell a
    // refusal by the user from a failed request.
    EXPECT_EQ(declined.error.code(), 0);
    EXPECT_EQ(asked, "取消提示|司机已接单，现在取消将收取20元取消费。 本次是否还要取消?");
    // The one request is the first attempt, whose reply led to the question.
    EXPECT_EQ(session.backend().requests(QStringLiteral("cancelOrder")).size(), 1);

    // "是" sends the same parameters again with "confirm" "1".
    Answer confirmed;
    TripNodeRequests::requestCancelCarOrderAfter(
        car, [](const QString &, const QString &, std::function<void(bool)> answer) { answer(true); }, nullptr, confirmed.block());
    ASSERT_TRUE(waitUntil([&] { return confirmed.done; }));
    EXPECT_TRUE(confirmed.success) << confirmed.error.domain().toStdString();
    const auto requests = session.backend().requests(QStringLiteral("cancelOrder"));
    // One request from the declined run plus two from the confirmed one. It must be fatal, as
    // indexes 1 and 2 are read next.
    ASSERT_EQ(requests.size(), 3);
    QMap<QString, QString> first = nodeFields(requests.at(1));
    const QMap<QString, QString> second = nodeFields(requests.at(2));
    EXPECT_EQ(first.value("order_id"), "CAR20240620001");
    EXPECT_EQ(first.value("reason_id"), "58");
    EXPECT_FALSE(first.contains("confirm"));
    // With "confirm" added to the first request, comparing whole maps shows that none of the other
    // listed fields changed between the two.
    first.insert(QStringLiteral("confirm"), QStringLiteral("1"));
    EXPECT_EQ(second, first);

    const CarEntity cancelled = plan(QStringLiteral("A202406000305")).carinfoList.first();
    EXPECT_EQ(cancelled.status, 8);
    EXPECT_DOUBLE_EQ(cancelled.displayMoney(), 20.0) << "only the cancellation fee counts";
}

TEST_F(TripNodeRequestsTest, TrainRefundRebookWithdrawalAndCarOrders)
{
    const ItineraryEntity issued = plan(QStringLiteral("A202406000118"));
    const TrainEntity train = issued.trainList.first();
    Answer refund;
    // With no reason given, the request still carries a default text in "explain", checked below.
    TripNodeRequests::requestTuipiaoWithReason(train, std::nullopt, nullptr, refund.block());
    ASSERT_TRUE(waitUntil([&] { return refund.done; }));
    EXPECT_TRUE(refund.success) << refund.error.domain().toStdString();
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("trainRefundApplyApp")).field(QStringLiteral("explain")), "火车票退票");
    EXPECT_EQ(plan(QStringLiteral("A202406000118")).trainList.first().statusNameDescription(), "退票中");

    const TrainEntity rebooking = plan(QStringLiteral("A202406000305")).trainList.first();
    Answer revoke;
    TripNodeRequests::requestCancelGaiqian(rebooking, nullptr, revoke.block());
    ASSERT_TRUE(waitUntil([&] { return revoke.done; }));
    EXPECT_TRUE(revoke.success);

    // Someone else's order is refused.
    TrainEntity foreign = train;
    // Only the order id differs from the train refunded above, so the refusal comes from the id.
    foreign.orderid = QStringLiteral("TR-OTHER");
    Answer refused;
    TripNodeRequests::requestTuipiaoWithReason(foreign, QStringLiteral("行程变更"), nullptr, refused.block());
    ASSERT_TRUE(waitUntil([&] { return refused.done; }));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error.domain(), "订单不存在");

    Answer cost;
    TripNodeRequests::requestCarOrderCost(issued.carinfoList.first(), nullptr, cost.block());
    ASSERT_TRUE(waitUntil([&] { return cost.done; }));
    EXPECT_TRUE(cost.success) << cost.error.domain().toStdString();
    // The amount is compared as text, so "86.5" would fail.
    EXPECT_EQ(cost.response.rspData.toObject().value("order_amount").toString(), "86.50");

    CarEntity failed = plan(QStringLiteral("A202406000305")).carinfoList.last();
    // The bill number is set on the car by hand, and the logged resend request must carry it.
    failed.billnumber = QStringLiteral("A202406000305");
    Answer resend;
    TripNodeRequests::requestCarTryAgain(failed, nullptr, resend.block());
    ASSERT_TRUE(waitUntil([&] { return resend.done; }));
    EXPECT_TRUE(resend.success) << resend.error.domain().toStdString();
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("resendCarRentOrder")).field(QStringLiteral("billnumber")), "A202406000305");
    // A fresh read is needed, as the local copy keeps its old status; after the resend the car is
    // at status 0.
    EXPECT_EQ(plan(QStringLiteral("A202406000305")).carinfoList.last().status, 0);
}

} // namespace
