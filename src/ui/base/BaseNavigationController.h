#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "BaseViewController.h"
class RQNavigationBar;

// The one navigation stack of the application: the bar (opaque, theme blue, white 16-point
// titles) over a stack of screens. A push that follows the previous push request within 0.2
// seconds is dropped, which keeps a double tap from opening a screen twice.
class BaseNavigationController : public QWidget
{
    Q_OBJECT
public:
    explicit BaseNavigationController(QWidget *parent = nullptr);
    explicit BaseNavigationController(BaseViewController *root, QWidget *parent = nullptr);
    ~BaseNavigationController() override;

    void pushViewController(BaseViewController *screen, bool animated);
    // The popped screen is released once it has left the screen.
    BaseViewController *popViewControllerAnimated(bool animated);
    QList<BaseViewController *> popToRootViewControllerAnimated(bool animated);
    QList<BaseViewController *> popToViewController(BaseViewController *screen, bool animated);
    void setViewControllers(const QList<BaseViewController *> &screens);
    void setViewControllers(const QList<BaseViewController *> &screens, bool animated);

    QList<BaseViewController *> viewControllers() const;
    BaseViewController *topViewController() const;
    BaseViewController *visibleViewController() const { return topViewController(); }

    RQNavigationBar *navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Seconds since 1970 of the last push request (0 at creation).
    double lastestPushViewControllerTime() const { return m_lastestPushViewControllerTime; }
    void setLastestPushViewControllerTime(double seconds) { m_lastestPushViewControllerTime = seconds; }

    // The back-swipe: disabled while a push runs and on the root screen.
    // How near the left edge a back-swipe starts.
    static constexpr int kPopGestureEdge = 20;
    bool isInteractivePopGestureEnabled() const { return m_popGestureEnabled; }
    bool interactivePopGestureHasDelegate() const { return m_popGestureHasDelegate; }
    bool shouldAutorotate() const { return false; }

    // Duration of the push and pop slide (ms); tests set 0.
    static void setTransitionDuration(int ms);
    static int transitionDuration();
    // Seconds since 1970 for the push throttle; tests install their own (null: the system clock).
    static void setClock(std::function<double()> clock);
    static double currentTime();

signals:
    void didShowViewController(BaseViewController *screen);

protected:
    void viewDidLoad();
    void navigationControllerDidShowViewController(BaseViewController *screen);
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutBars();
    void placeScreen(BaseViewController *screen);
    void transition(BaseViewController *from, BaseViewController *to, bool animated, bool forward,
                    const QList<BaseViewController *> &released);
    void adopt(BaseViewController *screen);
    bool takesBackSwipeItself(const QWidget *pressed) const;

    RQNavigationBar *m_bar = nullptr;
    QList<QPointer<BaseViewController>> m_stack;
    bool m_barHidden = false;
    double m_lastestPushViewControllerTime = 0;
    bool m_popGestureEnabled = false;
    bool m_popGestureHasDelegate = false;
    QPoint m_swipeStart;
    bool m_swipeTracking = false;
};
