/*
 * Puts a navigation window on screen for picture and web page tests, with time in the test's
 * hands. The constructor sets animation and notice times to zero and takes over the overlay's
 * delay runner, so delayed blocks queue here until advance() moves a virtual clock past them.
 * Mouse helpers turn a widget's point into a window point and send the event to the native window,
 * so Qt decides which widget gets it. These settings are static and shared, and the destructor
 * puts them back before deleting the window.
 */
#include "MediaTestWindow.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "QrnOverlay.h"
#include "RQAlertAnimation.h"
#include "RQProgressHUB.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

MediaTestWindow::MediaTestWindow()
{
    BaseNavigationController::setTransitionDuration(0);
    // The counter is static, so it goes on rising from one window to the next and each reading is
    // 1 later than the last.
    BaseNavigationController::setClock([] {
        // Far enough apart for the double-push guard never to drop a test's push.
        static double now = 1000;
        return now += 1;
    });
    QrnOverlay::setDurationScale(0);
    RQAlertAnimation::setDurationScale(0);
    RQProgressHUB::setDelayScale(0);
    // Captures this, so the runner must be taken out before the object goes. Whether a context was
    // given is kept beside the pointer: later, a null alone could not tell "none given" from
    // "destroyed since".
    QrnOverlay::setDelayRunner([this](double seconds, QObject *context, const std::function<void()> &block) {
        m_delays.append({m_now + seconds, ++m_order, context, context != nullptr, block});
    });
    m_root = new BaseViewController;
    m_navigation = new BaseNavigationController(m_root);
    m_navigation->resize(375, 667);
    RQProgressHUB::setMainWindow(m_navigation);
    m_navigation->show();
    QApplication::setActiveWindow(m_navigation);
}

MediaTestWindow::~MediaTestWindow()
{
    RQProgressHUB::dismiss();
    QrnOverlay::setDelayRunner({});
    QrnOverlay::setDurationScale(1);
    RQAlertAnimation::setDurationScale(1);
    RQProgressHUB::setDelayScale(1);
    BaseNavigationController::setClock({});
    BaseNavigationController::setTransitionDuration(300);
    delete m_navigation;
    // Screens and overlays released with deleteLater go now, not in the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *MediaTestWindow::window() const
{
    return m_navigation;
}

void MediaTestWindow::push(BaseViewController *screen)
{
    m_navigation->pushViewController(screen, false);
}

QPoint MediaTestWindow::windowPoint(QWidget *widget, QPoint at)
{
    // (-1, -1) stands for the centre of the widget; that exact point therefore cannot be asked
    // for.
    const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
    return widget->mapTo(widget->window(), local);
}

void MediaTestWindow::click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(widget, at));
}

void MediaTestWindow::doubleClick(QWidget *widget, QPoint at)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint point = windowPoint(widget, at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

void MediaTestWindow::press(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(widget, at));
}

void MediaTestWindow::release(QWidget *widget, QPoint at)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(widget, at));
}

void MediaTestWindow::drag(QWidget *widget, QPoint from, QPoint to)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint start = windowPoint(widget, from);
    const QPoint end = windowPoint(widget, to);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // Six even moves, the last one right on the end point: from x = 0 to 60 they fall on 10, 20
    // and so on up to 60.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window, start + (end - start) * step / 6);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
}

void MediaTestWindow::advance(double seconds)
{
    const double until = m_now + seconds;
    // The earliest delay is looked up afresh each round, as a block may ask for another. From 0,
    // advance(1) runs one due at 0.3, and if that asks for 0.5 more, the one due at 0.8 as well.
    // Equal times run in the order they were asked for.
    for (;;) {
        auto next = std::min_element(m_delays.begin(), m_delays.end(), [](const Delay &a, const Delay &b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        // The small tolerance lets a delay due exactly at the end run even when the sums of
        // seconds round differently.
        if (next == m_delays.end() || next->due > until + 1e-9)
            break;
        // Copied and taken out before it runs: the block may append to the list, which would make
        // the iterator invalid.
        const Delay delay = *next;
        m_delays.erase(next);
        // The clock stands at the delay's own time while its block runs, so a new delay counts
        // from there and not from the end of the step.
        m_now = qMax(m_now, delay.due);
        // The context was destroyed in the meantime, so the block is dropped without running.
        if (delay.hasContext && !delay.context)
            continue;
        delay.block();
    }
    m_now = until;
}

int MediaTestWindow::pendingDelays() const
{
    int count = 0;
    for (const Delay &delay : m_delays) {
        // Leaves out delays whose context is gone, as advance() would only discard them.
        if (!delay.hasContext || delay.context)
            ++count;
    }
    return count;
}
