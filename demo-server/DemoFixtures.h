#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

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
    // not an object.
    QJsonObject object(const QString &name, QString *error = nullptr) const;

    // File names matching a wildcard such as "login-*.json", sorted.
    QStringList names(const QString &wildcard) const;

private:
    QString m_dir;
};
