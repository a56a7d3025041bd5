#include "DemoFixtures.h"

#include "DemoBackendConfig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

DemoFixtures::DemoFixtures(const QString &dir)
    : m_dir(dir.isEmpty() ? DemoBackendConfig::defaultFixturesDir() : dir)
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
    QFile file(path(name));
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
    return document.object();
}

QStringList DemoFixtures::names(const QString &wildcard) const
{
    return QDir(m_dir).entryList({wildcard}, QDir::Files, QDir::Name);
}
