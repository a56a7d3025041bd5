// The locator in the running application, as the composition root set it up from the location
// settings. (No tap reaches the calendar or the city picker yet: their openers are the booking
// screens; they are driven from a screen that opens them by name in the places tests.)
#include "BaiduMapManager.h"
#include "E2EApplication.h"
#include "RQLocationSetting.h"
#include "TestSupport.h"

using tvx::test::waitUntil;

namespace {

class DatesE2E : public E2EApplication
{
};

TEST_F(DatesE2E, LocatorFollowsTheLocationSettings)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    startApplication();
    BaiduMapManager::setPositionTimeout(500);
    BaiduMapManager::share()->startLocation();
    ASSERT_TRUE(waitUntil([] { return !BaiduMapManager::geoCodeResult().isEmpty(); }));
    EXPECT_EQ(BaiduMapManager::geoCodeResult().addressDetail.city, QStringLiteral("上海市"));

    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
    EXPECT_EQ(BaiduMapManager::share()->startLocationAndCheckLocationService().domain(), QStringLiteral("定位失败(定位服务未打开)"));
}

} // namespace
