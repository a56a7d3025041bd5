#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "DemoScreenTest.h"
#include "RQAddSearchTableView.h"
#include "RQAddressTitleView.h"
#include "RQActivityIndicatorView.h"
#include "BaiduMapViewManager.h"
#include "RQCarAddressViewController.h"
#include "RQColor.h"
#include "RQLocationCell.h"
#include "RQLocationSetting.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQTableView.h"
#include "RQTapFilter.h"
#include "RQClock.h"
#include "RQWarningView.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>

#include <functional>
#include <utility>

namespace {

const tvx::test::ResetHookRegistration pickerReset([] {
    BaiduMapManager::resetShare();
    RQCarAddressViewController::setCheckDelayMs(8000);
});

MapPoi place(const QString &name, const QString &city, double latitude, double longitude)
{
    MapPoi poi;
    poi.name = name;
    poi.address = name;
    poi.city = city;
    poi.pt = RQGeoCoordinate(latitude, longitude);
    return poi;
}

// Where the city's name ends on the screen, and where its arrow begins.
int cityTextEnd(const RQAddressTitleView *title)
{
    const QLabel *label = title->cityLabel();
    return label->x() + (label->width() + label->fontMetrics().horizontalAdvance(label->text())) / 2;
}

// Answers as told, counting the questions.
class ScriptedGeocoder : public RQGeocodeProvider
{
public:
    void reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion) override
    {
        ++reverseAsked;
        RQReverseGeoCodeResult answer;
        answer.location = coordinate;
        answer.addressDetail.city = reverseCities.isEmpty() ? QString() : reverseCities.takeFirst();
        answer.address = answer.addressDetail.city.isEmpty() ? QString() : answer.addressDetail.city + QStringLiteral("朝阳区建国路");
        answer.poiList = nearby;
        const std::function<void()> reply = [completion, answer] { completion(answer, 0); };
        if (holdGeocoding)
            held.append(reply);
        else
            QTimer::singleShot(0, reply);
    }
    void geocode(const QString &address, GeoCodeCompletion completion) override
    {
        geocoded.append(address);
        GeoCodeResult answer{RQGeoCoordinate(39.9075, 116.3972), address};
        const std::function<void()> reply = [completion, answer] { completion(answer, 0); };
        if (holdGeocoding)
            held.append(reply);
        else
            QTimer::singleShot(0, reply);
    }
    // Answers the questions held back.
    void releaseHeld()
    {
        holdGeocoding = false;
        const QList<std::function<void()>> replies = std::exchange(held, {});
        for (const std::function<void()> &reply : replies)
            reply();
    }
    bool poiSearch(const PoiSearch &search, PoiCompletion completion) override
    {
        searches.append(search);
        const QList<MapPoi> answer = places;
        QTimer::singleShot(0, [completion, answer] { completion(answer, answer.isEmpty() ? kNotFoundCode : 0); });
        return true;
    }

    QStringList reverseCities;
    QList<MapPoi> nearby;
    QStringList geocoded;
    QList<MapPoi> places;
    QList<PoiSearch> searches;
    int reverseAsked = 0;
    bool holdGeocoding = false;
    QList<std::function<void()>> held;
};

class CarAddressPickerTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        m_geocoder = std::make_shared<ScriptedGeocoder>();
        BaiduMapManager::setGeocodeProvider(m_geocoder);
        BaiduMapManager::setPositionTimeout(500);
    }

    RQCarAddressViewController *openPicker(quint64 type, const QString &city, quint64 seachType = 0)
    {
        openWindow();
        auto *picker = static_cast<RQCarAddressViewController *>(RQCarAddressViewController::makeWithArguments(
            {{QStringLiteral("selectedtype"), type}, {QStringLiteral("selectedCity"), city}, {QStringLiteral("seachType"), seachType}}));
        m_navigation->pushViewController(picker, false);
        return picker;
    }

    static int rows(RQCarAddressViewController *picker) { return picker->placeList()->numberOfRowsInSection(0); }

    std::shared_ptr<ScriptedGeocoder> m_geocoder;
};

TEST_F(CarAddressPickerTest, TheCityOpensOnItsCentreWithItsPlacesAndRowZeroIsCurrent)
{
    m_geocoder->places = {place(QStringLiteral("建国路"), QStringLiteral("北京市"), 39.91, 116.45),
                          place(QStringLiteral("南京东路"), QStringLiteral("上海市"), 31.23, 121.48),
                          place(QStringLiteral("知春路"), QStringLiteral("北京市"), 39.97, 116.33)};
    RQCarAddressViewController *picker = openPicker(0, QStringLiteral("北京"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) == 3; }));
    EXPECT_EQ(m_geocoder->geocoded, QStringList{QStringLiteral("北京市")});
    ASSERT_EQ(m_geocoder->searches.size(), 1);
    EXPECT_EQ(m_geocoder->searches.first().pageCapacity, 50);
    // The city's centre, then its places; the other city's place never shows.
    EXPECT_EQ(picker->dataSouce().poiList[0].name, QStringLiteral("北京市"));
    EXPECT_EQ(picker->dataSouce().poiList[1].name, QStringLiteral("建国路"));
    EXPECT_EQ(picker->dataSouce().poiList[2].name, QStringLiteral("知春路"));
    auto *first = qobject_cast<RQLocationCell *>(picker->placeList()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->locNameLabel()->text(), QStringLiteral("[当前]北京市"));
    EXPECT_EQ(picker->titleView()->cityText(), QStringLiteral("北京"));
    EXPECT_TRUE(picker->titleView()->isArrowShown());
    ASSERT_EQ(picker->mapView()->pointAnnotations().size(), 1);
    EXPECT_EQ(picker->mapView()->pointAnnotations()[0].style, RQMapPointAnnotation::StartPin);
    screenshot(QStringLiteral("car-address-picker.png"));

    // A tapped row is the one "确定" hands back.
    QSignalSpy chosen(picker, &RQCarAddressViewController::didSelectedWithMapPoi);
    picker->placeList()->selectRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0));
    picker->pressRightBarButton(nullptr);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(1).value<MapPoi>().name, QStringLiteral("知春路"));
    EXPECT_NE(m_navigation->topViewController(), picker);
}

// While the city's places are still on their way, the empty list says that it is loading.
TEST_F(CarAddressPickerTest, TheEmptyListShowsItIsLoadingUntilThePlacesArrive)
{
    m_geocoder->holdGeocoding = true;
    m_geocoder->places = {place(QStringLiteral("建国路"), QStringLiteral("北京市"), 39.91, 116.45)};
    RQCarAddressViewController *picker = openPicker(0, QStringLiteral("北京"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !m_geocoder->geocoded.isEmpty(); }));
    ASSERT_TRUE(picker->placesStateView());
    EXPECT_EQ(rows(picker), 0);
    EXPECT_TRUE(picker->placesStateView()->isVisible());
    EXPECT_EQ(picker->placesStateView()->currentLoadingState(), RQWarningView::Loading);
    EXPECT_TRUE(picker->placesStateView()->activityIndicatorView()->isVisible());
    screenshot(QStringLiteral("car-address-picker-loading.png"));

    m_geocoder->releaseHeld();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) == 2; }));
    EXPECT_FALSE(picker->placesStateView()->isVisible());

    // A tap on the map asks for that point's places: the list empties and loads again.
    m_geocoder->reverseCities = {QStringLiteral("北京市")};
    m_geocoder->holdGeocoding = true;
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->mapView(), QPoint(60, 60)));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !m_geocoder->held.isEmpty(); }));
    EXPECT_EQ(rows(picker), 0);
    EXPECT_TRUE(picker->placesStateView()->isVisible());
    m_geocoder->releaseHeld();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) > 0; }));
    EXPECT_FALSE(picker->placesStateView()->isVisible());
}

TEST_F(CarAddressPickerTest, APointInAnotherCityIsRefusedAndLeavesNothingToConfirm)
{
    RQCarAddressViewController *picker = openPicker(0, QStringLiteral("北京"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) >= 1; }));
    m_geocoder->reverseCities = {QStringLiteral("上海市")};
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->mapView(), QPoint(60, 60)));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("你选择地点已超出北京市范围"); }));
    EXPECT_EQ(rows(picker), 0);
    RQProgressHUB::dismiss();
    picker->pressRightBarButton(nullptr);
    EXPECT_EQ(hudText(), QStringLiteral("您还未选择地点,请选择!"));
    EXPECT_EQ(m_navigation->topViewController(), picker);

    // A point in the city fills the list with its address and the places around.
    m_geocoder->reverseCities = {QStringLiteral("北京市")};
    m_geocoder->nearby = {place(QStringLiteral("海北路"), QStringLiteral("长沙市"), 28.2, 112.9),
                          place(QStringLiteral("海北路"), QStringLiteral("北京市"), 39.9, 116.4)};
    m_geocoder->nearby[0].address = QStringLiteral("海北路");
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->mapView(), QPoint(80, 80)));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) == 2; }));
    EXPECT_EQ(picker->dataSouce().poiList[0].address, QStringLiteral("北京市朝阳区建国路"));
    EXPECT_EQ(picker->dataSouce().poiList[1].city, QStringLiteral("北京市"));
}

TEST_F(CarAddressPickerTest, ThreeEmptyCityAnswersAreRetriedAndTheFourthGivesUp)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    RQLocationSetting::apply();
    m_geocoder->reverseCities = {QString(), QString(), QString(), QString()};
    RQCarAddressViewController *picker = openPicker(0, QString());
    EXPECT_EQ(picker->titleView()->cityText(), QStringLiteral("请选择城市"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return hudText() == QStringLiteral("定位失败,请手动选择城市"); }, 15000));
    EXPECT_EQ(m_geocoder->reverseAsked, 4);
    EXPECT_EQ(picker->againTimes(), 3);
}

TEST_F(CarAddressPickerTest, TheLocatedCityBecomesTheCityAndLeavingSilencesTheChecks)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    RQLocationSetting::apply();
    m_geocoder->reverseCities = {QStringLiteral("上海市"), QStringLiteral("上海市")};
    // A user mark another screen left on the shared map is gone, and the device's own position
    // draws none.
    BaiduMapViewManager::share()->mapView()->setUserLocation(RQGeoCoordinate(31.2, 121.4));
    RQCarAddressViewController *picker = openPicker(0, QString());
    EXPECT_FALSE(picker->mapView()->userLocation().isValid());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return picker->selectedCity == QStringLiteral("上海"); }, 10000));
    EXPECT_EQ(picker->titleView()->cityText(), QStringLiteral("上海"));
    // The arrow left "请选择城市"'s end for the new name's.
    const QLabel *arrow = picker->titleView()->arrowImageView();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_GE(arrow->x() - cityTextEnd(picker->titleView()), 0);
    EXPECT_LE(arrow->x() - cityTextEnd(picker->titleView()), 8);
    EXPECT_EQ(picker->seachType, 1u);
    // The device position follows and its address opens the list.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) >= 1; }, 10000));
    EXPECT_FALSE(picker->mapView()->userLocation().isValid());

    // A drop-off picker shows no arrow, and a check after leaving says nothing.
    RQCarAddressViewController::setCheckDelayMs(200);
    m_geocoder->reverseCities.clear();
    RQCarAddressViewController *dropOff = openPicker(1, QString());
    EXPECT_FALSE(dropOff->titleView()->isArrowShown());
    EXPECT_FALSE(dropOff->titleView()->changeBtn()->isEnabled());
    m_navigation->popViewControllerAnimated(false);
    QTest::qWait(400);
    EXPECT_NE(hudText(), QStringLiteral("定位失败,请先退回上一页面选择上车地点"));
}

// The arrow follows each new name, shorter or longer, at the name's end.
TEST(RQAddressTitleViewTest, TheArrowStandsAtTheEndOfEachNewCityName)
{
    RQAddressTitleView title;
    title.resize(200, 44);
    title.setCanChangeCity(true);
    title.show();
    const int gap = title.arrowImageView()->x() - cityTextEnd(&title);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 8);
    for (const char *city : {"北京", "乌鲁木齐", "上海", "", "齐齐哈尔市"}) {
        SCOPED_TRACE(city);
        title.setCityText(QString::fromUtf8(city));
        EXPECT_EQ(title.arrowImageView()->x() - cityTextEnd(&title), gap);
        EXPECT_TRUE(title.arrowImageView()->isVisible());
    }
}

// The open search list hides the keyboard when the user starts dragging it, not at a plain tap
// on a row.
TEST(RQAddSearchTableViewTest, OnlyADragStartsTheDragging)
{
    RQAddSearchTableView list;
    list.resize(375, 603);
    QList<MapPoi> places;
    for (int i = 0; i < 30; ++i)
        places << place(QStringLiteral("地点%1").arg(i), QStringLiteral("北京市"), 39.9, 116.4);
    list.dataSource = places;
    list.tableView()->show();
    list.show();
    list.tableView()->reloadData();
    QSignalSpy dragging(&list, &RQAddSearchTableView::searchTableViewBeginDragging);
    QWidget *viewport = list.tableView()->viewport();
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(100, 200), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(101, 200), Qt::LeftButton);
    EXPECT_EQ(dragging.size(), 0);
    send(QEvent::MouseMove, QPoint(100, 140), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(100, 100), Qt::LeftButton);
    EXPECT_EQ(dragging.size(), 1);
    send(QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
}

TEST_F(CarAddressPickerTest, KeywordResultsStayInTheCityAndAChosenResultReturnsAtOnce)
{
    RQCarAddressViewController *picker = openPicker(1, QStringLiteral("北京"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) >= 1; }));
    // The prompt's strip and the search bar that replaces it are both of the weak grey.
    EXPECT_EQ(picker->searchArea()->grab().toImage().pixelColor(3, 3), RQColor::weakMiddlingColor());
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->searchPrompt()));
    ASSERT_TRUE(picker->searchBar());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return picker->searchBar()->parentWidget()->grab().toImage().pixelColor(3, 3) == RQColor::weakMiddlingColor(); }));
    EXPECT_EQ(picker->searchBar()->placeholderText(), QStringLiteral("搜索下车地点"));

    // The open list darkens to black at half strength.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return picker->searchTableView()->styleSheet().contains(QStringLiteral("rgba(0, 0, 0, 127)")); }));

    // Every result in another city: both lists empty and "无结果". Each key searches at once,
    // the spinner in the field turning until the answer.
    m_geocoder->places = {place(QStringLiteral("南京东路"), QStringLiteral("上海市"), 31.23, 121.48)};
    const qsizetype asked = m_geocoder->searches.size();
    tvx::test::typeText(picker->searchBar(), QStringLiteral("南京"));
    EXPECT_TRUE(picker->searchActivity()->isAnimating());
    EXPECT_TRUE(picker->searchActivity()->isVisible());
    EXPECT_TRUE(picker->searchBar()->geometry().contains(picker->searchActivity()->geometry().center()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !picker->isSearching(); }));
    EXPECT_FALSE(picker->searchActivity()->isAnimating());
    ASSERT_EQ(m_geocoder->searches.size(), asked + 2);
    EXPECT_EQ(m_geocoder->searches.at(asked).keyword, QStringLiteral("南"));
    EXPECT_EQ(m_geocoder->searches.last().keyword, QStringLiteral("南京"));
    EXPECT_EQ(rows(picker), 0);
    EXPECT_FALSE(picker->searchTableView()->descLabel()->isHidden());

    m_geocoder->places = {place(QStringLiteral("建国路"), QStringLiteral("北京市"), 39.91, 116.45),
                          place(QStringLiteral("建国门内大街"), QStringLiteral("北京市"), 39.90, 116.43)};
    tvx::test::replaceText(picker->searchBar(), QStringLiteral("建国"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return picker->searchTableView()->tableView()->numberOfRowsInSection(0) == 2; }));
    EXPECT_TRUE(picker->searchTableView()->descLabel()->isHidden());

    // While the overlay is open the content stands 44 points higher; "取消" brings it back, and
    // the next opening starts a new, empty list and an empty search bar.
    EXPECT_EQ(picker->topMargin(), -44);
    EXPECT_EQ(picker->searchArea()->y(), -44);
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->searchCancelButton()));
    EXPECT_EQ(picker->topMargin(), 0);
    EXPECT_EQ(picker->searchArea()->y(), 0);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !picker->searchTableView() || picker->searchTableView()->isHidden(); }));
    const QPointer<RQAddSearchTableView> closedList(picker->searchTableView());
    QTest::qWait(250); // the prompt does not take a tap as a repeat of the last one
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->searchPrompt()));
    ASSERT_TRUE(picker->searchTableView());
    EXPECT_NE(picker->searchTableView(), closedList.data());
    EXPECT_TRUE(picker->searchBar()->text().isEmpty());
    EXPECT_TRUE(picker->searchTableView()->tableView()->isHidden());
    EXPECT_EQ(picker->searchTableView()->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(picker->topMargin(), -44);
    tvx::test::typeText(picker->searchBar(), QStringLiteral("建国"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return picker->searchTableView()->tableView()->numberOfRowsInSection(0) == 2; }));

    QSignalSpy chosen(picker, &RQCarAddressViewController::didSelectedWithMapPoi);
    picker->searchTableView()->tableView()->selectRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(1).value<MapPoi>().name, QStringLiteral("建国门内大街"));
}

// The zoom buttons are controls like any other: a tap 0.2 to 0.5 s after the last one (a dropped
// one too) is dropped; a tap after a pause is a half step again.
TEST_F(CarAddressPickerTest, QuickRepeatedTapsOnAZoomButtonAreDroppedLikeOnAnyControl)
{
    RQTapFilter::install();
    double now = 7000;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    const auto restore = qScopeGuard([] {
        RQClock::reset();
        RQTapFilter::uninstall();
    });
    RQCarAddressViewController *picker = openPicker(0, QStringLiteral("北京"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return rows(picker) >= 1; }));
    ASSERT_TRUE(picker->zoomOutButton() && picker->zoomInButton());
    const double start = picker->mapSize();
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(tvx::test::tapOnWindow(picker->zoomOutButton()));
        now += 0.25;
    }
    EXPECT_DOUBLE_EQ(picker->mapSize(), start - 0.5);
    EXPECT_NEAR(picker->mapView()->zoomLevel(), start - 0.5, 0.01);
    now += 0.35;
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->zoomOutButton()));
    EXPECT_DOUBLE_EQ(picker->mapSize(), start - 1.0);
    // Taps 0.7 s apart all count.
    for (int tap = 0; tap < 2; ++tap) {
        now += 0.7;
        ASSERT_TRUE(tvx::test::tapOnWindow(picker->zoomInButton()));
    }
    EXPECT_DOUBLE_EQ(picker->mapSize(), start);
}

} // namespace
