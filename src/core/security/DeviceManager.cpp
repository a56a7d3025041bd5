/*
 * Answers questions about the device and compares version texts. Instance getters work out a value
 * on first use and keep it under m_mutex; static callers reach them through share(), which gives
 * the override when one is set and a default instance otherwise. The machine code comes from
 * memory, then the keychain, and is derived and stored only when both are empty. Version checks
 * against the application all go through compareVersions, which reads components as integers. The
 * fingerprint reader is a separate process-wide function installed from outside.
 */
#include "DeviceManager.h"

#include "KeychainStore.h"
#include "LocationServices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QSysInfo>
#include <QUuid>

#include <atomic>

const QString DeviceManager::kMachineCodeService = QStringLiteral("com.torvex.LoginMachineCodeIdentifier");
const QString DeviceManager::kMachineCodeKey = QStringLiteral("kLoginMachineCodeKey");

namespace {

// Atomic so that share() can read it on one thread while another swaps it. It is not owned: reset
// it before the manager it points to is destroyed.
std::atomic<DeviceManager *> sharedOverride{nullptr};

// The integer value of a version component as the platform reads one: leading digits only,
// anything else counting as 0.
qint64 componentValue(const QString &component)
{
    // "12beta" gives 12, while "beta", "-3" and an empty component give 0. White space around the
    // component is ignored.
    qint64 value = 0;
    for (const QChar c : component.trimmed()) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace

DeviceManager *DeviceManager::share()
{
    if (DeviceManager *manager = sharedOverride.load())
        return manager;
    static DeviceManager instance;
    return &instance;
}

void DeviceManager::setShared(DeviceManager *manager)
{
    sharedOverride.store(manager);
}

DeviceManager::DeviceManager(KeychainStore *keychain)
    : m_keychain(keychain)
{
}

// Static, yet it locks and fills the shared instance, so an override keeps its own result. 375 x
// 667 at scale 2 is 750 x 1334 pixels, which is class 3. The table never returns 6, so that value
// can mark a result not yet worked out.
qint64 DeviceManager::deviceType()
{
    DeviceManager *manager = share();
    QMutexLocker locker(&manager->m_mutex);
    if (manager->m_deviceType == 6)
        manager->m_deviceType = deviceTypeForPixelSize(kScreenSize * kScreenScale);
    return manager->m_deviceType;
}

// Sizes match exactly and upright only: 640 x 1136 is class 2, but 1136 x 640 falls through to 3.
qint64 DeviceManager::deviceTypeForPixelSize(const QSize &pixels)
{
    const auto is = [&](int width, int height) { return pixels == QSize(width, height); };
    if (is(640, 960))
        return 1;
    if (is(640, 1136))
        return 2;
    if (is(750, 1334))
        return 3;
    if (is(1242, 2208))
        return 4;
    if (is(1125, 2436) || is(750, 1624))
        return 5;
    if (is(768, 1024) || is(1536, 2048) || is(2048, 2732) || is(1668, 2224))
        return 7;
    return 3;
}

QString DeviceManager::appVersion()
{
    QMutexLocker locker(&m_mutex);
    // Null marks a value not yet read. The first answer is kept, so the application version must
    // be set before the first call.
    if (m_appVersion.isNull()) {
        m_appVersion = QCoreApplication::applicationVersion();
        if (m_appVersion.isEmpty())
            m_appVersion = QStringLiteral(TVX_APP_VERSION);
    }
    return m_appVersion;
}

QString DeviceManager::systemVersion()
{
    QMutexLocker locker(&m_mutex);
    if (m_systemVersion.isNull()) {
        m_systemVersion = QSysInfo::productVersion();
        // Qt answers "unknown" when it cannot tell the product version; the kernel version then
        // stands in.
        if (m_systemVersion.isEmpty() || m_systemVersion == QLatin1String("unknown"))
            m_systemVersion = QSysInfo::kernelVersion();
    }
    return m_systemVersion;
}

// The lock is held across the keychain calls, so two threads cannot each make a code, which could
// differ when the identifier is random. The keychain must not call back into a locking getter of
// this manager, as the mutex is not recursive.
QString DeviceManager::deviceUUID()
{
    QMutexLocker locker(&m_mutex);
    if (!m_deviceUUID.isEmpty())
        return m_deviceUUID;
    KeychainStore *keychain = m_keychain ? m_keychain : KeychainStore::shared();
    const QString stored = keychain->stringForKey(kMachineCodeKey, kMachineCodeService);
    if (!stored.isEmpty()) {
        m_deviceUUID = stored;
        return m_deviceUUID;
    }
    m_deviceUUID = machineCodeForVendorIdentifier(vendorIdentifier());
    // A failed write is only logged and the code still serves this process. The next start derives
    // it again, with the same result only if the machine has an id of its own.
    if (!keychain->setString(m_deviceUUID, kMachineCodeKey, kMachineCodeService))
        qWarning("The machine code could not be kept in the keychain");
    return m_deviceUUID;
}

QString DeviceManager::machineCodeForVendorIdentifier(const QString &vendorIdentifier)
{
    // The hash is 32 hexadecimal digits, of which the middle 16 are kept. The text is hashed as
    // given, so a change in the letter case of the identifier would change the machine code.
    const QByteArray md5 = QCryptographicHash::hash(vendorIdentifier.toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(md5.mid(8, 16));
}

QString DeviceManager::vendorIdentifier() const
{
    // Stable for this machine and vendor, as the phone's vendor identifier is; the machine's own
    // id is only used hashed, never sent.
    const QByteArray machineId = QSysInfo::machineUniqueId();
    // A version 5 UUID depends only on its namespace and name, so the same machine id and
    // organization name give the same result. Changing the namespace or the organization name
    // gives a new identifier. Without a machine id the UUID is random, and only the keychain keeps
    // the code stable.
    const QUuid uuid = machineId.isEmpty()
        ? QUuid::createUuid()
        : QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c7d52-4a43-4f0e-9a65-2d0c5e7b9c11}")),
                              machineId + '/' + QCoreApplication::organizationName().toUtf8());
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString DeviceManager::deviceModel() const
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
}

int DeviceManager::compareNewVersion(const QString &newVersion)
{
    return compareVersions(newVersion, share()->appVersion());
}

// The shorter list is filled up with zeros, so "2.1" equals "2.1.0". The first differing component
// decides, by number and not by text: "1.10" is newer than "1.9" because 10 > 9.
int DeviceManager::compareVersions(const QString &newVersion, const QString &appVersion)
{
    // Needed ahead of the split, which would turn an empty text into one component of value 0 and
    // make it equal to version "0".
    if (newVersion.isEmpty())
        return -1;
    QStringList given = newVersion.split(QLatin1Char('.'));
    QStringList current = appVersion.split(QLatin1Char('.'));
    while (given.size() < current.size())
        given.append(QStringLiteral("0"));
    while (current.size() < given.size())
        current.append(QStringLiteral("0"));
    for (qsizetype i = 0; i < given.size(); ++i) {
        const qint64 g = componentValue(given.at(i));
        const qint64 a = componentValue(current.at(i));
        if (g > a)
            return 1;
        if (g < a)
            return -1;
    }
    return 0;
}

// An empty version compares as -1, so a missing version does not ask for an update.
bool DeviceManager::needUpdateWithNewVersion(const QString &newVersion)
{
    return compareNewVersion(newVersion) == 1;
}

bool DeviceManager::appVersionIsBetween(const QString &minimumVersion, const QString &maximumVersion)
{
    const QString minimum = minimumVersion.isEmpty() ? QStringLiteral("0") : minimumVersion;
    const QString maximum = maximumVersion.isEmpty() ? QStringLiteral("100000") : maximumVersion;
    // Each bound takes the place of the new version, and both are inclusive. With application
    // version 3.2, a minimum of "3.2" gives 0 and passes, while a maximum of "3.1" gives -1 and
    // fails.
    return compareNewVersion(minimum) != 1 && compareNewVersion(maximum) != -1;
}

bool DeviceManager::isEqualVersionWithCompareLength(int length, const QString &preVersion, const QString &currentVersion)
{
    const QStringList previous = preVersion.split(QLatin1Char('.'));
    const QStringList current = currentVersion.split(QLatin1Char('.'));
    // With length 2, "3.1.4" and "3.1.9" are equal; with 0 they differ at the third component. A
    // negative length acts like 0.
    for (qsizetype i = 0; length <= 0 || i < length; ++i) {
        // Ends the loop when no length is given, and also when the length exceeds both versions. A
        // component missing on one side alone counts as 0.
        if (i >= previous.size() && i >= current.size())
            break;
        const qint64 p = i < previous.size() ? componentValue(previous.at(i)) : 0;
        const qint64 c = i < current.size() ? componentValue(current.at(i)) : 0;
        if (p != c)
            return false;
    }
    return true;
}

bool DeviceManager::isOpenUserDeviceLocation()
{
    return LocationServices::isOpenUserDeviceLocation();
}

bool DeviceManager::isAllowedRemoteNotification()
{
    return true;
}

namespace {
// A local static is ready whenever it is first used, even during static initialisation. It has no
// lock, so install the function before other threads ask.
std::function<int()> &fingerprintAvailability()
{
    static std::function<int()> availability;
    return availability;
}
} // namespace

int DeviceManager::isSupportedFingerprintRecognition()
{
    const std::function<int()> &availability = fingerprintAvailability();
    const int answer = availability ? availability() : 0;
    // An answer outside 1 and 2 is reported as 0, so callers see only the three known states.
    return answer == 1 || answer == 2 ? answer : 0;
}

void DeviceManager::setFingerprintAvailability(std::function<int()> availability)
{
    fingerprintAvailability() = std::move(availability);
}

void DeviceManager::openAppSettingWindow()
{
}

QString DeviceManager::appDisplayName()
{
    // The display name belongs to GUI applications. With a plain core application, or none yet,
    // the cast gives null and the application name is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QString displayName = QGuiApplication::applicationDisplayName();
        if (!displayName.isEmpty())
            return displayName;
    }
    return QCoreApplication::applicationName();
}
