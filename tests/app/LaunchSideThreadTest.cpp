#include "LaunchSideThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sched.h>
#include <thread>

namespace {

cpu_set_t allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(cpu_set_t), &set);
    return set;
}

// Runs the test body with the calling thread held to the given processors, then lets it go.
struct HeldTo
{
    explicit HeldTo(const cpu_set_t &set) : before(allowedProcessors())
    {
        sched_setaffinity(0, sizeof(cpu_set_t), &set);
    }
    ~HeldTo() { sched_setaffinity(0, sizeof(cpu_set_t), &before); }
    cpu_set_t before;
};

} // namespace

// The work starts on another processor than its creator's, is free to move over all of its
// creator's processors once it runs, and is waited for until it has ended.
TEST(LaunchSideThread, TheWorkStartsBesideItsCreatorAndIsWaitedForToItsEnd)
{
    const cpu_set_t allowed = allowedProcessors();
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "one processor: nothing to start beside";
    // Two processors, so that "another one" is a single, known one.
    cpu_set_t two;
    CPU_ZERO(&two);
    int first = -1;
    int second = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && second < 0; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            (first < 0 ? first : second) = cpu;
    }
    CPU_SET(first, &two);
    CPU_SET(second, &two);
    HeldTo held(two);

    std::atomic<bool> running{false};
    std::atomic<int> allowedCount{0};
    std::atomic<bool> mayEnd{false};
    std::atomic<bool> ended{false};
    const int creatorBefore = sched_getcpu();
    LaunchSideThread thread([&] {
        const cpu_set_t mine = allowedProcessors();
        allowedCount = CPU_COUNT(&mine);
        running = true; // last: the test reads what it saw once it is set
        while (!mayEnd)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ended = true;
    });
    // Busy, as the launch is: a thread queued behind its creator would start here only once the
    // creator's turn ends. Bounded by turns, not by time.
    for (long turn = 0; turn < 200000000L && thread.firstProcessor() < 0; ++turn) {
    }
    const int creatorAfter = sched_getcpu();
    EXPECT_TRUE(thread.joinable());
    while (!running)
        sched_yield();
    // Where the creator moved meanwhile, "beside" is not known.
    if (creatorBefore == creatorAfter) {
        EXPECT_EQ(thread.firstProcessor(), creatorBefore == first ? second : first);
    }
    EXPECT_EQ(allowedCount.load(), 2); // both of its creator's processors again
    mayEnd = true;
    thread.wait();
    EXPECT_TRUE(ended.load());
    thread.join();
    EXPECT_FALSE(thread.joinable());
}

// A creator held to one processor has no other: the work runs there, on its own thread, and is
// waited for too.
TEST(LaunchSideThread, OnOneProcessorTheWorkRunsThereAndIsWaitedFor)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    HeldTo held(one);
    std::atomic<bool> ended{false};
    std::atomic<int> allowedCount{0};
    std::thread::id ranOn;
    {
        LaunchSideThread thread([&] {
            ranOn = std::this_thread::get_id();
            const cpu_set_t mine = allowedProcessors();
            allowedCount = CPU_COUNT(&mine);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ended = true;
        });
        thread.wait();
        EXPECT_TRUE(ended.load());
    } // the destructor joins
    EXPECT_EQ(allowedCount.load(), 1);
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "on a thread of its own, not in place";
}

// A work made after another waits, asleep, for the earlier one to end when its creator has fewer
// than three processors (the earlier one and the creator take one each); with three or more it
// starts at once. Either way both are waited for, and nothing waits without an earlier work.
TEST(LaunchSideThread, ALaterWorkWaitsForTheEarlierOneOnlyWithFewerThanThreeProcessors)
{
    const cpu_set_t allowed = allowedProcessors();
    struct Case
    {
        int processors;
        bool waits;
    };
    for (const Case &c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        if (CPU_COUNT(&allowed) < c.processors)
            continue;
        SCOPED_TRACE(c.processors);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < c.processors; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        }
        HeldTo held(some);
        EXPECT_EQ(LaunchSideThread::processorsAvailable(), c.processors);
        EXPECT_EQ(LaunchSideThread::waitsForEarlierWork(), c.waits);

        std::atomic<bool> earlierMayEnd{false};
        std::atomic<bool> earlierEnded{false};
        std::atomic<bool> laterStarted{false};
        std::atomic<bool> laterSawEarlierEnded{false};
        LaunchSideThread earlier([&] {
            while (!earlierMayEnd)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            earlierEnded = true;
        });
        LaunchSideThread later(
            [&] {
                laterSawEarlierEnded = earlierEnded.load();
                laterStarted = true;
            },
            &earlier);
        if (c.waits) {
            // Not started however long it is given; bounded by turns, not by time.
            for (int turn = 0; turn < 200 && !laterStarted; ++turn)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_FALSE(laterStarted.load());
            earlierMayEnd = true;
            later.wait();
            EXPECT_TRUE(laterSawEarlierEnded.load());
        } else {
            // Started while the earlier work still waits; bounded by turns, so that a later work
            // that wrongly waits fails here instead of hanging.
            for (int turn = 0; turn < 5000 && !laterStarted; ++turn)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(laterStarted.load());
            EXPECT_FALSE(laterSawEarlierEnded.load());
            earlierMayEnd = true;
        }
        earlier.wait();
        EXPECT_TRUE(laterStarted.load());
    }

    // No earlier work: nothing to wait for.
    std::atomic<bool> ran{false};
    LaunchSideThread alone([&] { ran = true; }, nullptr);
    alone.wait();
    EXPECT_TRUE(ran.load());
}
