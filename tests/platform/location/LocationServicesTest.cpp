// Whether location may be used: no position source means off; the source's reports decide the rest.
#include "DeviceManager.h"
#include "LocationServices.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <gtest/gtest.h>

namespace {

// A position source that reports what the test tells it to, as a system source would.
class ScriptedPositionSource : public QGeoPositionInfoSource
{
public:
    explicit ScriptedPositionSource(QObject *parent) : QGeoPositionInfoSource(parent) {}

    void fail(Error error)
    {
        m_error = error;
        emit errorOccurred(error);
    }
    void locate()
    {
        m_error = NoError;
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(31.2304, 121.4737), QDateTime::currentDateTimeUtc()));
    }

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return m_error; }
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
    bool open;
};

class LocationPermission : public ::testing::TestWithParam<LocationRow>
{
protected:
    void TearDown() override { LocationServices::setSourceFactory(nullptr); }
};

TEST_P(LocationPermission, FollowsTheSourceAndWhatItReported)
{
    const LocationRow &row = GetParam();
    ScriptedPositionSource *made = nullptr;
    LocationServices::setSourceFactory([&](QObject *parent) -> QGeoPositionInfoSource * {
        if (!row.hasSource)
            return nullptr;
        made = new ScriptedPositionSource(parent);
        return made;
    });
    // The source is made once, by the first question.
    EXPECT_EQ(LocationServices::source(), made);
    EXPECT_EQ(LocationServices::source(), made);
    if (made) {
        switch (row.report) {
        case SourceReport::None:
            break;
        case SourceReport::AccessRefused:
            made->fail(QGeoPositionInfoSource::AccessError);
            break;
        case SourceReport::ServiceClosed:
            made->fail(QGeoPositionInfoSource::ClosedError);
            break;
        case SourceReport::Timeout:
            made->fail(QGeoPositionInfoSource::UpdateTimeoutError);
            break;
        case SourceReport::ClosedThenPosition:
            made->fail(QGeoPositionInfoSource::ClosedError);
            made->locate();
            break;
        case SourceReport::RefusedThenPosition:
            made->fail(QGeoPositionInfoSource::AccessError);
            made->locate();
            break;
        }
    }
    EXPECT_EQ(LocationServices::locationServicesEnabled(), row.enabled);
    EXPECT_EQ(LocationServices::authorizationStatus(), row.status);
    EXPECT_EQ(LocationServices::isOpenUserDeviceLocation(), row.open);
    EXPECT_EQ(DeviceManager::isOpenUserDeviceLocation(), row.open);
}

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
    first->fail(QGeoPositionInfoSource::AccessError);
    EXPECT_FALSE(LocationServices::isOpenUserDeviceLocation());

    QPointer<QGeoPositionInfoSource> old(first);
    LocationServices::setSourceFactory([](QObject *parent) { return new ScriptedPositionSource(parent); });
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(LocationServices::isOpenUserDeviceLocation());
    LocationServices::setSourceFactory(nullptr);
}

} // namespace
