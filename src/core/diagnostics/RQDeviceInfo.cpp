#include "RQDeviceInfo.h"

#include <QDir>
#include <QHash>
#include <QStorageInfo>
#include <QThread>
#include <mutex>
#include <sys/utsname.h>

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

QString readMachine()
{
    struct utsname info;
    if (uname(&info) != 0)
        return QString();
    return QString::fromLocal8Bit(info.machine);
}
} // namespace

QString RQDeviceInfo::modelNameForIdentifier(const QString &identifier)
{
    return modelNames().value(identifier, identifier);
}

QString RQDeviceInfo::machineModel()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = readMachine(); });
    return value;
}

QString RQDeviceInfo::machineModelName()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = modelNameForIdentifier(readMachine()); });
    return value;
}

QString RQDeviceInfo::getCurrentDeviceModel()
{
    static std::once_flag once;
    static QString value;
    std::call_once(once, [] { value = modelNameForIdentifier(readMachine()); });
    return value;
}

quint64 RQDeviceInfo::mergeTrafficCounter(quint64 total, quint32 counter)
{
    constexpr quint64 kCycle = 4294967295ull;
    const quint64 remainder = total % kCycle;
    if (remainder > counter)
        return total - remainder + kCycle + counter;
    return total - remainder + counter;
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

unsigned RQDeviceInfo::cpuCount()
{
    return unsigned(qMax(1, QThread::idealThreadCount()));
}
