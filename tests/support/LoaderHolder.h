#pragma once

#include <thread>

// A thread loading a library whose start-up code waits until released: meanwhile that thread
// holds the dynamic loader's lock, as a thread loading a large library does for milliseconds.
class LoaderHolder
{
public:
    // Returns once the library's start-up code runs, the loader's lock held.
    LoaderHolder();
    ~LoaderHolder(); // releases, if not yet
    LoaderHolder(const LoaderHolder &) = delete;
    LoaderHolder &operator=(const LoaderHolder &) = delete;

    bool isHolding() const { return m_holding; }
    // Lets the loading end; true when the library was loaded.
    bool release();

private:
    int m_started[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    void *m_library = nullptr;
    std::thread m_loader;
    bool m_holding = false;
};
