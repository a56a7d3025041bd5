/*
 * Checks three small diagnostics helpers: the display text and byte sums of the network flow
 * statistics, the JSON mapping and archive round trip of the IP information, and the shared
 * instance of the precompiled class. The summing test first uses hand-built interface entries, so
 * its totals do not depend on the machine, and then runs the same code over the real interface
 * list.
 */
#include "RQNetworkFlowStatistics.h"
#include "RQNetworkIPInfo.h"
#include "RQPrecompiledClass.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
using Entry = RQNetworkFlowStatistics::InterfaceEntry;

// The default flags mark an entry as started and running, so a case passes its own flags to leave
// one or both out.
Entry link(const char *name, quint32 received, quint32 sent, unsigned int flags = 0x1 | 0x40)
{
    Entry entry;
    entry.name = QString::fromLatin1(name);
    entry.family = RQNetworkFlowStatistics::linkFamily();
    entry.flags = flags;
    entry.hasStatistics = true;
    entry.receivedBytes = received;
    entry.sentBytes = sent;
    return entry;
}

class SubClass : public RQPrecompiledClass
{
};
} // namespace

TEST(NetworkFlowStatistics, DisplayTextByUnit)
{
    // The unit is chosen before rounding: 1048575 is one byte short of 1 MB, stays in KB and
    // rounds up to 1024.0. KB shows one decimal, MB two and GB three.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0B"},           {1023, "1023B"},         {1024, "1.0KB"},         {1048575, "1024.0KB"},
        {1572864, "1.50MB"}, {1073741823, "1024.00MB"}, {1073741824, "1.000GB"}, {4294967295, "4.000GB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(RQNetworkFlowStatistics::networkFlowStatistics(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(NetworkFlowStatistics, CountsActiveLinkInterfacesButNeverLoopbackAndWrapsAt4GiB)
{
    Entry inet = link("eth1", 500, 500);
    inet.family = RQNetworkFlowStatistics::linkFamily() + 1; // an address entry, not link level
    Entry noStats = link("eth2", 0, 0);
    noStats.hasStatistics = false;
    const QList<Entry> entries = {
        link("eth0", 1000, 24),
        link("lo", 100000, 100000),
        link("lo0", 7, 7),
        link("wlan0", 3, 0, 0x40),       // running only
        link("eth3", 9999, 9999, 0x2),   // neither started nor running
        inet,
        noStats,
    };
    // Only eth0 (1000 + 24) and wlan0 (3 + 0) count, which makes 1027; running alone is enough.
    EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes(entries), 1027u);
    // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, and the other 0x10 makes 0x20.
    EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes({link("eth0", 0xFFFFFFF0u, 0x20), link("eth1", 0x10, 0)}),
              0x20u);

    // The machine's own list reads, whatever it holds.
    QList<Entry> system;
    EXPECT_TRUE(RQNetworkFlowStatistics::interfaceEntries(&system));
    for (const Entry &entry : system) {
        if (entry.name.startsWith(QLatin1String("lo"))) {
            EXPECT_EQ(RQNetworkFlowStatistics::getInterfaceBytes({entry}), 0u);
        }
    }
}

TEST(NetworkIPInfo, MapsCopiesAndArchivesEveryField)
{
    RQNetworkIPInfo info;
    info.mapJsonDictionary(QJsonObject{{QStringLiteral("ip"), QStringLiteral("1.2.3.4")},
                                       {QStringLiteral("city"), QStringLiteral("上海")},
                                       {QStringLiteral("city_id"), 310100},
                                       {QStringLiteral("isp_id"), QStringLiteral("100017")}});
    EXPECT_EQ(info.ip, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(info.city, QStringLiteral("上海"));
    // The number 310100 in the JSON is kept as text.
    EXPECT_EQ(info.city_id, QStringLiteral("310100"));
    RQNetworkIPInfo copy = info;
    copy.city = QStringLiteral("北京");
    EXPECT_EQ(info.city, QStringLiteral("上海"));
    RQNetworkIPInfo restored;
    ASSERT_TRUE(restored.unarchiveData(info.archivedData()));
    EXPECT_EQ(restored.jsonDictionary(), info.jsonDictionary());
}

TEST(PrecompiledClass, FirstShareOnASubclassIsEveryonesInstance)
{
    // The type argument counts only while no instance exists, so an earlier share() in this
    // process would make the cast below fail.
    RQPrecompiledClass *first = RQPrecompiledClass::share<SubClass>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dynamic_cast<SubClass *>(first));
    EXPECT_EQ(RQPrecompiledClass::share(), first);
    EXPECT_EQ(RQPrecompiledClass::share<SubClass>(), first);
}
