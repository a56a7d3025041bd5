#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tvx::test {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

void replaceText(QWidget *widget, const QString &text)
{
    widget->setFocus();
    QMetaObject::invokeMethod(widget, "selectAll");
    QTest::keyClick(widget, Qt::Key_Backspace);
    typeText(widget, text);
}

bool tapOnWindow(QWidget *widget, QPoint at)
{
    if (!widget || !widget->isVisible()) {
        ADD_FAILURE() << "tap on a widget that is not shown";
        return false;
    }
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    if (!handle || !QTest::qWaitForWindowExposed(handle)) {
        ADD_FAILURE() << "tap on a window that is not exposed";
        return false;
    }
    // The desktop makes the window a click lands in the active one.
    if (!top->isActiveWindow()) {
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(handle)) {
            ADD_FAILURE() << "the window does not become active";
            return false;
        }
    }
    const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
    const QPoint point = widget->mapTo(top, local);
    if (!top->rect().contains(point)) {
        ADD_FAILURE() << "tap outside the window at " << point.x() << "," << point.y();
        return false;
    }
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

bool swipeLeftOnWindow(QWidget *widget)
{
    if (!widget || !widget->isVisible()) {
        ADD_FAILURE() << "swipe on a widget that is not shown";
        return false;
    }
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    if (!handle || !QTest::qWaitForWindowExposed(handle)) {
        ADD_FAILURE() << "swipe on a window that is not exposed";
        return false;
    }
    const QPoint start = widget->mapTo(top, QPoint(widget->width() - 40, widget->height() / 2));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    QPoint at = start;
    for (int step = 1; step <= 4; ++step) {
        at = start - QPoint(60 * step, 0);
        QTest::mouseMove(handle, at, 5);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at, 5);
    return true;
}

void fingerOnWindow(QWidget *window, QEvent::Type type, QPoint at)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle) {
        ADD_FAILURE() << "a finger on a window that is not shown";
        return;
    }
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QTest::lastMouseTimestamp += 20;
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), held, changed, type, Qt::NoModifier, QTest::lastMouseTimestamp);
}

namespace {
// The window that takes the keyboard: the one whose widget has the focus.
QWindow *keyboardWindow()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no widget has the keyboard focus";
        return nullptr;
    }
    QWindow *window = focus->window()->windowHandle();
    if (!window)
        ADD_FAILURE() << "the focused widget has no window";
    return window;
}
} // namespace

bool typeIntoFocus(const QString &text)
{
    for (const QChar ch : text) {
        QWindow *window = keyboardWindow();
        if (!window)
            return false;
        const bool ascii = ch.unicode() >= 0x20 && ch.unicode() < 0x7f;
        if (ascii) {
            QTest::keyClick(window, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    return true;
}

bool pressKeyInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = keyboardWindow();
    if (!window)
        return false;
    QTest::keyClick(window, key, modifiers);
    return true;
}

bool tapAndType(QWidget *widget, const QString &text)
{
    return tapOnWindow(widget) && typeIntoFocus(text);
}

void clickClosingModals(QWidget *window, QPoint at)
{
    QTimer modalCloser;
    QObject::connect(&modalCloser, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    modalCloser.start(50);
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    modalCloser.stop();
}

QString profileDir()
{
    return qEnvironmentVariable("HOME");
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(TVX_SOURCE_DIR "/tests/fixtures/") + name;
}

QStringList failuresWhile(const std::function<void()> &action)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &results);
        action();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

QJsonValue parseJson(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace tvx::test
