#pragma once

#include "AppDelegate.h"

#include <memory>

// The one place where the application is put together: every layer, opener, check and screen
// factory is installed here, then the application delegate launches the window. main() calls
// start(); the end-to-end tests call the very same function, so what the user runs is what the
// tests run. A test that needs another service swaps it through the same setters afterwards.
class AppCompositionRoot
{
public:
    // Installs everything below the delegate. Calling it again installs the same again.
    static void install();
    // install(), then a launched application delegate with the window on screen. Only the home
    // page's screen is registered before the first frame; the others follow it (the registry
    // registers them sooner when a screen is asked for).
    static std::unique_ptr<AppDelegate> start(const AppDelegate::Options &options);
    // Takes the process-wide services off again, so a test leaves the process as it found it.
    static void uninstall();

    // The Qt property through which a screen tells the booking kind it books (1 flight, 2 hotel,
    // 4 car, 8 train); a screen without it is of no booking kind.
    static constexpr char kBookingTypeProperty[] = "bookingType";

private:
    static void installServices();
    static void registerScreensBesideHome();
};
