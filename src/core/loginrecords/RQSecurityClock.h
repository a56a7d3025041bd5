#pragma once

#include <QObject>
#include <functional>

// The time of the account security screens: monotonic seconds for the lock's 300 s rule (a
// wall clock turned back cannot skip the lock) and the timers of the code countdown, the
// gesture prompts and the lock. Tests switch it to manual time and move it with advance().
class RQSecurityClock
{
public:
    using Tick = std::function<void()>;

    // Time on a clock that only moves forward.
    static qint64 monotonicMilliseconds();
    static double monotonicSeconds();

    // A tick every intervalMs until stopped or the context is destroyed; answers its id.
    static int startRepeating(QObject *context, int intervalMs, Tick tick);
    // One call after delayMs unless stopped or the context is destroyed first.
    static int startSingleShot(QObject *context, int delayMs, Tick tick);
    static void stop(int id);
    static bool isRunning(int id);

    // Manual time: nothing moves until advance(), which fires whatever falls due in order.
    static void setManual(bool manual);
    static bool isManual();
    static void advance(double seconds);
    // Back to the system's time with no timers (tests, between cases).
    static void reset();
};
