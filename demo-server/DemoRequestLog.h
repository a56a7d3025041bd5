#pragma once

#include "DemoRequestRecord.h"

#include <QHash>
#include <QList>

// The requests a demo back end received, for tests to read back, kept up to a number of bytes
// (an upload's record holds its file): past it the oldest records go first, the newest always
// stays. Counts stay exact: a dropped record is still counted.
class DemoRequestLog
{
public:
    explicit DemoRequestLog(qint64 limitBytes) : m_limitBytes(limitBytes) {}

    void append(DemoRequestRecord record);
    // Oldest first.
    const QList<DemoRequestRecord> &records() const { return m_records; }
    // The record of that sequence number, while it is kept.
    DemoRequestRecord *find(quint64 sequence);
    // Requests received since the start or the last clear, of the action when one is named.
    int count(const QString &action = QString()) const;
    void clear();

private:
    qint64 m_limitBytes;
    qint64 m_totalBytes = 0;
    QList<DemoRequestRecord> m_records;
    QList<qint64> m_sizes; // each record's size when it was logged
    QHash<QString, int> m_dropped; // by action
    int m_droppedTotal = 0;
};
