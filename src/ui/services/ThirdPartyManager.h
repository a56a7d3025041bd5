#pragma once

#include "RQShortcutItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// The application's contacts with outside services and with the system's home screen: the
// edition that is running and its service keys, the usage statistics and crash reporter,
// usage events and the server's operation log, the quick actions, the update check, the
// settings defaults, the push start and the forced-logout listener, and clearing the screen
// before a forced navigation.
class ThirdPartyManager : public QObject
{
    Q_OBJECT
public:
    static ThirdPartyManager *share();

    // The edition told by the bundle identifier: 5, 6, 7, or -1 (not kept; asked again).
    qint64 appType();
    static qint64 currentAppType() { return share()->appType(); }
    // The running application's bundle identifier (set by the application at start).
    static void setBundleIdentifier(const QString &identifier);
    static QString bundleIdentifier();

    // Service keys of an edition. They are deployment settings: the user defaults may hold
    // other values under "ThirdParty/<service>.<edition>"; the table values are the defaults.
    static QString pushAppKey(qint64 edition);
    static QString statisticsAppId(qint64 edition);
    static QString crashReporterAppId(qint64 edition);

    // Starts the usage-statistics reporter with the edition's settings and id.
    static void openStatistics();
    // Starts the crash reporter with its id.
    static void openCrashReporter();

    // The map service: starts the shared locator's map engine and hands back how to locate
    // with that same locator. The locator lies above this layer, so the application installs it.
    using MapStarter = std::function<std::function<void()>()>;
    static void setMapStarter(MapStarter starter);
    // Starts the map engine at once and locates 2 seconds later on the same locator. The
    // launch does not call it.
    static void openBaiduMap();
    static constexpr int kMapLocateDelayMs = 2000;

    // One named event; an empty label is replaced by the id.
    static void logEventID(const QString &eventId, const QString &eventString);
    // One operation-log record to the server ("logOperationApp"); the reply is not looked at.
    static void logEventID(const QString &code, const QString &name, const QString &description,
                           bool descriptionNeedRealName);

    // Sets the quick actions: -9999 for the login state, -999 quick login, 0 none, otherwise
    // a set of item bits.
    static void open3DTtouchWithType(qint64 type);
    // The quick actions offered now.
    static QList<RQShortcutItem> shortcutItems();

    // Opens the screen of a quick action on the window's navigation; the handler hears whether
    // a screen was opened.
    static void performActionForShortcutItem(const RQShortcutItem &item, QWidget *rootViewController,
                                             const std::function<void(bool)> &completionHandler);

    static void checkAppUpdateInfo();
    static void openSettingsBundle();

    // Dismisses the HUD and removes the overlays (tag 10000 or more) and open alerts from the
    // window (else the application's first window) and from the key window, without answering them.
    static void removeAlertViewFromWindow(QWidget *window);

    // Push registration and start, then the forced-logout listener.
    static void openRemoteNotificationWithLaunchingWithOptions(const QVariantMap &launchOptions);
    static void bindingRemoteNotificationTickUser();
    // A custom message of the push service: forces the logout of a session taken over by
    // another device.
    void notificationTickOffUser(const QVariantMap &userInfo);

signals:
    void shortcutItemsChanged();

private:
    explicit ThirdPartyManager(QObject *parent = nullptr);
    static QString serviceKey(const QString &service, qint64 edition, const QString &fallback);

    qint64 m_appType = -1;
    MapStarter m_mapStarter;
    QList<RQShortcutItem> m_shortcutItems;
};
