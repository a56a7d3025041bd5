#pragma once

#include "RQNotification.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// The application's notification names; each constant's value is its own name.
inline constexpr char kNotificationKeyRemoteNotification[] = "kNotificationKeyRemoteNotification";
inline constexpr char kNotificationKeyLoginSuccess[] = "kNotificationKeyLoginSuccess";
inline constexpr char kNotificationKeyAutoLoginSuccess[] = "kNotificationKeyAutoLoginSuccess";
inline constexpr char kNotificationKeyLoginOut[] = "kNotificationKeyLoginOut";
inline constexpr char kNotificationKeyTokenInvalid[] = "kNotificationKeyTokenInvalid";
inline constexpr char kNotificationKeyLoginOutAndPushToLoginViewController[] =
    "kNotificationKeyLoginOutAndPushToLoginViewController";
inline constexpr char kNotificationTripPlanChanged[] = "kNotificationTripPlanChanged";
inline constexpr char kNotificationTripPlanDetailChanged[] = "kNotificationTripPlanDetailChanged";
inline constexpr char kNotificationInvoiceSearch[] = "kNotificationInvoiceSearch";
inline constexpr char kNotificationAttachmentChanged[] = "kNotificationAttachmentChanged";
inline constexpr char kNotificationCCAction[] = "kNotificationCCAction";
inline constexpr char kNotificationInvoiceVettingSearch[] = "kNotificationInvoiceVettingSearch";
inline constexpr char kNotificationTickOffUser[] = "kNotificationTickOffUser";
inline constexpr char kSelectIntlPassengerNote[] = "kSelectIntlPassengerNote";
inline constexpr char kHomeViewReloadNote[] = "kHomeViewReloadNote";
inline constexpr char kHomeNoteBtnClickNote[] = "kHomeNoteBtnClickNote";
inline constexpr char kNotificationRefresh[] = "kNotificationRefresh";
inline constexpr char kHomeViewMyMessageStatusRefresh[] = "kHomeViewMyMessageStatusRefresh";

// The system's own notifications, posted by the layers that stand in for it: the application
// became active again, went to the background or is coming back from it, and the keyboard (an
// input's keypad and bar) is about to show, with its height in points as the object, or to hide.
inline constexpr char kApplicationDidBecomeActiveNotification[] = "UIApplicationDidBecomeActiveNotification";
inline constexpr char kApplicationDidEnterBackgroundNotification[] = "UIApplicationDidEnterBackgroundNotification";
inline constexpr char kApplicationWillEnterForegroundNotification[] = "UIApplicationWillEnterForegroundNotification";
inline constexpr char kKeyboardWillShowNotification[] = "UIKeyboardWillShowNotification";
inline constexpr char kKeyboardWillHideNotification[] = "UIKeyboardWillHideNotification";

// Name-keyed, app-wide notifications over a Qt signal.
//
// Every observer is tied to a context QObject: once it is destroyed its handlers are never
// called again. Notifications are sent out from the GUI thread and reach each observer on its
// context's thread (the GUI thread for screens and services). A post made on the GUI thread
// reaches GUI-thread observers before postNotificationName returns, in the order they were
// added; the request road relies on this (the caller's block runs first, then the post). A
// post from another thread is handed to the GUI thread and sent from there, in posting order.
class RQNotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const RQNotification &)>;

    // The one instance (lives on the GUI thread).
    static RQNotificationCenter *defaultCenter();

    static void postNotificationName(const QString &name);
    static void postNotificationName(const QString &name, const QVariant &object);
    static void postNotificationName(const QString &name, const QVariant &object, const QVariantMap &userInfo);

    // Calls `handler` for every notification of `name` while `observer` lives. With a valid
    // `object`, only notifications posted with an equal object reach it (any sender otherwise).
    static void addObserver(const QObject *observer, const QString &name, Handler handler,
                            const QVariant &object = QVariant());
    // The same with a member function of the observer, taking the notification or nothing.
    template<class Observer>
    static void addObserver(Observer *observer, void (Observer::*method)(const RQNotification &),
                            const QString &name, const QVariant &object = QVariant())
    {
        addObserver(observer, name, [observer, method](const RQNotification &note) { (observer->*method)(note); },
                    object);
    }
    template<class Observer>
    static void addObserver(Observer *observer, void (Observer::*method)(), const QString &name,
                            const QVariant &object = QVariant())
    {
        addObserver(observer, name, [observer, method](const RQNotification &) { (observer->*method)(); }, object);
    }

    // Removes the observer from every name.
    static void removeObserver(const QObject *observer);
    // Removes the observer from one name; with a valid `object`, only what was added for it.
    static void removeObserver(const QObject *observer, const QString &name, const QVariant &object = QVariant());

signals:
    void notificationPosted(const RQNotification &notification);

private:
    explicit RQNotificationCenter(QObject *parent = nullptr);
    void post(const RQNotification &notification);
    void forget(const QObject *observer);

    struct Registration
    {
        QString name;
        QVariant object;
        QMetaObject::Connection connection;
    };
    struct ObserverEntry
    {
        QMetaObject::Connection destroyedConnection;
        QList<Registration> registrations;
    };
    QMutex m_mutex;
    QHash<const QObject *, ObserverEntry> m_observers;
};
