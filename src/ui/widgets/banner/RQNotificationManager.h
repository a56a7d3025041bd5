#pragma once

#include "NotificationObject.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Short notices as a banner across the top of the application's window, one at a time in the
// order given: a plain text, or a push notice that opens its page when tapped. A banner moves
// in, rests and leaves by itself (about 2.3 s on the overlays' duration scale); later notices
// wait in the queue. The window is the one the HUD shows in.
class RQNotificationManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 80;

    static RQNotificationManager *sharedManager();
    // Drops the shared manager with its queue and banners (tests).
    static void resetSharedManager();

    static void notificationWithMessage(const QString &message);
    static void notificationWithMessage(const QString &message, quint32 direction);
    // A push banner whose text is the payload's "aps" → "alert"; nothing when it has no text.
    static void systemNotificationWithUserInfo(const QVariantMap &userInfo);
    // What a banner says for the payload's "aps" → "alert": a text as it is, a dictionary as its
    // title and body on two lines (either alone when the other is missing), a number as its
    // digits, anything else nothing.
    static QString alertTextOfPayload(const QVariantMap &userInfo);

    // Who opens the page a tapped push banner names (the application delegate).
    static void setPushOpener(std::function<void(const QVariantMap &userInfo)> opener);

    void addNotificationViewWithMessage(const QString &message, quint32 direction, quint32 type,
                                        const QVariantMap &userInfo);

    bool isShowingNotification() const { return m_showingNotification; }
    const QList<NotificationObject> &notificationQueue() const { return m_notificationQueue; }
    // The strip under the shown banner that takes its taps; made on first use.
    QWidget *topView();
    NotificationObject currentObject() const;
    QWidget *currentView() const;
    quint32 currentDirection() const;
    // One banner's time on screen in ms at the current duration scale (entry delay, entry,
    // rest, exit).
    static int visibleDurationMs();

    // The frames a direction starts, rests and ends at for a window of width w.
    static QRect startFrame(quint32 direction, int w);
    static QRect exitFrame(quint32 direction, int w);

    // The tap on the shown banner: a push banner opens its page, once.
    void tap();

private:
    explicit RQNotificationManager(QObject *parent = nullptr);
    ~RQNotificationManager() override;

    QWidget *makeBanner(QWidget *window, const QString &message, quint32 direction) const;
    void showCurrentNotification();
    void showNotificationView(QWidget *view, quint32 direction);
    void hideCurrentNotificationWithDirection(quint32 direction, double delay = 0.1);
    void moveView(QWidget *view, const QRect &to, std::function<void()> finished);
    // Directions 5 to 10 turn the banner's picture while it moves in.
    void turnView(QWidget *view, quint32 direction);
    void finishCurrent();

    bool m_showingNotification = false;
    bool m_tapEnabled = false;
    QList<NotificationObject> m_notificationQueue;
    QPointer<QWidget> m_topView;
};
