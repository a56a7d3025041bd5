#pragma once

#include <QEvent>
#include <QJsonValue>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QWidget;

namespace tvx::test {

// Spins the event loop until the condition holds or the time runs out; answers the condition.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Types the text into the widget one key event per character. Unlike QTest::keyClicks it also
// types characters that have no key of their own (Chinese).
void typeText(QWidget *widget, const QString &text);

// Replaces what an editable widget (a line or text edit) holds with the text, typed as the user
// would: focus, select all, erase, type.
void replaceText(QWidget *widget, const QString &text);

// Input the way a user gives it, through the window: a tap is a mouse click on the widget's
// window at the widget's position (whatever lies on top there takes it, through the
// application's event filters and the focus rules), and keys go to the window that has the
// keyboard, which hands them to QApplication::focusWidget(). Use these in window-level tests;
// typeText/replaceText above send keys straight to a widget and cannot see who has the focus.

// Clicks the window at the point of the widget (its centre when none is given, else a point in
// the widget's own coordinates). False, with a test failure, when the widget is not on screen.
bool tapOnWindow(QWidget *widget, QPoint at = QPoint(-1, -1));
// A quick finger from the widget's right towards its left, as a user opens a row's swipe
// buttons. False, with a test failure, when the widget is not on screen.
bool swipeLeftOnWindow(QWidget *widget);
// One event of a finger (the left button pressed, moved or released) at a point of the window,
// handled at once with no turn of the event loop after it, so that the test alone decides when
// the application's timers may run between the steps of a gesture.
void fingerOnWindow(QWidget *window, QEvent::Type type, QPoint at);
// Types the text key by key into whatever has the keyboard focus (also characters that have no
// key of their own). False, with a test failure, when nothing has the focus.
bool typeIntoFocus(const QString &text);
// One key (Tab, Backspace, Return, Ctrl+V…) to whatever has the keyboard focus.
bool pressKeyInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A tap on the widget followed by typing: what a user does to fill in a field.
bool tapAndType(QWidget *widget, const QString &text);
// A press and release on the window at the point (window coordinates), closing any modal dialog
// the click opens, which would otherwise wait for a user.
void clickClosingModals(QWidget *window, QPoint at);

// Runs the action with the test's failures caught instead of counted, and answers what they said
// (for a test of what must fail: a screen opened by a name nobody registered, say).
QStringList failuresWhile(const std::function<void()> &action);

// The JSON text as a value: an array or an object (an empty object when it does not parse).
QJsonValue parseJson(const char *json);

// A folder private to this test process (the fake home of its profile).
QString profileDir();

// Path of a file under tests/fixtures (JSON fixtures shared with the demo back end).
QString fixturePath(const QString &name);

} // namespace tvx::test
