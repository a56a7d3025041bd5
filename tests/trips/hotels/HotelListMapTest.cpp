// The hotel list's map mode, driven in the demo window: the right button switches between the list
// and the map of the same hotels, the map shows price tags whose bubbles open the hotels, and a
// long press makes the pressed point the search centre.

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "HotelBookViewController.h"
#include "HotelDetailsViewController.h"
#include "HotelListViewController.h"
#include "HotelScreenFixture.h"
#include "RQBaseButton.h"
#include "RQFont.h"
#include "RQCityListManager.h"
#include "RQHotelMapView.h"
#include "RQImage.h"
#include "RQLayoutButton.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Answers as told, later on the GUI thread as the real provider does, and counts what it was asked.
class ScriptedGeocoder : public RQGeocodeProvider
{
public:
    void reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion) override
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

QJsonObject hotel(const QString &id, const QString &name, const QString &minrate, const QString &latitude, const QString &longitude)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("hotelcode"), id},
            {QStringLiteral("hotelname"), name},
            {QStringLiteral("rankName"), QStringLiteral("豪华型")},
            {QStringLiteral("hoteladdr"), QStringLiteral("朝阳区建国路1号")},
            {QStringLiteral("minrate"), minrate},
            {QStringLiteral("latitude"), latitude},
            {QStringLiteral("longitude"), longitude}};
}

bool sameImage(const QPixmap &shown, const QString &iconName)
{
    return !shown.isNull() && shown.toImage() == RQImage::pixmapNamed(iconName).toImage();
}

// The box of the pixels of an image that the test says are ink.
QRect inkIn(const QImage &image, const std::function<bool(const QColor &)> &isInk)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixelColor(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The ink of one line of text in that font, drawn as a tag or a bubble draws it.
QRect referenceInk(const QString &text, const QFont &font, const QColor &ground, const QColor &pen)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(pen);
    painter.drawText(QRect(0, 0, 400, 60), Qt::AlignCenter, text);
    painter.end();
    return inkIn(image, [&](const QColor &c) { return qAbs(c.red() - ground.red()) > 90; });
}

class HotelListMapTest : public tvx::test::HotelScreenFixture
{
protected:
    void SetUp() override
    {
        HotelScreenFixture::SetUp();
        m_geocoder = std::make_shared<ScriptedGeocoder>();
        m_geocoder->reverseAnswer.address = QStringLiteral("北京市朝阳区建国路");
        m_geocoder->reverseAnswer.addressDetail.city = QStringLiteral("北京市");
        BaiduMapManager::setGeocodeProvider(m_geocoder);
    }
    void TearDown() override
    {
        BaiduMapManager::setGeocodeProvider(nullptr);
        HotelScreenFixture::TearDown();
    }

    // Every list page answered with these hotels, the server counting `total`.
    void scriptHotels(const QJsonArray &hotels, int total)
    {
        m_session.backend().scriptReply(QStringLiteral("queryHotelList"),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), total}, {QStringLiteral("hotelList"), hotels}}));
    }

    // The right button, and the map once it shows.
    bool switchToMap(HotelListViewController *list)
    {
        if (!list->rightBarButton() || !tapOnWindow(list->rightBarButton()))
            return false;
        return waitUntil([&] { return list->hotelMapView() && list->hotelMapView()->isVisible(); });
    }

    int listRequests() { return m_session.backend().requestCount(QStringLiteral("queryHotelList")); }

    // As openList, also when the first page brings no hotels.
    HotelListViewController *openListEvenEmpty()
    {
        auto *form = new HotelBookViewController();
        show(form);
        EXPECT_TRUE(tapOnWindow(searchButton(form)));
        auto *list = qobject_cast<HotelListViewController *>(top());
        if (!list || !waitUntil([&] { return listRequests() > 0 && !list->isRefreshingOrLoadingState(); }))
            return nullptr;
        QApplication::processEvents();
        return list;
    }

    std::shared_ptr<ScriptedGeocoder> m_geocoder;
};

TEST_F(HotelListMapTest, TheMapIsAModeOfTheListMadeOnceBetweenItsHeadAndItsBottomBar)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(sameImage(list->rightBarButton()->imageForState(RQBaseButton::Normal), QStringLiteral("map")));
    EXPECT_EQ(list->cityButton()->currentTitle(), QStringLiteral("北京"));
    const qsizetype screens = m_navigation->viewControllers().size();
    RQTableView *table = list->tableView();
    table->beginDrag();
    table->dragBy(-250);
    table->endDrag();
    const int scrolled = table->contentOffsetY();
    ASSERT_GT(scrolled, 0);

    ASSERT_TRUE(switchToMap(list));
    EXPECT_TRUE(list->isShowMap());
    EXPECT_EQ(top(), list);
    EXPECT_EQ(m_navigation->viewControllers().size(), screens);
    RQHotelMapView *panel = list->hotelMapView();
    EXPECT_EQ(panel->geometry().top(), list->topView()->geometry().bottom() + 1);
    EXPECT_EQ(panel->geometry().bottom() + 1, list->bottomView()->geometry().top());
    EXPECT_EQ(panel->width(), list->width());
    EXPECT_EQ(list->mapView()->size(), panel->size());
    EXPECT_TRUE(sameImage(list->rightBarButton()->imageForState(RQBaseButton::Normal), QStringLiteral("hotel_list_icon")));
    // No order on the map: its two buttons share the bar.
    EXPECT_FALSE(list->sortButton()->isVisible());
    EXPECT_NEAR(list->starPriceButton()->width(), list->width() / 2, 1);
    EXPECT_NEAR(list->filterButton()->width(), list->width() / 2, 1);
    EXPECT_EQ(list->mapHotels().size(), list->dataSource().dataList.size());
    EXPECT_EQ(list->mapView()->pointAnnotations().size(), list->dataSource().dataList.size());
    EXPECT_EQ(panel->bottomTipLabel()->text(), QStringLiteral("北京 %1家酒店").arg(list->dataSource().hoteltotal));
    EXPECT_TRUE(panel->topTipLabel()->isVisible());
    EXPECT_EQ(panel->topTipLabel()->text(), QStringLiteral("长按可设置目的地"));
    EXPECT_DOUBLE_EQ(panel->topTipOpacity(), 0.6);
    list->mapView()->selectPointAnnotation(0);
    screenshot(QStringLiteral("hotel-map.png"));

    // The same button brings the list back where it was; the map is only hidden.
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    EXPECT_FALSE(list->isShowMap());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(sameImage(list->rightBarButton()->imageForState(RQBaseButton::Normal), QStringLiteral("map")));
    EXPECT_TRUE(list->sortButton()->isVisible());
    EXPECT_NEAR(list->sortButton()->width(), list->width() / 3, 1);
    EXPECT_EQ(table->contentOffsetY(), scrolled);
    ASSERT_TRUE(switchToMap(list));
    EXPECT_EQ(list->hotelMapView(), panel);
    EXPECT_EQ(list->findChildren<RQHotelMapView *>().size(), 1);
    EXPECT_EQ(list->findChildren<RQRouteMapView *>().size(), 1);
}

// Hotels at latitude 0 (or none) stay off the map, and each bubble still opens its own hotel;
// a name holding the separator "¥ " changes nothing, nor does a price that is no number.
TEST_F(HotelListMapTest, EveryBubbleOpensItsOwnHotelAndHotelsWithoutAPlaceStayOff)
{
    scriptHotels({hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), QStringLiteral("399.00"), QStringLiteral("39.908"), QStringLiteral("116.446")),
                  hotel(QStringLiteral("h2"), QStringLiteral("无坐标酒店"), QStringLiteral("288"), QStringLiteral("0"), QStringLiteral("116.4")),
                  hotel(QStringLiteral("h3"), QStringLiteral("名字里有¥ 的酒店"), QStringLiteral("abc"), QStringLiteral("39.92"), QStringLiteral("116.43")),
                  hotel(QStringLiteral("h4"), QString(), QString(), QString(), QStringLiteral("116.43"))},
                 120);
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(switchToMap(list));
    RQRouteMapView *map = list->mapView();
    ASSERT_EQ(map->pointAnnotations().size(), 2);
    EXPECT_EQ(map->pointAnnotations()[0].tagText, QStringLiteral("¥ 399起"));
    EXPECT_EQ(map->pointAnnotations()[1].tagText, QStringLiteral("¥ 0起"));
    EXPECT_EQ(map->pointAnnotations()[1].bubbleLines,
              (QStringList{QStringLiteral("名字里有¥ 的酒店"), QStringLiteral("豪华型"), QStringLiteral("朝阳区建国路1号")}));
    EXPECT_EQ(list->bottomTipText(), QStringLiteral("北京 120家酒店"));

    map->selectPointAnnotation(1);
    QApplication::processEvents();
    ASSERT_TRUE(tapOnWindow(map, map->bubbleRect().center()));
    auto *detail = qobject_cast<HotelDetailsViewController *>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dataSource().id, QStringLiteral("h3"));
    EXPECT_TRUE(list->hotelPushInformation().singleHotelInfo.id.isEmpty());
    // Back from the hotel the map is still there.
    RQProgressHUB::dismiss();
    ASSERT_TRUE(tapOnWindow(detail->backButton()));
    ASSERT_TRUE(waitUntil([&] { return top() == list; }));
    EXPECT_TRUE(list->isShowMap());
    EXPECT_TRUE(waitUntil([&] { return list->hotelMapView()->isVisible(); }));
}

// The price tag writes its price in the often-used 14-point size, and the bubble names the hotel
// in the 16-point one: both measured on the map as drawn, against the same text in those fonts.
TEST_F(HotelListMapTest, ThePriceTagAndTheBubbleNameAreDrawnInTheirNamedSizes)
{
    scriptHotels({hotel(QStringLiteral("h1"), QStringLiteral("建国饭店"), QStringLiteral("399"), QStringLiteral("39.908"), QStringLiteral("116.446"))}, 1);
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(switchToMap(list));
    RQRouteMapView *map = list->mapView();
    ASSERT_EQ(map->pointAnnotations().size(), 1);
    map->selectPointAnnotation(0);
    QApplication::processEvents();
    const QImage shown = map->grab().toImage();
    const QColor blue(37, 169, 255);
    const QColor white(Qt::white);
    const QColor nameColour(51, 51, 51);

    // The tag's body, inside its rounded corners and below the bubble's tip: white text on blue.
    const QRect tag = map->pointAnnotationRect(0);
    const QImage body = shown.copy(tag.left() + 4, tag.top() + 2, tag.width() - 8, 28);
    const QRect tagInk = inkIn(body, [](const QColor &c) { return c.red() > 130; });
    const QRect tagReference = referenceInk(QStringLiteral("¥ 399起"), RQFont::UIFontSizeOften2(), blue, white);
    ASSERT_FALSE(tagInk.isEmpty());
    EXPECT_NEAR(tagInk.width(), tagReference.width(), 1);
    EXPECT_NEAR(tagInk.height(), tagReference.height(), 1);

    // The bubble's first line: the name, dark on white.
    const QRect bubble = map->bubbleRect();
    ASSERT_FALSE(bubble.isEmpty());
    const QFontMetrics nameMetrics(RQFont::UIFontSizeOften1());
    const QImage nameLine = shown.copy(bubble.left() + 12, bubble.top() + 7, bubble.width() - 24, nameMetrics.height());
    const QRect nameInk = inkIn(nameLine, [](const QColor &c) { return c.red() < 160; });
    const QRect nameReference = referenceInk(QStringLiteral("建国饭店"), RQFont::UIFontSizeOften1(), white, nameColour);
    ASSERT_FALSE(nameInk.isEmpty());
    EXPECT_NEAR(nameInk.width(), nameReference.width(), 1);
    EXPECT_NEAR(nameInk.height(), nameReference.height(), 1);
    // Not the bold 14 it was.
    EXPECT_GT(nameReference.width(), referenceInk(QStringLiteral("建国饭店"), RQFont::boldSystemFontOfSize(14), white, nameColour).width() + 2);
    screenshot(QStringLiteral("hotel-map-bubble.png"));
}

TEST_F(HotelListMapTest, ALongPressLeadsTheListFromThePointAndASecondWithinTwoSecondsIsIgnored)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(switchToMap(list));
    RQRouteMapView *map = list->mapView();
    int before = listRequests();

    // A second press right after the first is ignored (the map's own report of it, as the
    // waiting HUD of the first would take a finger). On a loaded machine the two can lie further
    // apart than the pause, and then the second may count; only one clearly inside is checked.
    QElapsedTimer sinceFirstPress;
    sinceFirstPress.start();
    longPress(map, QPoint(100, 200));
    list->mapViewOnLongClick(map->coordinateForViewPoint(QPointF(200, 300)));
    const bool withinPause = sinceFirstPress.elapsed() < HotelListViewController::kLongPressPauseMs - 200;
    ASSERT_TRUE(waitUntil([&] { return listRequests() > before; }));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); })) << hudText().toStdString();
    if (withinPause) {
        EXPECT_EQ(m_geocoder->reverseAsked, 1);
    }
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(sent.field(QStringLiteral("latitudemap")), QString::asprintf("%f", list->centerCoordinate().latitude()));
    EXPECT_EQ(sent.field(QStringLiteral("longitudemap")).split(QLatin1Char('.')).last().size(), 6);
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("2"));
    EXPECT_EQ(sent.field(QStringLiteral("pageNo")), QStringLiteral("1"));
    EXPECT_EQ(list->centerAddress(), QStringLiteral("北京市朝阳区建国路"));
    EXPECT_EQ(list->hotelPushInformation().cityInformation.name, QStringLiteral("北京"));
    EXPECT_TRUE(list->isShowAddress());
    // The answer around the point: the destination first, its bubble open, the hotels after it.
    ASSERT_FALSE(map->pointAnnotations().isEmpty());
    EXPECT_EQ(map->pointAnnotations().first().style, RQMapPointAnnotation::Destination);
    EXPECT_EQ(map->selectedPointAnnotation(), 0);
    EXPECT_EQ(map->pointAnnotations().size(), list->mapHotels().size() + 1);
    EXPECT_EQ(list->bottomTipText(), QStringLiteral("北京市朝阳区建国路 %1家酒店").arg(list->dataSource().hoteltotal));

    // After the pause a press counts again.
    QTest::qWait(HotelListViewController::kLongPressPauseMs);
    int asked = m_geocoder->reverseAsked;
    longPress(map, QPoint(200, 300));
    EXPECT_TRUE(waitUntil([&] { return m_geocoder->reverseAsked == asked + 1; }));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }));

    // A point without a city keeps its spot, loads nothing and says so.
    m_geocoder->reverseAnswer.addressDetail.city.clear();
    QTest::qWait(HotelListViewController::kLongPressPauseMs);
    before = listRequests();
    asked = m_geocoder->reverseAsked;
    longPress(map, QPoint(150, 250));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("位置信息获取失败"); }));
    EXPECT_EQ(m_geocoder->reverseAsked, asked + 1);
    EXPECT_EQ(listRequests(), before);
    EXPECT_TRUE(list->centerAddress().isEmpty());
    EXPECT_EQ(map->pointAnnotations().first().bubbleLines, QStringList{QStringLiteral("未获取到位置信息")});
}

// The tip "长按可设置目的地" fades after a long press and stays away, on the map and after the
// list, until the city changes.
TEST_F(HotelListMapTest, TheTopTipFadesAfterALongPressAndReturnsOnlyWithAnotherCity)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(switchToMap(list));
    QLabel *tip = list->hotelMapView()->topTipLabel();
    ASSERT_TRUE(tip->isVisible());
    longPress(list->mapView(), QPoint(120, 160));
    ASSERT_TRUE(waitUntil([&] { return tip->isHidden(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }));
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(switchToMap(list));
    EXPECT_TRUE(tip->isHidden());

    // Another city: the point goes, the tip comes back, the city is counted.
    const auto shanghai = RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(QStringLiteral("上海"));
    ASSERT_TRUE(shanghai);
    const int before = listRequests();
    list->chooseCity(*shanghai);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_DOUBLE_EQ(list->hotelMapView()->topTipOpacity(), 0.6);
    EXPECT_FALSE(list->isShowAddress());
    ASSERT_TRUE(waitUntil([&] { return listRequests() > before && !RQProgressHUB::isVisible(); }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_FALSE(sent.hasField(QStringLiteral("latitudemap")));
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return list->bottomTipText() == QStringLiteral("上海 %1家酒店").arg(list->dataSource().hoteltotal); }));
    EXPECT_NE(list->mapView()->pointAnnotations().first().style, RQMapPointAnnotation::Destination);
}

TEST_F(HotelListMapTest, AnEmptyMapCentresOnTheCityOrOnTiananmenWhenTheCityIsNotFound)
{
    scriptHotels({}, 0);
    m_geocoder->geocodeAnswer.location = RQGeoCoordinate(39.9075, 116.3972);
    HotelListViewController *list = openListEvenEmpty();
    ASSERT_TRUE(list);
    ASSERT_TRUE(switchToMap(list));
    ASSERT_TRUE(waitUntil([&] { return std::abs(list->mapView()->centerCoordinate().latitude() - 39.9075) < 1e-4; }));
    EXPECT_EQ(m_geocoder->asked, QStringList{QStringLiteral("北京")});
    EXPECT_NEAR(list->mapView()->zoomLevel(), HotelListViewController::kZoomLevel, 1e-6);

    // Another city that cannot be found: its empty page puts the map on Tiananmen.
    m_geocoder->geocodeCode = RQGeocodeProvider::kNotFoundCode;
    const auto shanghai = RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(QStringLiteral("上海"));
    ASSERT_TRUE(shanghai);
    list->chooseCity(*shanghai);
    // The new city clears the centre at once; the answer of the geocoder comes after.
    ASSERT_TRUE(waitUntil([&] {
        const double latitude = list->centerCoordinate().latitude();
        return m_geocoder->asked.size() == 2 && latitude != 39.9075 && latitude != 0;
    }));
    EXPECT_EQ(m_geocoder->asked.last(), QStringLiteral("上海"));
    EXPECT_DOUBLE_EQ(list->centerCoordinate().latitude(), HotelListViewController::kFallbackLatitude);
    EXPECT_DOUBLE_EQ(list->centerCoordinate().longitude(), HotelListViewController::kFallbackLongitude);
    EXPECT_NEAR(list->mapView()->centerCoordinate().latitude(), 39.905206, 1e-6);
}

} // namespace
