/*
 * Gives monotonic time and timers known by id, driven either by QTimer or by a clock moved by
 * hand. Both kinds live in one static table: startSecurityTimer adds an entry, and
 * fireSecurityTimer runs it when a QTimer times out or advance reaches its due time. The table has
 * no lock, so calls belong on one thread. Changing the mode drops every timer, so choose it before
 * starting any.
 */
#include "RQSecurityClock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

struct SecurityClockTimer {
    QPointer<QObject> context;
    // Tells a timer started without a context from one whose context has been destroyed; the
    // QPointer is null in both cases.
    bool hasContext = false;
    bool repeating = false;
    int intervalMs = 0;
    qint64 dueMs = 0;                 // manual time only
    QPointer<QTimer> systemTimer;     // system time only
    RQSecurityClock::Tick tick;
};

struct SecurityClockState {
    bool manual = false;
    qint64 manualNowMs = 0;
    // Ids start at 1 so that advance can use 0 for "nothing due". reset leaves the counter alone,
    // so an id kept from before cannot stop a newer timer.
    int nextId = 1;
    QHash<int, SecurityClockTimer> timers;
};

SecurityClockState &securityClockState()
{
    static SecurityClockState state;
    return state;
}

QElapsedTimer &securityElapsed()
{
    // Counting starts at the first use and survives reset.
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

bool securityTimerAlive(const SecurityClockTimer &timer)
{
    return !timer.hasContext || timer.context;
}

void fireSecurityTimer(int id)
{
    SecurityClockState &state = securityClockState();
    auto it = state.timers.find(id);
    if (it == state.timers.end())
        return;
    if (!securityTimerAlive(*it)) {
        if (it->systemTimer)
            it->systemTimer->deleteLater();
        state.timers.erase(it);
        return;
    }
    // Copied because the tick may stop its own timer or start others, which can invalidate the
    // iterator.
    const RQSecurityClock::Tick tick = it->tick;
    if (!it->repeating) {
        // Deletion is deferred because this runs inside the QTimer's own timeout signal. The entry
        // goes before the tick, so isRunning is already false within it.
        if (it->systemTimer)
            it->systemTimer->deleteLater();
        state.timers.erase(it);
    } else {
        // Counted from the due time, not from the present: a 1000 ms timer due at 5000 is next due
        // at 6000. Only manual time reads this.
        it->dueMs += it->intervalMs;
    }
    if (tick)
        tick();
}

int startSecurityTimer(QObject *context, int intervalMs, bool repeating, RQSecurityClock::Tick tick)
{
    SecurityClockState &state = securityClockState();
    const int id = state.nextId++;
    SecurityClockTimer timer;
    timer.context = context;
    timer.hasContext = context != nullptr;
    timer.repeating = repeating;
    timer.intervalMs = qMax(0, intervalMs);
    timer.tick = std::move(tick);
    if (state.manual) {
        timer.dueMs = state.manualNowMs + timer.intervalMs;
    } else {
        auto *system = new QTimer();
        system->setSingleShot(!repeating);
        system->setInterval(timer.intervalMs);
        QObject::connect(system, &QTimer::timeout, system, [id] { fireSecurityTimer(id); });
        // Manual timers have no such connection: with the context gone, the entry stays until it
        // falls due and is then dropped without a tick.
        if (context)
            QObject::connect(context, &QObject::destroyed, system, [id] { RQSecurityClock::stop(id); });
        timer.systemTimer = system;
        system->start();
    }
    // Inserting after start() is early enough, since timeouts arrive only through the event loop.
    state.timers.insert(id, std::move(timer));
    return id;
}

} // namespace

qint64 RQSecurityClock::monotonicMilliseconds()
{
    const SecurityClockState &state = securityClockState();
    return state.manual ? state.manualNowMs : securityElapsed().elapsed();
}

double RQSecurityClock::monotonicSeconds()
{
    return double(monotonicMilliseconds()) / 1000.0;
}

int RQSecurityClock::startRepeating(QObject *context, int intervalMs, Tick tick)
{
    return startSecurityTimer(context, intervalMs, true, std::move(tick));
}

int RQSecurityClock::startSingleShot(QObject *context, int delayMs, Tick tick)
{
    return startSecurityTimer(context, delayMs, false, std::move(tick));
}

void RQSecurityClock::stop(int id)
{
    SecurityClockState &state = securityClockState();
    auto it = state.timers.find(id);
    if (it == state.timers.end())
        return;
    if (it->systemTimer) {
        it->systemTimer->stop();
        it->systemTimer->deleteLater();
    }
    state.timers.erase(it);
}

bool RQSecurityClock::isRunning(int id)
{
    const SecurityClockState &state = securityClockState();
    auto it = state.timers.constFind(id);
    return it != state.timers.cend() && securityTimerAlive(*it);
}

void RQSecurityClock::setManual(bool manual)
{
    SecurityClockState &state = securityClockState();
    if (state.manual == manual)
        return;
    // Must come before the mode is set, because reset switches manual time off.
    reset();
    state.manual = manual;
    // Manual time goes on from the current reading, so the clock does not jump back to zero.
    state.manualNowMs = manual ? securityElapsed().elapsed() : 0;
}

bool RQSecurityClock::isManual()
{
    return securityClockState().manual;
}

void RQSecurityClock::advance(double seconds)
{
    SecurityClockState &state = securityClockState();
    if (!state.manual || seconds < 0)
        return;
    // Rounded to the nearest millisecond: 0.0015 s moves the clock by 2 ms. Zero is accepted and
    // fires what is due already.
    const qint64 target = state.manualNowMs + qint64(seconds * 1000.0 + 0.5);
    // The table is searched afresh on each pass because a tick may add or stop timers. From time
    // 0, advance(3) with a 1000 ms repeating timer and a 2500 ms single shot fires at 1000, 2000,
    // 2500 and 3000.
    for (;;) {
        int dueId = 0;
        qint64 dueMs = 0;
        for (auto it = state.timers.cbegin(); it != state.timers.cend(); ++it) {
            if (it->dueMs > target)
                continue;
            // Timers due at the same moment fire in the order they were started, the lower id
            // first.
            if (dueId == 0 || it->dueMs < dueMs || (it->dueMs == dueMs && it.key() < dueId)) {
                dueId = it.key();
                dueMs = it->dueMs;
            }
        }
        if (dueId == 0)
            break;
        // The clock is moved before the tick, so the tick reads its own due time and timers it
        // starts count from there.
        state.manualNowMs = qMax(state.manualNowMs, dueMs);
        // A zero interval would otherwise fire forever within one advance.
        if (state.timers.value(dueId).repeating && state.timers.value(dueId).intervalMs == 0) {
            stop(dueId);
            continue;
        }
        fireSecurityTimer(dueId);
    }
    state.manualNowMs = target;
}

void RQSecurityClock::reset()
{
    SecurityClockState &state = securityClockState();
    for (auto it = state.timers.begin(); it != state.timers.end(); ++it) {
        if (it->systemTimer) {
            it->systemTimer->stop();
            it->systemTimer->deleteLater();
        }
    }
    state.timers.clear();
    state.manual = false;
    state.manualNowMs = 0;
}
