// A library whose start-up code holds its loader until told: while it waits, the thread that
// loads it holds the dynamic loader's lock, as a thread loading a large library does for
// milliseconds. It says it has started on the descriptor in TVX_LOADER_STARTED_FD and waits
// for a byte on TVX_LOADER_RELEASE_FD.
#include <cstdlib>
#include <unistd.h>

namespace {

int descriptorNamed(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::atoi(value) : -1;
}

__attribute__((constructor)) void holdTheLoader()
{
    const int started = descriptorNamed("TVX_LOADER_STARTED_FD");
    const int release = descriptorNamed("TVX_LOADER_RELEASE_FD");
    if (started < 0 || release < 0)
        return;
    const char byte = 1;
    if (write(started, &byte, 1) != 1)
        return;
    char answer = 0;
    while (read(release, &answer, 1) < 0) {
    }
}

} // namespace
