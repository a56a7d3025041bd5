#pragma once

#include <QJsonValue>
#include <QString>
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

// The JSON text as a value: an array or an object (an empty object when it does not parse).
QJsonValue parseJson(const char *json);

// A folder private to this test process (the fake home of its profile).
QString profileDir();

// Path of a file under tests/fixtures (JSON fixtures shared with the demo back end).
QString fixturePath(const QString &name);

} // namespace tvx::test
