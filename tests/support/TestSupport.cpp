#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QThread>
#include <QWidget>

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

QString profileDir()
{
    return qEnvironmentVariable("HOME");
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(TVX_SOURCE_DIR "/tests/fixtures/") + name;
}

QJsonValue parseJson(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace tvx::test
