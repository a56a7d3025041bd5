#pragma once

#include <functional>

// "Now" in seconds since 1970 for the tap throttles and filters; tests install their own
// source so that nothing has to sleep.
class RQClock
{
public:
    static double now();
    // A null source returns to the system clock.
    static void setSource(std::function<double()> source);
};
