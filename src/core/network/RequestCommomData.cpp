#include "RequestCommomData.h"

#include "DeviceManager.h"
#include "LoginVIPInf.h"
#include "RQDate.h"
#include "RQDigest.h"
#include "RQUserDefaults.h"
#include "RequestIPPortData.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QUrl>

TVX_REGISTER_RECORD(RequestCommomData)

const QString RequestCommomData::kDvmobilePrefix = QStringLiteral("WjrxbiLwsblwrw@");
const QString RequestCommomData::kDefalutPlatform = QStringLiteral("QDRAPPHV");
const QString RequestCommomData::kAuthenticatorSaltSettingsKey = QStringLiteral("Security/requestAuthenticatorSalt");

namespace {

// The salt shared with the gateway, kept in two halves joined at run time; a deployment sets
// its own through the setting above.
QString defaultSalt()
{
    return QStringLiteral("TvxGateway") + QStringLiteral("Salt!");
}

QString authenticatorSalt()
{
    const QString salt = UserDefaultsFile::open()->value(RequestCommomData::kAuthenticatorSaltSettingsKey).toString();
    return salt.isEmpty() ? defaultSalt() : salt;
}

// Whether the shared settings hold what is stored; guarded, as share() is called from any thread.
QMutex shareMutex;
bool shareLoaded = false;

void insertIfPresent(QVariantMap &map, const QString &key, const QString &value)
{
    if (!value.isNull())
        map.insert(key, value);
}

} // namespace

RequestCommomData *RequestCommomData::share()
{
    // Kept until the process ends: callers may hold the pointer.
    static RequestCommomData *const instance = new RequestCommomData;
    QMutexLocker locker(&shareMutex);
    if (!shareLoaded) {
        instance->platform = RQUserDefaults::inUsePlatform();
        if (instance->platform.isEmpty()) {
            instance->platform = kDefalutPlatform;
            RQUserDefaults::setInUsePlatform(instance->platform);
        }
        instance->updateServiceURL();
        shareLoaded = true;
    }
    return instance;
}

void RequestCommomData::reloadShare()
{
    QMutexLocker locker(&shareMutex);
    shareLoaded = false;
}

void RequestCommomData::updateServiceURL()
{
    QString gateway = RequestIPPortData::ip(RQUserDefaults::gatewayIPAddress(), RQUserDefaults::gatewayIPPort());
    if (gateway.isEmpty()) {
        RequestIPPortData::dataWithType(RequestIPPortData::kProductionType).saveIPPortToDataBase();
        gateway = RequestIPPortData::ip(RQUserDefaults::gatewayIPAddress(), RQUserDefaults::gatewayIPPort());
    }
    serviceGatewayURL = gateway;
    serviceDvmobileURL = RequestIPPortData::ip(RQUserDefaults::dvmobileIPAddress(), RQUserDefaults::dvmobileIPPort());
}

void RequestCommomData::saveAndUpdateGatewayIP(const QString &gatewayIP, const QString &gatewayPort,
                                               const QString &dvmobileIP, const QString &dvmobilePort)
{
    RQUserDefaults::setGatewayIPAddress(gatewayIP);
    RQUserDefaults::setGatewayIPPort(gatewayPort);
    RQUserDefaults::setDvmobileIPAddress(dvmobileIP);
    RQUserDefaults::setDvmobileIPPort(dvmobilePort);
    share()->updateServiceURL();
}

void RequestCommomData::updateIPAndPortInProductEnvironment()
{
    RequestIPPortData::dataWithType(RequestIPPortData::kProductionType).saveIPPortToDataBase();
    share()->updateServiceURL();
}

void RequestCommomData::saveInUsePlatform(const QString &platform)
{
    if (canSavePlatform())
        RQUserDefaults::setInUsePlatform(platform);
    share()->platform = platform;
}

void RequestCommomData::saveInImageURLType(const QVariant &imageURLType)
{
    RQUserDefaults::setInImageURL(imageURLType);
}

QString RequestCommomData::URLWithRelativeURL(const QString &relativeURL, const QString &baseURL, bool needSuffix)
{
    if (relativeURL.contains(QLatin1String("http://")) || relativeURL.contains(QLatin1String("https://")))
        return relativeURL;

    QString host = baseURL;
    host.remove(QStringLiteral("http://")).remove(QStringLiteral("https://"));

    QString path;
    QString service;
    if (relativeURL.contains(kDvmobilePrefix)) {
        path = QString(relativeURL).replace(kDvmobilePrefix, QStringLiteral("dvmobile/"));
        service = share()->serviceDvmobileURL;
    } else {
        path = QStringLiteral("APPGateway/") + relativeURL;
        service = share()->serviceGatewayURL;
    }
    if (host.isEmpty())
        host = service;
    const QString suffix = needSuffix && !path.contains(QLatin1String(".app")) ? QStringLiteral(".app") : QString();

    // Characters a URL may not hold become %XX (UTF-8); reserved characters stay as they are.
    const QString composed = host + QLatin1Char('/') + path + suffix;
    QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(composed, "!#$&'()*+,-./:;=?@_~[]"));
    if (!escaped.contains(QLatin1String("http")))
        escaped.prepend(QStringLiteral("http://"));
    return escaped;
}

QString RequestCommomData::authenticatorWithCurrentTime(const QString &currentTime)
{
    return RQDigest::md5_32UpperCase(authenticatorSalt() + currentTime);
}

QVariantMap RequestCommomData::addCommomPostDictionary(const QVariantMap &parameters)
{
    QVariantMap form;
    if (const auto user = UserInfo::userInfo()) {
        insertIfPresent(form, QStringLiteral("accesstoken"), user->accesstoken);
        insertIfPresent(form, QStringLiteral("depatementId"), user->depatementId);
        insertIfPresent(form, QStringLiteral("employeeId"), user->employeeId);
        insertIfPresent(form, QStringLiteral("corpid"), user->corpid);
    }
    DeviceManager *device = DeviceManager::share();
    insertIfPresent(form, QStringLiteral("machinecode"), device->deviceUUID());
    insertIfPresent(form, QStringLiteral("machinetype"), RQUserDefaults::deviceModel());
    insertIfPresent(form, QStringLiteral("version"), device->appVersion());
    form.insert(QStringLiteral("channelcode"), QStringLiteral("APP"));
    form.insert(QStringLiteral("terminalcode"), QStringLiteral("iOS"));
    insertIfPresent(form, QStringLiteral("platform"), share()->platform);
    const QString currentTime = RQDate::currentDateTime();
    form.insert(QStringLiteral("currenttime"), currentTime);
    if (const auto credentials = LoginVIPInf::share()) {
        insertIfPresent(form, QStringLiteral("account"), credentials->username);
        insertIfPresent(form, QStringLiteral("sign"), credentials->passwordRSA);
    }
    form.insert(QStringLiteral("authenticator"), authenticatorWithCurrentTime(currentTime));

    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        form.insert(it.key(), it.value());
    return form;
}

#include "moc_RequestCommomData.cpp"
