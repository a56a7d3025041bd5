/*
 * Walks the operating system's interface list, sums the 32-bit link counters and turns the sum
 * into short display text. The argument-free overloads gather live data and pass it to the
 * overloads taking entries or a byte count, which depend only on their arguments.
 */
#include "RQNetworkFlowStatistics.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#if defined(__linux__)
#include <linux/if_link.h>
#else
#include <net/if_dl.h>
#endif

namespace {
// Started or running.
constexpr unsigned int kActiveFlags = 0x1 | 0x40;
} // namespace

int RQNetworkFlowStatistics::linkFamily()
{
#if defined(__linux__)
    return AF_PACKET;
#else
    return AF_LINK;
#endif
}

bool RQNetworkFlowStatistics::interfaceEntries(QList<InterfaceEntry> *entries)
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (ifaddrs *cursor = list; cursor; cursor = cursor->ifa_next) {
        InterfaceEntry entry;
        entry.name = QString::fromLocal8Bit(cursor->ifa_name);
        entry.family = cursor->ifa_addr ? cursor->ifa_addr->sa_family : 0;
        entry.flags = cursor->ifa_flags;
        // An interface can appear once per address family. Only its link-level entry is read for
        // counters, since the layout behind ifa_data depends on the family.
        if (entry.family == linkFamily() && cursor->ifa_data) {
            entry.hasStatistics = true;
#if defined(__linux__)
            const auto *stats = static_cast<const rtnl_link_stats *>(cursor->ifa_data);
            entry.receivedBytes = stats->rx_bytes;
            entry.sentBytes = stats->tx_bytes;
#else
            const auto *stats = static_cast<const if_data *>(cursor->ifa_data);
            entry.receivedBytes = quint32(stats->ifi_ibytes);
            entry.sentBytes = quint32(stats->ifi_obytes);
#endif
        }
        entries->append(entry);
    }
    // The entries hold their own copies of names and numbers, so the system list can be released
    // here.
    freeifaddrs(list);
    return true;
}

quint32 RQNetworkFlowStatistics::getInterfaceBytes(const QList<InterfaceEntry> &entries)
{
    quint32 received = 0;
    quint32 sent = 0;
    for (const InterfaceEntry &entry : entries) {
        if (entry.family != linkFamily() || !(entry.flags & kActiveFlags) || !entry.hasStatistics)
            continue;
        if (entry.name.startsWith(QLatin1String("lo")))
            continue;
        // Unsigned addition wraps modulo 4294967296: 4294967000 received plus 500 sent gives 204.
        received += entry.receivedBytes;
        sent += entry.sentBytes;
    }
    return received + sent;
}

quint32 RQNetworkFlowStatistics::getInterfaceBytes()
{
    QList<InterfaceEntry> entries;
    if (!interfaceEntries(&entries))
        return 0;
    return getInterfaceBytes(entries);
}

QString RQNetworkFlowStatistics::networkFlowStatistics()
{
    return networkFlowStatistics(getInterfaceBytes());
}

QString RQNetworkFlowStatistics::networkFlowStatistics(qint64 bytes)
{
    // The unit is picked from the exact byte count before rounding, so 1536 gives "1.5KB" while
    // 1048575 still reads "1024.0KB", not "1.00MB".
    if (bytes < 1024)
        return QString::asprintf("%lldB", static_cast<long long>(bytes));
    if (bytes < 1048576)
        return QString::asprintf("%.1fKB", double(bytes) / 1024);
    if (bytes < 1073741824)
        return QString::asprintf("%.2fMB", double(bytes) / 1048576);
    return QString::asprintf("%.3fGB", double(bytes) / 1073741824);
}
