#pragma once

#include <QList>
#include <QString>

// The device's network traffic: bytes received plus bytes sent over every started or running
// link-level interface except the loopback ones, as the system counts them.
class RQNetworkFlowStatistics
{
public:
    // One entry of the system's interface list.
    struct InterfaceEntry
    {
        QString name;
        int family = 0;
        unsigned int flags = 0;
        bool hasStatistics = false;
        quint32 receivedBytes = 0;
        quint32 sentBytes = 0;
    };

    // The total, kept to 32 bits as the counters are (it wraps at 4 GiB); 0 when the interface
    // list cannot be read.
    static quint32 getInterfaceBytes();
    static quint32 getInterfaceBytes(const QList<InterfaceEntry> &entries);
    // The total as display text: "1023B", "1.0KB", "1.50MB", "1.000GB".
    static QString networkFlowStatistics();
    static QString networkFlowStatistics(qint64 bytes);

    // The link-level address family of the system.
    static int linkFamily();
    // The system's interface list; false when it cannot be read.
    static bool interfaceEntries(QList<InterfaceEntry> *entries);
};
