#include "FakeDelays.h"

#include "QrnOverlay.h"

#include <algorithm>

FakeDelays::FakeDelays()
{
    QrnOverlay::setDelayRunner([this](double seconds, QObject *context, const std::function<void()> &block) {
        m_entries.push_back({m_now + seconds, m_order++, context, context != nullptr, block});
    });
}

FakeDelays::~FakeDelays()
{
    QrnOverlay::setDelayRunner({});
}

void FakeDelays::advance(double seconds)
{
    const double target = m_now + seconds + 1e-9;
    for (;;) {
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        Entry entry = *next;
        m_entries.erase(next);
        m_now = std::max(m_now, entry.due);
        if (!entry.hadContext || entry.context)
            entry.block();
    }
    m_now = target - 1e-9;
}

std::vector<double> FakeDelays::pending() const
{
    std::vector<double> due;
    for (const Entry &entry : m_entries)
        due.push_back(entry.due);
    std::sort(due.begin(), due.end());
    return due;
}
