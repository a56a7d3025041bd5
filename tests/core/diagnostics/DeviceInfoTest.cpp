/*
 * Tests device and system reporting at two levels. Most checks give fixed text, counters or a
 * filled report to the parsing and formatting functions, so their results are exact. The rest read
 * the running machine and can assert only ranges, agreement between functions and the overall
 * shape of the text. Traffic totals are kept per interface name between calls, so those tests
 * depend on distinct names and on call order.
 */
#include "RQDeviceInfo.h"

#include <QDir>
#include <QStorageInfo>
#include <gtest/gtest.h>

TEST(RQDeviceInfo, ModelNamesFromTheTableAndUnknownIdentifiers)
{
    // The last two rows are not in the table, and their identifiers come back unchanged instead of
    // as an empty name.
    const struct
    {
        const char *identifier;
        const char *name;
    } rows[] = {
        {"Watch1,2", "Apple Watch"},       {"iPod7,1", "iPod touch 6"},   {"iPhone3,1", "iPhone 4 (GSM)"},
        {"iPhone3,3", "iPhone 4 (CDMA)"},  {"iPhone8,4", "iPhone SE"},    {"iPhone9,1", "iPhone 7Plus"},
        {"iPhone10,2", "iPhone 7s"},       {"iPad2,7", "iPad mini 1"},    {"iPad6,8", "iPad Pro (12.9 inch)"},
        {"AppleTV5,3", "Apple TV 4"},      {"i386", "Simulator x86"},     {"x86_64", "Simulator x64"},
        {"iPhone12,1", "iPhone12,1"},      {"aarch64", "aarch64"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQDeviceInfo::modelNameForIdentifier(QString::fromLatin1(row.identifier)), QString::fromLatin1(row.name))
            << row.identifier;
}

TEST(RQDeviceInfo, CurrentModelIsTheTableNameOfThisMachine)
{
    ASSERT_FALSE(RQDeviceInfo::machineModel().isEmpty());
    EXPECT_EQ(RQDeviceInfo::getCurrentDeviceModel(), RQDeviceInfo::modelNameForIdentifier(RQDeviceInfo::machineModel()));
    EXPECT_EQ(RQDeviceInfo::machineModelName(), RQDeviceInfo::getCurrentDeviceModel());
}

TEST(RQDeviceInfo, TrafficCountersKeepCompletedCycles)
{
    // The first argument is the running total, the second a new 32-bit reading. A completed cycle
    // counts as 4294967295, so 5000000000 is one cycle plus 705032705. A reading of 800000000 is
    // higher and stays in that cycle, giving 5094967295. A reading of 100000000 is lower, so a
    // second cycle is added: 8589934590 + 100000000 = 8689934590.
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(5000000000ull, 800000000u), 5094967295ull);
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(5000000000ull, 100000000u), 8689934590ull);
    EXPECT_EQ(RQDeviceInfo::mergeTrafficCounter(0, 1234u), 1234ull);
}

TEST(RQDeviceInfo, DiskAndProcessors)
{
    // A folder whose file system the machine cannot name (a chroot, say) reads as unknown, -1.
    if (QStorageInfo(QDir::homePath()).isValid()) {
        EXPECT_GT(RQDeviceInfo::diskSpace(), 0);
        EXPECT_GE(RQDeviceInfo::diskSpaceUsed(), 0);
    } else {
        EXPECT_EQ(RQDeviceInfo::diskSpace(), -1);
        EXPECT_EQ(RQDeviceInfo::diskSpaceUsed(), -1);
    }
    EXPECT_GE(RQDeviceInfo::cpuCount(), 1u);
}

namespace {
// Builds an entry that qualifies for counting: link-level family, flags set and statistics
// present. Only the name and the two byte counts vary between callers.
RQNetworkFlowStatistics::InterfaceEntry trafficEntry(const char *name, quint32 received, quint32 sent)
{
    RQNetworkFlowStatistics::InterfaceEntry entry;
    entry.name = QString::fromLatin1(name);
    entry.family = RQNetworkFlowStatistics::linkFamily();
    entry.flags = 0x1 | 0x40;
    entry.hasStatistics = true;
    entry.receivedBytes = received;
    entry.sentBytes = sent;
    return entry;
}
} // namespace

TEST(RQDeviceInfo, TrafficSumsTheSelectedKindsOfTheListedInterfaces)
{
    // Names of their own, so totals kept by other tests do not mix in.
    const QList<RQNetworkFlowStatistics::InterfaceEntry> entries = {
        trafficEntry("wlan-t1", 1000, 200), trafficEntry("enp-t1", 30, 4),  trafficEntry("wwan-t1", 500, 60),
        trafficEntry("p2p-t1", 7, 8),       trafficEntry("lo-t1", 99999, 99999),
    };
    // The name prefix decides the kind: wlan and enp both count as WIFI, wwan as WWAN and p2p as
    // AWDL, while lo belongs to none. WIFI received is 1000 + 30 = 1030, and with 204 sent it is
    // 1234. The mask 63 selects all six kinds. Rows can reuse the same entries because an
    // unchanged counter does not start a new cycle.
    const struct
    {
        quint32 kinds;
        quint64 bytes;
    } rows[] = {
        {0, 0},
        {RQDeviceInfo::WIFIReceived | RQDeviceInfo::WIFISent, 1234},
        {RQDeviceInfo::WIFIReceived, 1030},
        {RQDeviceInfo::WWANSent | RQDeviceInfo::WWANReceived, 560},
        {RQDeviceInfo::AWDLReceived, 7},
        {63, 1234 + 560 + 15},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RQDeviceInfo::getNetworkTrafficBytes(row.kinds, entries), row.bytes) << row.kinds;

    // A counter that starts again from a low value has wrapped: the cycle stays in the total.
    EXPECT_EQ(RQDeviceInfo::getNetworkTrafficBytes(RQDeviceInfo::WIFIReceived, {trafficEntry("wlan-t2", 4000000000u, 0)}),
              4000000000ull);
    // Must follow the call above, which stored 4000000000 for this name. The lower reading of 10
    // is then taken as a wrap.
    EXPECT_EQ(RQDeviceInfo::getNetworkTrafficBytes(RQDeviceInfo::WIFIReceived, {trafficEntry("wlan-t2", 10, 0)}),
              4294967295ull + 10);
}

TEST(RQDeviceInfo, ReadersOfTheSystemFiles)
{
    // Values with a kB unit are converted to bytes, while one without a unit, such as
    // HugePages_Total, stays a plain count. Lines that cannot be parsed are skipped without losing
    // the others.
    const QHash<QString, qint64> memory = RQDeviceInfo::parseMeminfo("MemTotal:       24682152 kB\n"
                                                                      "MemFree:        19301812 kB\n"
                                                                      "broken line\n"
                                                                      "HugePages_Total:       4\n"
                                                                      "Active:  not-a-number kB\n");
    EXPECT_EQ(memory.value("MemTotal"), 24682152ll * 1024);
    EXPECT_EQ(memory.value("MemFree"), 19301812ll * 1024);
    EXPECT_EQ(memory.value("HugePages_Total"), 4);
    EXPECT_FALSE(memory.contains("Active"));
    EXPECT_TRUE(RQDeviceInfo::parseMeminfo("").isEmpty());

    // The result holds one share per numbered processor line; the combined "cpu" line is left out.
    // For cpu0 the busy part is 30 + 10 + 10 out of 100, which gives 0.5. The all-zero cpu1 line
    // gives 0 instead of dividing by zero.
    const auto shares = RQDeviceInfo::parseCpuUsage("cpu  100 0 100 200 0 0 0 0 0 0\n"
                                                    "cpu0 30 10 10 50 0 0 0 0 0 0\n"
                                                    "cpu1 0 0 0 0 0 0 0 0 0 0\n"
                                                    "intr 12345\n");
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->size(), 2);
    EXPECT_DOUBLE_EQ(shares->at(0), 0.5);
    EXPECT_DOUBLE_EQ(shares->at(1), 0.0);
    // With only the combined line there are no processors to report, and the result is an empty
    // optional, not an empty list.
    EXPECT_FALSE(RQDeviceInfo::parseCpuUsage("cpu  1 2 3 4\nintr 1\n"));
    EXPECT_FALSE(RQDeviceInfo::parseCpuUsage(""));

    EXPECT_EQ(RQDeviceInfo::parseUptimeSeconds("1500.14 3770.17\n"), 1500.14);
    EXPECT_FALSE(RQDeviceInfo::parseUptimeSeconds(""));
    // A negative uptime is rejected like missing text, so callers must test the optional before
    // using the value.
    EXPECT_FALSE(RQDeviceInfo::parseUptimeSeconds("-3 1"));

    // Status and capacity are read independently, with or without a trailing newline. Only
    // "Charging" sets the flag. The level is a fraction from 0 to 1, and -1 marks an unreadable
    // capacity.
    const struct
    {
        const char *status;
        const char *capacity;
        bool charging;
        double level;
    } batteries[] = {
        {"Charging\n", "50\n", true, 0.5},
        {"Full\n", "100\n", false, 1.0},
        {"Discharging", "7", false, 0.07},
        {"Unknown", "", false, -1},
    };
    for (const auto &row : batteries) {
        const RQDeviceInfo::Battery battery = RQDeviceInfo::parseBattery(row.status, row.capacity);
        EXPECT_EQ(battery.charging, row.charging) << row.status;
        EXPECT_DOUBLE_EQ(battery.level, row.level) << row.status;
    }
}

TEST(RQDeviceInfo, InformationTextHasEveryLineInItsFormat)
{
    // Fields left unset here, such as the boot time and the external address, are printed as
    // "(null)".
    RQDeviceInfo::Report report;
    report.systemName = QStringLiteral("debian");
    report.systemVersion = QStringLiteral("12");
    report.isSimulator = true;
    report.deviceName = QStringLiteral("desk");
    report.machineModel = QStringLiteral("x86_64");
    report.machineModelName = QStringLiteral("Simulator x64");
    report.battery = RQDeviceInfo::parseBattery("Charging", "50");
    report.ipAddressWIFI = QStringLiteral("192.168.1.20");
    // Disk sizes are scaled by 1000, so 2000000 bytes print as 2.00M. The memory sizes below are
    // scaled by 1024, so 2.00M there needs 2097152 bytes.
    report.diskSpace = 2000000;
    report.diskSpaceFree = 500;
    report.diskSpaceUsed = 1500000;
    report.memoryTotal = 2 * 1024 * 1024;
    report.memoryUsed = 1024;
    report.memoryFree = 0;
    report.memoryActive = 3 * 1024;
    // A negative size marks an unknown value and is printed as it is, "-1 B", without scaling.
    report.memoryInactive = -1;
    report.memoryWired = 1536;
    report.memoryPurgable = 10;
    report.cpuCount = 4;
    report.cpuUsagePerProcessor = QList<double>{0.5, 0.25};
    // This is the sum over processors (0.5 + 0.25), not an average. The text divides it by the
    // processor count: 0.75 / 4 = 18.75%, shown as 19%.
    report.cpuUsage = 0.75;
    const QStringList lines = RQDeviceInfo::deviceInformation(report).split(QLatin1Char('\n'));
    // The text starts and ends with a newline, hence the empty first and last items after the
    // split. Labels and padding are compared exactly, so a change of spacing in the format fails
    // here.
    const QStringList expected = {
        "",
        "系统名称:       debian",
        "系统版本:       12",
        "是否是iPad:     否",
        "是否是模拟器:    是",
        "是否能打电话:    否",
        "设备名称:       desk",
        "机器型号:       x86_64",
        "设备型号:       Simulator x64",
        "是否充电:       是",
        "支持多任务:     是",
        "设备电量:       50%",
        "开机时间:       (null)",
        "Wifi地址:      192.168.1.20",
        "外网地址:       (null)",
        "总空间:         2.00M",
        "剩余空间:       500 B",
        "已用空间:       1.50M",
        "总内存:         2.00M",
        "已用内存:       1.00K",
        "剩余内存:       0 B",
        "激活内存:       3.00K",
        "未激活内存:     -1 B",
        "联动内存:       1.50K",
        "可清理内存:     10 B",
        "CUP总数:       4个",
        "CPU使用:       19%",
        "CPU使用情况:    (     0.5,     0.25 )",
        "",
    };
    EXPECT_EQ(lines, expected);

    // A full battery is not charging; no processor figures read as "(null)".
    report.battery = RQDeviceInfo::parseBattery("Full", "100");
    // An empty optional is printed as "(null)", which keeps missing figures distinct from a list
    // of zeros.
    report.cpuUsagePerProcessor.reset();
    const QString full = RQDeviceInfo::deviceInformation(report);
    EXPECT_TRUE(full.contains(QStringLiteral("是否充电:       否\n")));
    EXPECT_TRUE(full.contains(QStringLiteral("设备电量:       100%\n")));
    EXPECT_TRUE(full.contains(QStringLiteral("CPU使用情况:    (null)\n")));
}

TEST(RQDeviceInfo, CurrentValuesOfThisMachine)
{
    // Failed lookups give a null QString, not merely an empty one. The loopback check further down
    // expects the machine to have an interface named "lo".
    EXPECT_TRUE(RQDeviceInfo::ipAddressWithIfaName(QString()).isNull());
    EXPECT_TRUE(RQDeviceInfo::ipAddressWithIfaName(QStringLiteral("no-such-interface")).isNull());
    EXPECT_EQ(RQDeviceInfo::ipAddressWithIfaName(QStringLiteral("lo")), QStringLiteral("127.0.0.1"));
    EXPECT_GT(RQDeviceInfo::memoryTotal(), 0);
    EXPECT_GE(RQDeviceInfo::memoryUsed(), 0);
    EXPECT_TRUE(RQDeviceInfo::systemUptime().isValid());
    EXPECT_LT(RQDeviceInfo::systemUptime(), QDateTime::currentDateTime());
    // The per-processor list must be as long as the processor count, since the text divides the
    // summed usage by that count.
    const auto shares = RQDeviceInfo::cpuUsagePerProcessor();
    ASSERT_TRUE(shares);
    EXPECT_EQ(unsigned(shares->size()), RQDeviceInfo::cpuCount());
    EXPECT_GE(RQDeviceInfo::cpuUsage(), 0);
    const QString text = RQDeviceInfo::deviceInformation();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n系统名称:")));
    // 27 report lines each end in a newline and one more comes first, making 28. Adding a line to
    // the report means changing this number and the expected list above.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 28);
}
