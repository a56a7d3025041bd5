#pragma once

#include "BaiduMapManagerDelegate.h"
#include "RQError.h"
#include "RQGeocodeProvider.h"
#include "RQReverseGeoCodeResult.h"

#include "RQGeoCoordinate.h"
#include "RQGeoPositionInfo.h"
#include "RQGeoPositionInfoSource.h"
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AlertViewController;

// The application's locator: asks the position source (the location module, see LocationServices)
// for the device's position, turns it into an address through the geocode provider and tells
// its delegate. A screen that locates makes and owns a locator of its own; the shared one
// keeps the last address any locator found. One locating request per delegate: after a report
// the locator lets go of its delegate.
class BaiduMapManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLocationOffCode = 100;
    static constexpr int kLocationFailedCode = 101;
    static inline const QString kLocationOffText = QStringLiteral("定位失败(定位服务未打开)");
    static inline const QString kLocationFailedText = QStringLiteral("定位失败");
    static inline const QString kGeocodeFailedText = QStringLiteral("反查失败");
    static inline const QString kUsageEventId = QStringLiteral("app_action_199");

    explicit BaiduMapManager(QObject *parent = nullptr);
    ~BaiduMapManager() override;

    static BaiduMapManager *share();
    // A fresh locator of `owner` reporting to `delegate`, put in place of `locator`: the old one
    // lets go of its delegate and goes, so a late report of it reaches no one.
    static BaiduMapManager *replaceLocator(QPointer<BaiduMapManager> &locator, QObject *owner,
                                           BaiduMapManagerDelegate *delegate);
    // Drops the shared locator, its last address and the provider and opener set (tests).
    static void resetShare();

    // Not owned; the delegate must outlive the locator or be cleared before it goes.
    void setDelegate(BaiduMapManagerDelegate *delegate) { m_delegate = delegate; }
    BaiduMapManagerDelegate *delegate() const { return m_delegate; }

    // Starts the map engine with the edition's access key (read from the settings).
    void openBaiduMapManager();
    bool isMapEngineOpened() const { return m_engineOpened; }
    // The 32-character access key of an edition: a deployment setting under
    // "ThirdParty/mapAccessKey.<edition>", empty when not configured. Never logged or shown.
    static QString mapAccessKey(qint64 appType);

    // Locates once and reports to the delegate.
    void startLocation();
    // A null error when location may be used, else the code-100 error; locates in both cases.
    RQError startLocationAndCheckLocationService();
    void stopLocation();
    // Reverse geocoding of one point, reported to the delegate.
    void baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate);

    // The last address found by any locator (the shared one keeps it).
    static RQReverseGeoCodeResult geoCodeResult();
    static bool isOpenUserDeviceLocation();
    // The location-off alert: "暂不" closes it; "设置" opens the application's settings and hands
    // the block whether they opened.
    // The alert is answered as "locationOffAlert".
    static AlertViewController *alertOpenMapSettingWithCompleteBlock(const std::function<void(bool)> &block);

    // Re-attaches the locator to the geocoder / lets go of the delegate and the position source.
    void viewWillAppear();
    void viewWillDisappear();

    // Whether a locating or geocoding request is under way.
    bool isLocating() const { return m_locating; }

    // The geocode provider of every locator; null returns to the bundled city-centre table.
    static void setGeocodeProvider(std::shared_ptr<RQGeocodeProvider> provider);
    static std::shared_ptr<RQGeocodeProvider> geocodeProvider();
    // What "设置" opens; answers whether something opened (tests replace it).
    static void setSettingsOpener(std::function<bool()> opener);
    // How long a position may take before locating fails, in milliseconds.
    static void setPositionTimeout(int milliseconds);
    static int positionTimeout();

private:
    void positionFound(const RQGeoPositionInfo &info);
    void locatingFailed(const RQError &error);
    // Location is off or no source is there: reported from the event loop like any other answer,
    // never inside the caller's call.
    void failLocatingLater();
    void addressFound(const RQReverseGeoCodeResult &result, int errorCode);
    void attachSource();
    void detachSource();

    BaiduMapManagerDelegate *m_delegate = nullptr;
    bool m_engineOpened = false;
    bool m_geocoderAttached = true;
    bool m_locating = false;
    // Ties the geocoder's answers to this locator and its current request.
    quint64 m_geocodeRequest = 0;
    QPointer<RQGeoPositionInfoSource> m_source;
    QMetaObject::Connection m_positionConnection;
    QMetaObject::Connection m_errorConnection;
};
