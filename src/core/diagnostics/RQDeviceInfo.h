#pragma once

#include "RQNetworkFlowStatistics.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// What the application reports about the machine it runs on: the model name sent as
// "machinetype" with every request, and the device information text support staff read.
//
// On this platform the machine identifier is the kernel's machine name (uname), so a desktop
// reads as the simulator of its processor ("x86_64" gives "Simulator x64"). Memory, processor
// load, uptime and battery come from /proc and /sys; addresses and traffic from the system's
// interface list. A desktop's wired network stands in for a phone's Wi-Fi.
class RQDeviceInfo
{
public:
    // ---- identity and abilities, worked out once

    // The system version text read as a number ("10.3.1" gives 10.3); 0 when it holds none.
    static double systemVersion();
    static QString systemName();
    // A desktop reports no tablet idiom.
    static bool isPad();
    // The model text names a simulator (every desktop processor does).
    static bool isSimulator();
    // Whether the desktop has a handler for "tel" addresses.
    static bool canMakePhoneCalls();
    // The kernel's machine identifier, read once; empty when it cannot be read.
    static QString machineModel();
    // The model name of machineModel(); empty when no identifier can be read.
    static QString machineModelName();
    // The same lookup, kept apart (the launch stores it as the device model).
    static QString getCurrentDeviceModel();
    // The table lookup: a known identifier gives its model name, any other gives itself.
    static QString modelNameForIdentifier(const QString &identifier);
    // The name the user gave the machine (its host name).
    static QString deviceName();

    // ---- addresses and traffic, read on every call

    // The first IPv4 address of the interface in dotted form; null for an empty name, an
    // interface without one, or when the list cannot be read.
    static QString ipAddressWithIfaName(const QString &name);
    // The first wireless interface's address, else the first other network's (not loopback).
    static QString ipAddressWIFI();
    // The first mobile-data interface's address (wwan, ppp).
    static QString ipAddressCell();

    enum TrafficKind : quint32 {
        WWANSent = 1,
        WWANReceived = 2,
        WIFISent = 4,
        WIFIReceived = 8,
        AWDLSent = 16,
        AWDLReceived = 32,
    };
    // The byte totals of the kinds in the bit set since the system started; 0 when the
    // interface list cannot be read. Totals are kept per interface so 32-bit counters that wrap
    // keep counting.
    static quint64 getNetworkTrafficBytes(quint32 kinds);
    static quint64 getNetworkTrafficBytes(quint32 kinds, const QList<RQNetworkFlowStatistics::InterfaceEntry> &entries);
    // A stored total moved by a new 32-bit reading, counting a wrap when the reading is below
    // the total's remainder.
    static quint64 mergeTrafficCounter(quint64 total, quint32 counter);

    // ---- machine state, read on every call

    // The moment the system started; invalid when the uptime cannot be read.
    static QDateTime systemUptime();
    // Total, free and used bytes of the file system of the home folder; -1 when unknown.
    static qint64 diskSpace();
    static qint64 diskSpaceFree();
    static qint64 diskSpaceUsed();
    // Bytes of memory; -1 when the figures cannot be read.
    static qint64 memoryTotal();
    static qint64 memoryFree();
    static qint64 memoryActive();
    static qint64 memoryInactive();
    static qint64 memoryWired();
    static qint64 memoryPurgable();
    static qint64 memoryUsed();
    // The number of processors online.
    static unsigned cpuCount();
    // Each processor's busy share since the system started; none when the load cannot be read.
    static std::optional<QList<double>> cpuUsagePerProcessor();
    // The sum of the shares; -1 when there are none.
    static double cpuUsage();

    struct Battery
    {
        bool charging = false;
        double level = -1; // 0 to 1; -1 when the machine has no battery
    };
    static Battery battery();

    // ---- readers of the Linux sources (the texts as the files hold them)

    // /proc/meminfo: each figure in bytes.
    static QHash<QString, qint64> parseMeminfo(const QByteArray &text);
    // /proc/stat: the busy share of each "cpuN" line; none when there is no such line.
    static std::optional<QList<double>> parseCpuUsage(const QByteArray &text);
    // /proc/uptime: the first figure, in seconds.
    static std::optional<double> parseUptimeSeconds(const QByteArray &text);
    // A power supply's "status" and "capacity" files.
    static Battery parseBattery(const QByteArray &status, const QByteArray &capacity);

    // ---- the device information text

    // Every value the text shows.
    struct Report
    {
        QString systemName;
        QString systemVersion;
        bool isPad = false;
        bool isSimulator = false;
        bool canMakePhoneCalls = false;
        QString deviceName;
        QString machineModel;
        QString machineModelName;
        Battery battery;
        bool multitaskingSupported = true;
        QDateTime systemUptime;
        QString ipAddressWIFI;
        QString ipAddressCell;
        qint64 diskSpace = -1;
        qint64 diskSpaceFree = -1;
        qint64 diskSpaceUsed = -1;
        qint64 memoryTotal = -1;
        qint64 memoryUsed = -1;
        qint64 memoryFree = -1;
        qint64 memoryActive = -1;
        qint64 memoryInactive = -1;
        qint64 memoryWired = -1;
        qint64 memoryPurgable = -1;
        unsigned cpuCount = 1;
        double cpuUsage = -1;
        std::optional<QList<double>> cpuUsagePerProcessor;
    };
    static Report currentReport();
    // The text: a line break, then one line per value in a fixed order and format.
    static QString deviceInformation();
    static QString deviceInformation(const Report &report);
};
