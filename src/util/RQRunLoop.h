#pragma once

#include <atomic>
#include <functional>
#include <memory>

// Waiting on the calling thread's event loop for work that reports back later (timers, network
// replies), meant for the GUI thread.
class RQRunLoop
{
public:
    // Shared with the work, so a report that comes after the wait gave up touches nothing freed.
    using FinishedFlag = std::shared_ptr<std::atomic_bool>;

    // Calls the block once at once with a flag that starts false, then turns the event loop in
    // slices of 0.1 s until the flag is set or the timeout (seconds) has passed. Answers false
    // when the flag was set, true when the time ran out. A missing block or a negative timeout
    // is a caller's mistake: it is reported in the log and answers true without waiting.
    static bool performBlockAndWait(const std::function<void(const FinishedFlag &finished)> &block,
                                    double timeoutInterval = 10.0);
};
