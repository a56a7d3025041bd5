#include "LocalLogFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
QString g_folder;
}

LocalLogFile::LocalLogFile(const QString &fileName) : m_fileName(fileName) {}

void LocalLogFile::setFolder(const QString &folder)
{
    g_folder = folder;
}

QString LocalLogFile::folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs");
}

QString LocalLogFile::path() const
{
    return folder() + QLatin1Char('/') + m_fileName;
}

bool LocalLogFile::append(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    QDir().mkpath(folder());
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    file.write(text.toUtf8() + '\n');
    return true;
}

QString LocalLogFile::readAll() const
{
    QMutexLocker lock(&m_mutex);
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
