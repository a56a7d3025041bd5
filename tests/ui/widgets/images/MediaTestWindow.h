#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class BaseNavigationController;
class BaseViewController;
class QWidget;

// A phone-sized window (375 × 667) with a navigation stack, for driving media screens as a
// user does: clicks, double clicks, drags and long presses go to the window at a widget's
// place. Overlay animations end at once; overlay delays wait on a virtual clock that the test
// moves on with advance().
class MediaTestWindow
{
public:
    MediaTestWindow();
    ~MediaTestWindow();

    BaseNavigationController *navigation() const { return m_navigation; }
    BaseViewController *root() const { return m_root; }
    QWidget *window() const;
    void push(BaseViewController *screen);

    // The point of a widget (its centre by default) in window coordinates.
    static QPoint windowPoint(QWidget *widget, QPoint at = QPoint(-1, -1));
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1));
    static void doubleClick(QWidget *widget, QPoint at = QPoint(-1, -1));
    // Press at one point of the widget, move in steps, release at the other.
    static void drag(QWidget *widget, QPoint from, QPoint to);
    static void press(QWidget *widget, QPoint at = QPoint(-1, -1));
    static void release(QWidget *widget, QPoint at = QPoint(-1, -1));

    // The virtual clock of the overlay delays: runs every delay due within the seconds.
    void advance(double seconds);
    int pendingDelays() const;

private:
    struct Delay
    {
        double due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> block;
    };
    BaseNavigationController *m_navigation = nullptr;
    BaseViewController *m_root = nullptr;
    QList<Delay> m_delays;
    double m_now = 0;
    quint64 m_order = 0;
};
