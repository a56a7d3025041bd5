/*
 * Checks how a position becomes a city and address, and how each way of failing is reported.
 * Positions come from a log file chosen through RQLocationSetting; a locator hands them to a
 * geocoder and reports to a delegate that records the calls. Since answers arrive through the
 * event loop, tests start a locator, poll with waitUntil and then look at the record. The last
 * address, the geocoder and the shared locators are reached through static calls, so they outlive
 * a single locator and the order of steps within a test matters.
 */
#include "DatesTestWindow.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaiduMapManager.h"
#include "LocationServices.h"
#include "RQLocationManager.h"
#include "RQLocationSetting.h"
#include "RQNearestCityGeocoder.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UsageStatistics.h"
#include "UserDefaultsFile.h"

#include <QSettings>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Registers the hook while globals are initialised, so no test has to call it. It covers the
// shared locators and the source factory, which do not belong to the fixture.
const tvx::test::ResetHookRegistration locatorReset([] {
    BaiduMapManager::resetShare();
    RQLocationManager::resetShare();
    LocationServices::setSourceFactory({});
});

// Hears what a locator reports; answers only the calls it is told to.
class RecordingLocatorDelegate : public BaiduMapManagerDelegate
{
public:
    // The mask is only handed to the locator through answeredCalls(). The callbacks record
    // whatever arrives without checking it, so a call the mask leaves out shows up in the lists if
    // the locator makes it anyway.
    explicit RecordingLocatorDelegate(int answers = AnswersAll) : m_answers(answers) {}
    int answeredCalls() const override { return m_answers; }
    void startLocationWithUserLocation(const RQGeoPositionInfo &userLocation) override { positions.append(userLocation); }
    void startLocationWithResult(const RQReverseGeoCodeResult &result) override { results.append(result); }
    void didFailedWithError(const RQError &error) override { errors.append(error); }
    int reports() const { return int(positions.size() + results.size() + errors.size()); }

    QList<RQGeoPositionInfo> positions;
    QList<RQReverseGeoCodeResult> results;
    QList<RQError> errors;

private:
    int m_answers;
};

// A geocoder that always fails with its code.
class FailingGeocoder : public RQGeocodeProvider
{
public:
    // Fails from the event loop rather than inside the call. The count rises after the completion
    // has returned, so answers == 1 means that the caller has already dealt with the error. The
    // geocoder must still exist when the timer fires, because the lambda uses it.
    void reverseGeocode(const RQGeoCoordinate &, Completion completion) override
    {
        QTimer::singleShot(0, [this, completion] {
            completion({}, 37);
            ++answers;
        });
    }
    int answers = 0;
};

class LocationTest : public DatesTestWindow
{
protected:
    void SetUp() override
    {
        DatesTestWindow::SetUp();
        // Limits the wait for a position. The row with a silent source in the failure test needs
        // this to run out while waitUntil is still polling.
        BaiduMapManager::setPositionTimeout(200);
    }

    // Location from the demo log of a position in Shanghai, with the permission given.
    static void useDemoLog(RQLocationSetting::Permission permission = RQLocationSetting::Undecided)
    {
        // File and permission are both set before apply(), the same order the failure test keeps.
        // The default Undecided does not block a start: the first locating test ends with
        // AuthorizedWhenInUse.
        RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
        RQLocationSetting::setPermission(permission);
        RQLocationSetting::apply();
    }
};

TEST_F(LocationTest, NearestCityCentreNamesTheCity)
{
    struct Row
    {
        RQGeoCoordinate point;
        const char *city;
        const char *address;
    };
    // A municipality is written once, as in 上海市黄浦区, while 长沙市 follows its province 湖南省. The 香港 row
    // stops at the city, with no district or street.
    const Row rows[] = {
        // In the gazetteer's cities the nearest street follows the city.
        {RQGeoCoordinate(31.2304, 121.4737), "上海市", "上海市黄浦区老西门街道"},
        {RQGeoCoordinate(39.99, 116.31), "北京市", "北京市海淀区八里庄街道"},
        {RQGeoCoordinate(28.23, 112.94), "长沙市", "湖南省长沙市岳麓区东方红街道"},
        {RQGeoCoordinate(24.49, 118.10), "厦门市", "福建省厦门市思明区厦港街道"},
        {RQGeoCoordinate(22.30, 114.17), "香港", "香港特别行政区香港"},
    };
    for (const Row &row : rows) {
        // Starts at -1 so that a lookup that leaves the code untouched fails the check for 0.
        int errorCode = -1;
        const RQReverseGeoCodeResult result = RQNearestCityGeocoder::nearestCity(row.point, &errorCode);
        EXPECT_EQ(errorCode, 0);
        EXPECT_EQ(result.addressDetail.city, QString::fromUtf8(row.city));
        EXPECT_EQ(result.address, QString::fromUtf8(row.address));
    }
    EXPECT_GT(RQNearestCityGeocoder::cityCentres().size(), 300);
    // Far out at sea, or no point at all: no address.
    int errorCode = 0;
    RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(10.0, 150.0), &errorCode);
    EXPECT_EQ(errorCode, RQNearestCityGeocoder::kNoResultCode);
    RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(), &errorCode);
    EXPECT_EQ(errorCode, RQNearestCityGeocoder::kNoResultCode);
    // Rows that do not read are skipped.
    const auto parsed = RQNearestCityGeocoder::parseCityCentres("# head\n310100\t上海市\t上海市\t31.2\t121.4\nbad\n1\tx\ty\tnorth\t1\n");
    // Of the four lines, the heading, the one without columns and the one whose latitude is
    // "north" drop out, leaving one. The assert stops the test before parsed[0] could be read from
    // an empty list.
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed[0].name, QStringLiteral("上海市"));
}

TEST_F(LocationTest, LocatesTheCityAndCountsTheAddressFound)
{
    useDemoLog();
    BaiduMapManager locator;
    RecordingLocatorDelegate delegate;
    locator.setDelegate(&delegate);
    // A null error means only that the service check passed; the position and address arrive later
    // through the delegate.
    EXPECT_TRUE(locator.startLocationAndCheckLocationService().isNull());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return delegate.results.size() == 1; }));
    ASSERT_EQ(delegate.positions.size(), 1);
    EXPECT_NEAR(delegate.positions[0].coordinate().latitude(), 31.2304, 0.001);
    EXPECT_EQ(delegate.results[0].addressDetail.city, QStringLiteral("上海市"));
    EXPECT_TRUE(delegate.errors.isEmpty());
    EXPECT_EQ(BaiduMapManager::geoCodeResult().addressDetail.city, QStringLiteral("上海市"));
    EXPECT_EQ(LocationServices::authorizationStatus(), LocationServices::AuthorizedWhenInUse);
    const QString usage = UsageStatistics::shared()->log().readAll();
    // With an empty address the search below would match any line with this event id, so it is
    // ruled out first.
    ASSERT_FALSE(delegate.results[0].address.isEmpty());
    EXPECT_TRUE(usage.contains(QStringLiteral("event %1 %2").arg(BaiduMapManager::kUsageEventId, delegate.results[0].address)));
    // The locator let go of its delegate: a second start reports to nobody.
    EXPECT_EQ(locator.delegate(), nullptr);
    locator.startLocation();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !locator.isLocating(); }));
    // Still the 2 reports of the first run, one position and one result; the second run has added
    // none.
    EXPECT_EQ(delegate.reports(), 2);
}

TEST_F(LocationTest, AReplacedLocatorReportsToNoOneAndGoes)
{
    useDemoLog();
    QObject owner;
    QPointer<BaiduMapManager> locator;
    RecordingLocatorDelegate first;
    RecordingLocatorDelegate second;
    BaiduMapManager *old = BaiduMapManager::replaceLocator(locator, &owner, &first);
    ASSERT_EQ(locator.data(), old);
    EXPECT_EQ(old->parent(), &owner);
    old->startLocationAndCheckLocationService();
    // The locator pointer moves on to the new object in the next call, so a second QPointer is
    // needed to see the old one destroyed.
    QPointer<BaiduMapManager> oldGuard(old);
    BaiduMapManager *fresh = BaiduMapManager::replaceLocator(locator, &owner, &second);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(locator.data(), fresh);
    EXPECT_EQ(fresh->delegate(), &second);
    fresh->startLocationAndCheckLocationService();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return second.results.size() == 1; }));
    // A position may come at once; the address found after the replacement goes to no one.
    EXPECT_TRUE(first.results.isEmpty()) << first.positions.size();
    EXPECT_TRUE(first.errors.isEmpty());
    // Runs any deletion still pending, so the null check does not depend on what waitUntil
    // happened to process.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldGuard.isNull());
}

TEST_F(LocationTest, APositionOnlyDelegateGetsNoGeocodingButTheSharedLocatorGeocodesAlone)
{
    useDemoLog();
    BaiduMapManager locator;
    // This delegate answers positions but not results, so locating is over once the position is in
    // and the shared address stays empty.
    RecordingLocatorDelegate delegate(BaiduMapManagerDelegate::AnswersUserLocation);
    locator.setDelegate(&delegate);
    locator.startLocation();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return delegate.positions.size() == 1; }));
    EXPECT_FALSE(locator.isLocating());
    EXPECT_TRUE(BaiduMapManager::geoCodeResult().isEmpty());

    // No delegate is set on the shared locator here, so the stored address is the sign that it
    // geocoded.
    BaiduMapManager::share()->startLocation();
    ASSERT_TRUE(tvx::test::waitUntil([] { return !BaiduMapManager::geoCodeResult().isEmpty(); }));
    EXPECT_EQ(BaiduMapManager::geoCodeResult().addressDetail.city, QStringLiteral("上海市"));
}

TEST_F(LocationTest, LocationOffDeniedOrSilentReportsItsFailure)
{
    struct Row
    {
        RQLocationSetting::Permission permission;
        QString nmeaFile;
        int code;
        QString text;
        bool checkFails;
    };
    // The first three rows fail the service check at once with code 100. The last file opens, so
    // the check passes, and code 101 comes only after the position timeout.
    const Row rows[] = {
        {RQLocationSetting::Off, QStringLiteral(":/places/demo-position.nmea"), 100, BaiduMapManager::kLocationOffText, true},
        {RQLocationSetting::Denied, QStringLiteral(":/places/demo-position.nmea"), 100, BaiduMapManager::kLocationOffText, true},
        // A log that cannot be opened leaves the machine without a source.
        {RQLocationSetting::Undecided, QStringLiteral("/nonexistent/position.nmea"), 100, BaiduMapManager::kLocationOffText, true},
        // A source that never gives a position: locating fails when the wait runs out.
        {RQLocationSetting::Undecided, QStringLiteral(":/places/city-centres.tsv"), 101, BaiduMapManager::kLocationFailedText, false},
    };
    for (const Row &row : rows) {
        RQLocationSetting::setNmeaFile(row.nmeaFile);
        RQLocationSetting::setPermission(row.permission);
        RQLocationSetting::apply();
        EXPECT_EQ(BaiduMapManager::isOpenUserDeviceLocation(), !row.checkFails);
        bool smallerAnswered = false;
        RQLocationManager::shareManager()->startLocate([&](const RQGeoPositionInfo &, const QVariantMap &) { smallerAnswered = true; });
        BaiduMapManager locator;
        RecordingLocatorDelegate delegate;
        locator.setDelegate(&delegate);
        // When the check fails, the error is both returned here and given to the delegate, which
        // must still hear it exactly once.
        const RQError checked = locator.startLocationAndCheckLocationService();
        EXPECT_EQ(checked.isNull(), !row.checkFails);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return delegate.errors.size() == 1; }));
        EXPECT_EQ(delegate.errors[0].code(), row.code);
        EXPECT_EQ(delegate.errors[0].domain(), row.text);
        EXPECT_TRUE(delegate.results.isEmpty());

        // The smaller locator asked alongside stays silent: off, refused or failed, it never answers.
        EXPECT_FALSE(smallerAnswered);
        // Gives callbacks still queued a chance to run before silence is checked again.
        flush();
        EXPECT_FALSE(smallerAnswered);
    }
}

TEST_F(LocationTest, FailedGeocodingSaysSoAndKeepsTheLastAddress)
{
    useDemoLog();
    // A successful run comes first, with the geocoder still working, so there is an address to
    // keep. Swapping the provider earlier would leave nothing to compare.
    BaiduMapManager::share()->startLocation();
    ASSERT_TRUE(tvx::test::waitUntil([] { return !BaiduMapManager::geoCodeResult().isEmpty(); }));
    BaiduMapManager::setGeocodeProvider(std::make_shared<FailingGeocoder>());
    const QString eventLine = QStringLiteral("event ") + BaiduMapManager::kUsageEventId;
    // Counted after the successful run, so its event is part of the starting number. The failed
    // geocoding must add one more line, hence the + 1 below.
    const int eventsBefore = int(UsageStatistics::shared()->log().readAll().count(eventLine));
    BaiduMapManager locator;
    RecordingLocatorDelegate delegate;
    locator.setDelegate(&delegate);
    locator.startLocation();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return delegate.errors.size() == 1; }));
    EXPECT_EQ(delegate.errors[0].code(), 37);
    EXPECT_EQ(delegate.errors[0].domain(), BaiduMapManager::kGeocodeFailedText);
    EXPECT_EQ(BaiduMapManager::geoCodeResult().addressDetail.city, QStringLiteral("上海市"));
    EXPECT_EQ(UsageStatistics::shared()->log().readAll().count(eventLine), eventsBefore + 1);
}

TEST_F(LocationTest, SmallerLocatorHandsBackOnlyAPlaceFound)
{
    useDemoLog();
    QVariantMap address;
    bool answered = false;
    RQLocationManager::shareManager()->startLocate([&](const RQGeoPositionInfo &location, const QVariantMap &place) {
        // Set from the position's validity, so an invalid position leaves the wait unfinished and
        // fails the test.
        answered = location.isValid();
        address = place;
    });
    ASSERT_TRUE(tvx::test::waitUntil([&] { return answered; }));
    EXPECT_EQ(address.value(QStringLiteral("City")).toString(), QStringLiteral("上海市"));

    // A geocoder error calls nothing.
    auto failing = std::make_shared<FailingGeocoder>();
    BaiduMapManager::setGeocodeProvider(failing);
    int calls = 0;
    RQLocationManager::shareManager()->startLocate([&](const RQGeoPositionInfo &, const QVariantMap &) { ++calls; });
    // The expected outcome is that nothing is called, so the wait watches the geocoder instead.
    // Once it has answered, a direct callback would already have been counted, and the flush
    // brings out a queued one.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return failing->answers == 1; }));
    flush();
    EXPECT_EQ(calls, 0);
}

TEST_F(LocationTest, SettingsButtonAnswersYesWhetherOrNotTheSettingsOpened)
{
    // The opener reports failure in the first round and success in the second; everything expected
    // below is the same for both.
    for (const bool opens : {false, true}) {
        int openings = 0;
        BaiduMapManager::setSettingsOpener([opens, &openings] {
            ++openings;
            return opens;
        });
        QList<bool> answers;
        AlertViewController *alert = BaiduMapManager::alertOpenMapSettingWithCompleteBlock([&](bool opened) { answers.append(opened); });
        flush();
        ASSERT_TRUE(alert);
        // An alert without a message label is accepted; if there is one, its text has to mention
        // 定位服务.
        EXPECT_TRUE(alert->messageLabel() == nullptr || alert->messageLabel()->text().contains(QStringLiteral("定位服务")));
        const QList<QAbstractButton *> buttons = alert->buttons();
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("暂不"));
        EXPECT_EQ(buttons[1]->text(), QStringLiteral("设置"));
        ASSERT_TRUE(tvx::test::tapOnWindow(buttons[1]));
        ASSERT_TRUE(tvx::test::waitUntil([&] { return answers.size() == 1; }));
        // True even when the opener returned false: the answer reflects the button tapped, not
        // whether the settings opened.
        EXPECT_TRUE(answers[0]);
        EXPECT_EQ(openings, 1);
    }
}

TEST_F(LocationTest, MapAccessKeyComesFromTheSettingsOnly)
{
    EXPECT_TRUE(BaiduMapManager::mapAccessKey(5).isEmpty());
    {
        // The inner block syncs the value and lets go of the settings object before the key is
        // read back.
        const auto settings = UserDefaultsFile::open();
        settings->setValue(QStringLiteral("ThirdParty/mapAccessKey.5"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        settings->sync();
    }
    EXPECT_EQ(BaiduMapManager::mapAccessKey(5), QStringLiteral("0123456789abcdef0123456789abcdef"));
    // A key stored under 5 is not used for another number.
    EXPECT_TRUE(BaiduMapManager::mapAccessKey(7).isEmpty());
    BaiduMapManager locator;
    locator.openBaiduMapManager();
    EXPECT_TRUE(locator.isMapEngineOpened());
}

} // namespace
