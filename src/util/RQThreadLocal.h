#pragma once

#include <pthread.h>

// An object of each thread's own, made on that thread's first use and deleted when the thread
// ends. Unlike a thread_local object with a destructor, its first use on a thread never waits
// for the dynamic loader: glibc registers such a destructor under the loader's lock, which a
// thread loading a library holds for milliseconds (the launch loads one beside the home page's
// first text). Kept in a function's static for the process's life, so that it exists before any
// use, even from another file's start-up code.
template <typename T>
class RQThreadLocal
{
public:
    RQThreadLocal() { m_keyMade = pthread_key_create(&m_key, [](void *object) { delete static_cast<T *>(object); }) == 0; }
    RQThreadLocal(const RQThreadLocal &) = delete;
    RQThreadLocal &operator=(const RQThreadLocal &) = delete;

    T &local()
    {
        // No key left in the process (a thousand taken): an ordinary per-thread object.
        if (!m_keyMade) {
            thread_local T fallback;
            return fallback;
        }
        auto *object = static_cast<T *>(pthread_getspecific(m_key));
        if (!object) {
            object = new T();
            pthread_setspecific(m_key, object);
        }
        return *object;
    }

private:
    pthread_key_t m_key{};
    bool m_keyMade = false;
};
