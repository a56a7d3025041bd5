#pragma once

#include "AppDelegate.h"

#include <memory>

// The one place where the application is put together: every layer, opener, check and screen
// factory is installed here, then the application delegate launches the window. main() calls
// start(); the end-to-end tests call the very same function, so what the user runs is what the
// tests run.
class AppCompositionRoot
{
public:
    // Installs everything below the delegate. Calling it again installs the same again.
    static void install();
    // install(), then a launched application delegate with the window on screen.
    static std::unique_ptr<AppDelegate> start(const AppDelegate::Options &options);
};
