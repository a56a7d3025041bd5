#pragma once

#include <atomic>
#include <functional>
#include <pthread.h>
#include <sched.h>

// A thread started beside the launch's main thread, on another processor than the one the main
// thread runs on. A new thread is otherwise often queued behind its busy creator for one to
// three milliseconds before it first runs (seen on virtual machines), which is as long as the
// launch work it was started to take off the main thread. It may move anywhere once started.
class LaunchSideThread
{
public:
    explicit LaunchSideThread(std::function<void()> work);
    // A work that, with fewer than three processors to run on, first waits asleep until
    // `before` has ended its own: the two processors go to `before` and to the thread making
    // both, whose launch waits for `before`, not for this work. `before` must outlive this one.
    LaunchSideThread(std::function<void()> work, const LaunchSideThread *before);
    ~LaunchSideThread(); // joins
    LaunchSideThread(const LaunchSideThread &) = delete;
    LaunchSideThread &operator=(const LaunchSideThread &) = delete;

    bool joinable() const { return m_running; }
    // The processor the work first ran on, before it was free to move; -1 before it ran.
    int firstProcessor() const { return m_firstProcessor.load(std::memory_order_acquire); }
    // Returns once the work is done. Waits without sleeping: a sleeping thread on a virtual
    // machine wakes a few tenths of a millisecond after the work ends.
    void wait();
    // Returns once the work is done, asleep meanwhile, as another side thread waits: its turns
    // would take a processor from the work. Any number of threads may wait so.
    void waitAsleep() const;
    // The processors the calling thread may run on (at least one).
    static int processorsAvailable();
    // Whether a work made with a `before` thread on the calling thread's processors waits for it.
    static bool waitsForEarlierWork() { return processorsAvailable() < 3; }
    void join();

private:
    static void *run(void *self);

    std::function<void()> m_work;
    pthread_t m_thread{};
    cpu_set_t m_allowed;
    bool m_placed = false;
    std::atomic<bool> m_done{false};
    std::atomic<int> m_firstProcessor{-1};
    bool m_running = false;
};
