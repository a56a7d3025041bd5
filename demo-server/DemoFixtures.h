#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

// The JSON fixture files of the demo corporation, named after their scenario
// ("login-two-corporations.json"); the server and the tests read the same files.
class DemoFixtures
{
public:
    explicit DemoFixtures(const QString &dir = QString());

    const QString &dir() const { return m_dir; }
    QString path(const QString &name) const;
    bool exists(const QString &name) const;

    // The file's JSON object; an empty object (and the reason in error) when it is missing or
    // not an object. A file is read again only when its size or modification time changed.
    QJsonObject object(const QString &name, QString *error = nullptr) const;

    // File names matching a wildcard such as "login-*.json", sorted.
    QStringList names(const QString &wildcard) const;

private:
    struct Cache;

    QString m_dir;
    // Shared by copies: the desks each hold one.
    std::shared_ptr<Cache> m_cache;
};
