#pragma once

#include <functional>

#include <QMutex>
#include <QSize>
#include <QString>

class KeychainStore;

// What the application knows about the device it runs on: the machine code that identifies the
// installation to the server, the screen class, and the application and system versions with
// the version comparisons of the update prompt and the intro pages.
//
// On this platform the "device" is the phone-sized window: 375 x 667 points at a scale of 2.
class DeviceManager
{
public:
    // The keychain item holding the machine code.
    static const QString kMachineCodeService; // "com.torvex.LoginMachineCodeIdentifier"
    static const QString kMachineCodeKey;     // "kLoginMachineCodeKey"
    static constexpr int kScreenScale = 2;
    static constexpr QSize kScreenSize{375, 667};

    // The process-wide instance, made on first use.
    static DeviceManager *share();
    // Replaces the shared instance for tests (caller keeps ownership); null returns to the default.
    static void setShared(DeviceManager *manager);

    // A manager over the given keychain; null means KeychainStore::shared() at each use.
    explicit DeviceManager(KeychainStore *keychain = nullptr);

    // The screen class of the shared instance: 1 to 7 by screen pixels, worked out once.
    static qint64 deviceType();
    // The screen class of a screen mode (pixels, width x height); 3 for sizes not in the table.
    static qint64 deviceTypeForPixelSize(const QSize &pixels);

    // The application's short version (the application version, else the build's version).
    QString appVersion();
    // The system version text of this machine.
    QString systemVersion();
    // 16 lower-case hexadecimal digits, kept in the keychain and made once per installation.
    QString deviceUUID();
    // The screen's size in points.
    QSize screenSize() const { return kScreenSize; }
    // A stand-in for the phone's model name: this machine's system and processor.
    QString deviceModel() const;

    // 1 when `newVersion` is newer than the application's version, -1 when older or empty, 0 when equal.
    static int compareNewVersion(const QString &newVersion);
    // The same against an explicit application version.
    static int compareVersions(const QString &newVersion, const QString &appVersion);
    static bool needUpdateWithNewVersion(const QString &newVersion);
    // minimum <= application version <= maximum; an empty minimum is "0", an empty maximum "100000".
    static bool appVersionIsBetween(const QString &minimumVersion, const QString &maximumVersion);
    // Whether the first `length` dot-separated components are equal as integers (0: all of them).
    static bool isEqualVersionWithCompareLength(int length, const QString &preVersion, const QString &currentVersion);

    // Notices always reach this application (they arrive through the local push layer).
    static bool isAllowedRemoteNotification();
    // Location services are on and the application may use them (an undecided permission
    // counts as allowed); off on a machine without a position source.
    static bool isOpenUserDeviceLocation();
    // 2 usable, 1 not enrolled, 0 unavailable: what the installed fingerprint reader answers
    // (0 until the application installs one).
    static int isSupportedFingerprintRecognition();
    static void setFingerprintAvailability(std::function<int()> availability);
    // This platform has no settings page for the application; nothing opens.
    static void openAppSettingWindow();
    // The application's display name, else its name.
    static QString appDisplayName();

    // The 16-digit machine code made from a vendor identifier (UUID text).
    static QString machineCodeForVendorIdentifier(const QString &vendorIdentifier);

private:
    QString vendorIdentifier() const;

    KeychainStore *m_keychain = nullptr;
    QMutex m_mutex;
    qint64 m_deviceType = 6; // 6: not yet worked out
    QString m_appVersion;
    QString m_systemVersion;
    QString m_deviceUUID;
};
