#pragma once

#include "BaseEntity.h"

#include <QString>
#include <QVariantMap>

// The request settings: the platform code and the two service base addresses the request road
// reads at every post, worked out from the environment stored on the device. Also builds the
// URL of an action and the common parameters of every post.
class RequestCommomData : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString platform MEMBER platform)
    Q_PROPERTY(QString serviceGatewayURL MEMBER serviceGatewayURL)
    Q_PROPERTY(QString serviceDvmobileURL MEMBER serviceDvmobileURL)
    TVX_RECORD(RequestCommomData)
public:
    QString platform;
    QString serviceGatewayURL;  // host with scheme, ":port" when a port is set
    QString serviceDvmobileURL;

    // Actions written with this prefix go to the mobile service.
    static const QString kDvmobilePrefix;   // "WjrxbiLwsblwrw@"
    static const QString kDefalutPlatform;  // "QDRAPPHV"
    // Where the request authenticator's salt is kept; the salt itself is never logged or shown.
    static const QString kAuthenticatorSaltSettingsKey;

    // The shared settings, made on first use from the stored platform (the default one is
    // stored when none is) and the stored environment.
    static RequestCommomData *share();
    // Forgets the shared settings: the next share() works them out again from what is stored
    // then (for when the stored settings were replaced underneath). The instance stays the same.
    static void reloadShare();
    static QString defalutPlatform() { return kDefalutPlatform; }

    // Recomputes both base addresses from the stored environment; with no gateway stored, the
    // production entry is stored and used.
    void updateServiceURL();

    static void saveAndUpdateGatewayIP(const QString &gatewayIP, const QString &gatewayPort, const QString &dvmobileIP,
                                       const QString &dvmobilePort);
    static void updateIPAndPortInProductEnvironment();
    static bool canSavePlatform() { return true; }
    static void saveInUsePlatform(const QString &platform);
    static void saveInImageURLType(const QVariant &imageURLType);

    // The URL of an action: an absolute address unchanged; "WjrxbiLwsblwrw@name" on the mobile
    // service as "dvmobile/name"; any other name on the gateway as "APPGateway/name"; ".app"
    // appended once when asked; percent-escaped as UTF-8; "http://" when no scheme is given.
    static QString URLWithRelativeURL(const QString &relativeURL, const QString &baseURL, bool needSuffix);

    // The common parameters of a post with the caller's on top (the caller wins every
    // collision); values that are absent are left out, never sent as empty texts.
    static QVariantMap addCommomPostDictionary(const QVariantMap &parameters);

    // The 32 upper-case hexadecimal digits of MD5(salt + currentTime).
    static QString authenticatorWithCurrentTime(const QString &currentTime);
};
