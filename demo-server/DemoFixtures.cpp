#include "DemoFixtures.h"

#include "DemoBackendConfig.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>

#include <filesystem>
#include <system_error>

// What each file held when last read, and the size and time it had then.
struct DemoFixtures::Cache
{
    struct Entry
    {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        QJsonObject object;
    };
    QMutex mutex;
    QHash<QString, Entry> entries;
};

namespace {

// The file's size and modification time; false when it cannot be read.
bool fixtureStamp(const QString &path, std::filesystem::file_time_type *modified, std::uintmax_t *size)
{
    std::error_code error;
    const std::filesystem::path file(path.toStdU16String());
    *modified = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    *size = std::filesystem::file_size(file, error);
    return !error;
}

} // namespace

DemoFixtures::DemoFixtures(const QString &dir)
    : m_dir(dir.isEmpty() ? DemoBackendConfig::defaultFixturesDir() : dir), m_cache(std::make_shared<Cache>())
{
}

QString DemoFixtures::path(const QString &name) const
{
    return QDir(m_dir).filePath(name);
}

bool DemoFixtures::exists(const QString &name) const
{
    return QFile::exists(path(name));
}

QJsonObject DemoFixtures::object(const QString &name, QString *error) const
{
    const QString filePath = path(name);
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    const bool stamped = fixtureStamp(filePath, &modified, &size);
    if (stamped) {
        QMutexLocker locker(&m_cache->mutex);
        const auto found = m_cache->entries.constFind(filePath);
        if (found != m_cache->entries.cend() && found->modified == modified && found->size == size)
            return found->object;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("fixture %1 not found in %2").arg(name, m_dir);
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("fixture %1 is not a JSON object: %2").arg(name, parseError.errorString());
        return {};
    }
    const QJsonObject object = document.object();
    if (stamped) {
        QMutexLocker locker(&m_cache->mutex);
        m_cache->entries.insert(filePath, Cache::Entry{modified, size, object});
    }
    return object;
}

QStringList DemoFixtures::names(const QString &wildcard) const
{
    return QDir(m_dir).entryList({wildcard}, QDir::Files, QDir::Name);
}
