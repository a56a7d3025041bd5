#include "UserDefaultsFile.h"

#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {
QMutex pathMutex;
QString overriddenPath;
} // namespace

QString UserDefaultsFile::filePath()
{
    {
        QMutexLocker locker(&pathMutex);
        if (!overriddenPath.isEmpty())
            return overriddenPath;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/UserDefaults.ini");
}

void UserDefaultsFile::setFilePath(const QString &path)
{
    QMutexLocker locker(&pathMutex);
    overriddenPath = path;
}

std::unique_ptr<QSettings> UserDefaultsFile::open()
{
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}
