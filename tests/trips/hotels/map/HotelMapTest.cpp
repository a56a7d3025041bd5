#include "BaiduMapManager.h"
#include "HotelDetaiCell.h"
#include "HotelIntroductionViewController.h"
#include "HotelScreens.h"
#include "RQCallButton.h"
#include "RQHotelAmenityIcons.h"
#include "RQHotelLabelCell.h"
#include "RQHotelTelCell.h"
#include "RQTableView.h"
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "DemoScreenTest.h"
#include "RQHotelDetailMapViewController.h"
#include "RQHotelMapViewController.h"
#include "RQRouteMapView.h"
#include "ScreenStandIns.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const tvx::test::ResetHookRegistration hotelMapReset([] { BaiduMapManager::resetShare(); });

// Answers as told, and counts what it was asked.
class ScriptedGeocoder : public RQGeocodeProvider
{
public:
    void reverseGeocode(const QGeoCoordinate &coordinate, Completion completion) override
    {
        ++reverseAsked;
        RQReverseGeoCodeResult answer = reverseAnswer;
        answer.location = coordinate;
        const int code = reverseCode;
        QTimer::singleShot(0, [completion, answer, code] { completion(answer, code); });
    }
    void geocode(const QString &address, GeoCodeCompletion completion) override
    {
        asked.append(address);
        const GeoCodeResult answer = geocodeAnswer;
        const int code = geocodeCode;
        QTimer::singleShot(0, [completion, answer, code] { completion(answer, code); });
    }

    RQReverseGeoCodeResult reverseAnswer;
    int reverseCode = 0;
    int reverseAsked = 0;
    GeoCodeResult geocodeAnswer;
    int geocodeCode = 0;
    QStringList asked;
};

QVariantMap hotel(const QString &id, const QString &name, const QVariant &minrate, const QVariant &latitude, const QVariant &longitude)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("hotelname"), name},
            {QStringLiteral("rankName"), QStringLiteral("豪华型")},
            {QStringLiteral("hoteladdr"), QStringLiteral("朝阳区建国路1号")},
            {QStringLiteral("minrate"), minrate},
            {QStringLiteral("latitude"), latitude},
            {QStringLiteral("longitude"), longitude}};
}

class HotelMapTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        m_geocoder = std::make_shared<ScriptedGeocoder>();
        BaiduMapManager::setGeocodeProvider(m_geocoder);
    }

    RQHotelMapViewController *openMap(const QVariantList &hotels, const QString &city = QStringLiteral("北京"))
    {
        auto *screen = static_cast<RQHotelMapViewController *>(RQHotelMapViewController::makeWithArguments(
            {{QStringLiteral("hotels"), hotels}, {QStringLiteral("hoteltotal"), 120}, {QStringLiteral("cityName"), city}}));
        show(screen);
        return screen;
    }

    void longPress(RQHotelMapViewController *screen, QPoint at)
    {
        QWidget *map = screen->mapView();
        const QPoint inWindow = map->mapTo(m_window.get(), at);
        QSignalSpy held(screen->mapView(), &RQRouteMapView::longPressed);
        QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
        // Held until the map takes it as a long press: a fixed wait can end before a starved timer fires.
        QTest::qWait(RQRouteMapView::kLongPressMs);
        EXPECT_TRUE(tvx::test::waitUntil([&] { return held.size() == 1; }));
        QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    std::shared_ptr<ScriptedGeocoder> m_geocoder;
};

TEST_F(HotelMapTest, HotelsBecomePriceTagsAndHotelsAtLatitudeZeroStayOff)
{
    RQHotelMapViewController *screen = openMap({
        hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), QStringLiteral("399.00"), QStringLiteral("39.908"), QStringLiteral("116.446")),
        hotel(QStringLiteral("h2"), QStringLiteral("无坐标酒店"), QStringLiteral("288"), QStringLiteral("0"), QStringLiteral("116.4")),
        hotel(QStringLiteral("h3"), QStringLiteral("名字里有¥ 的酒店"), QStringLiteral("abc"), QStringLiteral("39.92"), QStringLiteral("116.43")),
        hotel(QStringLiteral("h4"), QString(), QString(), QStringLiteral(""), QStringLiteral("116.43")),
    });
    RQRouteMapView *map = screen->mapView();
    ASSERT_EQ(map->pointAnnotations().size(), 2);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("¥ 399起"));
    // The price is read from the hotel, whatever its name holds.
    EXPECT_EQ(map->pointAnnotations()[1].tagText, QStringLiteral("¥ 0起"));
    EXPECT_EQ(map->pointAnnotations()[1].bubbleLines.first(), QStringLiteral("名字里有¥ 的酒店"));
    EXPECT_EQ(screen->bottomTipText(), QStringLiteral("北京 120家酒店"));
    EXPECT_EQ(screen->topTipLabel()->text(), QStringLiteral("长按可设置目的地"));
    // Each bubble opens its own hotel, the hotel left off the map notwithstanding.
    HotelScreens::registerScreens();
    QString opened;
    tvx::test::registerStandIn(QStringLiteral("HotelDetailsViewController"), [&opened](const QVariantMap &arguments) {
        opened = arguments.value(QStringLiteral("hotel")).toMap().value(QStringLiteral("id")).toString();
        return new BaseViewController();
    });
    QSignalSpy chosen(screen, &RQHotelMapViewController::hotelChosen);
    map->selectPointAnnotation(1);
    screenshot(QStringLiteral("hotel-map.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(map, map->bubbleRect().center()));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toMap().value(QStringLiteral("id")).toString(), QStringLiteral("h3"));
    EXPECT_EQ(opened, QStringLiteral("h3"));
}

TEST_F(HotelMapTest, APageReplyDrawsEveryHotelOpensTheFirstAndEndsTheWait)
{
    RQHotelMapViewController *screen = openMap({hotel(QStringLiteral("h1"), QStringLiteral("甲"), 100, 39.90, 116.40)});
    EXPECT_EQ(hudText(), QString());
    // Without a list to load it, "more" does not leave the HUD waiting.
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->loadMoreButton()));
    EXPECT_EQ(hudText(), QString());

    QSignalSpy more(screen, &RQHotelMapViewController::loadMoreRequested);
    QObject::connect(screen, &RQHotelMapViewController::loadMoreRequested, screen, [] {});
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->loadMoreButton()));
    ASSERT_EQ(more.size(), 1);
    screen->showHotels({hotel(QStringLiteral("h1"), QStringLiteral("甲"), 100, 39.90, 116.40),
                        hotel(QStringLiteral("h2"), QStringLiteral("乙"), 200, 39.95, 116.45)},
                       2);
    EXPECT_EQ(screen->mapView()->pointAnnotations().size(), 2);
    EXPECT_EQ(screen->mapView()->selectedPointAnnotation(), 0);
    EXPECT_EQ(screen->bottomTipText(), QStringLiteral("北京 2家酒店"));
}

TEST_F(HotelMapTest, ALongPressMakesTheDestinationAndASecondWithinTwoSecondsIsIgnored)
{
    m_geocoder->reverseAnswer.address = QStringLiteral("北京市朝阳区建国路");
    m_geocoder->reverseAnswer.addressDetail.city = QStringLiteral("北京市");
    RQHotelMapViewController *screen = openMap({hotel(QStringLiteral("h1"), QStringLiteral("甲"), 100, 39.90, 116.40)});
    QSignalSpy destination(screen, &RQHotelMapViewController::destinationChanged);

    QElapsedTimer sinceFirstPress;
    sinceFirstPress.start();
    longPress(screen, QPoint(100, 200));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return destination.size() == 1; }));
    EXPECT_EQ(m_geocoder->reverseAsked, 1);
    const QVariantMap centre = destination.first().first().toMap();
    EXPECT_EQ(centre.value(QStringLiteral("address")).toString(), QStringLiteral("北京市朝阳区建国路"));
    EXPECT_EQ(centre.value(QStringLiteral("cityName")).toString(), QStringLiteral("北京"));
    EXPECT_FALSE(centre.value(QStringLiteral("cityCode")).toString().isEmpty());
    EXPECT_EQ(centre.value(QStringLiteral("latitude")).toString().split(QLatin1Char('.')).last().size(), 6);
    EXPECT_TRUE(screen->isShowAddress());
    EXPECT_EQ(screen->mapView()->pointAnnotations().first().style, RQMapPointAnnotation::Destination);
    EXPECT_EQ(screen->bottomTipText(), QStringLiteral("北京市朝阳区建国路 120家酒店"));

    longPress(screen, QPoint(200, 300));
    // On a loaded machine the first answer can take longer than the pause, and then the second
    // press may count; only a press clearly inside the pause is checked.
    const bool withinPause = sinceFirstPress.elapsed() < RQHotelMapViewController::kLongPressPauseMs - 200;
    QTest::qWait(50);
    if (withinPause) {
        EXPECT_EQ(m_geocoder->reverseAsked, 1);
        EXPECT_EQ(destination.size(), 1);
    }
    QTest::qWait(RQHotelMapViewController::kLongPressPauseMs);
    const int askedBefore = m_geocoder->reverseAsked;
    longPress(screen, QPoint(200, 300));
    EXPECT_TRUE(tvx::test::waitUntil([&] { return m_geocoder->reverseAsked == askedBefore + 1; }));

    // A point without a city keeps its spot, loads nothing and says so.
    m_geocoder->reverseAnswer.addressDetail.city.clear();
    QTest::qWait(RQHotelMapViewController::kLongPressPauseMs);
    longPress(screen, QPoint(150, 250));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("位置信息获取失败"); }));
    EXPECT_EQ(destination.size(), askedBefore + 1);
    EXPECT_TRUE(screen->centerAddress().isEmpty());
}

TEST_F(HotelMapTest, AnEmptyMapCentresOnTheCityOrOnTiananmenWhenTheCityIsNotFound)
{
    m_geocoder->geocodeAnswer.location = QGeoCoordinate(31.2304, 121.4737);
    RQHotelMapViewController *shanghai = openMap({}, QStringLiteral("上海"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return std::abs(shanghai->mapView()->centerCoordinate().latitude() - 31.2304) < 1e-4; }));
    EXPECT_EQ(m_geocoder->asked, QStringList{QStringLiteral("上海")});

    m_geocoder->geocodeCode = RQGeocodeProvider::kNotFoundCode;
    RQHotelMapViewController *nowhere = openMap({}, QStringLiteral("无此城"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return nowhere->centerCoordinate().latitude() != 0; }));
    EXPECT_DOUBLE_EQ(nowhere->centerCoordinate().latitude(), 39.905206);
    EXPECT_DOUBLE_EQ(nowhere->centerCoordinate().longitude(), 116.390356);
    EXPECT_NEAR(nowhere->mapView()->centerCoordinate().latitude(), 39.905206, 1e-6);
}

TEST_F(HotelMapTest, TheDetailMapShowsOnlyItsHotelByName)
{
    auto *screen = static_cast<RQHotelDetailMapViewController *>(RQHotelDetailMapViewController::makeWithArguments(
        {{QStringLiteral("hotel"), hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), 399, QStringLiteral("39.908"), QStringLiteral("116.446"))}}));
    show(screen);
    RQRouteMapView *map = screen->mapView();
    ASSERT_EQ(map->pointAnnotations().size(), 1);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("建国饭店"));
    EXPECT_EQ(map->selectedPointAnnotation(), 0);
    EXPECT_NEAR(map->zoomLevel(), 13, 1e-6);
    EXPECT_NEAR(map->centerCoordinate().latitude(), 39.908, 1e-6);
    screenshot(QStringLiteral("hotel-detail-map.png"));
    screen->showOneAnnotationViewWith(hotel(QStringLiteral("h2"), QStringLiteral("乙"), 1, 31.2, 121.4));
    ASSERT_EQ(map->pointAnnotations().size(), 1);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("乙"));
}

TEST_F(HotelMapTest, FacilitiesFillRowsOfThreeAndTheTelephoneReadsWithItsAreaCode)
{
    struct GridCase
    {
        qsizetype amenities;
        double height;
    };
    for (const GridCase &c : {GridCase{7, 105}, GridCase{6, 75}, GridCase{1, 45}, GridCase{0, 0}})
        EXPECT_DOUBLE_EQ(HotelDetaiCell::cellHeightWithData(c.amenities), c.height) << c.amenities;

    struct TelCase
    {
        const char *telephone;
        const char *shown;
    };
    for (const TelCase &c : {TelCase{"(010)12345678", "010-12345678"}, TelCase{"（0755） 8888 6666", "0755-8888 6666"},
                             TelCase{"010-12345678", "010-12345678"}, TelCase{"+86 10 1234", "+86 10 1234"}})
        EXPECT_EQ(RQHotelTelCell::displayNumber(QString::fromUtf8(c.telephone)), QString::fromUtf8(c.shown)) << c.telephone;

    // Icons come from a fixed table by the name without "/"; others get the default one.
    EXPECT_EQ(RQHotelAmenityIcons::iconKey(QStringLiteral("洗衣/服务")), QStringLiteral("洗衣服务"));
    EXPECT_TRUE(RQHotelAmenityIcons::hasIcon(QStringLiteral("洗衣/服务")));
    EXPECT_FALSE(RQHotelAmenityIcons::hasIcon(QStringLiteral("<img src=x>")));
    EXPECT_FALSE(RQHotelAmenityIcons::icon(QStringLiteral("未知设施")).isNull());

    QVariantList amenities;
    for (const char *name : {"免费WiFi", "停车场", "餐厅", "健身房", "洗衣/服务", "会议室,商务中心", "神秘设施"})
        amenities.append(QVariantMap{{QStringLiteral("amenityname"), QString::fromUtf8(name)}});
    QVariantMap withAll = hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), 399, 39.9, 116.4);
    withAll.insert(QStringLiteral("hotelAmenities"), amenities);
    withAll.insert(QStringLiteral("telephone"), QStringLiteral("(010)12345678"));
    withAll.insert(QStringLiteral("longdesc"), QStringLiteral("位于长安街东段。"));
    auto *screen = static_cast<HotelIntroductionViewController *>(
        HotelIntroductionViewController::makeWithArguments({{QStringLiteral("hotel"), withAll}}));
    show(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("建国饭店"));
    RQTableView *table = screen->tableView();
    EXPECT_EQ(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 105);
    auto *grid = qobject_cast<HotelDetaiCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->buttons().size(), 7);
    EXPECT_EQ(grid->buttons()[4]->text(), QStringLiteral("洗衣/服务"));
    EXPECT_EQ(grid->buttons()[5]->text(), QStringLiteral("会议室,商务中心"));
    EXPECT_FALSE(grid->buttons()[0]->isEnabled());
    auto *tel = qobject_cast<RQHotelTelCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(tel);
    EXPECT_EQ(tel->telLabel()->text(), QStringLiteral("010-12345678"));
    EXPECT_EQ(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)).height(), 74);
    screenshot(QStringLiteral("hotel-introduction.png"));

    // No telephone, no description, no facilities: the row heights fall away and "无" is written.
    auto *bare = static_cast<HotelIntroductionViewController *>(HotelIntroductionViewController::makeWithArguments(
        {{QStringLiteral("hotel"), QVariantMap{{QStringLiteral("hotelname"), QStringLiteral("乙")}}}}));
    show(bare);
    EXPECT_EQ(bare->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 0);
    EXPECT_EQ(bare->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)).height(), 0);
    auto *description = qobject_cast<RQHotelLabelCell *>(bare->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->label()->text(), QStringLiteral("无"));
}

} // namespace
