#include "RQDeviceInfo.h"

#include "DeviceManager.h"
#include "RQString.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <arpa/inet.h>
#include <cmath>
#include <functional>
#include <limits>
#include <ifaddrs.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
const QHash<QString, QString> &modelNames()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Watch1,1"), QStringLiteral("Apple Watch")},
        {QStringLiteral("Watch1,2"), QStringLiteral("Apple Watch")},
        {QStringLiteral("iPod1,1"), QStringLiteral("iPod touch 1")},
        {QStringLiteral("iPod2,1"), QStringLiteral("iPod touch 2")},
        {QStringLiteral("iPod3,1"), QStringLiteral("iPod touch 3")},
        {QStringLiteral("iPod4,1"), QStringLiteral("iPod touch 4")},
        {QStringLiteral("iPod5,1"), QStringLiteral("iPod touch 5")},
        {QStringLiteral("iPod7,1"), QStringLiteral("iPod touch 6")},
        {QStringLiteral("iPhone1,1"), QStringLiteral("iPhone 1G")},
        {QStringLiteral("iPhone1,2"), QStringLiteral("iPhone 3G")},
        {QStringLiteral("iPhone2,1"), QStringLiteral("iPhone 3GS")},
        {QStringLiteral("iPhone3,1"), QStringLiteral("iPhone 4 (GSM)")},
        {QStringLiteral("iPhone3,2"), QStringLiteral("iPhone 4")},
        {QStringLiteral("iPhone3,3"), QStringLiteral("iPhone 4 (CDMA)")},
        {QStringLiteral("iPhone4,1"), QStringLiteral("iPhone 4S")},
        {QStringLiteral("iPhone5,1"), QStringLiteral("iPhone 5")},
        {QStringLiteral("iPhone5,2"), QStringLiteral("iPhone 5")},
        {QStringLiteral("iPhone5,3"), QStringLiteral("iPhone 5c")},
        {QStringLiteral("iPhone5,4"), QStringLiteral("iPhone 5c")},
        {QStringLiteral("iPhone6,1"), QStringLiteral("iPhone 5s")},
        {QStringLiteral("iPhone6,2"), QStringLiteral("iPhone 5s")},
        {QStringLiteral("iPhone7,1"), QStringLiteral("iPhone 6 Plus")},
        {QStringLiteral("iPhone7,2"), QStringLiteral("iPhone 6")},
        {QStringLiteral("iPhone8,1"), QStringLiteral("iPhone 6s")},
        {QStringLiteral("iPhone8,2"), QStringLiteral("iPhone 6s Plus")},
        {QStringLiteral("iPhone8,4"), QStringLiteral("iPhone SE")},
        {QStringLiteral("iPhone9,1"), QStringLiteral("iPhone 7Plus")},
        {QStringLiteral("iPhone9,2"), QStringLiteral("iPhone 7")},
        {QStringLiteral("iPhone10,1"), QStringLiteral("iPhone 7sPlus")},
        {QStringLiteral("iPhone10,2"), QStringLiteral("iPhone 7s")},
        {QStringLiteral("iPad1,1"), QStringLiteral("iPad 1")},
        {QStringLiteral("iPad2,1"), QStringLiteral("iPad 2 (WiFi)")},
        {QStringLiteral("iPad2,2"), QStringLiteral("iPad 2 (GSM)")},
        {QStringLiteral("iPad2,3"), QStringLiteral("iPad 2 (CDMA)")},
        {QStringLiteral("iPad2,4"), QStringLiteral("iPad 2")},
        {QStringLiteral("iPad2,5"), QStringLiteral("iPad mini 1")},
        {QStringLiteral("iPad2,6"), QStringLiteral("iPad mini 1")},
        {QStringLiteral("iPad2,7"), QStringLiteral("iPad mini 1")},
        {QStringLiteral("iPad3,1"), QStringLiteral("iPad 3 (WiFi)")},
        {QStringLiteral("iPad3,2"), QStringLiteral("iPad 3 (4G)")},
        {QStringLiteral("iPad3,3"), QStringLiteral("iPad 3 (4G)")},
        {QStringLiteral("iPad3,4"), QStringLiteral("iPad 4")},
        {QStringLiteral("iPad3,5"), QStringLiteral("iPad 4")},
        {QStringLiteral("iPad3,6"), QStringLiteral("iPad 4")},
        {QStringLiteral("iPad4,1"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad4,2"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad4,3"), QStringLiteral("iPad Air")},
        {QStringLiteral("iPad4,4"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,5"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,6"), QStringLiteral("iPad mini 2")},
        {QStringLiteral("iPad4,7"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("iPad4,8"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("iPad4,9"), QStringLiteral("iPad mini 3")},
        {QStringLiteral("iPad5,1"), QStringLiteral("iPad mini 4")},
        {QStringLiteral("iPad5,2"), QStringLiteral("iPad mini 4")},
        {QStringLiteral("iPad5,3"), QStringLiteral("iPad Air 2")},
        {QStringLiteral("iPad5,4"), QStringLiteral("iPad Air 2")},
        {QStringLiteral("iPad6,3"), QStringLiteral("iPad Pro (9.7 inch)")},
        {QStringLiteral("iPad6,4"), QStringLiteral("iPad Pro (9.7 inch)")},
        {QStringLiteral("iPad6,7"), QStringLiteral("iPad Pro (12.9 inch)")},
        {QStringLiteral("iPad6,8"), QStringLiteral("iPad Pro (12.9 inch)")},
        {QStringLiteral("AppleTV2,1"), QStringLiteral("Apple TV 2")},
        {QStringLiteral("AppleTV3,1"), QStringLiteral("Apple TV 3")},
        {QStringLiteral("AppleTV3,2"), QStringLiteral("Apple TV 3")},
        {QStringLiteral("AppleTV5,3"), QStringLiteral("Apple TV 4")},
        {QStringLiteral("i386"), QStringLiteral("Simulator x86")},
        {QStringLiteral("x86_64"), QStringLiteral("Simulator x64")},
    };
    return table;
}

QString readMachineIdentifier()
{
    struct utsname info;
    if (uname(&info) != 0)
        return QString();
    return QString::fromLocal8Bit(info.machine);
}

QByteArray readSystemFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // /proc files report no size; read until the end.
    return file.readAll();
}

bool hasAnyPrefix(const QString &name, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// Phones name their interfaces en0 (Wi-Fi), awdl0 (peer-to-peer Wi-Fi) and pdp_ip0 (mobile
// data); Linux names them wl*/en*/eth*, p2p* and wwan*/ppp*.
bool isWifiInterface(const QString &name)
{
    return hasAnyPrefix(name, {"en", "wl", "eth"});
}

bool isPeerToPeerInterface(const QString &name)
{
    return hasAnyPrefix(name, {"awdl", "p2p"});
}

bool isMobileDataInterface(const QString &name)
{
    return hasAnyPrefix(name, {"pdp_ip", "wwan", "ppp"});
}

struct TrafficTotals
{
    QMutex mutex;
    QHash<QString, quint64> received;
    QHash<QString, quint64> sent;
};

TrafficTotals &trafficTotals()
{
    static TrafficTotals totals;
    return totals;
}

// Interface names with an IPv4 address, in the order the system lists them.
QList<QPair<QString, QString>> ipv4Addresses(bool *ok)
{
    QList<QPair<QString, QString>> addresses;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        *ok = false;
        return addresses;
    }
    for (ifaddrs *cursor = list; cursor; cursor = cursor->ifa_next) {
        if (!cursor->ifa_addr || cursor->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(cursor->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses.append({QString::fromLocal8Bit(cursor->ifa_name), QString::fromLatin1(text)});
    }
    freeifaddrs(list);
    *ok = true;
    return addresses;
}

QString firstAddressOf(const std::function<bool(const QString &)> &accepts)
{
    bool ok = false;
    for (const auto &[name, address] : ipv4Addresses(&ok)) {
        if (accepts(name))
            return address;
    }
    return QString();
}

bool isWirelessInterface(const QString &name)
{
    return name.startsWith(QLatin1String("wl")) || QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(name));
}

qint64 meminfoBytes(const char *key)
{
    const QHash<QString, qint64> figures = RQDeviceInfo::parseMeminfo(readSystemFile(QStringLiteral("/proc/meminfo")));
    return figures.value(QString::fromLatin1(key), -1);
}

// "(null)" stands for a missing value, as the text always wrote it.
QString orNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

QString byteText(qint64 bytes, quint64 divisor)
{
    if (bytes < 0)
        return QStringLiteral("%1 B").arg(bytes);
    return RQString::spaceSizeWithByte(quint64(bytes), divisor);
}

// A list written the way the text always showed one: one value per line in parentheses.
QString listDescription(const std::optional<QList<double>> &values)
{
    if (!values)
        return QStringLiteral("(null)");
    QStringList lines;
    for (double value : *values)
        lines << QStringLiteral("    ") + QString::number(value, 'g', 7);
    return QStringLiteral("(\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
}

} // namespace

// ---- identity and abilities

double RQDeviceInfo::systemVersion()
{
    static std::once_flag once;
    static double value = 0;
    std::call_once(once, [] {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?")).match(DeviceManager::share()->systemVersion());
        value = match.hasMatch() ? match.captured(0).toDouble() : 0;
    });
    return value;
}

QString RQDeviceInfo::systemName()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = QSysInfo::productType(); });
    return value;
}

bool RQDeviceInfo::isPad()
{
    return false;
}

bool RQDeviceInfo::isSimulator()
{
    static std::once_flag once;
    static bool value = false;
    std::call_once(once, [] { value = machineModelName().contains(QLatin1String("Simulator")); });
    return value;
}

bool RQDeviceInfo::canMakePhoneCalls()
{
    static std::once_flag once;
    static bool value = false;
    std::call_once(once, [] {
        // A desktop offers calls when some program is registered for "tel" addresses.
        QStringList files;
        for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
            files << folder + QStringLiteral("/mimeapps.list");
        for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
            files << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/mimeinfo.cache");
        for (const QString &path : std::as_const(files)) {
            if (readSystemFile(path).contains("x-scheme-handler/tel=")) {
                value = true;
                return;
            }
        }
    });
    return value;
}

QString RQDeviceInfo::modelNameForIdentifier(const QString &identifier)
{
    return modelNames().value(identifier, identifier);
}

QString RQDeviceInfo::machineModel()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = readMachineIdentifier(); });
    return value;
}

QString RQDeviceInfo::machineModelName()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = modelNameForIdentifier(readMachineIdentifier()); });
    return value;
}

QString RQDeviceInfo::getCurrentDeviceModel()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = modelNameForIdentifier(readMachineIdentifier()); });
    return value;
}

QString RQDeviceInfo::deviceName()
{
    return QSysInfo::machineHostName();
}

// ---- addresses and traffic

QString RQDeviceInfo::ipAddressWithIfaName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    return firstAddressOf([&name](const QString &candidate) { return candidate == name; });
}

QString RQDeviceInfo::ipAddressWIFI()
{
    const QString wireless = firstAddressOf(isWirelessInterface);
    if (!wireless.isNull())
        return wireless;
    return firstAddressOf([](const QString &name) {
        return !name.startsWith(QLatin1String("lo")) && !isMobileDataInterface(name);
    });
}

QString RQDeviceInfo::ipAddressCell()
{
    return firstAddressOf(isMobileDataInterface);
}

quint64 RQDeviceInfo::mergeTrafficCounter(quint64 total, quint32 counter)
{
    constexpr quint64 kCycle = 4294967295ull;
    const quint64 remainder = total % kCycle;
    if (remainder > counter)
        return total - remainder + kCycle + counter;
    return total - remainder + counter;
}

quint64 RQDeviceInfo::getNetworkTrafficBytes(quint32 kinds)
{
    QList<RQNetworkFlowStatistics::InterfaceEntry> entries;
    if (!RQNetworkFlowStatistics::interfaceEntries(&entries))
        return 0;
    return getNetworkTrafficBytes(kinds, entries);
}

quint64 RQDeviceInfo::getNetworkTrafficBytes(quint32 kinds, const QList<RQNetworkFlowStatistics::InterfaceEntry> &entries)
{
    quint64 wifiReceived = 0, wifiSent = 0, p2pReceived = 0, p2pSent = 0, mobileReceived = 0, mobileSent = 0;
    TrafficTotals &totals = trafficTotals();
    QMutexLocker locker(&totals.mutex);
    for (const RQNetworkFlowStatistics::InterfaceEntry &entry : entries) {
        if (entry.family != RQNetworkFlowStatistics::linkFamily() || !entry.hasStatistics || entry.name.isEmpty())
            continue;
        const quint64 received = mergeTrafficCounter(totals.received.value(entry.name), entry.receivedBytes);
        const quint64 sent = mergeTrafficCounter(totals.sent.value(entry.name), entry.sentBytes);
        totals.received.insert(entry.name, received);
        totals.sent.insert(entry.name, sent);
        if (isWifiInterface(entry.name)) {
            wifiReceived += received;
            wifiSent += sent;
        } else if (isPeerToPeerInterface(entry.name)) {
            p2pReceived += received;
            p2pSent += sent;
        } else if (isMobileDataInterface(entry.name)) {
            mobileReceived += received;
            mobileSent += sent;
        }
    }
    quint64 sum = 0;
    if (kinds & WWANSent)
        sum += mobileSent;
    if (kinds & WWANReceived)
        sum += mobileReceived;
    if (kinds & WIFISent)
        sum += wifiSent;
    if (kinds & WIFIReceived)
        sum += wifiReceived;
    if (kinds & AWDLSent)
        sum += p2pSent;
    if (kinds & AWDLReceived)
        sum += p2pReceived;
    return sum;
}

// ---- machine state

QDateTime RQDeviceInfo::systemUptime()
{
    const std::optional<double> seconds = parseUptimeSeconds(readSystemFile(QStringLiteral("/proc/uptime")));
    if (!seconds)
        return QDateTime();
    return QDateTime::currentDateTime().addMSecs(-qint64(*seconds * 1000));
}

qint64 RQDeviceInfo::diskSpace()
{
    const QStorageInfo storage(QDir::homePath());
    return storage.isValid() ? storage.bytesTotal() : -1;
}

qint64 RQDeviceInfo::diskSpaceFree()
{
    const QStorageInfo storage(QDir::homePath());
    return storage.isValid() ? storage.bytesFree() : -1;
}

qint64 RQDeviceInfo::diskSpaceUsed()
{
    const qint64 total = diskSpace();
    const qint64 free = diskSpaceFree();
    if (total < 0 || free < 0 || total < free)
        return -1;
    return total - free;
}

qint64 RQDeviceInfo::memoryTotal()
{
    return meminfoBytes("MemTotal");
}

qint64 RQDeviceInfo::memoryFree()
{
    return meminfoBytes("MemFree");
}

qint64 RQDeviceInfo::memoryActive()
{
    return meminfoBytes("Active");
}

qint64 RQDeviceInfo::memoryInactive()
{
    return meminfoBytes("Inactive");
}

// Memory that can never be paged out.
qint64 RQDeviceInfo::memoryWired()
{
    return meminfoBytes("Unevictable");
}

// Memory the system may take back at once: the file cache.
qint64 RQDeviceInfo::memoryPurgable()
{
    return meminfoBytes("Cached");
}

qint64 RQDeviceInfo::memoryUsed()
{
    const QHash<QString, qint64> figures = parseMeminfo(readSystemFile(QStringLiteral("/proc/meminfo")));
    const qint64 active = figures.value(QStringLiteral("Active"), -1);
    const qint64 inactive = figures.value(QStringLiteral("Inactive"), -1);
    const qint64 wired = figures.value(QStringLiteral("Unevictable"), -1);
    if (active < 0 || inactive < 0 || wired < 0)
        return -1;
    return active + inactive + wired;
}

unsigned RQDeviceInfo::cpuCount()
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? unsigned(online) : 1u;
}

std::optional<QList<double>> RQDeviceInfo::cpuUsagePerProcessor()
{
    return parseCpuUsage(readSystemFile(QStringLiteral("/proc/stat")));
}

double RQDeviceInfo::cpuUsage()
{
    const std::optional<QList<double>> shares = cpuUsagePerProcessor();
    if (!shares || shares->isEmpty())
        return -1;
    double sum = 0;
    for (double share : *shares)
        sum += share;
    return sum;
}

RQDeviceInfo::Battery RQDeviceInfo::battery()
{
    const QDir supplies(QStringLiteral("/sys/class/power_supply"));
    for (const QString &name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = supplies.filePath(name);
        if (readSystemFile(folder + QStringLiteral("/type")).trimmed() != "Battery")
            continue;
        return parseBattery(readSystemFile(folder + QStringLiteral("/status")),
                            readSystemFile(folder + QStringLiteral("/capacity")));
    }
    return Battery();
}

// ---- readers

QHash<QString, qint64> RQDeviceInfo::parseMeminfo(const QByteArray &text)
{
    QHash<QString, qint64> figures;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (!ok || value < 0)
            continue;
        const bool kilobytes = parts.value(1).toLower() == "kb";
        if (kilobytes && value > std::numeric_limits<qint64>::max() / 1024)
            continue;
        figures.insert(QString::fromLatin1(line.left(colon).trimmed()), kilobytes ? value * 1024 : value);
    }
    return figures;
}

std::optional<QList<double>> RQDeviceInfo::parseCpuUsage(const QByteArray &text)
{
    QList<double> shares;
    static const QRegularExpression cpuLine(QStringLiteral("^cpu\\d+$"));
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !cpuLine.match(QString::fromLatin1(fields.first())).hasMatch())
            continue;
        // user nice system idle ...
        const double user = fields.at(1).toDouble();
        const double nice = fields.at(2).toDouble();
        const double system = fields.at(3).toDouble();
        const double idle = fields.at(4).toDouble();
        const double busy = user + system + nice;
        shares.append(busy + idle > 0 ? busy / (busy + idle) : 0);
    }
    if (shares.isEmpty())
        return std::nullopt;
    return shares;
}

std::optional<double> RQDeviceInfo::parseUptimeSeconds(const QByteArray &text)
{
    bool ok = false;
    const double seconds = text.simplified().split(' ').value(0).toDouble(&ok);
    if (!ok || seconds < 0 || !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

RQDeviceInfo::Battery RQDeviceInfo::parseBattery(const QByteArray &status, const QByteArray &capacity)
{
    Battery battery;
    // Charging only while it charges: "Full" and "Discharging" are not.
    battery.charging = status.trimmed() == "Charging";
    bool ok = false;
    const int percent = capacity.trimmed().toInt(&ok);
    if (ok)
        battery.level = qBound(0, percent, 100) / 100.0;
    return battery;
}

// ---- the text

RQDeviceInfo::Report RQDeviceInfo::currentReport()
{
    Report report;
    report.systemName = systemName();
    report.systemVersion = DeviceManager::share()->systemVersion();
    report.isPad = isPad();
    report.isSimulator = isSimulator();
    report.canMakePhoneCalls = canMakePhoneCalls();
    report.deviceName = deviceName();
    report.machineModel = machineModel();
    report.machineModelName = machineModelName();
    report.battery = battery();
    report.systemUptime = systemUptime();
    report.ipAddressWIFI = ipAddressWIFI();
    report.ipAddressCell = ipAddressCell();
    report.diskSpace = diskSpace();
    report.diskSpaceFree = diskSpaceFree();
    report.diskSpaceUsed = diskSpaceUsed();
    report.memoryTotal = memoryTotal();
    report.memoryUsed = memoryUsed();
    report.memoryFree = memoryFree();
    report.memoryActive = memoryActive();
    report.memoryInactive = memoryInactive();
    report.memoryWired = memoryWired();
    report.memoryPurgable = memoryPurgable();
    report.cpuCount = cpuCount();
    report.cpuUsagePerProcessor = cpuUsagePerProcessor();
    double sum = -1;
    if (report.cpuUsagePerProcessor && !report.cpuUsagePerProcessor->isEmpty()) {
        sum = 0;
        for (double share : *report.cpuUsagePerProcessor)
            sum += share;
    }
    report.cpuUsage = sum;
    return report;
}

QString RQDeviceInfo::deviceInformation()
{
    return deviceInformation(currentReport());
}

QString RQDeviceInfo::deviceInformation(const Report &report)
{
    const QString uptime = report.systemUptime.isValid()
                               ? QLocale().toString(report.systemUptime, QLocale::LongFormat)
                               : QStringLiteral("(null)");
    QString text = QStringLiteral("\n");
    text += QStringLiteral("系统名称:       %1\n").arg(orNull(report.systemName));
    text += QStringLiteral("系统版本:       %1\n").arg(orNull(report.systemVersion));
    text += QStringLiteral("是否是iPad:     %1\n").arg(yesNo(report.isPad));
    text += QStringLiteral("是否是模拟器:    %1\n").arg(yesNo(report.isSimulator));
    text += QStringLiteral("是否能打电话:    %1\n").arg(yesNo(report.canMakePhoneCalls));
    text += QStringLiteral("设备名称:       %1\n").arg(orNull(report.deviceName));
    text += QStringLiteral("机器型号:       %1\n").arg(orNull(report.machineModel));
    text += QStringLiteral("设备型号:       %1\n").arg(orNull(report.machineModelName));
    text += QStringLiteral("是否充电:       %1\n").arg(yesNo(report.battery.charging));
    text += QStringLiteral("支持多任务:     %1\n").arg(yesNo(report.multitaskingSupported));
    text += QStringLiteral("设备电量:       ") + QString::asprintf("%.f%%", report.battery.level * 100) + QStringLiteral("\n");
    text += QStringLiteral("开机时间:       %1\n").arg(uptime);
    text += QStringLiteral("Wifi地址:      %1\n").arg(orNull(report.ipAddressWIFI));
    text += QStringLiteral("外网地址:       %1\n").arg(orNull(report.ipAddressCell));
    text += QStringLiteral("总空间:         %1\n").arg(byteText(report.diskSpace, 1000));
    text += QStringLiteral("剩余空间:       %1\n").arg(byteText(report.diskSpaceFree, 1000));
    text += QStringLiteral("已用空间:       %1\n").arg(byteText(report.diskSpaceUsed, 1000));
    text += QStringLiteral("总内存:         %1\n").arg(byteText(report.memoryTotal, 1024));
    text += QStringLiteral("已用内存:       %1\n").arg(byteText(report.memoryUsed, 1024));
    text += QStringLiteral("剩余内存:       %1\n").arg(byteText(report.memoryFree, 1024));
    text += QStringLiteral("激活内存:       %1\n").arg(byteText(report.memoryActive, 1024));
    text += QStringLiteral("未激活内存:     %1\n").arg(byteText(report.memoryInactive, 1024));
    text += QStringLiteral("联动内存:       %1\n").arg(byteText(report.memoryWired, 1024));
    text += QStringLiteral("可清理内存:     %1\n").arg(byteText(report.memoryPurgable, 1024));
    text += QStringLiteral("CUP总数:       %1个\n").arg(report.cpuCount);
    // A quarter of the summed shares, whatever the number of processors.
    text += QStringLiteral("CPU使用:       ") + QString::asprintf("%.f%%", report.cpuUsage * 100 * 0.25) + QStringLiteral("\n");
    text += QStringLiteral("CPU使用情况:    %1\n").arg(RQString::stringByReplaceWrapToSpace(listDescription(report.cpuUsagePerProcessor)));
    return text;
}
