/*
 * Tests hotel filtering from the option record up to the screens that use it. The first tests
 * drive the filter record and the key view directly; the fixture tests then tap panels, forms and
 * the map in a real window and read the requests the demo backend recorded. A choice travels from
 * a tapped button or row into the panel, then to the list or form when the panel is confirmed, and
 * from the list into the next queryHotelList request. Screens answer asynchronously, so the tests
 * take a request count before acting and wait for it to grow, and wait for a closing panel to
 * vanish before opening it again.
 */
#include "AlertViewController.h"
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "HotelBookViewController.h"
#include "HotelFilterInfo.h"
#include "HotelFilterView.h"
#include "HotelKeysSearchViewController.h"
#include "HotelKeysView.h"
#include "HotelListViewController.h"
#include "HotelScreenFixture.h"
#include "HotelScreens.h"
#include "HotelStarPriceFilterView.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQAlertAnimation.h"
#include "RQLocationSetting.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Builds the server's answer with both keys present. Area ids follow the position, so the second
// area gets "A2", while a brand's id is simply its name.
QJsonValue reply(const QStringList &areaNames, const QStringList &brandNames)
{
    QJsonArray areas;
    for (int i = 0; i < areaNames.size(); ++i)
        areas.append(QJsonObject{{QStringLiteral("businessareaname"), areaNames.at(i)}, {QStringLiteral("businessareaid"), QStringLiteral("A%1").arg(i + 1)}});
    QJsonArray brands;
    for (const QString &name : brandNames)
        brands.append(QJsonObject{{QStringLiteral("id"), name}, {QStringLiteral("brandname"), name}});
    return QJsonObject{{QStringLiteral("businessAreas"), areas}, {QStringLiteral("brands"), brands}};
}

// Gives two business areas and three brands. With 不限 in front as option 0, option n of either
// group is the nth name, so area option 2 means "A2".
HotelFilterInfo sampleInfo(qint64 status)
{
    HotelFilterInfo info = HotelFilterInfo::dataWithJsonDictonary(reply({QStringLiteral("国贸"), QStringLiteral("中关村")},
                                                                        {QStringLiteral("品牌甲"), QStringLiteral("品牌乙"), QStringLiteral("品牌丙")}));
    // The reply carries no location status, so it is set by hand; it decides whether a distance
    // may be sent.
    info.distanceServiceStatu = status;
    return info;
}

// The record applies an option to whichever group leftSelectIndex names, so the group has to be
// set before the option.
void tap(HotelFilterInfo &info, qint64 group, int option)
{
    info.leftSelectIndex = group;
    info.doSelectWithSelectIndex(option);
}

// A null result is "no limit" and must stay apart from an empty one.
std::string shown(const QString &value)
{
    // QString's == treats null and empty as equal, so comparing the strings directly would miss
    // the difference; the marker text makes it visible.
    return value.isNull() ? std::string("<nil>") : value.toStdString();
}

// Places answered from a script, later on the GUI thread as the real provider does.
class ScriptedPlaces : public RQGeocodeProvider
{
public:
    // Both the places and the error code are read when the timer fires, not when the search is
    // made, so a test can change them between searches.
    QList<MapPoi> places;
    int errorCode = 0;
    // Searches in the order they were made, for checking the city and the page size that were
    // asked for.
    QList<PoiSearch> asked;

    void reverseGeocode(const RQGeoCoordinate &, Completion completion) override
    {
        // Address lookups always fail here with an empty result, so tests using this provider have
        // place searches to work with but no addresses.
        QTimer::singleShot(0, [completion] { completion(RQReverseGeoCodeResult(), kNotFoundCode); });
    }
    bool poiSearch(const PoiSearch &search, PoiCompletion completion) override
    {
        asked << search;
        // The callback captures this, so the provider must still exist when the event loop runs
        // it. It hands over the places even together with an error code.
        QTimer::singleShot(0, [this, completion] { completion(places, errorCode); });
        return true;
    }
};

MapPoi place(const QString &name, double latitude, double longitude)
{
    MapPoi poi;
    poi.name = name;
    poi.pt = RQGeoCoordinate(latitude, longitude);
    return poi;
}

} // namespace

// Runs each row on a fresh record: the taps in order, then the reset if asked for, then the three
// results. Business area and distance exclude each other, while brands combine with either.
TEST(HotelFilterInfo, SelectionsGiveTheValuesTheListSends)
{
    using G = HotelFilterInfo;
    struct Case {
        const char *name;
        qint64 status;
        // Order matters, since a later tap can undo an earlier one: distance 4 followed by area 2
        // leaves "A2" and no distance.
        QList<QPair<qint64, int>> taps; // group, option
        bool reset;
        // Expected results in the form shown() gives, where "<nil>" stands for no limit.
        std::string area, brand, distance;
    };
    // Distance options run 不限, 500m, 1km, 3km, 5km, so option 1 is sent as "0.5". A fresh record
    // starts at "3" but a reset one at "1". Brand taps 2 then 1 still give 品牌甲 before 品牌乙, and
    // tapping a chosen brand again removes it.
    const QList<Case> cases{
        {"fresh options with a reference point", G::HasReferencePoint, {}, false, "<nil>", "<nil>", "3"},
        {"two brands in list order whatever the taps", G::HasReferencePoint, {{G::Brands, 2}, {G::Brands, 1}}, false, "<nil>", "品牌甲,品牌乙", "3"},
        {"a distance sets the business area back", G::HasReferencePoint, {{G::BusinessAreas, 1}, {G::Distances, 1}}, false, "<nil>", "<nil>", "0.5"},
        {"a business area sets the distance back", G::HasReferencePoint, {{G::Distances, 4}, {G::BusinessAreas, 2}}, false, "A2", "<nil>", "<nil>"},
        {"brand 不限 clears the chosen brands", G::HasReferencePoint, {{G::Brands, 1}, {G::Brands, 3}, {G::Brands, 0}}, false, "<nil>", "<nil>", "3"},
        {"clearing the last brand selects 不限 again", G::HasReferencePoint, {{G::Brands, 2}, {G::Brands, 2}}, false, "<nil>", "<nil>", "3"},
        {"reset gives 1km", G::HasReferencePoint, {{G::BusinessAreas, 1}, {G::Brands, 1}}, true, "<nil>", "<nil>", "1"},
        {"location off never sends a distance", G::LocationOff, {{G::Distances, 4}}, false, "<nil>", "<nil>", "<nil>"},
        {"not in the city never sends a distance", G::NotInCity, {{G::Distances, 2}}, false, "<nil>", "<nil>", "<nil>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HotelFilterInfo info = sampleInfo(c.status);
        for (const auto &[group, option] : c.taps)
            tap(info, group, option);
        if (c.reset) {
            info.clearSlected();
            // Reset also moves the current group back to the business areas, so the next option
            // picked without changing the group would land there.
            EXPECT_EQ(info.leftSelectIndex, G::BusinessAreas);
        }
        EXPECT_EQ(shown(info.filterBusinessArea()), c.area);
        EXPECT_EQ(shown(info.filterBrand()), c.brand);
        EXPECT_EQ(shown(info.filterDistance()), c.distance);
    }
}

// The reply is read by the record mapper, leniently: ids sent as numbers arrive as text.
TEST(HotelFilterInfo, IdsSentAsNumbersAreKeptAndTheResultsAreStored)
{
    HotelFilterInfo info = HotelFilterInfo::dataWithJsonDictonary(QJsonObject{
        {QStringLiteral("businessAreas"), QJsonArray{QJsonObject{{QStringLiteral("businessareaname"), QStringLiteral("朝阳区")},
                                                                 {QStringLiteral("businessareaid"), 1001}}}},
        {QStringLiteral("brands"), QJsonArray{QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("brandname"), QStringLiteral("品牌甲")}}}}});
    // Stops here if the brand was dropped, because first() on an empty list is invalid.
    ASSERT_EQ(info.brands.size(), 1);
    EXPECT_EQ(info.brands.first().ID, QStringLiteral("7"));
    info.leftSelectIndex = HotelFilterInfo::BusinessAreas;
    info.doSelectWithSelectIndex(1);
    // The business area is sent by its id, whereas the brand below is sent by its name and its id
    // "7" plays no part in the result.
    EXPECT_EQ(info.filterBusinessArea(), QStringLiteral("1001"));
    info.leftSelectIndex = HotelFilterInfo::Brands;
    info.doSelectWithSelectIndex(1);
    EXPECT_EQ(info.filterBrand(), QStringLiteral("品牌甲"));
    // The results are kept in the record's fields of the same names.
    const QVariantMap kept = info.archive();
    EXPECT_EQ(kept.value(QStringLiteral("filterBusinessArea")).toString(), QStringLiteral("1001"));
    EXPECT_EQ(kept.value(QStringLiteral("filterBrand")).toString(), QStringLiteral("品牌甲"));
}

TEST(HotelFilterInfo, MissingOrEmptyGroupsOfTheReply)
{
    // A key with an empty array still yields the 不限 option, unlike a missing key, which yields no
    // option at all.
    HotelFilterInfo empty = HotelFilterInfo::dataWithJsonDictonary(QJsonObject{{QStringLiteral("brands"), QJsonArray()},
                                                                               {QStringLiteral("businessAreas"), QJsonArray()}});
    EXPECT_EQ(empty.optionNames(HotelFilterInfo::Brands), QStringList{QStringLiteral("不限")});
    EXPECT_EQ(empty.optionNames(HotelFilterInfo::BusinessAreas), QStringList{QStringLiteral("不限")});

    // Without the keys there are no options at all, and the result is empty rather than no limit.
    HotelFilterInfo missing = HotelFilterInfo::dataWithJsonDictonary(QJsonObject{});
    EXPECT_TRUE(missing.optionNames(HotelFilterInfo::Brands).isEmpty());
    // The empty text matters here: a no-limit result would come out of shown() as "<nil>".
    EXPECT_EQ(shown(missing.filterBrand()), "");
    EXPECT_EQ(shown(missing.filterBusinessArea()), "");
    // The distances do not depend on the reply, so they are complete even when it is an empty
    // object.
    EXPECT_EQ(missing.optionNames(HotelFilterInfo::Distances),
              (QStringList{QStringLiteral("不限"), QStringLiteral("500m"), QStringLiteral("1km"), QStringLiteral("3km"), QStringLiteral("5km")}));
}

TEST(HotelKeysView, GroupHeightsFollowTheKeyCount)
{
    // Makes a group with the given number of keys; the names are filler, as the expected heights
    // are given by count alone.
    const auto group = [](int keys) {
        RQHotelKeyEntity entity;
        for (int i = 0; i < keys; ++i)
            entity.keyArray << QStringLiteral("键%1").arg(i);
        return entity;
    };
    struct Case {
        QList<int> groups;
        int height;
    };
    // The numbers fit 55 for each group, 41 for each full row of four keys and 36 for a
    // part-filled last row, less 15 once at the end. So 4 and 5 keys give (55 + 41) + (55 + 41 +
    // 36) - 15 = 213, and 1 and 8 keys give 91 + 137 - 15, also 213. No groups is a case of its
    // own: 0, not -15.
    const QList<Case> cases{{{}, 0}, {{4}, 96 - 15}, {{5}, 132 - 15}, {{4, 5}, 213}, {{1, 8}, 91 + 137 - 15}};
    for (const Case &c : cases) {
        QList<RQHotelKeyEntity> groups;
        for (int keys : c.groups)
            groups << group(keys);
        EXPECT_EQ(HotelKeysView::computeHeightWithKeysArray(groups), c.height);
    }
    HotelKeysView view;
    // The starting height of 10 is deliberately far from the result: setting the keys must make
    // the view resize itself to 213.
    view.resize(375, 10);
    view.setKeysDataArray({group(4), group(5)});
    EXPECT_EQ(view.height(), 213);
    EXPECT_EQ(view.keyButtons().size(), 9);
    // The fifth key of the second group starts its second row.
    EXPECT_EQ(view.keyButtons().at(8)->geometry(), QRect(10, 96 + 40 + 41, 83, 36));
}

// Adds to the screen fixture the helpers for finding panels, tapping list rows and waiting for
// requests.
class HotelFiltersTest : public tvx::test::HotelScreenFixture
{
protected:
    template<class T>
    static T *shownPanel()
    {
        // Looks through the application's widgets instead of one window's children and takes the
        // first match. A panel counts when it reports itself shown and Qt also finds it visible,
        // so one that is closing or hidden is passed over once either turns false.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *panel = qobject_cast<T *>(widget); panel && panel->isShown() && panel->isVisible())
                return panel;
        }
        return nullptr;
    }

    // Taps what opens a panel and answers the panel once it shows.
    template<class T>
    static T *tapForPanel(QWidget *opener)
    {
        // Stays null when the tap fails or the wait runs out, so callers assert on the result. An
        // earlier panel of the same type that is still on screen would be returned at once, which
        // is why tests wait for it to go before tapping again.
        T *panel = nullptr;
        if (tapOnWindow(opener))
            waitUntil([&] { return (panel = shownPanel<T>()) != nullptr; });
        return panel;
    }

    // A missing list or a row out of range gives false, so the -1 of rowOf can be passed straight
    // in and fails the caller's assertion.
    static bool tapRow(QListWidget *list, int row)
    {
        if (!list || row < 0 || row >= list->count())
            return false;
        // visualItemRect is in viewport coordinates, so the tap has to go to the viewport and not
        // to the list widget itself.
        return tapOnWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    static int rowOf(QListWidget *list, const QString &text)
    {
        for (int row = 0; row < list->count(); ++row) {
            // Compares the end of the text because a chosen row has a ✓ in front of its name. The
            // first match wins, so the text must not also end an earlier row.
            if (list->item(row)->text().trimmed().endsWith(text))
                return row;
        }
        return -1;
    }

    // The keyword search of a Beijing booking, once the city's business areas and brands came.
    HotelKeysSearchViewController *openBeijingKeywordSearch()
    {
        HotelPushInformation push;
        push.cityInformation.keys = QStringLiteral("BJS");
        push.cityInformation.name = QStringLiteral("北京");
        auto *search = new HotelKeysSearchViewController(push);
        show(search);
        // A function that returns a value cannot use ASSERT, so a timeout is recorded as a failure
        // and the screen is returned anyway. Callers assert on filterInfo() again before relying
        // on it.
        EXPECT_TRUE(waitUntil([&] { return search->filterInfo().has_value(); }));
        return search;
    }

    // The count must be read before the action that triggers the search; read afterwards, it could
    // already include the new request and the wait would run out. On a timeout the failure is
    // recorded and the last known request is returned.
    DemoRequestRecord waitForNextList(int before)
    {
        EXPECT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) > before; }));
        return m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    }
};

// Follows tapped buttons into the request and into the list's stored state: 100 becomes price
// "ST", and 207 and 202 become "RANK_5,RANK_1".
TEST_F(HotelFiltersTest, StarAndPricePanelSendsTheCodesOfTheTappedButtons)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    auto *panel = tapForPanel<HotelStarPriceFilterView>(list->starPriceButton());
    ASSERT_TRUE(panel);
    // The first opening marks both 不限.
    EXPECT_TRUE(panel->buttonWithTag(101)->isChecked());
    EXPECT_TRUE(panel->buttonWithTag(201)->isChecked());
    // The first tap is a price and the other two are stars, so both 不限 marks must go: 101 gives
    // way to 100, and 201 to 207.
    for (qint64 tag : {100, 207, 202})
        ASSERT_TRUE(tapOnWindow(panel->buttonWithTag(tag)));
    EXPECT_FALSE(panel->buttonWithTag(101)->isChecked());
    EXPECT_FALSE(panel->buttonWithTag(201)->isChecked());
    screenshot(QStringLiteral("hotel-star-price.png"));
    const int before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("starPriceConfirmButton"))));
    const DemoRequestRecord sent = waitForNextList(before);
    EXPECT_EQ(sent.field(QStringLiteral("price")), QStringLiteral("ST"));
    EXPECT_EQ(sent.field(QStringLiteral("rankCode")), QStringLiteral("RANK_5,RANK_1"));
    // The tags are kept next to the codes and the description, and the reopened panel below shows
    // the same buttons checked again.
    EXPECT_EQ(list->hotelPushInformation().filterArray, (QList<qint64>{100, 207, 202}));
    EXPECT_EQ(list->hotelPushInformation().starPrice, QStringLiteral("差标内 | 五星级 | 经济型"));

    // Opened again it shows the last choice.
    ASSERT_TRUE(waitUntil([&] { return !shownPanel<HotelStarPriceFilterView>(); }));
    panel = tapForPanel<HotelStarPriceFilterView>(list->starPriceButton());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->buttonWithTag(207)->isChecked());
    EXPECT_FALSE(panel->buttonWithTag(101)->isChecked());
    panel->cancelButtonPressed();
}

// Calls the panel's own press and confirm methods instead of tapping, and reads what the delegate
// receives. Each row uses a new panel that starts with no earlier choice.
TEST_F(HotelFiltersTest, StarAndPriceSelectionRules)
{
    struct Case {
        const char *name;
        QList<qint64> taps;
        QString price, ranks, description;
        QList<qint64> tags;
    };
    // Price and stars follow different rules. A second tap on a price keeps it, but a second tap
    // on the last star removes it without bringing 201 back, so the ranks are empty and the
    // description has the price part alone. Taps 203 then 204 come out as tags 204, 203, with
    // RANK_1 listed once although both stand for it.
    const QList<Case> cases{
        {"both 不限 at once", {}, QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("不限 | 不限"), {101, 201}},
        {"204 alone adds RANK_2 then RANK_1", {204}, QStringLiteral("-1"), QStringLiteral("RANK_2,RANK_1"), QStringLiteral("不限 | 二星及以下"), {101, 204}},
        {"204 and 203 give each code once", {203, 204}, QStringLiteral("-1"), QStringLiteral("RANK_2,RANK_1"), QStringLiteral("不限 | 二星及以下 | 一星级"), {101, 204, 203}},
        {"201 clears the stars", {205, 206, 201, 104}, QStringLiteral("300,600"), QStringLiteral("-1"), QStringLiteral("¥300-600 | 不限"), {104, 201}},
        {"clearing the last star leaves no star", {205, 205}, QStringLiteral("-1"), QString(), QStringLiteral("不限"), {101}},
        {"a chosen price stays on a second tap", {103, 103}, QStringLiteral("150,300"), QStringLiteral("-1"), QStringLiteral("¥150-300 | 不限"), {103, 201}},
    };
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *panel = new HotelStarPriceFilterView();
        QString price, ranks, description;
        QList<qint64> tags;
        bool answered = false;
        // Writes to this iteration's locals by reference, so it has to be called before the
        // iteration ends; the check right after the confirm press requires an immediate answer.
        panel->setDelegate([&](HotelStarPriceFilterView *, const QString &p, const QString &r, const QList<qint64> &t, const QString &d) {
            price = p, ranks = r, tags = t, description = d, answered = true;
        });
        // An empty list stands for no earlier choice, and the panel then marks both 不限, as the
        // first row confirms.
        panel->showWithSelectedButtons({});
        for (qint64 tag : c.taps)
            panel->priceButtonPressed(panel->buttonWithTag(tag));
        panel->confirmButtonPressed();
        ASSERT_TRUE(answered);
        EXPECT_EQ(price, c.price);
        EXPECT_EQ(ranks.isEmpty() ? QString() : ranks, c.ranks);
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(tags, c.tags);
        // Lets this panel disappear before the next one is shown.
        ASSERT_TRUE(waitUntil([&] { return !shownPanel<HotelStarPriceFilterView>(); }));
    }
}

// Takes one panel through a brand choice, a reopening and a reset, checking after each confirm
// which fields the list request carries.
TEST_F(HotelFiltersTest, FilterPanelSendsBrandsInListOrderAndResetSendsNothing)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    auto *panel = tapForPanel<HotelFilterView>(list->filterButton());
    ASSERT_TRUE(panel);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("getHotelBusiAreaAndBrands")).field(QStringLiteral("citycode")),
              list->hotelPushInformation().cityInformation.keys);
    QListWidget *groups = panel->leftTableView();
    ASSERT_EQ(groups->count(), 3);
    screenshot(QStringLiteral("hotel-filters.png"));

    // Location is off: the distance group asks for the settings and stays unchosen.
    ASSERT_TRUE(tapRow(groups, 2));
    AlertViewController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = m_window->findChild<AlertViewController *>(QStringLiteral("locationOffAlert"))) != nullptr; }));
    EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("定位服务已关闭"));
    alert->dismiss();
    EXPECT_EQ(list->filterInfo()->leftSelectIndex, HotelFilterInfo::BusinessAreas);

    ASSERT_TRUE(tapRow(groups, 1));
    QListWidget *options = panel->rightTableView();
    // The brands are tapped in reverse, so the request's 品牌甲,品牌乙 proves that list order counts.
    // The row is looked up afresh for each tap, since choosing an option changes the rows' text.
    ASSERT_TRUE(tapRow(options, rowOf(options, QStringLiteral("品牌乙"))));
    ASSERT_TRUE(tapRow(options, rowOf(options, QStringLiteral("品牌甲"))));
    EXPECT_TRUE(options->item(rowOf(options, QStringLiteral("品牌甲")))->text().startsWith(QStringLiteral("✓")));
    int before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("hotelFilterConfirmButton"))));
    DemoRequestRecord sent = waitForNextList(before);
    EXPECT_EQ(sent.field(QStringLiteral("brandname")), QStringLiteral("品牌甲,品牌乙"));
    EXPECT_FALSE(sent.hasField(QStringLiteral("businessarea")));
    // The rows become those two brands' hotels.
    EXPECT_TRUE(waitUntil([&] {
        const auto &hotels = list->dataSource().dataList;
        return !hotels.isEmpty() && std::all_of(hotels.begin(), hotels.end(), [](const SingleHotel &hotel) {
            return hotel.hotelname.startsWith(QStringLiteral("品牌甲")) || hotel.hotelname.startsWith(QStringLiteral("品牌乙"));
        });
    }));

    // The panel opens again on the same choice (no second fetch); a business area, then reset.
    ASSERT_TRUE(waitUntil([&] { return !shownPanel<HotelFilterView>(); }));
    panel = tapForPanel<HotelFilterView>(list->filterButton());
    ASSERT_TRUE(panel);
    // Still one fetch after two openings: the list keeps the options with their choices, so the
    // panel also comes back on the brand group.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("getHotelBusiAreaAndBrands")), 1);
    EXPECT_EQ(list->filterInfo()->leftSelectIndex, HotelFilterInfo::Brands);
    ASSERT_TRUE(tapRow(panel->leftTableView(), 0));
    ASSERT_TRUE(tapRow(panel->rightTableView(), 1));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("hotelFilterClearButton"))));
    // After the reset, row 0, which is 不限, carries the mark again in place of the area just
    // chosen.
    EXPECT_TRUE(panel->rightTableView()->item(0)->text().startsWith(QStringLiteral("✓")));
    before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("hotelFilterConfirmButton"))));
    sent = waitForNextList(before);
    EXPECT_FALSE(sent.hasField(QStringLiteral("businessarea")));
    EXPECT_FALSE(sent.hasField(QStringLiteral("brandname")));
    // A reset record holds 1km when there is a reference point, but location is off here, so no
    // distance may be sent.
    EXPECT_FALSE(sent.hasField(QStringLiteral("distance")));
}

TEST_F(HotelFiltersTest, CancelledFilterPanelKeepsItsChoicesWithoutASearch)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    auto *panel = tapForPanel<HotelFilterView>(list->filterButton());
    ASSERT_TRUE(panel);
    // The panel opens on the business areas, so row 2 is the second area after 不限.
    ASSERT_TRUE(tapRow(panel->rightTableView(), 2));
    const int before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("hotelFilterCancelButton"))));
    // A request that must not happen cannot be waited for, so the test allows 100 ms for one to
    // show up before comparing the counts.
    QTest::qWait(100);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryHotelList")), before);
    // Works on a copy, because asking for the result also stores it in the record. The check fails
    // for no limit too, as a null string is empty as well.
    HotelFilterInfo kept = *list->filterInfo();
    EXPECT_FALSE(kept.filterBusinessArea().isEmpty());
}

// Checks that a confirmed panel fills the form's price and rank codes and that the row's text and
// colour follow: 104 and 206 give "300,600" and "RANK_4", shown as ¥300-600 | 四星级.
TEST_F(HotelFiltersTest, FormStarPriceRowTakesThePanelsDescription)
{
    auto *form = new HotelBookViewController();
    show(form);
    auto *row = form->findChild<BaseTableViewCell *>(QStringLiteral("hotelStarPriceCell"));
    ASSERT_TRUE(row);
    auto *panel = tapForPanel<HotelStarPriceFilterView>(row);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(tapOnWindow(panel->buttonWithTag(104)));
    ASSERT_TRUE(tapOnWindow(panel->buttonWithTag(206)));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("starPriceConfirmButton"))));
    EXPECT_EQ(form->hotelPushInformation().price, QStringLiteral("300,600"));
    EXPECT_EQ(form->hotelPushInformation().rankCode, QStringLiteral("RANK_4"));
    // Gives the form's pending updates a chance to run before its cells are looked up again. The
    // last match is then used instead of the earlier pointer, which may belong to a replaced cell.
    QApplication::processEvents();
    QList<BaseTableViewCell *> rows = form->findChildren<BaseTableViewCell *>(QStringLiteral("hotelStarPriceCell"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last()->detailTextLabel()->text(), QStringLiteral("¥300-600 | 四星级"));
    const auto shownColour = [](QLabel *label) {
        // A style sheet's colour reaches the palette when the widget is polished, so reading the
        // palette earlier could give the default colour.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText).name();
    };
    EXPECT_EQ(shownColour(rows.last()->detailTextLabel()), QStringLiteral("#222222"));

    // Back to no star and no price: the row reads as unset again, in grey.
    panel = tapForPanel<HotelStarPriceFilterView>(rows.last());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(tapOnWindow(panel->buttonWithTag(101)));
    ASSERT_TRUE(tapOnWindow(panel->buttonWithTag(201)));
    ASSERT_TRUE(tapOnWindow(panel->findChild<QPushButton *>(QStringLiteral("starPriceConfirmButton"))));
    QApplication::processEvents();
    rows = form->findChildren<BaseTableViewCell *>(QStringLiteral("hotelStarPriceCell"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last()->detailTextLabel()->text(), QStringLiteral("不限 | 不限"));
    EXPECT_EQ(shownColour(rows.last()->detailTextLabel()), QStringLiteral("#999999"));
}

// Goes from the form to the keyword screen and back with a chosen entry, then opens the screen
// again to see that it resumes from that entry.
TEST_F(HotelFiltersTest, KeywordSearchOffersKeysAndHandsBackTheChosenEntry)
{
    auto *form = new HotelBookViewController();
    show(form);
    auto *row = form->findChild<BaseTableViewCell *>(QStringLiteral("hotelKeywordCell"));
    ASSERT_TRUE(row && tapOnWindow(row));
    auto *search = qobject_cast<HotelKeysSearchViewController *>(top());
    ASSERT_TRUE(search);
    // The keys offered come from the city's business areas and brands, so nothing about them can
    // be checked until these have arrived.
    ASSERT_TRUE(waitUntil([&] { return search->filterInfo().has_value(); }));
    QApplication::processEvents();
    HotelKeysView *keys = search->topKeyView();
    ASSERT_TRUE(search->isShowingKeys());
    EXPECT_EQ(keys->height(), HotelKeysView::computeHeightWithKeysArray(keys->keysDataArray()));
    EXPECT_EQ(keys->keysDataArray().size(), 2);
    EXPECT_EQ(keys->keysDataArray().at(0).titleName, QStringLiteral("商圈"));
    EXPECT_EQ(keys->keysDataArray().at(1).keyArray.first(), QStringLiteral("品牌甲"));
    screenshot(QStringLiteral("hotel-keyword-search.png"));

    // A business-area key searches at once; its result comes back as a business area.
    QPushButton *area = keys->keyButtons().first();
    const QString areaName = area->text();
    ASSERT_TRUE(tapOnWindow(area));
    EXPECT_EQ(search->searchBar()->text(), areaName);
    ASSERT_TRUE(waitUntil([&] { return !search->dataSource().isEmpty(); }));
    EXPECT_FALSE(search->isShowingKeys());
    EXPECT_EQ(search->dataSource().first().objname, areaName);
    // 102 marks a row found as a business area; the form must get the same number back along with
    // the name.
    EXPECT_EQ(search->dataSource().first().searchType, 102);
    QApplication::processEvents();
    screenshot(QStringLiteral("hotel-keyword-results.png"));
    auto *result = search->tableView()->findChild<BaseTableViewCell *>(QStringLiteral("hotelKeyCell0"));
    ASSERT_TRUE(result && tapOnWindow(result));
    ASSERT_TRUE(waitUntil([&] { return top() == form; }));
    EXPECT_EQ(form->hotelPushInformation().keys, areaName);
    EXPECT_EQ(form->hotelPushInformation().searchType, 102);

    // Opened again it starts from that keyword, searched once.
    const int asked = m_session.backend().requestCount(QStringLiteral("fuzzySearchHotels"));
    QApplication::processEvents();
    row = form->findChildren<BaseTableViewCell *>(QStringLiteral("hotelKeywordCell")).last();
    ASSERT_TRUE(tapOnWindow(row));
    search = qobject_cast<HotelKeysSearchViewController *>(top());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchBar()->text(), areaName);
    ASSERT_TRUE(waitUntil([&] { return !search->dataSource().isEmpty(); }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("fuzzySearchHotels")), asked + 1);
}

// Covers searches that overlap: each change of the text sends its own request, but the rows must
// belong to the last text.
TEST_F(HotelFiltersTest, EveryChangeOfTheTextSearchesAndOnlyTheLatestAnswerIsShown)
{
    HotelKeysSearchViewController *search = openBeijingKeywordSearch();
    ASSERT_TRUE(search->filterInfo().has_value());

    // Typing key by key searches at every key; the rows are the whole text's.
    ASSERT_TRUE(tvx::test::tapAndType(search->searchBar(), QStringLiteral("品牌乙")));
    // Three characters make three requests, for 品, 品牌 and 品牌乙.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("fuzzySearchHotels")) == 3; }));
    const QList<DemoRequestRecord> asked = m_session.backend().requests(QStringLiteral("fuzzySearchHotels"));
    QStringList keywords;
    for (const DemoRequestRecord &request : asked)
        keywords << request.field(QStringLiteral("keyword"));
    EXPECT_EQ(keywords, (QStringList{QStringLiteral("品"), QStringLiteral("品牌"), QStringLiteral("品牌乙")}));
    ASSERT_TRUE(waitUntil([&] { return !search->isSearching() && !search->dataSource().isEmpty(); }));
    for (const RQSearchHotel &entry : search->dataSource())
        EXPECT_TRUE(entry.objname.contains(QStringLiteral("品牌乙"))) << entry.objname.toStdString();

    // Two searches in flight: the older one's answer never reaches the rows.
    search->searchText(QStringLiteral("品牌甲"));
    // Called without returning to the event loop after the first search, so the first answer
    // cannot have been handled before this one starts.
    search->searchText(QStringLiteral("品牌丙"));
    ASSERT_TRUE(waitUntil([&] { return !search->isSearching(); }));
    // Leaves time for a late answer to the older search to arrive; checking at once could pass
    // before it had any chance to replace the rows.
    QTest::qWait(200);
    ASSERT_FALSE(search->dataSource().isEmpty());
    for (const RQSearchHotel &entry : search->dataSource())
        EXPECT_TRUE(entry.objname.contains(QStringLiteral("品牌丙"))) << entry.objname.toStdString();

    // Nothing found shows no keys; clearing the text shows them again.
    search->searchText(QStringLiteral("不存在的酒店"));
    ASSERT_TRUE(waitUntil([&] { return !search->isSearching(); }));
    EXPECT_TRUE(search->dataSource().isEmpty());
    EXPECT_FALSE(search->isShowingKeys());
    search->searchBar()->clear();
    QApplication::processEvents();
    EXPECT_TRUE(search->isShowingKeys());
}

// Uses scripted places to check how they are merged with the hotels: placed after them, once per
// name, without nameless ones, and dropped when the place search fails.
TEST_F(HotelFiltersTest, PlacesOfTheCityFollowTheHotelsOncePerName)
{
    auto provider = std::make_shared<ScriptedPlaces>();
    // Of these five, three survive: the second 王府井 repeats a name and the third entry has none.
    // 东城区 is kept although the server returns a business area of that name.
    provider->places = {place(QStringLiteral("王府井"), 39.914, 116.411), place(QStringLiteral("王府井"), 39.915, 116.412),
                        place(QString(), 39.9, 116.4), place(QStringLiteral("东城区"), 39.9288, 116.4164),
                        place(QStringLiteral("王府井大街"), 39.916, 116.41)};
    BaiduMapManager::setGeocodeProvider(provider);
    HotelKeysSearchViewController *search = openBeijingKeywordSearch();
    ASSERT_TRUE(search->filterInfo().has_value());

    search->searchText(QStringLiteral("东城区"));
    ASSERT_TRUE(waitUntil([&] { return !search->isSearching(); }));
    ASSERT_EQ(provider->asked.size(), 1);
    EXPECT_EQ(provider->asked.first().city, QStringLiteral("北京"));
    EXPECT_EQ(provider->asked.first().pageCapacity, 20);
    QStringList rows;
    QList<qint64> kinds;
    // Filled together, so an index found in one list is valid in the other.
    for (const RQSearchHotel &entry : search->dataSource())
        rows << entry.objname, kinds << entry.searchType;
    // Guards the rows.size() - 3 used below, which would otherwise be a negative index.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.first(), QStringLiteral("东城区"));
    EXPECT_EQ(kinds.first(), 102);
    // A place named as the business area follows the server's rows as a place of its own.
    EXPECT_EQ(rows.count(QStringLiteral("东城区")), 2);
    EXPECT_EQ(kinds.at(rows.lastIndexOf(QStringLiteral("东城区"))), 103);
    EXPECT_EQ(rows.mid(rows.size() - 3), (QStringList{QStringLiteral("王府井"), QStringLiteral("东城区"), QStringLiteral("王府井大街")}));
    // The latitude of the first 王府井 shows that the earlier duplicate wins; coordinates are stored
    // as text with six decimals.
    EXPECT_EQ(search->dataSource().at(rows.size() - 3).latitude, QStringLiteral("39.914000"));
    EXPECT_EQ(kinds.last(), 103);

    // A failed place search still shows the hotels.
    provider->errorCode = 5;
    search->searchText(QStringLiteral("东城区"));
    ASSERT_TRUE(waitUntil([&] { return !search->isSearching(); }));
    ASSERT_FALSE(search->dataSource().isEmpty());
    for (const RQSearchHotel &entry : search->dataSource())
        EXPECT_NE(entry.searchType, 103);
    // The provider is shared by the whole program, so the script is taken out again before other
    // tests run.
    BaiduMapManager::setGeocodeProvider(nullptr);
}

// What the demo server finds and the places of the bundled map together: a district that is also
// a business area, a street, a brand. The server's rows come first; each place is listed once.
TEST_F(HotelFiltersTest, TheServersRowsComeFirstAndEachPlaceIsListedOnce)
{
    BaiduMapManager::setGeocodeProvider(nullptr);
    HotelKeysSearchViewController *search = openBeijingKeywordSearch();
    ASSERT_TRUE(search->filterInfo().has_value());

    struct Case
    {
        const char *typed;
        // The first row, as the server found it; none to check.
        const char *first;
        qint64 firstKind;
    };
    // A null first name skips the first-row check; those texts are tested for order and repeats
    // alone.
    for (const Case &c : {Case{"东城区", "东城区", 102}, Case{"朝阳", nullptr, 0}, Case{"建国门", nullptr, 0}, Case{"品牌甲", nullptr, 0}}) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        const int asked = m_session.backend().requestCount(QStringLiteral("fuzzySearchHotels"));
        tvx::test::replaceText(search->searchBar(), typed);
        // Needs both conditions: just after typing the screen may not be searching yet, and the
        // old rows would be taken for the new ones.
        ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("fuzzySearchHotels")) > asked && !search->isSearching(); }));
        const QList<RQSearchHotel> &rows = search->dataSource();
        ASSERT_FALSE(rows.isEmpty());
        QStringList places;
        bool placeSeen = false;
        for (const RQSearchHotel &row : rows) {
            const bool place = row.searchType == 103;
            // Once one place has been seen, every later row must be a place too; placeSeen is
            // never set back within a search.
            EXPECT_TRUE(place || !placeSeen) << "a server row after a place: " << row.objname.toStdString();
            placeSeen = placeSeen || place;
            if (!place)
                continue;
            // Repeats are checked among places alone, since a place may share its name with a
            // server row, as 东城区 can.
            EXPECT_FALSE(places.contains(row.objname)) << row.objname.toStdString();
            places << row.objname;
        }
        if (c.first) {
            EXPECT_EQ(rows.first().objname, QString::fromUtf8(c.first));
            EXPECT_EQ(rows.first().searchType, c.firstKind);
        }
    }
}

namespace {

// A long press on the list's map makes the pressed point the search centre: the filters go, the
// order is nearest first within 3 km. The list keeps the point for the map until a business
// area is chosen.
TEST_F(HotelFiltersTest, APointPressedOnTheMapLeadsTheListUntilABusinessAreaIsChosen)
{
    // A price is chosen and confirmed first, so that its absence from the request after the long
    // press means something.
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    auto *stars = tapForPanel<HotelStarPriceFilterView>(list->starPriceButton());
    ASSERT_TRUE(stars);
    ASSERT_TRUE(tapOnWindow(stars->buttonWithTag(104)));
    int before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(stars->findChild<QPushButton *>(QStringLiteral("starPriceConfirmButton"))));
    ASSERT_TRUE(waitForNextList(before).hasField(QStringLiteral("price")));
    ASSERT_TRUE(waitUntil([&] { return !shownPanel<HotelStarPriceFilterView>() && !list->dataSource().dataList.isEmpty(); }));

    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(list->isShowMap());
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); })) << hudText().toStdString();
    RQRouteMapView *view = list->mapView();
    // The spy has to exist before the press, or the signal carrying the coordinate would be
    // missed.
    QSignalSpy held(view, &RQRouteMapView::longPressed);
    before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    // Pressed 40 pixels off the middle in both directions, so a list that sent the map's centre
    // instead of the pressed point would not match.
    longPress(view, QPoint(view->width() / 2 + 40, view->height() / 2 - 40));
    ASSERT_EQ(held.size(), 1);
    DemoRequestRecord sent = waitForNextList(before);
    const RQGeoCoordinate pressed = held.first().first().value<RQGeoCoordinate>();
    // Formatted with %f, as six decimals, because the request carries coordinates as text and the
    // comparison is exact.
    EXPECT_EQ(sent.field(QStringLiteral("latitudemap")), QString::asprintf("%f", pressed.latitude()));
    EXPECT_EQ(sent.field(QStringLiteral("longitudemap")), QString::asprintf("%f", pressed.longitude()));
    EXPECT_EQ(sent.field(QStringLiteral("latitude")), sent.field(QStringLiteral("latitudemap")));
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("2"));
    EXPECT_EQ(sent.field(QStringLiteral("distance")), QStringLiteral("3"));
    EXPECT_FALSE(sent.hasField(QStringLiteral("price")));
    EXPECT_EQ(list->sortButton()->text(), QStringLiteral("距离优先"));
    EXPECT_EQ(list->distanceType(), 1);
    // The address is not expected along with the request, so the test waits for it and for the tip
    // text that begins with it.
    ASSERT_TRUE(waitUntil([&] { return !list->centerAddress().isEmpty() && list->bottomTipText().startsWith(list->centerAddress()); }));

    // Back on the map after the list, the point is shown again.
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); })) << hudText().toStdString();
    // The same bar button switches both ways, so two taps leave the map and return to it.
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_FALSE(list->isShowMap());
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(list->isShowMap());
    EXPECT_TRUE(list->isShowAddress());
    // The pressed point comes first among the annotations, as the destination, and index 0 is
    // therefore the selected one.
    EXPECT_EQ(list->mapView()->pointAnnotations().first().style, RQMapPointAnnotation::Destination);
    EXPECT_EQ(list->mapView()->selectedPointAnnotation(), 0);
    // Allows 0.00001 degrees, about a metre of latitude, instead of asking for an exact
    // floating-point match.
    EXPECT_NEAR(list->centerCoordinate().latitude(), pressed.latitude(), 1e-5);
    // Returns to the list before its filter button is used.
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));

    // A business area replaces the point.
    auto *filters = tapForPanel<HotelFilterView>(list->filterButton());
    ASSERT_TRUE(filters);
    ASSERT_TRUE(tapRow(filters->leftTableView(), 0));
    // Row 1 is the first real business area, as row 0 is 不限 and would set no area.
    ASSERT_TRUE(tapRow(filters->rightTableView(), 1));
    before = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(filters->findChild<QPushButton *>(QStringLiteral("hotelFilterConfirmButton"))));
    sent = waitForNextList(before);
    EXPECT_TRUE(sent.hasField(QStringLiteral("businessarea")));
    // The area and the pressed point exclude each other, so the map coordinates and the kept
    // address must both go.
    EXPECT_FALSE(sent.hasField(QStringLiteral("latitudemap")));
    EXPECT_FALSE(sent.hasField(QStringLiteral("longitudemap")));
    EXPECT_TRUE(list->centerAddress().isEmpty());
    EXPECT_NE(list->distanceType(), 1);
    ASSERT_TRUE(waitUntil([&] { return !shownPanel<HotelFilterView>(); }));
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(list->isShowMap());
    EXPECT_FALSE(list->isShowAddress());
    // Hotels must still be on the map; this also makes the first() below valid.
    ASSERT_FALSE(list->mapView()->pointAnnotations().isEmpty());
    EXPECT_NE(list->mapView()->pointAnnotations().first().style, RQMapPointAnnotation::Destination);
}

} // namespace
