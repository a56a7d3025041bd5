#include "LaunchSideThread.h"

#include <algorithm>
#include <sched.h>

namespace {

// The processors the calling thread may use, less the one it runs on; false when that would
// leave none.
bool processorsBesideThisOne(const cpu_set_t &allowed, cpu_set_t *beside)
{
    const int current = sched_getcpu();
    if (current < 0 || current >= CPU_SETSIZE || !CPU_ISSET(current, &allowed) || CPU_COUNT(&allowed) < 2)
        return false;
    *beside = allowed;
    CPU_CLR(current, beside);
    return true;
}

} // namespace

LaunchSideThread::LaunchSideThread(std::function<void()> work) : m_work(std::move(work))
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    CPU_ZERO(&m_allowed);
    cpu_set_t beside;
    m_placed = sched_getaffinity(0, sizeof(cpu_set_t), &m_allowed) == 0 && processorsBesideThisOne(m_allowed, &beside)
               && pthread_attr_setaffinity_np(&attributes, sizeof(cpu_set_t), &beside) == 0;
    m_running = pthread_create(&m_thread, &attributes, &LaunchSideThread::run, this) == 0;
    pthread_attr_destroy(&attributes);
    // No thread (out of resources): the work is done here, as it would have been without one.
    if (!m_running) {
        m_firstProcessor.store(sched_getcpu(), std::memory_order_release);
        m_work();
        m_done = true;
        m_done.notify_all();
    }
}

LaunchSideThread::LaunchSideThread(std::function<void()> work, const LaunchSideThread *before)
    : LaunchSideThread(before && waitsForEarlierWork() ? std::function<void()>([before, work = std::move(work)] {
          before->waitAsleep();
          work();
      })
                                                        : std::move(work))
{
}

LaunchSideThread::~LaunchSideThread()
{
    join();
}

void LaunchSideThread::wait()
{
    // Giving the processor up at each turn lets the work go on where it shares one with this
    // thread; a work that runs long is waited for asleep.
    constexpr int kTurnsBeforeSleeping = 200000;
    for (int turn = 0; turn < kTurnsBeforeSleeping && !m_done.load(std::memory_order_acquire); ++turn)
        sched_yield();
    if (!m_done.load(std::memory_order_acquire))
        join();
}

void LaunchSideThread::waitAsleep() const
{
    m_done.wait(false, std::memory_order_acquire);
}

int LaunchSideThread::processorsAvailable()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(cpu_set_t), &allowed) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&allowed));
}

void LaunchSideThread::join()
{
    if (m_running) {
        pthread_join(m_thread, nullptr);
        m_running = false;
    }
}

void *LaunchSideThread::run(void *self)
{
    auto *thread = static_cast<LaunchSideThread *>(self);
    thread->m_firstProcessor.store(sched_getcpu(), std::memory_order_release);
    // Free to move again over the processors its creator may use.
    if (thread->m_placed)
        pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), &thread->m_allowed);
    thread->m_work();
    thread->m_done.store(true, std::memory_order_release);
    thread->m_done.notify_all();
    return nullptr;
}
