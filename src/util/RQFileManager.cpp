/*
 * Gives the locations of resources and private data folders as URLs, and picks unused names for
 * damaged files.
 */
#include "RQFileManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QUrl dataFolder(const QString &name)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
    QDir().mkpath(path);
    // The closing slash marks the path as a folder, so QUrl::resolved places a relative name
    // inside it.
    return QUrl::fromLocalFile(path + QLatin1Char('/'));
}

} // namespace

QUrl RQFileManager::mainResourceURL()
{
    return QUrl(QStringLiteral("qrc:/"));
}

QUrl RQFileManager::documentURL()
{
    return dataFolder(QStringLiteral("Documents"));
}

QUrl RQFileManager::libraryURL()
{
    return dataFolder(QStringLiteral("Library"));
}

QString RQFileManager::damagedCopyPath(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    // Numbering starts at 2: a second copy within the same second ends in "-2", the next in "-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return target;
}
