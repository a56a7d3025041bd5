#pragma once

#include <QObject>
#include <functional>

// The short waits of the traveller screens (a chosen row closes the chooser 0.35 s later, a
// saved contact leaves the form 0.7 s later). Tests scale them to nothing.
class TravellerDelay
{
public:
    // Runs the call after the scaled delay unless the context is gone first.
    static void singleShot(QObject *context, int delayMs, std::function<void()> call);
    static void setScale(double scale);
    static double scale();
};
