#include "LogCapture.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace {

struct CapturedLine {
    QByteArray category;
    QString text;
};

// The handler is a plain function; the lines it keeps live here. Requests may log from
// another thread, hence the lock.
QMutex capturedMutex;
QList<CapturedLine> capturedLines;
QtMessageHandler previousHandler = nullptr;

void captureLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        const QMutexLocker locker(&capturedMutex);
        capturedLines.append({QByteArray(context.category ? context.category : ""), text});
    }
    // Warnings still reach the test's output, where a failure is read.
    if (previousHandler && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg))
        previousHandler(type, context, text);
}

} // namespace

namespace tvx::test {

LogCapture::LogCapture(const QString &rules)
{
    clear();
    m_previous = qInstallMessageHandler(captureLine);
    previousHandler = m_previous;
    QLoggingCategory::setFilterRules(rules);
}

LogCapture::~LogCapture()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    previousHandler = nullptr;
}

QStringList LogCapture::lines(const char *category) const
{
    const QMutexLocker locker(&capturedMutex);
    QStringList texts;
    for (const CapturedLine &line : std::as_const(capturedLines)) {
        if (!category || line.category == category)
            texts.append(line.text);
    }
    return texts;
}

void LogCapture::clear()
{
    const QMutexLocker locker(&capturedMutex);
    capturedLines.clear();
}

} // namespace tvx::test
