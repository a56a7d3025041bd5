#pragma once

#include <QObject>
#include <optional>

// Whether the network can be reached, from the system's network information where a backend
// exists. Without one the answer is "unknown", which counts as reachable: the request itself
// then tells whether the server answers.
class RQReachability
{
public:
    enum class Status { Unknown, NotReachable, Reachable };

    // Loads the system backend on first use (on the calling thread's first call), unless its
    // loading has been put off.
    static Status status();
    static bool isReachable() { return status() != Status::NotReachable; }

    // Loading the system backend costs a launch tens of milliseconds: the application puts it
    // off until its first frame is on the screen and answers "unknown" until then.
    static void deferSystemBackend();
    static void loadSystemBackend();

    // Lets a test stand in a fixed answer; nothing returns to the system's.
    static void setStatusOverride(std::optional<Status> status);
};
