#include "RQTapFilter.h"

#include "RQClock.h"
#include "RQControlEvents.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

namespace {
QPointer<RQTapFilter> g_filter;
// Marks a key that types; the filter lets all its taps through.
constexpr char kTypingKeyProperty[] = "tvxTypingKey";
// Marks a value control whose value signal the filter listens to.
constexpr char kHeardProperty[] = "tvxTapFilterHears";
constexpr double kDefaultWindow = 0.5;
constexpr double kSameTouch = 0.2;

// Reads QObject's protected isSignalConnected for any object: a pointer to the member, formed
// through this subclass, may be applied to every QObject.
struct SignalProbe : QObject
{
    static bool isConnected(const QObject *object, const QMetaMethod &signal)
    {
        return (object->*(&SignalProbe::isSignalConnected))(signal);
    }
};

bool isExempt(const QWidget *control)
{
    return control->property(kTypingKeyProperty).toBool();
}

// A button tells the screen of its tap when the finger lifts inside it: its click, its toggle, or
// its group's click.
bool actsOnRelease(const QAbstractButton *button)
{
    static const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    static const QMetaMethod toggled = QMetaMethod::fromSignal(&QAbstractButton::toggled);
    return button->group() || SignalProbe::isConnected(button, clicked)
        || (button->isCheckable() && SignalProbe::isConnected(button, toggled));
}

// A button that nothing hears lifting, but something hears pressing, acts when it is pressed.
bool actsOnPress(const QAbstractButton *button)
{
    static const QMetaMethod pressed = QMetaMethod::fromSignal(&QAbstractButton::pressed);
    return SignalProbe::isConnected(button, pressed) && !actsOnRelease(button);
}

// The property holding what a value control's action tells; none for any other widget. A scroll
// bar only moves a list: it is no control of its own.
const char *valuePropertyOf(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return nullptr;
    if (qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QSpinBox *>(widget)
        || qobject_cast<const QDoubleSpinBox *>(widget))
        return "value";
    if (qobject_cast<const QComboBox *>(widget))
        return "currentIndex";
    if (qobject_cast<const QDateTimeEdit *>(widget))
        return "dateTime";
    return nullptr;
}

// The value control a widget belongs to: itself, or the control holding it (a combo box's list
// lives in a window of its own, a child of the combo box).
QWidget *valueControlOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (valuePropertyOf(w))
            return w;
    }
    return nullptr;
}

// Whether an action of the control now would pass, without recording anything.
bool wouldPass(const QWidget *control, double now)
{
    double window = RQControlEvents::custom_acceptEventInterval(control);
    if (window <= 0)
        window = kDefaultWindow;
    const double last = RQControlEvents::custom_acceptEventTime(control);
    return now - last >= window || RQClock::timeIntervalSince1970() - last <= kSameTouch;
}

void recordAction(QWidget *control, double time)
{
    if (RQControlEvents::custom_acceptEventInterval(control) <= 0)
        RQControlEvents::setCustom_acceptEventInterval(control, kDefaultWindow);
    RQControlEvents::setCustom_acceptEventTime(control, time);
}

bool isLeftButton(const QEvent *event)
{
    return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

bool isInside(const QWidget *widget, const QEvent *event)
{
    return widget->rect().contains(static_cast<const QMouseEvent *>(event)->position().toPoint());
}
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
    if (g_filter)
        g_filter->endInputs();
    delete g_filter.data();
}

void RQTapFilter::exemptKey(QWidget *key)
{
    if (key)
        key->setProperty(kTypingKeyProperty, true);
}

bool RQTapFilter::sendAction(QWidget *control)
{
    if (!g_filter || !control || isExempt(control))
        return true;
    return acceptAction(control);
}

bool RQTapFilter::acceptAction(QWidget *control)
{
    if (RQControlEvents::custom_acceptEventInterval(control) <= 0)
        RQControlEvents::setCustom_acceptEventInterval(control, kDefaultWindow);
    const double now = RQClock::timeIntervalSince1970();
    const double elapsed = now - RQControlEvents::custom_acceptEventTime(control);
    bool passes = elapsed >= RQControlEvents::custom_acceptEventInterval(control);
    if (!passes)
        passes = RQClock::timeIntervalSince1970() - RQControlEvents::custom_acceptEventTime(control) <= kSameTouch;
    RQControlEvents::setCustom_acceptEventTime(control, now);
    return passes;
}

bool RQTapFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (qobject_cast<QAbstractButton *>(widget))
        return filterButton(widget, event);
    if (QWidget *control = valueControlOf(widget))
        judgeValueInput(control, event);
    return false;
}

bool RQTapFilter::filterButton(QWidget *widget, QEvent *event)
{
    auto *button = static_cast<QAbstractButton *>(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!isLeftButton(event))
            return false;
        m_droppedPress = nullptr;
        if (isExempt(button) || !button->isEnabled() || !isInside(button, event) || !actsOnPress(button))
            return false;
        if (acceptAction(button))
            return false;
        // The press is the action, and it is dropped: the touch reaches nothing.
        m_droppedPress = button;
        return true;
    case QEvent::MouseButtonRelease:
        if (!isLeftButton(event))
            return false;
        if (m_droppedPress == button) {
            m_droppedPress = nullptr;
            return true;
        }
        if (isExempt(button) || !button->isEnabled() || !button->isDown() || !isInside(button, event)
            || !actsOnRelease(button))
            return false;
        if (acceptAction(button))
            return false;
        // The click is dropped: the button goes up as when the finger slides off it, and the
        // release it then leaves stays with it instead of reaching the view behind.
        button->setDown(false);
        emit button->released();
        if (!button->testAttribute(Qt::WA_NoMousePropagation)) {
            button->setAttribute(Qt::WA_NoMousePropagation, true);
            const QPointer<QAbstractButton> guarded(button);
            QTimer::singleShot(0, button, [guarded] {
                if (guarded)
                    guarded->setAttribute(Qt::WA_NoMousePropagation, false);
            });
        }
        return false;
    default:
        return false;
    }
}

void RQTapFilter::judgeValueInput(QWidget *control, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (!isLeftButton(event))
            return;
        break;
    case QEvent::MouseMove:
        if (!(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            return;
        break;
    case QEvent::KeyPress:
        // Keys typed into a spin box or a date editor are text editing.
        if (!qobject_cast<QAbstractSlider *>(control) && !qobject_cast<QComboBox *>(control))
            return;
        break;
    default:
        break;
    }
    if (isExempt(control))
        return;
    // Input that arrives before the event loop turns belongs to the same touch.
    for (const Input &input : std::as_const(m_inputs)) {
        if (input.control == control)
            return;
    }
    Input input;
    input.control = control;
    input.time = RQClock::timeIntervalSince1970();
    if (wouldPass(control, input.time)) {
        if (!control->property(kHeardProperty).toBool()) {
            control->setProperty(kHeardProperty, true);
            const QMetaObject *meta = control->metaObject();
            const QMetaMethod notify = meta->property(meta->indexOfProperty(valuePropertyOf(control))).notifySignal();
            const QMetaMethod heard = staticMetaObject.method(staticMetaObject.indexOfSlot("heardValue()"));
            connect(control, notify, this, heard);
        }
    } else {
        // The value the input gives is held back, and taken back once the input is over.
        input.dropped = true;
        input.valueBefore = control->property(valuePropertyOf(control));
        input.signalsWereBlocked = control->blockSignals(true);
    }
    m_inputs.append(input);
    if (!m_endScheduled) {
        m_endScheduled = true;
        QTimer::singleShot(0, this, &RQTapFilter::endInputs);
    }
}

void RQTapFilter::heardValue()
{
    for (const Input &input : std::as_const(m_inputs)) {
        if (input.control == sender() && !input.dropped)
            recordAction(input.control, input.time);
    }
}

void RQTapFilter::endInputs()
{
    m_endScheduled = false;
    const QList<Input> inputs = std::exchange(m_inputs, {});
    for (const Input &input : inputs) {
        if (!input.control || !input.dropped)
            continue;
        const char *property = valuePropertyOf(input.control);
        if (input.control->property(property) != input.valueBefore) {
            input.control->setProperty(property, input.valueBefore);
            recordAction(input.control, input.time);
        }
        input.control->blockSignals(input.signalsWereBlocked);
    }
}

#include "moc_RQTapFilter.cpp"
