#include "RQGazetteer.h"
#include "RQNearestCityGeocoder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(GazetteerTest, TableReadsDistrictsWithTheirStreetsAroundThem)
{
    const QList<RQGazetteer::Place> places = RQGazetteer::parse(
        "# comment\n北京市\t朝阳区\t39.9215\t116.4434\t建国路,望京街\n坏行\tx\n上海市\t黄浦区\tnorth\t121.48\t南京东路\n");
    ASSERT_EQ(places.size(), 3);
    EXPECT_TRUE(places[0].isDistrictSeat());
    EXPECT_EQ(places[1].districtAddress(), QStringLiteral("朝阳区建国路"));
    for (const RQGazetteer::Place &street : places.mid(1)) {
        const double dLat = street.latitude - places[0].latitude;
        EXPECT_LT(std::abs(dLat), 0.02);
        EXPECT_LT(std::abs(street.longitude - places[0].longitude), 0.03);
    }
    // Every demo city has its districts in the bundled table.
    for (const char *city : {"北京市", "上海市", "广州市", "深圳市", "成都市", "杭州市", "武汉市", "西安市", "南京市", "天津市", "重庆市", "长沙市"}) {
        const bool found = std::any_of(RQGazetteer::places().begin(), RQGazetteer::places().end(),
                                       [city](const RQGazetteer::Place &p) { return p.city == QString::fromUtf8(city); });
        EXPECT_TRUE(found) << city;
    }
}

TEST(GazetteerTest, APointGetsItsNearestStreetAndThePlacesAround)
{
    int code = -1;
    const RQReverseGeoCodeResult guomao = RQNearestCityGeocoder::nearestCity(QGeoCoordinate(39.9215, 116.4434), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(guomao.addressDetail.city, QStringLiteral("北京市"));
    EXPECT_EQ(guomao.address, QStringLiteral("北京市朝阳区"));
    ASSERT_EQ(guomao.poiList.size(), RQNearestCityGeocoder::kNearbyPlaces);
    EXPECT_EQ(guomao.poiList.first().name, QStringLiteral("朝阳区"));
    EXPECT_EQ(guomao.poiList.first().city, QStringLiteral("北京市"));

    const RQReverseGeoCodeResult pudong = RQNearestCityGeocoder::nearestCity(QGeoCoordinate(31.2213, 121.5447), &code);
    EXPECT_EQ(pudong.addressDetail.city, QStringLiteral("上海市"));
    EXPECT_TRUE(pudong.address.startsWith(QStringLiteral("上海市浦东新区")));
    // A city without gazetteer places still has its name.
    const RQReverseGeoCodeResult lanzhou = RQNearestCityGeocoder::nearestCity(QGeoCoordinate(36.06, 103.83), &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(lanzhou.poiList.isEmpty());
    RQNearestCityGeocoder::nearestCity(QGeoCoordinate(10, -150), &code);
    EXPECT_EQ(code, RQNearestCityGeocoder::kNoResultCode);
}

TEST(GazetteerTest, AddressesFindTheirMostPreciseSpot)
{
    struct Case
    {
        const char *address;
        int code;
        const char *found;
    };
    const Case cases[] = {
        {"北京市朝阳区建国路", 0, "北京市朝阳区建国路"},
        {"北京市朝阳区", 0, "北京市朝阳区"},
        {"北京市", 0, "北京市"},
        {"广州", 0, "广东省广州市"},
        {"不存在的地方", RQGeocodeProvider::kNotFoundCode, ""},
        {"", RQGeocodeProvider::kNotFoundCode, ""},
    };
    for (const Case &c : cases) {
        int code = -1;
        const auto result = RQNearestCityGeocoder::geocodeAddress(QString::fromUtf8(c.address), &code);
        EXPECT_EQ(code, c.code) << c.address;
        EXPECT_EQ(result.address, QString::fromUtf8(c.found)) << c.address;
        if (c.code == 0)
            EXPECT_TRUE(result.location.isValid()) << c.address;
    }
}

TEST(GazetteerTest, PlaceSearchPagesAndSaysWhenNothingMatches)
{
    int code = -1;
    RQGeocodeProvider::PoiSearch all{QStringLiteral("北京"), QStringLiteral("北京市"), 0, 20};
    const QList<MapPoi> first = RQNearestCityGeocoder::searchPlaces(all, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(first.size(), 20);
    all.pageIndex = 1;
    const QList<MapPoi> second = RQNearestCityGeocoder::searchPlaces(all, &code);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second.first(), first.first());

    const QList<MapPoi> road = RQNearestCityGeocoder::searchPlaces({QStringLiteral("北京市"), QStringLiteral("建国"), 0, 20}, &code);
    ASSERT_EQ(road.size(), 1);
    EXPECT_EQ(road.first().address, QStringLiteral("朝阳区建国路"));
    EXPECT_EQ(road.first().city, QStringLiteral("北京市"));

    EXPECT_TRUE(RQNearestCityGeocoder::searchPlaces({QStringLiteral("北京市"), QStringLiteral("南京东路"), 0, 20}, &code).isEmpty());
    EXPECT_EQ(code, RQGeocodeProvider::kNotFoundCode);

    // The provider answers later, never inside the call.
    RQNearestCityGeocoder provider;
    bool answered = false;
    EXPECT_TRUE(provider.poiSearch({QStringLiteral("上海"), QStringLiteral("南京"), 0, 20},
                                   [&answered](const QList<MapPoi> &places, int errorCode) {
                                       answered = true;
                                       EXPECT_EQ(errorCode, 0);
                                       EXPECT_FALSE(places.isEmpty());
                                   }));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(tvx::test::waitUntil([&] { return answered; }));
}
