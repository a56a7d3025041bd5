#include "RQFileManager.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QUrl dataFolder(const QString &name)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
    QDir().mkpath(path);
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
