#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for dates made by the application. Tests pin it so that texts built
// from the current moment are predictable; production code never sets it.
class RQClock
{
public:
    // The current moment in the device's time zone (the pinned one while a source is set).
    static QDateTime now();
    // The same moment in seconds since 1970-01-01 00:00 UTC (for throttles and timers).
    static double timeIntervalSince1970();

    // Replaces the source of "now"; an empty function goes back to the system clock.
    static void setSource(std::function<QDateTime()> source);
    // Pins "now" to one moment.
    static void setFixedNow(const QDateTime &moment);
    static void reset();
};
