#include "RQNotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

RQNotificationCenter::RQNotificationCenter(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<RQNotification>();
}

RQNotificationCenter *RQNotificationCenter::defaultCenter()
{
    static RQNotificationCenter *center = [] {
        auto *made = new RQNotificationCenter;
        // Whoever asks first, delivery belongs to the GUI thread.
        if (QCoreApplication *app = QCoreApplication::instance(); app && made->thread() != app->thread())
            made->moveToThread(app->thread());
        return made;
    }();
    return center;
}

void RQNotificationCenter::postNotificationName(const QString &name)
{
    defaultCenter()->post(RQNotification{name, QVariant(), {}});
}

void RQNotificationCenter::postNotificationName(const QString &name, const QVariant &object)
{
    defaultCenter()->post(RQNotification{name, object, {}});
}

void RQNotificationCenter::postNotificationName(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    defaultCenter()->post(RQNotification{name, object, userInfo});
}

void RQNotificationCenter::post(const RQNotification &notification)
{
    if (QThread::currentThread() == thread()) {
        emit notificationPosted(notification);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, notification] { emit notificationPosted(notification); }, Qt::QueuedConnection);
}

void RQNotificationCenter::addObserver(const QObject *observer, const QString &name, Handler handler,
                                       const QVariant &object)
{
    if (!observer || !handler)
        return;
    RQNotificationCenter *center = defaultCenter();
    const QMetaObject::Connection connection = connect(
        center, &RQNotificationCenter::notificationPosted, observer,
        [name, object, handler = std::move(handler)](const RQNotification &notification) {
            if (notification.name == name && (!object.isValid() || object == notification.object))
                handler(notification);
        });

    QMutexLocker locker(&center->m_mutex);
    ObserverEntry &entry = center->m_observers[observer];
    if (!entry.destroyedConnection) {
        // Direct, so the bookkeeping is gone before the address can be reused.
        entry.destroyedConnection = connect(
            observer, &QObject::destroyed, center, [center, observer] { center->forget(observer); },
            Qt::DirectConnection);
    }
    entry.registrations.append(Registration{name, object, connection});
}

void RQNotificationCenter::forget(const QObject *observer)
{
    QMutexLocker locker(&m_mutex);
    m_observers.remove(observer);
}

void RQNotificationCenter::removeObserver(const QObject *observer)
{
    RQNotificationCenter *center = defaultCenter();
    QMutexLocker locker(&center->m_mutex);
    auto found = center->m_observers.find(observer);
    if (found == center->m_observers.end())
        return;
    for (const Registration &registration : std::as_const(found->registrations))
        disconnect(registration.connection);
    disconnect(found->destroyedConnection);
    center->m_observers.erase(found);
}

void RQNotificationCenter::removeObserver(const QObject *observer, const QString &name, const QVariant &object)
{
    RQNotificationCenter *center = defaultCenter();
    QMutexLocker locker(&center->m_mutex);
    auto found = center->m_observers.find(observer);
    if (found == center->m_observers.end())
        return;
    QList<Registration> &registrations = found->registrations;
    for (qsizetype i = registrations.size() - 1; i >= 0; --i) {
        const Registration &registration = registrations.at(i);
        if (registration.name == name && (!object.isValid() || registration.object == object)) {
            disconnect(registration.connection);
            registrations.removeAt(i);
        }
    }
    if (registrations.isEmpty()) {
        disconnect(found->destroyedConnection);
        center->m_observers.erase(found);
    }
}

#include "moc_RQNotificationCenter.cpp"
