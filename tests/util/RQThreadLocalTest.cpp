#include "RQThreadLocal.h"

#include "LoaderHolder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>

namespace {

std::atomic<int> g_made{0};
std::atomic<int> g_deleted{0};

struct Counted
{
    Counted() { ++g_made; }
    ~Counted() { ++g_deleted; }
    int uses = 0;
};

RQThreadLocal<Counted> &counted()
{
    static RQThreadLocal<Counted> perThread;
    return perThread;
}

} // namespace

// Each thread has its own object, made on its first use and kept, and deleted when it ends.
TEST(RQThreadLocal, EachThreadHasItsOwnObjectUntilItEnds)
{
    Counted *mine = &counted().local();
    ++mine->uses;
    EXPECT_EQ(&counted().local(), mine);
    const int madeBefore = g_made;
    const int deletedBefore = g_deleted;
    Counted *theirs = nullptr;
    std::thread other([&] {
        theirs = &counted().local();
        ++counted().local().uses;
        ++counted().local().uses;
        EXPECT_EQ(counted().local().uses, 2);
    });
    other.join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(g_made, madeBefore + 1);
    EXPECT_EQ(g_deleted, deletedBefore + 1);
    EXPECT_EQ(mine->uses, 1);
}

// A thread's first use goes on while another thread is loading a library (and holds the
// loader's lock): a thread_local object with a destructor would wait for the whole load.
TEST(RQThreadLocal, AFirstUseDoesNotWaitForALibraryBeingLoaded)
{
    LoaderHolder loading;
    ASSERT_TRUE(loading.isHolding());
    std::atomic<bool> used{false};
    std::thread firstUse([&] {
        ++counted().local().uses;
        used = true;
    });
    // Bounded by turns, not by time: a first use that waits fails the test instead of hanging it.
    for (long turn = 0; turn < 20000000 && !used; ++turn)
        sched_yield();
    EXPECT_TRUE(used);
    EXPECT_TRUE(loading.release());
    firstUse.join();
}
