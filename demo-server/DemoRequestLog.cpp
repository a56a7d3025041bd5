#include "DemoRequestLog.h"

#include <algorithm>

void DemoRequestLog::append(DemoRequestRecord record)
{
    const qint64 size = record.approximateBytes();
    m_totalBytes += size;
    m_records.append(std::move(record));
    m_sizes.append(size);
    while (m_records.size() > 1 && m_totalBytes > m_limitBytes) {
        ++m_dropped[m_records.first().action];
        ++m_droppedTotal;
        m_totalBytes -= m_sizes.takeFirst();
        m_records.removeFirst();
    }
}

DemoRequestRecord *DemoRequestLog::find(quint64 sequence)
{
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        if (it->sequence == sequence)
            return &*it;
    }
    return nullptr;
}

int DemoRequestLog::count(const QString &action) const
{
    if (action.isEmpty())
        return m_droppedTotal + int(m_records.size());
    return m_dropped.value(action)
           + int(std::count_if(m_records.cbegin(), m_records.cend(),
                               [&](const DemoRequestRecord &record) { return record.action == action; }));
}

void DemoRequestLog::clear()
{
    m_records.clear();
    m_sizes.clear();
    m_dropped.clear();
    m_droppedTotal = 0;
    m_totalBytes = 0;
}
