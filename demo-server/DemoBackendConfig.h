#pragma once

#include <QString>
#include <QStringList>

// Settings of one demo back end. The authenticator salt and the private key are secrets
// shared with the application: they come from here and are never printed.
class DemoBackendConfig
{
public:
    static constexpr quint16 DefaultPort = 8686;

    quint16 port = DefaultPort;
    QString salt = defaultSalt();
    QString privateKeyPath = defaultPrivateKeyPath();
    QString fixturesDir = defaultFixturesDir();
    int sessionLifetimeSeconds = 0; // 0: sessions expire only when told to
    bool verbose = false;

    static QString defaultSalt();
    static QString defaultPrivateKeyPath();
    static QString defaultFixturesDir();

    // Reads "port", "salt", "privateKey", "fixtures" and "sessionLifetime" from a JSON file over the current
    // values; relative paths are taken from the file's folder. False with a message on error.
    bool loadFile(const QString &path, QString *error);

    // --port N, --fixtures DIR, --salt TEXT, --private-key FILE, --config FILE,
    // --session-lifetime SECONDS, --verbose.
    // False with a message for an unknown option or a bad value.
    bool parseArguments(const QStringList &arguments, QString *error);

    static QString usage();
};
