#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

// Stands in for the overlays' timers: delays are queued against a virtual time that the test
// advances, so a test checks what happens at 0.36 s without waiting for it.
class FakeDelays
{
public:
    FakeDelays();
    ~FakeDelays();

    double now() const { return m_now; }
    // Runs, in time order (ties in the order they were asked for), every delay due by now + dt,
    // including those that running ones add.
    void advance(double seconds);
    // The due times (from the start) of the delays still waiting.
    std::vector<double> pending() const;

private:
    struct Entry
    {
        double due;
        quint64 order;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> block;
    };
    std::vector<Entry> m_entries;
    double m_now = 0;
    quint64 m_order = 0;
};
