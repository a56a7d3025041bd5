#include "ThirdPartyManager.h"

#include <QTimer>

#include "BaseNavigationController.h"
#include "CrashReporter.h"
#include "DeviceManager.h"
#include "PushService.h"
#include "RQHTTPManager.h"
#include "RQLoginGate.h"
#include "RQNotificationCenter.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSettingsBundles.h"
#include "UsageStatistics.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

namespace {
QString g_bundleIdentifier;

struct ItemRow
{
    qint64 bit;
    const char *title;
    const char *subtitle;
    const char *icon;
};

// In the order the quick actions are offered.
const ItemRow kItemRows[] = {
    {1, "机票预订", "单程、往返机票方便快捷", "search"},
    {2, "酒店预订", "为您提供高品质的酒店", "search"},
    {4, "预约用车", "租车报销原来如此简单", "search"},
    {8, "火车票预订", "一键订票,烦恼无忧", "search"},
    {16, "快速补单", "补单、一键报销轻松搞定", "compose"},
    {32, "我的行程", "查看商旅预订的行程", "search"},
    {64, "我的单据", "查看我报销的单据", "search"},
};

RQShortcutItem quickLoginItem()
{
    return {QStringLiteral("-999"), QStringLiteral("快速登录"), QStringLiteral("商旅预订、补单、报销、费用管理"),
            QStringLiteral("contact")};
}

// 2 is "not opened"; the supplementary item and the lists need no permission. The signed-in
// user's types, as the booking checks read them: permissions not fetched yet refuse nothing.
bool permitted(qint64 bit)
{
    switch (bit) {
    case 1: return UserPermissionCheck::permissionFlightType() != UserPermission::NotOpened;
    case 2: return UserPermissionCheck::permissionHotelType() != UserPermission::NotOpened;
    case 4: return UserPermissionCheck::permissionCarType() != UserPermission::NotOpened;
    case 8: return UserPermissionCheck::permissionTrainType() != UserPermission::NotOpened;
    default: return true;
    }
}

// The window the launch made; else the first one shown (a parentless widget that was never
// shown, or the HUD's own window, is no application window).
QWidget *applicationWindow()
{
    if (QWidget *main = RQProgressHUB::mainWindow())
        return main;
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->isVisible() && !qobject_cast<QMessageBox *>(candidate)
            && candidate != static_cast<QWidget *>(RQProgressHUB::hudView()))
            return candidate;
    }
    return nullptr;
}

void clearWindow(QWidget *window)
{
    if (!window)
        return;
    for (QObject *child : window->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (!view)
            continue;
        if (view->property("tag").toLongLong() >= 10000) {
            view->hide();
            view->deleteLater();
        }
    }
    for (QMessageBox *alert : window->findChildren<QMessageBox *>())
        alert->close();
}
} // namespace

ThirdPartyManager::ThirdPartyManager(QObject *parent) : QObject(parent) {}

ThirdPartyManager *ThirdPartyManager::share()
{
    static ThirdPartyManager *instance = new ThirdPartyManager();
    return instance;
}

void ThirdPartyManager::setBundleIdentifier(const QString &identifier)
{
    g_bundleIdentifier = identifier;
}

QString ThirdPartyManager::bundleIdentifier()
{
    return g_bundleIdentifier;
}

qint64 ThirdPartyManager::appType()
{
    if (m_appType >= 0)
        return m_appType;
    const QString identifier = bundleIdentifier();
    if (identifier == QLatin1String("com.Dastrel.BusinessLYT3"))
        m_appType = 5;
    else if (identifier == QLatin1String("com.Dastrel.Pemrosal"))
        m_appType = 6;
    else if (identifier == QLatin1String("com.torvex.businessQDR"))
        m_appType = 7;
    return m_appType;
}

QString ThirdPartyManager::serviceKey(const QString &service, qint64 edition, const QString &fallback)
{
    const auto settings = UserDefaultsFile::open();
    const QString key = QStringLiteral("ThirdParty/%1.%2").arg(service).arg(edition);
    return settings ? settings->value(key, fallback).toString() : fallback;
}

QString ThirdPartyManager::pushAppKey(qint64 edition)
{
    QString fallback;
    if (edition == 7)
        fallback = QStringLiteral("7f3a9c2e5b8d40167e9c3a5f");
    else if (edition == 5)
        fallback = QStringLiteral("3c8e07d1a4f926b58e0d2c7a");
    return serviceKey(QStringLiteral("pushAppKey"), edition, fallback);
}

QString ThirdPartyManager::statisticsAppId(qint64 edition)
{
    QString fallback;
    if (edition == 5)
        fallback = QStringLiteral("e31c07bd52");
    else if (edition == 6)
        fallback = QStringLiteral("0d7a6c15e9");
    return serviceKey(QStringLiteral("statisticsAppId"), edition, fallback);
}

QString ThirdPartyManager::crashReporterAppId(qint64 edition)
{
    return serviceKey(QStringLiteral("crashReporterAppId"), edition, QStringLiteral("a07e3d61fc"));
}

void ThirdPartyManager::openStatistics()
{
    const qint64 edition = currentAppType();
    UsageStatistics *statistics = UsageStatistics::shared();
    statistics->configure({
        {QStringLiteral("exceptionLog"), true},
        {QStringLiteral("channelId"), QStringLiteral("appType_%1").arg(edition)},
        {QStringLiteral("logStrategy"), 0},
        {QStringLiteral("sendInterval"), 1},
        {QStringLiteral("wifiOnly"), true},
        {QStringLiteral("sessionResumeSeconds"), 30},
        {QStringLiteral("appVersion"), DeviceManager::share()->appVersion()},
        {QStringLiteral("debug"), false},
    });
    statistics->startWithAppId(statisticsAppId(edition));
}

void ThirdPartyManager::openCrashReporter()
{
    CrashReporter::shared()->startWithAppId(crashReporterAppId(currentAppType()));
}

void ThirdPartyManager::setMapStarter(MapStarter starter)
{
    share()->m_mapStarter = std::move(starter);
}

void ThirdPartyManager::openBaiduMap()
{
    const MapStarter &starter = share()->m_mapStarter;
    if (!starter)
        return;
    std::function<void()> locate = starter();
    if (locate)
        QTimer::singleShot(kMapLocateDelayMs, Qt::PreciseTimer, share(), std::move(locate));
}

void ThirdPartyManager::logEventID(const QString &eventId, const QString &eventString)
{
    UsageStatistics::shared()->event(eventId, eventString.isEmpty() ? eventId : eventString);
}

void ThirdPartyManager::logEventID(const QString &code, const QString &name, const QString &description,
                                   bool descriptionNeedRealName)
{
    QVariantMap form;
    if (!code.isNull())
        form.insert(QStringLiteral("typeCode"), code);
    if (!name.isNull())
        form.insert(QStringLiteral("typeName"), name);
    QString realName;
    if (descriptionNeedRealName) {
        if (const auto user = UserInfo::userInfo())
            realName = user->name;
    }
    // An empty text, never a missing field.
    QString reportValue = realName + description;
    if (reportValue.isNull())
        reportValue = QStringLiteral("");
    form.insert(QStringLiteral("reportValue"), reportValue);
    RQHTTPManager::postURL(QStringLiteral("logOperationApp"), form, share(),
                           [](bool, const ResponseData &, const RQError &) {});
}

void ThirdPartyManager::open3DTtouchWithType(qint64 type)
{
    ThirdPartyManager *manager = share();
    QList<RQShortcutItem> items;
    qint64 bits = type;
    bool quickLogin = false;
    if (type == -9999) {
        if (RQLoginGate::isLogin())
            bits = 119;
        else
            quickLogin = true;
    } else if (type == -999) {
        quickLogin = true;
    } else if (type == 0) {
        bits = 0;
    }
    if (quickLogin) {
        items.append(quickLoginItem());
    } else if (bits != 0) {
        for (const ItemRow &row : kItemRows) {
            if (!(bits & row.bit) || !permitted(row.bit))
                continue;
            items.append({QString::number(row.bit), QString::fromUtf8(row.title), QString::fromUtf8(row.subtitle),
                          QString::fromLatin1(row.icon)});
        }
    }
    manager->m_shortcutItems = items;
    emit manager->shortcutItemsChanged();
}

QList<RQShortcutItem> ThirdPartyManager::shortcutItems()
{
    return share()->m_shortcutItems;
}

void ThirdPartyManager::performActionForShortcutItem(const RQShortcutItem &item, QWidget *rootViewController,
                                                     const std::function<void(bool)> &completionHandler)
{
    bool ok = false;
    const qint64 type = item.type.toLongLong(&ok);
    BaseViewController *target = nullptr;
    if (ok && type == -999) {
        RQLoginGate::loginOut();
        target = RQScreenRegistry::makeScreen(RQScreenRegistry::kLogin);
    } else if (ok && (type == 1 || type == 2 || type == 4 || type == 8 || type == 16)) {
        target = RQScreenRegistry::makeScreen(RQScreenRegistry::kBookingContainer, {{QStringLiteral("type"), type}});
    } else if (ok && type == 32) {
        target = RQScreenRegistry::makeScreen(RQScreenRegistry::kTripPlanList);
    } else if (ok && type == 64) {
        target = RQScreenRegistry::makeScreen(RQScreenRegistry::kBillList);
    }

    BaseNavigationController *navigation = qobject_cast<BaseNavigationController *>(rootViewController);
    if (!navigation && rootViewController)
        navigation = rootViewController->findChild<BaseNavigationController *>();
    if (navigation && target && !navigation->viewControllers().isEmpty()) {
        removeAlertViewFromWindow(nullptr);
        navigation->setViewControllers({navigation->viewControllers().first(), target}, true);
        if (completionHandler)
            completionHandler(true);
        return;
    }
    delete target;
    if (completionHandler)
        completionHandler(false);
}

void ThirdPartyManager::checkAppUpdateInfo()
{
    const auto user = UserInfo::userInfo();
    RQLoginGate::checkUpdateWithLoginName(user ? user->loginnameValue() : QString());
}

void ThirdPartyManager::openSettingsBundle()
{
    RQSettingsBundles::registerDefaultsFromSettingsBundle();
}

void ThirdPartyManager::removeAlertViewFromWindow(QWidget *window)
{
    QWidget *target = window ? window : applicationWindow();
    RQProgressHUB::dismiss();
    clearWindow(target);
    // The key window is where overlays are put; offscreen no window is ever the active one.
    if (QWidget *key = RQProgressHUB::keyWindow(); key != target)
        clearWindow(key);
    // Alerts shown as their own windows over the application's window.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *alert = qobject_cast<QMessageBox *>(top); alert && alert->isVisible())
            alert->close();
    }
}

void ThirdPartyManager::openRemoteNotificationWithLaunchingWithOptions(const QVariantMap &)
{
    PushService *push = PushService::shared();
    push->registerForRemoteNotificationTypes(7);
    push->start(pushAppKey(currentAppType()), QString(), true);
    bindingRemoteNotificationTickUser();
}

void ThirdPartyManager::bindingRemoteNotificationTickUser()
{
    connect(PushService::shared(), &PushService::customMessageReceived, share(),
            &ThirdPartyManager::notificationTickOffUser, Qt::UniqueConnection);
}

void ThirdPartyManager::notificationTickOffUser(const QVariantMap &userInfo)
{
    if (!RQLoginGate::isLogin())
        return;
    const QString machineCode = DeviceManager::share()->deviceUUID().toUpper();
    if (machineCode.isEmpty())
        return;
    // The message names the device that signed in; only this device's own sign-in is spared.
    const QVariant raw = userInfo.value(QStringLiteral("content"));
    if (raw.typeId() == QMetaType::QString) {
        const QString text = raw.toString().toLower();
        if (!text.contains(QLatin1String("loginout")) || text.contains(machineCode.toLower()))
            return;
    } else if (raw.typeId() == QMetaType::QVariantMap) {
        const QVariantMap content = raw.toMap();
        if (content.value(QStringLiteral("machinecode")).toString().toUpper() == machineCode)
            return;
        if (content.value(QStringLiteral("msgtype")).toString().toLower() != QLatin1String("loginout"))
            return;
    } else {
        return;
    }
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTickOffUser));
}

#include "moc_ThirdPartyManager.cpp"
