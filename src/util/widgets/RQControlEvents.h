#pragma once

#include <QString>
#include <functional>

class QWidget;

// Blocks attached to the events of a control (button, switch, slider, text field...) in place of
// a target and an action, one block per event name; and the per-control values of the
// repeated-tap filter (see RQTapFilter).
class RQControlEvents
{
public:
    enum Event : quint32 {
        TouchDown = 1,
        TouchDownRepeat = 2,
        TouchDragInside = 4,
        TouchDragOutside = 8,
        TouchDragEnter = 16,
        TouchDragExit = 32,
        TouchUpInside = 64,
        TouchUpOutside = 128,
        TouchCancel = 256,
        AllTouchEvents = 0xFFF,
        ValueChanged = 0x1000,
        EditingDidBegin = 0x10000,
        EditingChanged = 0x20000,
        EditingDidEnd = 0x40000,
        EditingDidEndOnExit = 0x80000,
        AllEditingEvents = 0xF0000,
        ApplicationReserved = 0x0F000000,
        SystemReserved = 0xF0000000,
        AllEvents = 0xFFFFFFFF,
    };

    using Block = std::function<void(QWidget *control)>;

    // Stores the block under the event's name (replacing an earlier one) and has the control call
    // it when the event happens. Events the control cannot report never run their block.
    static void handleControlEvent(QWidget *control, quint32 event, Block block);
    static void removeHandlerForEvent(QWidget *control, quint32 event);
    // Runs the block stored under the event's name, if any.
    static void callActionBlock(QWidget *control, quint32 event);

    // "UIControlEventTouchUpInside" and so on; "description" for any other value.
    static QString eventName(quint32 event);
    // The value of a name; a name not in the table gives AllEvents.
    static quint32 eventWithName(const QString &name);

    // The repeated-tap window (seconds; absent reads 0) and the time of the control's last tap.
    static double custom_acceptEventInterval(const QWidget *control);
    static void setCustom_acceptEventInterval(QWidget *control, double seconds);
    static double custom_acceptEventTime(const QWidget *control);
    static void setCustom_acceptEventTime(QWidget *control, double seconds);
};
