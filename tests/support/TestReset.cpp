#include "TestReset.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QString>

namespace tvx::test {

namespace {

QList<ResetHook> &resetHooks()
{
    static QList<ResetHook> hooks;
    return hooks;
}

// Removes every file under the folder named by the variable (the profile's config, data or
// cache folder). The folders stay: objects that outlive a test (a disk cache, a log) made
// their folders once and write into them later.
void emptyProfileFolder(const char *variable)
{
    const QString path = qEnvironmentVariable(variable);
    // Only a folder TestMain made for this process: never a real home's.
    if (path.isEmpty() || !path.contains(QStringLiteral("/torvex-test-")))
        return;
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::remove(files.next());
}

} // namespace

void addResetHook(ResetHook hook)
{
    if (hook)
        resetHooks().append(std::move(hook));
}

void resetBetweenTests()
{
    // Screens and requests the previous test handed to deleteLater go now, while nothing of
    // the next test exists to receive their last signals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const ResetHook &hook : std::as_const(resetHooks()))
        hook();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        emptyProfileFolder(variable);
}

} // namespace tvx::test
