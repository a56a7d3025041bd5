#include "RQTapFilter.h"

#include "RQClock.h"
#include "RQControlEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {
QPointer<RQTapFilter> g_filter;
// Marks a key that types; the filter lets all its taps through.
constexpr char kTypingKeyProperty[] = "tvxTypingKey";
} // namespace

void RQTapFilter::install()
{
    if (g_filter || !qApp)
        return;
    g_filter = new RQTapFilter(qApp);
    qApp->installEventFilter(g_filter);
}

bool RQTapFilter::isInstalled()
{
    return !g_filter.isNull();
}

void RQTapFilter::uninstall()
{
    delete g_filter.data();
}

void RQTapFilter::exemptKey(QWidget *key)
{
    if (key)
        key->setProperty(kTypingKeyProperty, true);
}

bool RQTapFilter::acceptTap(QWidget *control)
{
    if (RQControlEvents::custom_acceptEventInterval(control) <= 0)
        RQControlEvents::setCustom_acceptEventInterval(control, 0.5);
    const double now = RQClock::timeIntervalSince1970();
    const double elapsed = now - RQControlEvents::custom_acceptEventTime(control);
    bool passes = elapsed >= RQControlEvents::custom_acceptEventInterval(control);
    if (!passes)
        passes = RQClock::timeIntervalSince1970() - RQControlEvents::custom_acceptEventTime(control) <= 0.2;
    RQControlEvents::setCustom_acceptEventTime(control, now);
    return passes;
}

bool RQTapFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A tap is judged when the finger goes down on an enabled button: a dropped tap never
    // presses the button, so no action follows.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->isEnabled() || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (button->property(kTypingKeyProperty).toBool())
        return false;
    if (!button->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        return false;
    return !acceptTap(button);
}

#include "moc_RQTapFilter.cpp"
