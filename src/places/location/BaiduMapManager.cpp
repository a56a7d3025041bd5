/*
 * Finds the device's position once, has it turned into an address and reports the outcome to a
 * delegate. A start attaches to the position source; a position goes through positionFound to the
 * geocode provider and comes back in addressFound, while a failure ends in locatingFailed. These
 * paths finish in viewWillDisappear, which drops the delegate, so a delegate has to be set again
 * before the next request. The last address, provider, settings opener and timeout are shared by
 * all locators through one static state.
 */
#include "BaiduMapManager.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "DeviceManager.h"
#include "LocationServices.h"
#include "RQNearestCityGeocoder.h"
#include "RQSettingsBundles.h"
#include "ThirdPartyManager.h"
#include "UserDefaultsFile.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

namespace {

struct BaiduMapSharedState
{
    // A QPointer, so it turns null by itself when the application object deletes the locator as
    // its child, and share() can then make a new one.
    QPointer<BaiduMapManager> shared;
    RQReverseGeoCodeResult lastResult;
    std::shared_ptr<RQGeocodeProvider> provider;
    std::function<bool()> settingsOpener;
    int positionTimeoutMs = 10000;
};

BaiduMapSharedState &baiduMapState()
{
    static BaiduMapSharedState state;
    return state;
}

// Tests one bit of the mask the delegate returns. A null delegate answers nothing, so callers may
// call through the pointer once this is true.
bool delegateAnswers(BaiduMapManagerDelegate *delegate, BaiduMapManagerDelegate::Call call)
{
    return delegate && (delegate->answeredCalls() & call);
}

} // namespace

BaiduMapManager::BaiduMapManager(QObject *parent)
    : QObject(parent)
{
}

BaiduMapManager::~BaiduMapManager()
{
    m_delegate = nullptr;
    detachSource();
}

BaiduMapManager *BaiduMapManager::replaceLocator(QPointer<BaiduMapManager> &locator, QObject *owner,
                                                 BaiduMapManagerDelegate *delegate)
{
    // The old locator lives on until the event loop deletes it, so its delegate has to be cleared
    // at once. The deferred deletion also lets a delegate replace the locator from inside that
    // locator's own report.
    if (locator) {
        locator->setDelegate(nullptr);
        locator->deleteLater();
    }
    locator = new BaiduMapManager(owner);
    locator->setDelegate(delegate);
    return locator;
}

BaiduMapManager *BaiduMapManager::share()
{
    BaiduMapSharedState &state = baiduMapState();
    if (!state.shared)
        state.shared = new BaiduMapManager(QCoreApplication::instance());
    return state.shared;
}

void BaiduMapManager::resetShare()
{
    BaiduMapSharedState &state = baiduMapState();
    // Deleted before the state is overwritten, since the assignment clears the only pointer held
    // here. It also puts the timeout back to 10000 ms.
    delete state.shared.data();
    state = BaiduMapSharedState{};
}

QString BaiduMapManager::mapAccessKey(qint64 appType)
{
    // Only editions 5 and 6 have a key of their own; the values are deployment settings.
    if (appType != 5 && appType != 6)
        return QString();
    // Edition 5 reads "ThirdParty/mapAccessKey.5"; settings that can't be opened give an empty
    // string, the same as an edition without a key.
    const auto settings = UserDefaultsFile::open();
    return settings ? settings->value(QStringLiteral("ThirdParty/mapAccessKey.%1").arg(appType)).toString() : QString();
}

void BaiduMapManager::openBaiduMapManager()
{
    // The engine draws nothing of its own here; it is open once its edition's key was read.
    mapAccessKey(ThirdPartyManager::currentAppType());
    m_engineOpened = true;
}

bool BaiduMapManager::isOpenUserDeviceLocation()
{
    return DeviceManager::isOpenUserDeviceLocation();
}

void BaiduMapManager::setGeocodeProvider(std::shared_ptr<RQGeocodeProvider> provider)
{
    baiduMapState().provider = std::move(provider);
}

std::shared_ptr<RQGeocodeProvider> BaiduMapManager::geocodeProvider()
{
    BaiduMapSharedState &state = baiduMapState();
    // Made on first use and again after a null provider was set, so callers get a usable provider
    // without checking.
    if (!state.provider)
        state.provider = std::make_shared<RQNearestCityGeocoder>();
    return state.provider;
}

void BaiduMapManager::setSettingsOpener(std::function<bool()> opener)
{
    baiduMapState().settingsOpener = std::move(opener);
}

void BaiduMapManager::setPositionTimeout(int milliseconds)
{
    // Zero and negative values become 1 ms, so the source is given a positive timeout.
    baiduMapState().positionTimeoutMs = qMax(1, milliseconds);
}

int BaiduMapManager::positionTimeout()
{
    return baiduMapState().positionTimeoutMs;
}

// Returns a copy. It is default-constructed until a first address is found, and a failed lookup
// leaves the earlier address in place.
RQReverseGeoCodeResult BaiduMapManager::geoCodeResult()
{
    return baiduMapState().lastResult;
}

void BaiduMapManager::startLocation()
{
    if (!isOpenUserDeviceLocation()) {
        failLocatingLater();
        return;
    }
    attachSource();
    if (!m_source) {
        failLocatingLater();
        return;
    }
    m_locating = true;
    m_source->requestUpdate(positionTimeout());
}

void BaiduMapManager::failLocatingLater()
{
    m_locating = true;
    // Taking a new number lets a later request overtake this failure: if this one is 3 and a
    // geocoding request then takes 4, the timer finds 4 and reports nothing. m_locating is set
    // first because locatingFailed ignores calls while it is false.
    const quint64 request = ++m_geocodeRequest;
    QTimer::singleShot(0, this, [this, request] {
        if (request == m_geocodeRequest)
            locatingFailed(RQError(kLocationOffCode, kLocationOffText));
    });
}

// With location off, the caller gets the code-100 error here and the delegate gets it again later
// from the event loop, so a screen handling both should expect two notices.
RQError BaiduMapManager::startLocationAndCheckLocationService()
{
    // An undecided permission counts as usable: this platform asks nobody, the first position
    // makes it an allowed one.
    const RQError error = isOpenUserDeviceLocation() ? RQError() : RQError(kLocationOffCode, kLocationOffText);
    startLocation();
    return error;
}

void BaiduMapManager::stopLocation()
{
    detachSource();
}

void BaiduMapManager::attachSource()
{
    // Drops earlier connections first; otherwise a second start would leave two sets and each
    // position would arrive twice.
    detachSource();
    m_source = LocationServices::source();
    if (!m_source)
        return;
    m_positionConnection = connect(m_source, &RQGeoPositionInfoSource::positionUpdated, this,
                                   [this](const RQGeoPositionInfo &info) { positionFound(info); });
    m_errorConnection = connect(m_source, &RQGeoPositionInfoSource::errorOccurred, this,
                                [this](RQGeoPositionInfoSource::Error error) {
                                    if (error == RQGeoPositionInfoSource::NoError)
                                        return;
                                    // No fresh fix in time: the last one the source had still
                                    // tells the city, as a phone's location service answers.
                                    if (error == RQGeoPositionInfoSource::UpdateTimeoutError && m_source
                                        && m_source->lastKnownPosition().isValid()) {
                                        positionFound(m_source->lastKnownPosition());
                                        return;
                                    }
                                    const bool refused = error == RQGeoPositionInfoSource::AccessError
                                                      || error == RQGeoPositionInfoSource::ClosedError;
                                    // AccessError and ClosedError give code 100, while other
                                    // errors, including a timeout without a valid last position,
                                    // give code 101.
                                    locatingFailed(refused ? RQError(kLocationOffCode, kLocationOffText)
                                                           : RQError(kLocationFailedCode, kLocationFailedText));
                                });
}

// Safe to repeat, as disconnecting an empty or already broken connection does nothing. The source
// itself is only let go of, not deleted.
void BaiduMapManager::detachSource()
{
    disconnect(m_positionConnection);
    disconnect(m_errorConnection);
    m_source = nullptr;
}

void BaiduMapManager::positionFound(const RQGeoPositionInfo &info)
{
    // Ignores a position that arrives when no request is under way, for instance after
    // viewWillDisappear.
    if (!m_locating)
        return;
    viewWillAppear();
    stopLocation();
    // The delegate may delete this locator during its call, so members are touched afterwards only
    // if the guard still holds.
    QPointer<BaiduMapManager> alive(this);
    if (delegateAnswers(m_delegate, BaiduMapManagerDelegate::AnswersUserLocation))
        m_delegate->startLocationWithUserLocation(info);
    if (!alive)
        return;
    // The shared locator goes on to geocode even without a listener, because the address is kept
    // as the last result. Another locator stops here when its delegate doesn't want an address,
    // which saves the lookup.
    const bool isShared = baiduMapState().shared == this;
    if (!isShared && !delegateAnswers(m_delegate, BaiduMapManagerDelegate::AnswersResult)) {
        m_locating = false;
        viewWillDisappear();
        return;
    }
    baiduLocationWithCoordinate(info.coordinate());
}

void BaiduMapManager::locatingFailed(const RQError &error)
{
    if (!m_locating)
        return;
    m_locating = false;
    stopLocation();
    // Code 100 passes through unchanged and anything else is reported as 101, so the delegate sees
    // only these two codes from locating.
    const RQError reported = error.code() == kLocationOffCode ? error : RQError(kLocationFailedCode, kLocationFailedText);
    QPointer<BaiduMapManager> alive(this);
    if (delegateAnswers(m_delegate, BaiduMapManagerDelegate::AnswersError))
        m_delegate->didFailedWithError(reported);
    if (alive)
        viewWillDisappear();
}

// Can be called directly with a point, without locating first. The answer may come after the
// locator is gone, so the callback holds a guarded pointer instead of this. With two calls in a
// row numbered 1 and 2, the answer to 1 finds 2 as the current number and is dropped.
void BaiduMapManager::baiduLocationWithCoordinate(const RQGeoCoordinate &coordinate)
{
    m_geocoderAttached = true;
    m_locating = true;
    const quint64 request = ++m_geocodeRequest;
    QPointer<BaiduMapManager> alive(this);
    geocodeProvider()->reverseGeocode(coordinate, [alive, request](const RQReverseGeoCodeResult &result, int errorCode) {
        // A locator that went, let go of the geocoder or asked again hears nothing of this one.
        if (!alive || alive->m_geocodeRequest != request || !alive->m_geocoderAttached)
            return;
        alive->addressFound(result, errorCode);
    });
}

void BaiduMapManager::addressFound(const RQReverseGeoCodeResult &result, int errorCode)
{
    // Cleared before the delegate is called, so isLocating() is already false inside its callback.
    m_locating = false;
    // Counted whatever the outcome, with the address found (none on a failure).
    ThirdPartyManager::logEventID(kUsageEventId, result.address.isNull() ? QStringLiteral("") : result.address);
    QPointer<BaiduMapManager> alive(this);
    if (errorCode != 0) {
        // The provider's own error code is passed on, with a fixed text, unlike locating failures,
        // which are reduced to two codes.
        if (delegateAnswers(m_delegate, BaiduMapManagerDelegate::AnswersError))
            m_delegate->didFailedWithError(RQError(errorCode, kGeocodeFailedText));
    } else {
        // Stored before the delegate is told, so geoCodeResult() already returns the new address
        // inside the callback. Any locator's success replaces it, not just the shared one's.
        baiduMapState().lastResult = result;
        if (delegateAnswers(m_delegate, BaiduMapManagerDelegate::AnswersResult))
            m_delegate->startLocationWithResult(result);
    }
    if (alive)
        viewWillDisappear();
}

void BaiduMapManager::viewWillAppear()
{
    m_geocoderAttached = true;
}

// Ends whatever is under way without a report: with the geocoder detached a pending answer is
// ignored, and with m_locating false a queued failure is too. It also runs after a report, so a
// request started inside the delegate's callback is cancelled by it.
void BaiduMapManager::viewWillDisappear()
{
    m_delegate = nullptr;
    m_geocoderAttached = false;
    m_locating = false;
    detachSource();
}

// The block is copied into the settings action, so it may outlive the caller's scope. It runs only
// for "设置"; choosing "暂不" calls nothing.
AlertViewController *BaiduMapManager::alertOpenMapSettingWithCompleteBlock(const std::function<void(bool)> &block)
{
    const QString message = QStringLiteral("请到设置->隐私->定位服务中开启【%1】定位服务，以便应用能够准确获取您的位置信息")
                                .arg(DeviceManager::appDisplayName());
    AlertAction *later = AlertAction::actionWithTitle(QStringLiteral("暂不"), AlertAction::StylePlain, nullptr);
    AlertAction *settings = AlertAction::actionWithTitle(QStringLiteral("设置"), AlertAction::StylePlain, [block](AlertAction *) {
        // Read when the button is pressed, not when the alert is built, so an opener set while the
        // alert is showing is the one used.
        const std::function<bool()> &opener = baiduMapState().settingsOpener;
        if (opener)
            opener();
        else
            RQSettingsBundles::openSettingWindow();
        // The caller learns that the user chose the settings, opened or not.
        if (block)
            block(true);
    });
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("定位服务已关闭"), message, {later, settings});
    alert->setObjectName(QStringLiteral("locationOffAlert"));
    alert->show();
    return alert;
}

#include "moc_BaiduMapManager.cpp"
