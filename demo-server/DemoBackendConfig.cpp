#include "DemoBackendConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

QString DemoBackendConfig::defaultSalt()
{
    // Equal to the default of the application's own setting.
    return QStringLiteral("TvxGatewaySalt!");
}

QString DemoBackendConfig::defaultPrivateKeyPath()
{
    return QStringLiteral(TVX_DEMO_SERVER_DIR "/keys/private_key.pem");
}

QString DemoBackendConfig::defaultFixturesDir()
{
    return QStringLiteral(TVX_DEMO_SERVER_DIR "/fixtures");
}

bool DemoBackendConfig::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the configuration file %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("the configuration file %1 is not a JSON object").arg(path);
        return false;
    }
    const QJsonObject object = document.object();
    const QDir base = QFileInfo(path).absoluteDir();
    if (object.contains(QLatin1String("port"))) {
        const int value = object.value(QLatin1String("port")).toInt(-1);
        if (value < 0 || value > 65535) {
            *error = QStringLiteral("bad port in %1").arg(path);
            return false;
        }
        port = quint16(value);
    }
    if (object.contains(QLatin1String("salt")))
        salt = object.value(QLatin1String("salt")).toString();
    if (object.contains(QLatin1String("privateKey")))
        privateKeyPath = base.absoluteFilePath(object.value(QLatin1String("privateKey")).toString());
    if (object.contains(QLatin1String("sessionLifetime")))
        sessionLifetimeSeconds = qMax(0, object.value(QLatin1String("sessionLifetime")).toInt());
    if (object.contains(QLatin1String("fixtures")))
        fixturesDir = base.absoluteFilePath(object.value(QLatin1String("fixtures")).toString());
    return true;
}

bool DemoBackendConfig::parseArguments(const QStringList &arguments, QString *error)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (option == QLatin1String("--verbose")) {
            verbose = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("unknown option or missing value: %1").arg(option);
            return false;
        }
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--port")) {
            bool ok = false;
            const uint number = value.toUInt(&ok);
            if (!ok || number > 65535) {
                *error = QStringLiteral("bad port: %1").arg(value);
                return false;
            }
            port = quint16(number);
        } else if (option == QLatin1String("--fixtures")) {
            fixturesDir = QDir(value).absolutePath();
        } else if (option == QLatin1String("--salt")) {
            salt = value;
        } else if (option == QLatin1String("--private-key")) {
            privateKeyPath = QFileInfo(value).absoluteFilePath();
        } else if (option == QLatin1String("--session-lifetime")) {
            bool ok = false;
            sessionLifetimeSeconds = value.toInt(&ok);
            if (!ok || sessionLifetimeSeconds < 0) {
                *error = QStringLiteral("bad session lifetime: %1").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--config")) {
            if (!loadFile(value, error))
                return false;
        } else {
            *error = QStringLiteral("unknown option: %1").arg(option);
            return false;
        }
    }
    return true;
}

QString DemoBackendConfig::usage()
{
    return QStringLiteral(
        "usage: torvex-demo-server [--port N] [--fixtures DIR] [--salt TEXT]\n"
        "                          [--private-key FILE] [--config FILE]\n"
        "                          [--session-lifetime SECONDS] [--verbose]\n"
        "  --port N            port on 127.0.0.1 (default %1; 0 picks a free one)\n"
        "  --fixtures DIR      folder of the JSON fixtures\n"
        "  --salt TEXT         request authenticator salt (the application's default when left out)\n"
        "  --private-key FILE  RSA private key that opens the password sign\n"
        "  --config FILE       JSON file with \"port\", \"salt\", \"privateKey\", \"fixtures\",\n"
        "                      \"sessionLifetime\"\n"
        "  --session-lifetime SECONDS  sessions expire this long after login (0: never)\n"
        "  --verbose           print one line per request (path, action, result code)\n")
        .arg(DefaultPort);
}
