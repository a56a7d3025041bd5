#pragma once

#include <QString>
#include <functional>

namespace tvx::test {

// Spins the event loop until the condition holds or the time runs out; answers the condition.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// A folder private to this test process (the fake home of its profile).
QString profileDir();

// Path of a file under tests/fixtures (JSON fixtures shared with the demo back end).
QString fixturePath(const QString &name);

} // namespace tvx::test
