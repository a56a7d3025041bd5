#include "RQThreadLocal.h"

#include <QByteArray>
#include <atomic>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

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
    int started[2];
    int release[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(release), 0);
    qputenv("TVX_LOADER_STARTED_FD", QByteArray::number(started[1]));
    qputenv("TVX_LOADER_RELEASE_FD", QByteArray::number(release[0]));
    void *library = nullptr;
    std::thread loader([&] { library = dlopen(TVX_LOADER_HOLDING_LIBRARY, RTLD_NOW | RTLD_LOCAL); });
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1);

    std::atomic<bool> used{false};
    std::thread firstUse([&] {
        ++counted().local().uses;
        used = true;
    });
    // Bounded by turns, not by time: a first use that waits fails the test instead of hanging it.
    for (long turn = 0; turn < 20000000 && !used; ++turn)
        sched_yield();
    EXPECT_TRUE(used);

    ASSERT_EQ(write(release[1], &byte, 1), 1);
    loader.join();
    firstUse.join();
    EXPECT_NE(library, nullptr) << dlerror();
    if (library)
        dlclose(library);
    qunsetenv("TVX_LOADER_STARTED_FD");
    qunsetenv("TVX_LOADER_RELEASE_FD");
    for (int descriptor : {started[0], started[1], release[0], release[1]})
        close(descriptor);
}
