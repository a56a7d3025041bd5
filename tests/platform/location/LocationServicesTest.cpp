// Whether location may be used: no position source means off; the source's reports decide the rest.
#include "DeviceManager.h"
#include "LocationServices.h"
#include "RQGeoPositionInfo.h"
#include "RQGeoPositionInfoSource.h"
#include "RQModuleLoader.h"
#include "RQPositionModule.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A position source that reports what the test tells it to, as a system source would.
class ScriptedPositionSource : public RQGeoPositionInfoSource
{
public:
    explicit ScriptedPositionSource(QObject *parent) : RQGeoPositionInfoSource(parent) {}

    // Stores the error before the signal goes out, so a slot that calls error() already sees the
    // new value.
    void fail(Error error)
    {
        m_error = error;
        emit errorOccurred(error);
    }
    void locate()
    {
        // A position clears the last error, again before the signal.
        m_error = NoError;
        emit positionUpdated(RQGeoPositionInfo(RQGeoCoordinate(31.2304, 121.4737), QDateTime::currentDateTimeUtc()));
    }

    RQGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    Error error() const override { return m_error; }
    // Does nothing, like the two methods below, so reports come only from fail and locate and a
    // case decides when.
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}

private:
    Error m_error = NoError;
};

enum class SourceReport { None, AccessRefused, ServiceClosed, Timeout, ClosedThenPosition, RefusedThenPosition };

struct LocationRow
{
    const char *name;
    bool hasSource;
    SourceReport report;
    bool enabled;
    LocationServices::AuthorizationStatus status;
    // In every row this equals enabled and not Denied: an undecided permission counts as open,
    // while a refusal closes it even though the service stays enabled.
    bool open;
};

class LocationPermission : public ::testing::TestWithParam<LocationRow>
{
protected:
    // The factory set by the case captures its local variables by reference, so it must not stay
    // behind once the case has returned.
    void TearDown() override { LocationServices::setSourceFactory(nullptr); }
};

TEST_P(LocationPermission, FollowsTheSourceAndWhatItReported)
{
    const LocationRow &row = GetParam();
    ScriptedPositionSource *made = nullptr;
    // The return type is spelled out because the two returns, nullptr and a
    // ScriptedPositionSource, give no common type to deduce.
    LocationServices::setSourceFactory([&](QObject *parent) -> RQGeoPositionInfoSource * {
        if (!row.hasSource)
            return nullptr;
        made = new ScriptedPositionSource(parent);
        return made;
    });
    // The source is made once, by the first question.
    EXPECT_EQ(LocationServices::source(), made);
    EXPECT_EQ(LocationServices::source(), made);
    // Stays null in the row without a source, where nobody can report anything.
    if (made) {
        switch (row.report) {
        case SourceReport::None:
            break;
        case SourceReport::AccessRefused:
            made->fail(RQGeoPositionInfoSource::AccessError);
            break;
        case SourceReport::ServiceClosed:
            made->fail(RQGeoPositionInfoSource::ClosedError);
            break;
        case SourceReport::Timeout:
            made->fail(RQGeoPositionInfoSource::UpdateTimeoutError);
            break;
        // A position undoes the closed state and also counts as permission: the row expects
        // AuthorizedWhenInUse, not the NotDetermined it would have after the error alone.
        case SourceReport::ClosedThenPosition:
            made->fail(RQGeoPositionInfoSource::ClosedError);
            made->locate();
            break;
        case SourceReport::RefusedThenPosition:
            made->fail(RQGeoPositionInfoSource::AccessError);
            made->locate();
            break;
        }
    }
    EXPECT_EQ(LocationServices::locationServicesEnabled(), row.enabled);
    EXPECT_EQ(LocationServices::authorizationStatus(), row.status);
    EXPECT_EQ(LocationServices::isOpenUserDeviceLocation(), row.open);
    EXPECT_EQ(DeviceManager::isOpenUserDeviceLocation(), row.open);
}

// The last argument makes each row's name part of its test's name, so the names have to be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Sources, LocationPermission,
    ::testing::Values(
        LocationRow{"NoSourceIsOff", false, SourceReport::None, false, LocationServices::NotDetermined, false},
        LocationRow{"UndecidedCountsAsOpen", true, SourceReport::None, true, LocationServices::NotDetermined, true},
        LocationRow{"RefusedAccessIsDenied", true, SourceReport::AccessRefused, true, LocationServices::Denied, false},
        LocationRow{"ClosedServiceIsOff", true, SourceReport::ServiceClosed, false, LocationServices::NotDetermined, false},
        LocationRow{"TimeoutChangesNothing", true, SourceReport::Timeout, true, LocationServices::NotDetermined, true},
        LocationRow{"PositionAfterClosingIsOnAgain", true, SourceReport::ClosedThenPosition, true,
                    LocationServices::AuthorizedWhenInUse, true},
        LocationRow{"PositionAfterRefusalIsAllowed", true, SourceReport::RefusedThenPosition, true,
                    LocationServices::AuthorizedWhenInUse, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocationServices, NewFactoryForgetsTheOldSourceAndItsRefusal)
{
    ScriptedPositionSource *first = nullptr;
    LocationServices::setSourceFactory([&](QObject *parent) { return first = new ScriptedPositionSource(parent); });
    ASSERT_NE(LocationServices::source(), nullptr);
    first->fail(RQGeoPositionInfoSource::AccessError);
    EXPECT_FALSE(LocationServices::isOpenUserDeviceLocation());

    // A QPointer becomes null when its object is deleted, so the check below proves that setting a
    // factory deletes the old source at once and not in some later event.
    QPointer<RQGeoPositionInfoSource> old(first);
    LocationServices::setSourceFactory([](QObject *parent) { return new ScriptedPositionSource(parent); });
    EXPECT_TRUE(old.isNull());
    // The new source has reported nothing, so the permission is undecided again and counts as
    // open; the refusal went with the old source.
    EXPECT_TRUE(LocationServices::isOpenUserDeviceLocation());
    LocationServices::setSourceFactory(nullptr);
}

TEST(GeoCoordinate, ValidityEqualityAndDistance)
{
    struct Row
    {
        const char *name;
        RQGeoCoordinate coordinate;
        RQGeoCoordinate::CoordinateType type;
    };
    // Latitude 0, longitude 0 is a real place and must not be taken for an unset one. A height
    // makes a coordinate 3D, and a single bad value, be it out of range or not a number, makes the
    // whole coordinate invalid.
    const Row rows[] = {
        {"none", RQGeoCoordinate(), RQGeoCoordinate::InvalidCoordinate},
        {"origin", RQGeoCoordinate(0, 0), RQGeoCoordinate::Coordinate2D},
        {"with height", RQGeoCoordinate(31.2, 121.4, 12), RQGeoCoordinate::Coordinate3D},
        {"latitude past the pole", RQGeoCoordinate(90.5, 10), RQGeoCoordinate::InvalidCoordinate},
        {"longitude past the date line", RQGeoCoordinate(10, 180.5), RQGeoCoordinate::InvalidCoordinate},
        {"not a number", RQGeoCoordinate(std::nan(""), 10), RQGeoCoordinate::InvalidCoordinate},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.coordinate.type(), row.type) << row.name;
        EXPECT_EQ(row.coordinate.isValid(), row.type != RQGeoCoordinate::InvalidCoordinate) << row.name;
    }
    // A latitude or longitude out of range leaves nothing set.
    EXPECT_TRUE(std::isnan(RQGeoCoordinate(10, 200).latitude()));
    // Two invalid coordinates are equal, although NaN never equals itself, so comparing unset
    // values with == would not be enough.
    EXPECT_EQ(RQGeoCoordinate(), RQGeoCoordinate());
    EXPECT_EQ(RQGeoCoordinate(39.9, 116.4), RQGeoCoordinate(39.9, 116.4));
    EXPECT_NE(RQGeoCoordinate(39.9, 116.4), RQGeoCoordinate(39.9, 116.5));
    // A place with a height differs from the same place without one.
    EXPECT_NE(RQGeoCoordinate(39.9, 116.4), RQGeoCoordinate(39.9, 116.4, 10));
    // Every longitude is the same place at a pole.
    EXPECT_EQ(RQGeoCoordinate(90, 0), RQGeoCoordinate(90, 120));
    // A degree along the equator on the earth's mean sphere; nothing to an invalid place.
    EXPECT_NEAR(RQGeoCoordinate(0, 0).distanceTo(RQGeoCoordinate(0, 1)), 111195.08, 0.05);
    // Metres, with a tolerance of about 0.1 percent.
    EXPECT_NEAR(RQGeoCoordinate(39.9042, 116.4074).distanceTo(RQGeoCoordinate(31.2304, 121.4737)), 1067300, 1000);
    // The distance to an invalid place is 0 and not NaN, so a caller who must tell it from two
    // equal places has to ask isValid first.
    EXPECT_EQ(RQGeoCoordinate(0, 0).distanceTo(RQGeoCoordinate()), 0);
}

// The location module replays a log as the device would report it, through the interface the
// application sees.
TEST(LocationModule, ReplaysALogAsTheDevicesPosition)
{
    auto log = std::make_unique<QBuffer>();
    // NMEA writes degrees and minutes together: 3113.8240 is 31 + 13.8240/60 = 31.2304, and
    // 12128.4220 is 121 + 28.4220/60 = 121.4737. The date stands only in the RMC lines, the GGA
    // lines have just the time. The two digits after the asterisk are a checksum over the
    // sentence, so a changed sentence needs a new one.
    log->setData("$GPGGA,080000.00,3113.8240,N,12128.4220,E,1,08,0.9,12.0,M,8.0,M,,*6C\r\n"
                 "$GPRMC,080000.00,A,3113.8240,N,12128.4220,E,0.0,0.0,141226,,,A*56\r\n"
                 "$GPGGA,080001.00,3113.8240,N,12128.4220,E,1,08,0.9,12.0,M,8.0,M,,*6D\r\n"
                 "$GPRMC,080001.00,A,3113.8240,N,12128.4220,E,0.0,0.0,141226,,,A*57\r\n");
    ASSERT_TRUE(log->open(QIODevice::ReadOnly));
    QObject owner;
    // The log is moved into the call and can no longer be used here. The QPointer would turn null
    // if the source were deleted elsewhere.
    QPointer<RQGeoPositionInfoSource> source = RQPositionModule::createNmeaReplaySource(std::move(log), &owner);
    ASSERT_NE(source, nullptr);
    QList<RQGeoPositionInfo> positions;
    QObject::connect(source, &RQGeoPositionInfoSource::positionUpdated, &owner,
                     [&](const RQGeoPositionInfo &position) { positions.append(position); });
    source->requestUpdate(10000);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !positions.isEmpty(); }, 10000));
    const RQGeoPositionInfo &first = positions.constFirst();
    EXPECT_TRUE(first.isValid());
    EXPECT_NEAR(first.coordinate().latitude(), 31.2304, 1e-4);
    EXPECT_NEAR(first.coordinate().longitude(), 121.4737, 1e-4);
    // 141226 in the log is day, month and year: 14 December 2026.
    EXPECT_EQ(first.timestamp().date(), QDate(2026, 12, 14));
    EXPECT_TRUE(source->lastKnownPosition().isValid());
    EXPECT_EQ(source->error(), RQGeoPositionInfoSource::NoError);
    // Deleting a QObject takes it out of its parent's children, so owner does not delete it a
    // second time.
    delete source.data();
}

// Without the module the machine has no position source: location is off, and nothing waits.
TEST(LocationModule, AMissingModuleLeavesLocationOff)
{
    RQModuleLoader::setSearchFolders({QStringLiteral("/nonexistent-torvex-modules")});
    // Drops a source that an earlier case may have made, so the next question has to look for the
    // module again, now in a folder that does not exist.
    LocationServices::setSourceFactory(nullptr);
    EXPECT_EQ(LocationServices::source(), nullptr);
    EXPECT_FALSE(LocationServices::locationServicesEnabled());
    EXPECT_FALSE(LocationServices::isOpenUserDeviceLocation());
    RQModuleLoader::setSearchFolders({});
    // Done once more after the folders are back, so that the missing source found here is not
    // remembered for later cases.
    LocationServices::setSourceFactory(nullptr);
}

} // namespace
