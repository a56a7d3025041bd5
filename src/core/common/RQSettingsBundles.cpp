#include "RQSettingsBundles.h"

#include "UserDefaultsFile.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUrl>

namespace {

const QString debugModeKey = QStringLiteral("DebugModeID");

} // namespace

// Outside any namespace: the resource's registration function lives in the global one.
static void initBundleResource()
{
    // The bundle is compiled into a static library; its resource must be pulled in by hand.
    Q_INIT_RESOURCE(settingsbundle);
}

QString RQSettingsBundles::settingsBundleRootPath()
{
    return QStringLiteral(":/Settings.bundle/Root.json");
}

void RQSettingsBundles::registerDefaultsFromSettingsBundle()
{
    initBundleResource();
    registerDefaultsFromSettingsBundle(settingsBundleRootPath());
}

void RQSettingsBundles::registerDefaultsFromSettingsBundle(const QString &rootPath)
{
    QFile file(rootPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray specifiers =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("PreferenceSpecifiers")).toArray();

    QVariantMap defaults;
    for (const QJsonValue &value : specifiers) {
        const QJsonObject specifier = value.toObject();
        const QString key = specifier.value(QLatin1String("Key")).toString();
        const QJsonValue defaultValue = specifier.value(QLatin1String("DefaultValue"));
        if (key.isEmpty() || defaultValue.isUndefined() || defaultValue.isNull())
            continue;
        defaults.insert(key, defaultValue.toVariant());
    }
    if (defaults.isEmpty())
        return;

    const std::unique_ptr<QSettings> settings = UserDefaultsFile::open();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!settings->contains(it.key()))
            settings->setValue(it.key(), it.value());
    }
    UserDefaultsFile::save(*settings);
}

bool RQSettingsBundles::openSettingWindow()
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(UserDefaultsFile::filePath()));
}

void RQSettingsBundles::setIsDebugMode(bool isDebugMode)
{
    const std::unique_ptr<QSettings> settings = UserDefaultsFile::open();
    settings->setValue(debugModeKey, isDebugMode);
    UserDefaultsFile::save(*settings);
}

bool RQSettingsBundles::isDebugMode()
{
    return UserDefaultsFile::open()->value(debugModeKey, false).toBool();
}
