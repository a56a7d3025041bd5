/*
 * Exercises the network-status answers of RQHTTPRequest, its process-wide singleton, and the
 * handler that passes a fatal signal on to the system. The status override and the shared request
 * object outlive a single test, so each test that changes one puts it back before it ends. The
 * answers arrive through callbacks, which is why the first test has to let the event loop run
 * before it counts them.
 */
#include "RQHTTPRequest.h"
#include "RQReachability.h"
#include "TestSupport.h"
#include "UncaughtExceptionHandler.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(ReachabilityTest, BlockRunsOnceWithTheAnswer)
{
    ASSERT_EQ(RQHTTPRequest::share(), RQHTTPRequest::share());
    QObject caller;
    struct Row
    {
        RQReachability::Status status;
        bool reachable;
        QString message;
    };
    for (const Row &row : {Row{RQReachability::Status::Unknown, true, QString()},
                           Row{RQReachability::Status::NotReachable, false, QStringLiteral("当前网络不可用,请检查网络")}}) {
        RQReachability::setStatusOverride(row.status);
        EXPECT_EQ(RQHTTPRequest::isReachableNetwork(), row.reachable);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that never wrote it would
        // fail the comparison below.
        bool answer = !row.reachable;
        RQError error;
        RQHTTPRequest::isReachableNetworkWithObject(&caller, [&](bool reachable, const RQError &e) {
            ++calls;
            answer = reachable;
            error = e;
        });
        ASSERT_TRUE(tvx::test::waitUntil([&] { return calls > 0; }));
        // Waiting on after the first call gives a second one time to show up; without it the count
        // of 1 would prove little.
        QTest::qWait(30);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer, row.reachable);
        EXPECT_EQ(error.domain(), row.message);
    }

    // A caller gone before the delay ends hears nothing.
    int late = 0;
    auto gone = std::make_unique<QObject>();
    RQHTTPRequest::isReachableNetworkWithDelay(0.05, gone.get(), [&](bool, const RQError &) { ++late; });
    // The receiver dies before the event loop runs again, so the pending answer has nobody to go
    // to; the following wait gives it time to fire wrongly.
    gone.reset();
    QTest::qWait(150);
    EXPECT_EQ(late, 0);
    RQReachability::setStatusOverride(std::nullopt);
}

// A feature's own request class asked for first becomes the one singleton; every later call,
// for any class, answers that same object.
class FeatureRequest : public RQHTTPRequest
{
public:
    FeatureRequest() = default;
    bool madeUp = false;

protected:
    // Sets a flag the constructor leaves false, which shows that share() ran this hook on the
    // finished derived object.
    void initlizer() override { madeUp = true; }
};

TEST(ReachabilityTest, TheSingletonIsOfTheClassAskedForFirst)
{
    RQHTTPRequest *before = RQHTTPRequest::share();
    // Clearing the slot does not delete the old object: it is kept in before and put back below.
    RQHTTPRequest::setShared(nullptr);
    RQHTTPRequest *first = RQHTTPRequest::share<FeatureRequest>();
    auto *feature = dynamic_cast<FeatureRequest *>(first);
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(feature->madeUp);
    EXPECT_EQ(RQHTTPRequest::share(), first);
    EXPECT_EQ(RQHTTPRequest::share<FeatureRequest>(), first);
    // The old object goes back first, so the slot does not point at the deleted one.
    RQHTTPRequest::setShared(before);
    delete first;

    // Asked for as the base first, it stays the base.
    EXPECT_EQ(RQHTTPRequest::share<FeatureRequest>(), before);
    EXPECT_EQ(dynamic_cast<FeatureRequest *>(before), nullptr);
}

TEST(UncaughtExceptionHandlerTest, SignalIsHandedOnToTheSystem)
{
    UncaughtExceptionHandler handler;
    // Button 1 leaves the handler waiting; button 0 dismisses it.
    handler.alertViewClickedButtonAtIndex(1);
    EXPECT_FALSE(handler.dismissed);
    handler.alertViewClickedButtonAtIndex(0);
    EXPECT_TRUE(handler.dismissed);
    EXPECT_LE(UncaughtExceptionHandler::backtrace().size(), 5);

    // The threadsafe style runs the death test in a freshly started copy of the test program, so
    // the signal kills that child and not this run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(UncaughtExceptionHandler().handleException(UncaughtExceptionHandler::kSignalExceptionName,
                                                            {{UncaughtExceptionHandler::kSignalKey, SIGFPE}}),
                ::testing::KilledBySignal(SIGFPE), "");
}

} // namespace
