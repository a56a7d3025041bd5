#include "RQLocationSetting.h"

#include "LocationServices.h"
#include "RQPositionModule.h"
#include "UserDefaultsFile.h"

#include <QFile>
#include <QSettings>

namespace {

const QString kLocationPermissionKey = QStringLiteral("Location/permission");
const QString kLocationNmeaFileKey = QStringLiteral("Location/nmeaFile");

QString locationSettingValue(const QString &key)
{
    const auto settings = UserDefaultsFile::open();
    return settings ? settings->value(key).toString() : QString();
}

void setLocationSettingValue(const QString &key, const QString &value)
{
    if (const auto settings = UserDefaultsFile::open()) {
        if (value.isEmpty())
            settings->remove(key);
        else
            settings->setValue(key, value);
        UserDefaultsFile::save(*settings);
    }
}

} // namespace

RQLocationSetting::Permission RQLocationSetting::permission()
{
    const QString value = locationSettingValue(kLocationPermissionKey).trimmed().toLower();
    if (value == QLatin1String("off"))
        return Off;
    if (value == QLatin1String("denied"))
        return Denied;
    return Undecided;
}

void RQLocationSetting::setPermission(Permission permission)
{
    const QString value = permission == Off ? QStringLiteral("off")
                        : permission == Denied ? QStringLiteral("denied") : QStringLiteral("undecided");
    setLocationSettingValue(kLocationPermissionKey, value);
}

QString RQLocationSetting::nmeaFile()
{
    return locationSettingValue(kLocationNmeaFileKey);
}

void RQLocationSetting::setNmeaFile(const QString &path)
{
    setLocationSettingValue(kLocationNmeaFileKey, path);
}

void RQLocationSetting::apply()
{
    const Permission current = permission();
    const QString file = nmeaFile();
    if (current == Off) {
        // Closed location services: the machine offers no source at all.
        LocationServices::setSourceFactory([](QObject *) -> RQGeoPositionInfoSource * { return nullptr; });
    } else if (!file.isEmpty()) {
        LocationServices::setSourceFactory([file](QObject *parent) -> RQGeoPositionInfoSource * {
            auto device = std::make_unique<QFile>(file);
            // A log that cannot be read leaves the machine without a source, so locating
            // reports its failure instead of waiting for nothing.
            if (!device->open(QIODevice::ReadOnly))
                return nullptr;
            return RQPositionModule::createNmeaReplaySource(std::move(device), parent);
        });
    } else {
        LocationServices::setSourceFactory({});
    }
    if (current == Denied)
        LocationServices::setAuthorizationStatus(LocationServices::Denied);
}
