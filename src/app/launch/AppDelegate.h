#pragma once

#include "RQShortcutItem.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class BaseNavigationController;
class QWidget;

// The application: starts it, builds the window with the home page at the root of the one
// navigation stack (or, when launched so, one of the two further shells), does the
// first-launch work, answers the moves between foreground and background, binds the push
// identity to the signed-in user, shows a push arriving in front as a banner and opens the
// screen a push notice is about.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    enum ApplicationState { ApplicationStateActive, ApplicationStateInactive, ApplicationStateBackground };

    // What the window holds: the home page's navigation stack (the application as shipped), or
    // one of the two further shells.
    enum class Shell { HomePage, SideMenu, TabBar };

    struct Options
    {
        QSize windowSize{375, 667};
        Shell shell = Shell::HomePage;
        // The push layer's local socket; empty is its default place.
        QString pushServerName;
        bool listenForPushes = true;
        // The quick action the application was started with ("--quick-action"), performed once
        // the actions of the login state are set.
        QString quickAction;
        // The desktop entry that lists the quick actions (empty: none is kept), and the command
        // line its actions start the application with.
        QString desktopEntryPath;
        QStringList launchCommand;
    };

    explicit AppDelegate(const Options &options, QObject *parent = nullptr);
    AppDelegate() : AppDelegate(Options()) {}
    ~AppDelegate() override;

    // The delegate of the running application (the last one launched).
    static AppDelegate *shared();

    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);
    void initOtherInfo();

    QWidget *window() const;
    // The navigation stack screens are opened on: the home page's, the side-menu shell's content
    // stack, or the tab-bar shell's selected tab.
    BaseNavigationController *rootNavigationController() const;
    // What the window holds at its root (the navigation stack or a shell).
    QWidget *rootViewController() const;
    Shell shell() const { return m_options.shell; }
    static Shell shellNamed(const QString &name, bool *ok = nullptr);
    ApplicationState applicationState() const { return m_state; }

    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();

    void performActionForShortcutItem(const RQShortcutItem &item, const std::function<void(bool)> &completionHandler);
    // The user chose a quick action on the desktop: the window comes to the front and the
    // action, when it is one offered now, is performed.
    void quickActionChosen(const QString &type);

    // Push notifications.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
    // The woken road: the badge is held at 99, and the handler hears "new data" (1).
    void didReceiveRemoteNotification(const QVariantMap &userInfo, const std::function<void(int)> &fetchCompletionHandler);
    // A notice arriving while in the foreground is not presented.
    void willPresentNotification(const QVariantMap &userInfo);
    // The user opened the application from a notice.
    void didReceiveNotificationResponse(const QVariantMap &userInfo, const std::function<void()> &completionHandler = {});

    void bindingRemoteNotification();
    void unbindingRemoteNotification();
    // Opens the notice's screen only when the user came to the application through it.
    void pushTripPlanViewControllerOrInvoiceDetailViewControllerWithData(const QVariantMap &userInfo);
    void jumpToAnotherPageWithUserInfo(const QVariantMap &userInfo);

    static QString pushAliasForUser(const QString &pushflag, const QString &employeeId);
    static QString pushTagForUser(const QString &pushflag, const QString &employeeId, const QString &machineCode);

signals:
    void applicationStateChanged(AppDelegate::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followSystemState(Qt::ApplicationState state);
    // A desktop has no background: the main window minimized stands for it, and restored for
    // the return to the foreground.
    void followWindowState();
    void setState(ApplicationState state);
    void startOutsideServices(const QVariantMap &launchOptions);

    Options m_options;
    QPointer<QWidget> m_window;
    QPointer<BaseNavigationController> m_navigation;
    QPointer<QWidget> m_root;
    QVariantMap m_launchOptions;
    bool m_outsideServicesStarted = false;
    QString m_pendingQuickAction;
    ApplicationState m_state = ApplicationStateActive;
    Qt::ApplicationState m_systemState = Qt::ApplicationActive;
};
