#pragma once

#include <functional>

namespace tvx::test {

// Every test starts from what a fresh process would see: TestMain calls resetBetweenTests()
// before each test, whether the executable runs whole or one test at a time.
using ResetHook = std::function<void()>;

// Adds a hook that drops what a library keeps for the whole process (shared instances, cached
// records, hooks a test installed). Hooks run in the order added, before the profile's folders
// are emptied, on the GUI thread with no test running.
void addResetHook(ResetHook hook);

// Adds a hook from a test source file at start-up:
//   const tvx::test::ResetHookRegistration roadReset([] { ... });
struct ResetHookRegistration
{
    explicit ResetHookRegistration(ResetHook hook) { addResetHook(std::move(hook)); }
};

// Deletes what the previous test left for deletion, runs the hooks, and empties the private
// profile's settings, data and cache folders.
void resetBetweenTests();

} // namespace tvx::test
