#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

// Repeated-tap suppression for every control of the application: an action that comes more than
// 0.2 s and less than the control's window (0.5 s unless set) after the control's previous action
// is dropped, and a dropped action moves the time too. An action is what the control tells the
// screen: a button's click or toggle when the finger lifts inside it (its press for a button that
// acts only on its press), a segmented control's new segment, a value a slider, combo box, spin
// box or date editor takes from a touch, wheel or key, a touch block. A dropped action leaves the
// control as it was. Text typed into a field and the keys of the application's keypad are never
// dropped. Installed once at launch on the application.
class RQTapFilter : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application (once; later calls do nothing).
    static void install();
    static bool isInstalled();
    // Takes the filter off again (a test that installed it leaves the application as it found it).
    static void uninstall();
    // Keys of the application's own keypad type text like keyboard keys: every tap counts, however
    // quickly it follows the last one ("100" taps the 0 key twice within half a second).
    static void exemptKey(QWidget *key);
    // A control of the application's own asks before it sends an action: true when the action
    // passes. Without the filter installed, and for an exempt key, every action passes.
    static bool sendAction(QWidget *control);
    // The filter's judgement of one action of the control (records its time): true when it passes.
    static bool acceptAction(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // A value control whose input is being judged: held back (its signals blocked) when its
    // action is dropped, heard when it passes.
    struct Input
    {
        QPointer<QWidget> control;
        QVariant valueBefore;
        bool signalsWereBlocked = false;
        double time = 0;
        bool dropped = false;
    };

    bool filterButton(QWidget *button, QEvent *event);
    void judgeValueInput(QWidget *control, QEvent *event);
    void endInputs();

private Q_SLOTS:
    // A value control being judged told its new value.
    void heardValue();

private:

    QList<Input> m_inputs;
    bool m_endScheduled = false;
    // A button whose press was dropped: its release goes nowhere either.
    QPointer<QWidget> m_droppedPress;
};
