/*
 * Tests the built-in table of districts and streets, and the geocoder that answers from it. The
 * table's text is parsed into places, one for each district seat and one for each of its streets,
 * and the geocoder uses them to turn points into addresses, addresses into points and keywords
 * into pages of places. The static calls return their result at once and report success through a
 * code, while a geocoder object answers through a callback from the event loop. The bundled data
 * is checked as well, since an address is only right if each place lies nearest its own city.
 */
#include "RQGazetteer.h"
#include "RQNearestCityGeocoder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(GazetteerTest, TableReadsDistrictsWithTheirStreetsAroundThem)
{
    // A row holds city, district, latitude, longitude and a comma-separated list of streets,
    // parted by tabs. The comment, the short row and the row whose latitude is not a number are
    // dropped. The first district gives a seat and two streets and the last only a seat, which
    // makes four places.
    const QList<RQGazetteer::Place> places = RQGazetteer::parse("# comment\n北京市\t朝阳区\t39.9215\t116.4434\t建外街道,呼家楼街道\n坏行\tx\n"
                                                               "上海市\t黄浦区\tnorth\t121.48\t外滩街道\n天津市\t宁河区\t39.33\t117.82\t\n");
    ASSERT_EQ(places.size(), 4);
    EXPECT_TRUE(places[0].isDistrictSeat());
    EXPECT_EQ(places[1].districtAddress(), QStringLiteral("朝阳区建外街道"));
    for (const RQGazetteer::Place &street : places.mid(1, 2)) {
        const double dLat = street.latitude - places[0].latitude;
        // Streets have no position of their own in the row and are placed around the seat, at most
        // about 2 km away in latitude.
        EXPECT_LT(std::abs(dLat), 0.02);
        EXPECT_LT(std::abs(street.longitude - places[0].longitude), 0.03);
    }
    // A district may come without streets.
    EXPECT_EQ(places[3].name, QStringLiteral("宁河区"));
    EXPECT_TRUE(places[3].isDistrictSeat());
}

TEST(GazetteerTest, BundledTableHasEveryDistrictOfTheDemoCitiesWithItsStreets)
{
    struct Row
    {
        const char *city;
        const char *district;
        const char *street;
    };
    // The demo's hot cities, inner and outer districts, 街道 and 乡镇 alike.
    const Row rows[] = {
        {"北京市", "东城区", "东华门街道"},     {"北京市", "延庆区", "八达岭镇"},       {"上海市", "黄浦区", "外滩街道"},
        {"上海市", "崇明区", "城桥镇"},         {"天津市", "滨海新区", "塘沽街道"},     {"重庆市", "渝中区", "解放碑街道"},
        {"重庆市", "城口县", "葛城街道"},       {"广州市", "天河区", "石牌街道"},       {"深圳市", "南山区", "粤海街道"},
        {"成都市", "锦江区", "春熙路街道"},     {"杭州市", "西湖区", "北山街道"},       {"武汉市", "武昌区", "中南路街道"},
        {"西安市", "碑林区", "南院门街道"},     {"南京市", "玄武区", "玄武门街道"},     {"长沙市", "岳麓区", "岳麓街道"},
        {"昆明市", "五华区", "华山街道"},       {"青岛市", "市南区", "八大关街道"},     {"苏州市", "姑苏区", "平江街道"},
        {"厦门市", "思明区", "鼓浪屿街道"},
    };
    const QList<RQGazetteer::Place> &places = RQGazetteer::places();
    for (const Row &row : rows) {
        const auto at = [&](const QString &name) {
            return std::find_if(places.begin(), places.end(), [&](const RQGazetteer::Place &p) {
                // All three must match, since a street of the same name may exist in another
                // district. A seat is the place named like its district.
                return p.city == QString::fromUtf8(row.city) && p.district == QString::fromUtf8(row.district) && p.name == name;
            });
        };
        const auto seat = at(QString::fromUtf8(row.district));
        const auto street = at(QString::fromUtf8(row.street));
        ASSERT_NE(seat, places.end()) << row.district;
        // Ends the test before the iterator is used below, as end() must not be dereferenced.
        ASSERT_NE(street, places.end()) << row.street;
        EXPECT_FALSE(street->isDistrictSeat());
    }
    // The seats known before stay where they were: they are the real ones.
    const auto chaoyang = std::find_if(places.begin(), places.end(), [](const RQGazetteer::Place &p) {
        return p.city == QStringLiteral("北京市") && p.name == QStringLiteral("朝阳区");
    });
    ASSERT_NE(chaoyang, places.end());
    EXPECT_DOUBLE_EQ(chaoyang->latitude, 39.9215);
    EXPECT_DOUBLE_EQ(chaoyang->longitude, 116.4434);
}

TEST(GazetteerTest, EveryPlaceIsNearerItsOwnCityCentreThanAnyOther)
{
    // Districts placed around a centre must not stray nearer another city: reverse geocoding
    // would put a street of 北京市 out of 北京市, and the car picker would refuse it.
    const QList<RQNearestCityGeocoder::CityCentre> &centres = RQNearestCityGeocoder::cityCentres();
    // Gathers the misplaced ones, so that one failure names them all.
    QStringList strays;
    for (const RQGazetteer::Place &place : RQGazetteer::places()) {
        const RQGeoCoordinate at(place.latitude, place.longitude);
        // A linear search over the centres by distance, repeated for each place. On a tie the
        // first centre in the list wins.
        const auto nearest = std::min_element(centres.begin(), centres.end(), [&at](const auto &a, const auto &b) {
            return at.distanceTo(RQGeoCoordinate(a.latitude, a.longitude)) < at.distanceTo(RQGeoCoordinate(b.latitude, b.longitude));
        });
        if (nearest == centres.end() || nearest->name != place.city)
            strays << place.city + place.districtAddress();
    }
    EXPECT_TRUE(strays.isEmpty()) << strays.join(QLatin1Char(' ')).toStdString();
}

TEST(GazetteerTest, APointGetsItsNearestStreetAndThePlacesAround)
{
    // Starts at a value that is neither success nor the code for no result, so a call that left it
    // alone would be noticed.
    int code = -1;
    const RQReverseGeoCodeResult guomao = RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(39.9215, 116.4434), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(guomao.addressDetail.city, QStringLiteral("北京市"));
    // The point is exactly the seat of 朝阳区, so the address stops at the district and the seat
    // comes first among the places around.
    EXPECT_EQ(guomao.address, QStringLiteral("北京市朝阳区"));
    ASSERT_EQ(guomao.poiList.size(), RQNearestCityGeocoder::kNearbyPlaces);
    EXPECT_EQ(guomao.poiList.first().name, QStringLiteral("朝阳区"));
    EXPECT_EQ(guomao.poiList.first().city, QStringLiteral("北京市"));

    const RQReverseGeoCodeResult pudong = RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(31.2213, 121.5447), &code);
    EXPECT_EQ(pudong.addressDetail.city, QStringLiteral("上海市"));
    // Only the start is compared, because the street that follows depends on how the table places
    // the streets.
    EXPECT_TRUE(pudong.address.startsWith(QStringLiteral("上海市浦东新区")));
    // A city without gazetteer places still has its name.
    const RQReverseGeoCodeResult lanzhou = RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(36.06, 103.83), &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(lanzhou.poiList.isEmpty());
    // A point in the Pacific, too far from any city to be given one. The code still holds 0 from
    // the call before, so it must be overwritten.
    RQNearestCityGeocoder::nearestCity(RQGeoCoordinate(10, -150), &code);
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
    // The search falls back step by step: the street, then its district, then the city. A city may
    // be given without 市, as 广州 is, and comes back with its province, while 北京市 has none in front.
    const Case cases[] = {
        {"北京市朝阳区建外街道", 0, "北京市朝阳区建外街道"},
        {"北京市延庆区八达岭镇", 0, "北京市延庆区八达岭镇"},
        // A street the table does not know: its district.
        {"北京市朝阳区建国路", 0, "北京市朝阳区"},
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
        // A location is required only where something was found.
        if (c.code == 0) {
            EXPECT_TRUE(result.location.isValid()) << c.address;
        }
    }
}

TEST(GazetteerTest, PlaceSearchPagesAndSaysWhenNothingMatches)
{
    int code = -1;
    // The fields are the city, the keyword, the page counted from 0 and the page size.
    RQGeocodeProvider::PoiSearch all{QStringLiteral("北京"), QStringLiteral("北京市"), 0, 20};
    const QList<MapPoi> first = RQNearestCityGeocoder::searchPlaces(all, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(first.size(), 20);
    all.pageIndex = 1;
    const QList<MapPoi> second = RQNearestCityGeocoder::searchPlaces(all, &code);
    EXPECT_FALSE(second.isEmpty());
    // The second page must carry on after the first instead of repeating it.
    EXPECT_NE(second.first(), first.first());

    const QList<MapPoi> road = RQNearestCityGeocoder::searchPlaces({QStringLiteral("北京市"), QStringLiteral("建国"), 0, 20}, &code);
    // The keyword matches part of a name, here 建国门街道. The address starts at the district, as the
    // city is given separately.
    ASSERT_EQ(road.size(), 1);
    EXPECT_EQ(road.first().address, QStringLiteral("东城区建国门街道"));
    EXPECT_EQ(road.first().city, QStringLiteral("北京市"));

    // 南京东路街道 is in 上海市.
    EXPECT_TRUE(RQNearestCityGeocoder::searchPlaces({QStringLiteral("北京市"), QStringLiteral("南京东路"), 0, 20}, &code).isEmpty());
    EXPECT_EQ(code, RQGeocodeProvider::kNotFoundCode);

    // The provider answers later, never inside the call.
    RQNearestCityGeocoder provider;
    // The callback writes to this through a reference, so the test waits for the answer before the
    // variable goes out of scope.
    bool answered = false;
    EXPECT_TRUE(provider.poiSearch({QStringLiteral("上海"), QStringLiteral("南京"), 0, 20},
                                   [&answered](const QList<MapPoi> &places, int errorCode) {
                                       answered = true;
                                       EXPECT_EQ(errorCode, 0);
                                       EXPECT_FALSE(places.isEmpty());
                                   }));
    // The event loop has not run since the call, so an answer by now would have come from inside
    // it.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(tvx::test::waitUntil([&] { return answered; }));
}
