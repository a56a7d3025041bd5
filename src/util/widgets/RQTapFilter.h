#pragma once

#include <QObject>

class QWidget;

// Repeated-tap suppression for every button of the application: a tap that comes more than
// 0.2 s and less than the control's window (0.5 s unless set) after the control's previous tap
// is dropped, and a dropped tap moves the time too. Only button taps are judged; text editing,
// value changes and keys always go through. Installed once at launch on the application.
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
    // The filter's judgement of one tap of the control (records its time): true when it passes.
    static bool acceptTap(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
