#include "RQControlEvents.h"

#include "RQTapFilter.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>

namespace {

const char *const kIntervalKey = "UIControl_acceptEventInterval";
const char *const kTimeKey = "UIControl_acceptEventTime";
const QString kHandlersName = QStringLiteral("tvxControlHandlers");

const QList<std::pair<quint32, QString>> &eventTable()
{
    static const QList<std::pair<quint32, QString>> table = {
        {1, QStringLiteral("UIControlEventTouchDown")},
        {2, QStringLiteral("UIControlEventTouchDownRepeat")},
        {4, QStringLiteral("UIControlEventTouchDragInside")},
        {8, QStringLiteral("UIControlEventTouchDragOutside")},
        {16, QStringLiteral("UIControlEventTouchDragEnter")},
        {32, QStringLiteral("UIControlEventTouchDragExit")},
        {64, QStringLiteral("UIControlEventTouchUpInside")},
        {128, QStringLiteral("UIControlEventTouchUpOutside")},
        {256, QStringLiteral("UIControlEventTouchCancel")},
        {0xFFF, QStringLiteral("UIControlEventAllTouchEvents")},
        {0x1000, QStringLiteral("UIControlEventValueChanged")},
        {0x10000, QStringLiteral("UIControlEventEditingDidBegin")},
        {0x20000, QStringLiteral("UIControlEventEditingChanged")},
        {0x40000, QStringLiteral("UIControlEventEditingDidEnd")},
        {0x80000, QStringLiteral("UIControlEventEditingDidEndOnExit")},
        {0xF0000, QStringLiteral("UIControlEventAllEditingEvents")},
        {0x0F000000, QStringLiteral("UIControlEventApplicationReserved")},
        {0xF0000000, QStringLiteral("UIControlEventSystemReserved")},
        {0xFFFFFFFF, QStringLiteral("UIControlEventAllEvents")},
    };
    return table;
}

// The handler table of one control: blocks by event name and the signal connections that call
// them. Lives as a child of the control, so it goes with it.
class ControlHandlers : public QObject
{
public:
    explicit ControlHandlers(QWidget *control) : QObject(control), m_control(control)
    {
        setObjectName(kHandlersName);
        control->installEventFilter(this);
    }

    QHash<QString, RQControlEvents::Block> blocks;
    QHash<QString, QList<QMetaObject::Connection>> connections;
    QHash<QString, quint32> focusWatchers; // names whose event includes editing-did-begin
    // Names whose event is a touch the control's signals do not tell: a repeated press, the
    // finger dragged inside, outside, into or out of the control, lifted outside it, or the touch
    // taken away (the control hidden or disabled under the finger, or a list that scrolls ending
    // the press far outside everything). On a control that is no button, also the press and the
    // lift inside.
    QHash<QString, quint32> touchWatchers;

    void connectEvent(const QString &name, quint32 event)
    {
        disconnectEvent(name);
        QList<QMetaObject::Connection> &list = connections[name];
        auto call = [this, event] { RQControlEvents::callActionBlock(m_control, event); };
        const bool touch = name != QLatin1String("description") && (event & 0xFFF) && event != 0xF0000000 && event != 0x0F000000;
        const bool wantsAllTouch = event == 0xFFF || event == 0xFFFFFFFF;
        // A button's tap is its click (typed activation too); every other touch, its press
        // included (a finger dragged back onto a button presses it again for Qt, not here), is
        // followed through its mouse events.
        if (auto *button = qobject_cast<QAbstractButton *>(m_control); button && touch) {
            if (event == RQControlEvents::TouchUpInside || wantsAllTouch)
                list << connect(button, &QAbstractButton::clicked, this, call);
        }
        if (touch) {
            const bool isButton = qobject_cast<QAbstractButton *>(m_control) != nullptr;
            const bool signalled = isButton && event == RQControlEvents::TouchUpInside;
            if (!signalled)
                touchWatchers.insert(name, event);
        }
        const bool valueChanged = event == RQControlEvents::ValueChanged || event == 0xFFFFFFFF;
        if (valueChanged) {
            if (auto *button = qobject_cast<QAbstractButton *>(m_control); button && button->isCheckable())
                list << connect(button, &QAbstractButton::toggled, this, call);
            if (auto *slider = qobject_cast<QAbstractSlider *>(m_control))
                list << connect(slider, &QAbstractSlider::valueChanged, this, call);
            if (auto *combo = qobject_cast<QComboBox *>(m_control))
                list << connect(combo, &QComboBox::currentIndexChanged, this, call);
            if (auto *spin = qobject_cast<QSpinBox *>(m_control))
                list << connect(spin, &QSpinBox::valueChanged, this, call);
            if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_control))
                list << connect(spin, &QDoubleSpinBox::valueChanged, this, call);
            if (auto *date = qobject_cast<QDateTimeEdit *>(m_control))
                list << connect(date, &QDateTimeEdit::dateTimeChanged, this, call);
        }
        const bool allEditing = event == 0xF0000 || event == 0xFFFFFFFF;
        if (event == RQControlEvents::EditingDidBegin || allEditing)
            focusWatchers.insert(name, event);
        if (event == RQControlEvents::EditingChanged || allEditing) {
            if (auto *line = qobject_cast<QLineEdit *>(m_control))
                list << connect(line, &QLineEdit::textEdited, this, call);
            if (auto *text = qobject_cast<QTextEdit *>(m_control))
                list << connect(text, &QTextEdit::textChanged, this, call);
            if (auto *text = qobject_cast<QPlainTextEdit *>(m_control))
                list << connect(text, &QPlainTextEdit::textChanged, this, call);
        }
        if (auto *line = qobject_cast<QLineEdit *>(m_control)) {
            if (event == RQControlEvents::EditingDidEnd || allEditing)
                list << connect(line, &QLineEdit::editingFinished, this, call);
            if (event == RQControlEvents::EditingDidEndOnExit || allEditing)
                list << connect(line, &QLineEdit::returnPressed, this, call);
        }
    }

    void disconnectEvent(const QString &name)
    {
        for (const auto &c : connections.take(name))
            disconnect(c);
        focusWatchers.remove(name);
        touchWatchers.remove(name);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const auto watchers = focusWatchers;
            for (quint32 value : watchers)
                RQControlEvents::callActionBlock(m_control, value);
            return false;
        }
        followTouch(event);
        return false;
    }

private:
    // A touch event happened: the blocks registered for it, for all touch events and for all
    // events run, as one action of the control that the repeated-tap filter judges.
    void touched(quint32 touch)
    {
        const QPointer<QWidget> control(m_control);
        QList<quint32> heard;
        for (quint32 value : std::as_const(touchWatchers)) {
            if (value == touch || value == RQControlEvents::AllTouchEvents || value == RQControlEvents::AllEvents)
                heard << value;
        }
        if (heard.isEmpty() || !RQTapFilter::sendAction(m_control))
            return;
        for (quint32 value : std::as_const(heard)) {
            if (control)
                RQControlEvents::callActionBlock(control, value);
        }
    }

    void followTouch(QEvent *event)
    {
        if (touchWatchers.isEmpty())
            return;
        const bool isButton = qobject_cast<QAbstractButton *>(m_control) != nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            m_pressed = true;
            m_inside = true;
            touched(RQControlEvents::TouchDown);
            if (event->type() == QEvent::MouseButtonDblClick)
                touched(RQControlEvents::TouchDownRepeat);
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
                break;
            const bool inside = m_control->rect().contains(mouse->position().toPoint());
            if (inside != m_inside)
                touched(inside ? RQControlEvents::TouchDragEnter : RQControlEvents::TouchDragExit);
            m_inside = inside;
            touched(inside ? RQControlEvents::TouchDragInside : RQControlEvents::TouchDragOutside);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (!m_pressed || mouse->button() != Qt::LeftButton)
                break;
            m_pressed = false;
            const QPointF at = mouse->position();
            // A list that takes the finger over ends the press with a release far outside everything.
            if (std::abs(at.x()) > 1e5 || std::abs(at.y()) > 1e5)
                touched(RQControlEvents::TouchCancel);
            else if (!m_control->rect().contains(at.toPoint()))
                touched(RQControlEvents::TouchUpOutside);
            else if (!isButton)
                touched(RQControlEvents::TouchUpInside);
            break;
        }
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (m_pressed && (!m_control->isVisible() || !m_control->isEnabled())) {
                m_pressed = false;
                touched(RQControlEvents::TouchCancel);
            }
            break;
        default:
            break;
        }
    }

    QWidget *m_control;
    bool m_pressed = false;
    bool m_inside = false;
};

ControlHandlers *handlersOf(QWidget *control, bool create)
{
    auto *found = static_cast<ControlHandlers *>(control->findChild<QObject *>(kHandlersName, Qt::FindDirectChildrenOnly));
    if (!found && create)
        found = new ControlHandlers(control);
    return found;
}

} // namespace

QString RQControlEvents::eventName(quint32 event)
{
    for (const auto &[value, name] : eventTable()) {
        if (value == event)
            return name;
    }
    return QStringLiteral("description");
}

quint32 RQControlEvents::eventWithName(const QString &name)
{
    for (const auto &[value, entry] : eventTable()) {
        if (entry == name)
            return value;
    }
    return AllEvents;
}

void RQControlEvents::handleControlEvent(QWidget *control, quint32 event, Block block)
{
    if (!control || !block)
        return;
    ControlHandlers *handlers = handlersOf(control, true);
    const QString name = eventName(event);
    handlers->blocks.insert(name, std::move(block));
    handlers->connectEvent(name, event);
}

void RQControlEvents::removeHandlerForEvent(QWidget *control, quint32 event)
{
    if (!control)
        return;
    if (ControlHandlers *handlers = handlersOf(control, false)) {
        const QString name = eventName(event);
        handlers->blocks.remove(name);
        handlers->disconnectEvent(name);
    }
}

void RQControlEvents::callActionBlock(QWidget *control, quint32 event)
{
    if (!control)
        return;
    ControlHandlers *handlers = handlersOf(control, false);
    if (!handlers)
        return;
    const QString name = eventName(event);
    // "description" is no event's action: its block never runs.
    if (name == QLatin1String("description"))
        return;
    const Block block = handlers->blocks.value(name);
    if (block)
        block(control);
}

double RQControlEvents::custom_acceptEventInterval(const QWidget *control)
{
    return control ? control->property(kIntervalKey).toDouble() : 0;
}

void RQControlEvents::setCustom_acceptEventInterval(QWidget *control, double seconds)
{
    if (control)
        control->setProperty(kIntervalKey, seconds);
}

double RQControlEvents::custom_acceptEventTime(const QWidget *control)
{
    return control ? control->property(kTimeKey).toDouble() : 0;
}

void RQControlEvents::setCustom_acceptEventTime(QWidget *control, double seconds)
{
    if (control)
        control->setProperty(kTimeKey, seconds);
}
