#include "AppDelegate.h"

#include "BaseEntity.h"
#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "DesktopQuickActions.h"
#include "DeviceManager.h"
#include "LaunchProbe.h"
#include "PassengerEntity.h"
#include "PushService.h"
#include "RQDeviceInfo.h"
#include "RQDigest.h"
#include "RQHTTPRequest.h"
#include "RQLoginGate.h"
#include "RQNotificationCenter.h"
#include "RQPrivacyCover.h"
#include "RQProgressHUB.h"
#include "RQPushNotice.h"
#include "RQReachability.h"
#include "RQBillScreenRoute.h"
#include "RQCityListManager.h"
#include "RQScreenRegistry.h"
#include "RQUserDefaults.h"
#include "RootViewController.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"
#include "YbIntroductView.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

namespace {
QPointer<AppDelegate> g_shared;
constexpr int kOutsideServicesLatestMs = 1000;
}

AppDelegate::AppDelegate(const Options &options, QObject *parent) : QObject(parent), m_options(options) {}

AppDelegate::~AppDelegate()
{
    delete m_window;
    // The socket belongs to this launch; a later one opens its own.
    if (m_options.listenForPushes)
        PushService::shared()->close();
}

AppDelegate *AppDelegate::shared()
{
    return g_shared;
}

QWidget *AppDelegate::window() const
{
    return m_window;
}

BaseNavigationController *AppDelegate::rootNavigationController() const
{
    if (auto *side = qobject_cast<RootViewController *>(m_root))
        return side->contentViewController();
    if (auto *tabs = qobject_cast<BaseTabBarController *>(m_root))
        return tabs->selectedViewController();
    return m_navigation;
}

QWidget *AppDelegate::rootViewController() const
{
    return m_root;
}

AppDelegate::Shell AppDelegate::shellNamed(const QString &name, bool *ok)
{
    if (ok)
        *ok = true;
    if (name == QLatin1String("side"))
        return Shell::SideMenu;
    if (name == QLatin1String("tab"))
        return Shell::TabBar;
    if (ok)
        *ok = name.isEmpty() || name == QLatin1String("home");
    return Shell::HomePage;
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    g_shared = this;

    // Records name the signed-in employee and this installation.
    BaseEntity::setEmployeeIdProvider([] {
        const auto user = UserInfo::userInfo();
        return user ? user->employeeId : QString();
    });
    BaseEntity::setMachineCodeProvider([] { return DeviceManager::share()->deviceUUID(); });
    PassengerEntity::setSignedInIdCardNoProvider([] {
        const auto user = UserInfo::userInfo();
        return user ? user->empIdCardNo : QString();
    });

    RQNotificationCenter::addObserver(this, &AppDelegate::bindingRemoteNotification,
                                      QString::fromLatin1(kNotificationKeyLoginSuccess));
    RQNotificationCenter::addObserver(this, &AppDelegate::unbindingRemoteNotification,
                                      QString::fromLatin1(kNotificationKeyLoginOut));
    ThirdPartyManager::openSettingsBundle();

    PushService *push = PushService::shared();
    connect(push, &PushService::remoteNotificationReceived, this,
            [this](const QVariantMap &userInfo) { didReceiveRemoteNotification(userInfo, [](int) {}); });
    connect(push, &PushService::notificationResponseReceived, this,
            [this](const QVariantMap &userInfo) { didReceiveNotificationResponse(userInfo); });
    connect(push, &PushService::quickActionReceived, this, &AppDelegate::quickActionChosen);
    if (m_options.listenForPushes)
        push->listen(m_options.pushServerName);
    if (!m_options.desktopEntryPath.isEmpty()) {
        const DesktopQuickActions entry(m_options.desktopEntryPath, m_options.launchCommand,
                                        DeviceManager::appDisplayName(), QStringLiteral(":/icons/loadingLogo.svg"));
        connect(ThirdPartyManager::share(), &ThirdPartyManager::shortcutItemsChanged, this,
                [entry] { entry.publish(ThirdPartyManager::shortcutItems()); });
    }
    m_pendingQuickAction = m_options.quickAction;

    // The outside services start once the window has shown its first frame, so the launch
    // never waits for them; a window that never paints starts them a second later. The
    // network information backend is one of them: the home page's first requests go out
    // with the reachability "unknown", which lets them through.
    RQReachability::deferSystemBackend();
    m_launchOptions = launchOptions;
    QTimer::singleShot(kOutsideServicesLatestMs, this, [this] { startOutsideServices(m_launchOptions); });

    auto *window = new QWidget();
    window->setObjectName(QStringLiteral("mainWindow"));
    window->setWindowTitle(DeviceManager::appDisplayName());
    window->setFixedSize(m_options.windowSize);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    switch (m_options.shell) {
    case Shell::SideMenu:
        m_root = new RootViewController(window);
        break;
    case Shell::TabBar:
        m_root = new BaseTabBarController(window);
        break;
    case Shell::HomePage: {
        // The home page is the root whatever the login state.
        BaseViewController *home = RQScreenRegistry::makeScreen(RQScreenRegistry::kHomePage);
        if (!home)
            home = new BaseViewController();
        m_navigation = new BaseNavigationController(home, window);
        m_navigation->setObjectName(QStringLiteral("rootNavigationController"));
        m_root = m_navigation;
        break;
    }
    }
    layout->addWidget(m_root);
    m_window = window;
    // Any part of the window painted means its first frame is on its way to the screen.
    qApp->installEventFilter(this);
    RQProgressHUB::setMainWindow(window);

    window->show();
    window->activateWindow();

    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AppDelegate::followSystemState);
    m_systemState = QGuiApplication::applicationState();
    window->installEventFilter(this);

    initOtherInfo();
    return true;
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        followWindowState();
    if (event->type() == QEvent::Paint && !m_outsideServicesStarted && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        qApp->removeEventFilter(this);
        // After this frame has reached the screen, and after the work this frame's painting
        // queued behind it.
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, this, [this] { startOutsideServices(m_launchOptions); });
        });
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::startOutsideServices(const QVariantMap &launchOptions)
{
    if (m_outsideServicesStarted)
        return;
    m_outsideServicesStarted = true;
    qApp->removeEventFilter(this);
    RQScreenRegistry::registerPending();
    RQReachability::loadSystemBackend();
    ThirdPartyManager::open3DTtouchWithType(-9999);
    ThirdPartyManager::openRemoteNotificationWithLaunchingWithOptions(launchOptions);
    ThirdPartyManager::checkAppUpdateInfo();
    ThirdPartyManager::openCrashReporter();
    // The city list is there before the first screen that needs it (a city picker, the booking
    // forms), read once the first frame is out.
    QTimer::singleShot(0, this, [] { LaunchProbe::step("city-list", [] { RQCityListManager::share(); }); });
    // Chosen before the actions of the login state were set: at the start, or just after.
    if (!m_pendingQuickAction.isEmpty())
        quickActionChosen(std::exchange(m_pendingQuickAction, QString()));
}

void AppDelegate::initOtherInfo()
{
    const QString current = DeviceManager::share()->appVersion();
    if (RQUserDefaults::previoudVersonNumber() != current) {
        RQUserDefaults::setIsFirstLaunched(false);
        RQUserDefaults::setPrevioudVersonNumber(current);
    }

    // A fresh installation has no intro version yet and always sees the intro.
    const QString introVersion = RQUserDefaults::previoudShowIntroImageVersion();
    if (introVersion.isEmpty() || !DeviceManager::isEqualVersionWithCompareLength(2, introVersion, current)) {
        YbIntroductView::showWithCompelteBlock(
            [current] { RQUserDefaults::setPrevioudShowIntroImageVersion(current); });
    }

    if (RQUserDefaults::deviceModel().isEmpty())
        RQUserDefaults::setDeviceModel(RQDeviceInfo::getCurrentDeviceModel());

    RQProgressHUB::share()->initTorvexEffect();
    RQHTTPRequest::share();
}

void AppDelegate::setState(ApplicationState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit applicationStateChanged(state);
}

void AppDelegate::followSystemState(Qt::ApplicationState state)
{
    const Qt::ApplicationState previous = m_systemState;
    m_systemState = state;
    if (state == previous)
        return;
    switch (state) {
    case Qt::ApplicationActive:
        if (previous == Qt::ApplicationHidden || previous == Qt::ApplicationSuspended
            || m_state == ApplicationStateBackground)
            applicationWillEnterForeground();
        applicationDidBecomeActive();
        break;
    case Qt::ApplicationInactive:
        applicationWillResignActive();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        if (m_state == ApplicationStateActive)
            applicationWillResignActive();
        applicationDidEnterBackground();
        break;
    }
}

void AppDelegate::followWindowState()
{
    if (!m_window)
        return;
    const bool away = m_window->isMinimized();
    if (away && m_state != ApplicationStateBackground) {
        if (m_state == ApplicationStateActive)
            applicationWillResignActive();
        applicationDidEnterBackground();
    } else if (!away && m_state == ApplicationStateBackground) {
        applicationWillEnterForeground();
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            applicationDidBecomeActive();
    }
}

void AppDelegate::applicationWillResignActive()
{
    setState(ApplicationStateInactive);
    RQPrivacyCover::showOnWindow(m_window, true);
}

void AppDelegate::applicationDidEnterBackground()
{
    // Told once however many of the window's and the platform's signals say it.
    if (m_state == ApplicationStateBackground)
        return;
    setState(ApplicationStateBackground);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationDidEnterBackgroundNotification));
}

void AppDelegate::applicationWillEnterForeground()
{
    const bool fromBackground = m_state == ApplicationStateBackground;
    setState(ApplicationStateInactive);
    if (fromBackground)
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationWillEnterForegroundNotification));
    ThirdPartyManager::checkAppUpdateInfo();
}

void AppDelegate::applicationDidBecomeActive()
{
    // This platform schedules no local notifications, so there are none to cancel.
    setState(ApplicationStateActive);
    RQPrivacyCover::showOnWindow(m_window, false);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kApplicationDidBecomeActiveNotification));
}

void AppDelegate::performActionForShortcutItem(const RQShortcutItem &item,
                                               const std::function<void(bool)> &completionHandler)
{
    ThirdPartyManager::performActionForShortcutItem(item, rootNavigationController(), completionHandler);
}

void AppDelegate::quickActionChosen(const QString &type)
{
    if (m_window) {
        if (m_window->isMinimized())
            m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
    if (!m_outsideServicesStarted) {
        m_pendingQuickAction = type;
        return;
    }
    // Only an action the menu offers now: an older entry may still list one of another login state.
    for (const RQShortcutItem &item : ThirdPartyManager::shortcutItems()) {
        if (item.type == type) {
            performActionForShortcutItem(item, {});
            return;
        }
    }
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    PushService::shared()->registerDeviceToken(deviceToken);
}

namespace {
// "aps.badge" as a number; none when absent or not a number.
std::optional<int> badgeOf(const QVariantMap &userInfo)
{
    const QVariant badge = userInfo.value(QStringLiteral("aps")).toMap().value(QStringLiteral("badge"));
    if (!badge.isValid())
        return std::nullopt;
    bool ok = false;
    const int value = badge.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    PushService::shared()->handleRemoteNotification(userInfo);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyRemoteNotification), userInfo);
    if (const auto badge = badgeOf(userInfo))
        PushService::shared()->setBadge(*badge);
    pushTripPlanViewControllerOrInvoiceDetailViewControllerWithData(userInfo);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo,
                                               const std::function<void(int)> &fetchCompletionHandler)
{
    PushService::shared()->handleRemoteNotification(userInfo);
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyRemoteNotification), userInfo);
    if (const auto badge = badgeOf(userInfo))
        PushService::shared()->setBadge(*badge >= 100 ? 99 : *badge);
    if (fetchCompletionHandler)
        fetchCompletionHandler(1);
    pushTripPlanViewControllerOrInvoiceDetailViewControllerWithData(userInfo);
}

void AppDelegate::willPresentNotification(const QVariantMap &) {}

void AppDelegate::didReceiveNotificationResponse(const QVariantMap &userInfo,
                                                 const std::function<void()> &completionHandler)
{
    pushTripPlanViewControllerOrInvoiceDetailViewControllerWithData(userInfo);
    if (completionHandler)
        completionHandler();
}

QString AppDelegate::pushAliasForUser(const QString &pushflag, const QString &employeeId)
{
    return RQDigest::md5_16(pushflag + employeeId);
}

QString AppDelegate::pushTagForUser(const QString &pushflag, const QString &employeeId, const QString &machineCode)
{
    return RQDigest::md5_16(pushflag + employeeId + machineCode);
}

void AppDelegate::bindingRemoteNotification()
{
    const auto user = UserInfo::userInfo();
    const QString pushflag = user ? user->pushflag : QString();
    const QString employeeId = user ? user->employeeId : QString();
    PushService *push = PushService::shared();
    push->setTags({pushTagForUser(pushflag, employeeId, DeviceManager::share()->deviceUUID())}, 1);
    push->setAlias(pushAliasForUser(pushflag, employeeId), 2);
    ThirdPartyManager::open3DTtouchWithType(-9999);
}

void AppDelegate::unbindingRemoteNotification()
{
    PushService *push = PushService::shared();
    push->setTags({}, 1);
    push->setAlias(QString(), 2);
    ThirdPartyManager::open3DTtouchWithType(-9999);
}

void AppDelegate::pushTripPlanViewControllerOrInvoiceDetailViewControllerWithData(const QVariantMap &userInfo)
{
    if (m_state == ApplicationStateActive)
        return;
    jumpToAnotherPageWithUserInfo(userInfo);
}

void AppDelegate::jumpToAnotherPageWithUserInfo(const QVariantMap &userInfo)
{
    BaseNavigationController *rootNavigation = rootNavigationController();
    if (!RQLoginGate::isLogin() || !rootNavigation)
        return;
    const RQPushNotice notice = RQPushNotice::fromPayload(userInfo);
    if (notice.notiType.isEmpty())
        return;

    enum class Target { MessageList, TripPlan, Bill };
    Target target;
    if (notice.opensMessageList())
        target = Target::MessageList;
    else if (notice.isTripPlan())
        target = Target::TripPlan;
    else if (!notice.billId.isEmpty() && !notice.billnumber.isEmpty())
        target = Target::Bill;
    else
        return;

    QPointer<BaseNavigationController> navigation = rootNavigation;
    RQLoginGate::showLoginVCIfNeed(rootNavigation, [navigation, notice, target](QList<BaseViewController *> stack) {
        if (!navigation || target == Target::TripPlan)
            return;
        BaseViewController *screen = nullptr;
        if (target == Target::MessageList) {
            screen = RQScreenRegistry::makeScreen(RQScreenRegistry::kMessageList);
        } else {
            const RQBillScreenRoute route = RQBillScreenRoute::document({{QStringLiteral("billId"), notice.billId},
                                                                         {QStringLiteral("taskId"), notice.taskId},
                                                                         {QStringLiteral("nodeId"), notice.nodeIdOrEnd()},
                                                                         {QStringLiteral("pageStatus"), notice.pageStatus}});
            screen = RQScreenRegistry::makeScreen(route.screenName, route.arguments);
        }
        if (!screen)
            return;
        // A forced navigation, as a quick action's: nothing left open over the screen the user
        // leaves may stay over this one, nor answer for the other.
        ThirdPartyManager::removeAlertViewFromWindow(nullptr);
        stack.append(screen);
        navigation->setViewControllers(stack, true);
    });
}

#include "moc_AppDelegate.cpp"
