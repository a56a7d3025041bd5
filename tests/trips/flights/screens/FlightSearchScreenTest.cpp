#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CoreDataManager.h"
#include "FlightScreens.h"
#include "RQAlertAnimation.h"
#include "RQCityCell.h"
#include "RQCitySearchBar.h"
#include "RQCitySegmentViewController.h"
#include "RQCityViewController.h"
#include "RQColor.h"
#include "RQFlightBookingCell.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripScreenTest.h"
#include "ScreenStandIns.h"
#include "BookingTestScreens.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The flight search as the booking container's flight page, in a phone-sized window.
class FlightSearchScreenTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        tvx::test::registerBookingPageStandIns();
        tvx::test::registerBookingChoosers();
        FlightScreens::registerScreens();
        // The result list stands in here: what the search hands over is what counts.
        tvx::test::registerStandIn(RQFlightBookingViewController::kResultScreenName, [this](const QVariantMap &arguments) {
            m_handedOver = arguments.value(QStringLiteral("flightData")).value<std::shared_ptr<RQFlightData>>();
            auto *screen = new BaseViewController();
            screen->setObjectName(QStringLiteral("resultStandIn"));
            return screen;
        });
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        RQScreenRegistry::unregisterScreen(RQFlightBookingViewController::kResultScreenName);
        TripScreenTest::TearDown();
    }

    SegmentViewController *openFlightPage()
    {
        auto *container = new BusinessTravelBookingBaseViewController(1);
        show(container);
        SegmentViewController *page = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (page = qobject_cast<SegmentViewController *>(container->currentViewController())) != nullptr; }));
        return page;
    }
    static RQFlightBookingViewController *form(SegmentViewController *page, int index)
    {
        return page ? qobject_cast<RQFlightBookingViewController *>(page->viewControllers().value(index)) : nullptr;
    }

    std::shared_ptr<RQFlightData> m_handedOver;
};

TEST_F(FlightSearchScreenTest, TheFlightPageOffersOneWayAndRoundTripFromBeijingToShanghai)
{
    SegmentViewController *page = openFlightPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("机票预订"));
    RQFlightBookingViewController *oneWay = form(page, 0);
    RQFlightBookingViewController *roundTrip = form(page, 1);
    ASSERT_TRUE(oneWay && roundTrip);
    EXPECT_EQ(oneWay->title(), QStringLiteral("单程"));
    EXPECT_EQ(roundTrip->title(), QStringLiteral("往返"));
    ASSERT_TRUE(waitUntil([&] { return oneWay->findChild<RQFlightBookingCityCell *>() != nullptr; }));

    EXPECT_EQ(oneWay->sectionArray(), (QList<QList<int>>{{0, 1, 3}}));
    EXPECT_EQ(roundTrip->sectionArray(), (QList<QList<int>>{{0, 1, 2, 3}}));
    auto *cities = oneWay->findChild<RQFlightBookingCityCell *>();
    EXPECT_EQ(cities->fromCityLabel()->text(), QStringLiteral("北京"));
    EXPECT_EQ(cities->toCityLabel()->text(), QStringLiteral("上海"));
    EXPECT_EQ(cities->switchImageName(), QStringLiteral("arrow-go"));
    EXPECT_FALSE(cities->switchButton()->icon().isNull());
    auto *cabin = oneWay->findChild<RQFlightBookingCell *>(QStringLiteral("flightCabinCell"));
    ASSERT_TRUE(cabin);
    EXPECT_EQ(cabin->rightLabel()->text(), QStringLiteral("不限"));
    const auto &legs = roundTrip->dataSource()->entityList();
    ASSERT_EQ(legs.size(), 2);
    EXPECT_EQ(legs.at(1)->flightdate.dateString(), legs.at(0)->flightdate.nextDays(1).dateString());
    screenshot(QStringLiteral("flight-search-one-way.png"));

    // Searching hands a copy sharing the legs to the result list and remembers the cities.
    auto *day = oneWay->findChild<RQFlightBookingCell *>(QStringLiteral("flightDepartureDayCell0"));
    ASSERT_TRUE(day);
    EXPECT_FALSE(day->rightLabel()->text().isEmpty());
    oneWay->pressSearchButton();
    ASSERT_TRUE(waitUntil([&] { return m_handedOver != nullptr; }));
    EXPECT_EQ(m_handedOver->entityList().first(), oneWay->dataSource()->entityList().first());
    EXPECT_EQ(m_handedOver->seatTypeCode(), QStringLiteral("A"));
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral("BJS"));
}

// The day and cabin rows show their icon just before the title, also where the multi-leg form
// moves the title right for its leg numbers.
TEST_F(FlightSearchScreenTest, TheDayAndCabinRowsShowTheirIconsBeforeTheirTitles)
{
    SegmentViewController *page = openFlightPage();
    RQFlightBookingViewController *oneWay = form(page, 0);
    ASSERT_TRUE(oneWay);
    ASSERT_TRUE(waitUntil([&] { return oneWay->findChild<RQFlightBookingCell *>(QStringLiteral("flightCabinCell")) != nullptr; }));
    QCoreApplication::processEvents();
    const auto checkRow = [](RQFlightBookingCell *row) {
        ASSERT_TRUE(row);
        QLabel *icon = row->leftImageView();
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_GT(icon->width(), 0);
        EXPECT_GE(icon->x(), 0);
        EXPECT_LE(icon->geometry().right(), row->leftLabel()->x());
        EXPECT_GE(icon->geometry().right(), row->leftLabel()->x() - 6);
        EXPECT_TRUE(row->rect().contains(icon->geometry()));
        // The title in the palette's middling grey.
        row->leftLabel()->ensurePolished();
        EXPECT_EQ(row->leftLabel()->palette().color(QPalette::WindowText), RQColor::ordinaryMiddlingColor());
    };
    for (const char *name : {"flightDepartureDayCell0", "flightCabinCell"}) {
        SCOPED_TRACE(name);
        checkRow(oneWay->findChild<RQFlightBookingCell *>(QString::fromLatin1(name)));
    }
    RQFlightBookingCell legDay;
    legDay.resize(375, 44);
    legDay.setIconName(QStringLiteral("travel_date_icon"));
    legDay.setIsExistIndex(true);
    legDay.show();
    SCOPED_TRACE("multi-leg");
    checkRow(&legDay);
}

// The result list moves the days of the legs it shares with the form; the form shows them again
// when it appears again.
TEST_F(FlightSearchScreenTest, DaysMovedOnTheResultListShowWhenTheFormAppearsAgain)
{
    SegmentViewController *page = openFlightPage();
    ASSERT_TRUE(page);
    struct Case {
        int tab;
        int leg;
        int days;
        const char *cell;
    };
    for (const Case &c : {Case{0, 0, 1, "flightDepartureDayCell0"}, Case{1, 0, 3, "flightDepartureDayCell0"},
                          Case{1, 1, 5, "flightReturnDayCell"}}) {
        RQFlightBookingViewController *tab = form(page, c.tab);
        ASSERT_TRUE(tab);
        page->segmentControl()->setSelectedSegmentIndex(c.tab);
        m_handedOver.reset();
        tab->pressSearchButton();
        ASSERT_TRUE(waitUntil([&] { return m_handedOver != nullptr; }));
        // What the result list does with a day step or a calendar pick.
        const auto leg = m_handedOver->entityList().at(c.leg);
        leg->flightdate = leg->flightdate.nextDays(c.days);
        m_handedOver->processDateTimeAtFlightSingleTripData(leg);
        const QString moved = leg->flightdate.dateString();
        m_navigation->popViewControllerAnimated(false);
        page->viewWillAppear(false);
        QCoreApplication::processEvents();
        RQFlightBookingCell *shown = nullptr;
        for (RQFlightBookingCell *cell : tab->findChildren<RQFlightBookingCell *>(QString::fromLatin1(c.cell))) {
            if (!cell->isHidden())
                shown = cell;
        }
        ASSERT_TRUE(shown) << c.cell;
        EXPECT_EQ(shown->rightLabel()->text(), moved) << c.tab << " " << c.cell;
    }
}

TEST_F(FlightSearchScreenTest, CitiesFollowOnTheRoundTripAndTheSameCityIsRefused)
{
    SegmentViewController *page = openFlightPage();
    RQFlightBookingViewController *roundTrip = form(page, 1);
    ASSERT_TRUE(roundTrip);
    RQCityEntity guangzhou;
    guangzhou.key = QStringLiteral("CAN");
    guangzhou.name = QStringLiteral("广州");
    EXPECT_TRUE(roundTrip->chooseCity(guangzhou, 0, true));
    const auto &legs = roundTrip->dataSource()->entityList();
    EXPECT_EQ(legs.at(0)->fromCityEntity.key, QStringLiteral("CAN"));
    EXPECT_EQ(legs.at(1)->toCityEntity.key, QStringLiteral("CAN"));

    RQCityEntity shanghai;
    shanghai.key = QStringLiteral("PVG");
    shanghai.name = QStringLiteral("上海");
    EXPECT_FALSE(roundTrip->chooseCity(shanghai, 0, true));
    EXPECT_EQ(hudText(), QStringLiteral("出发城市不能与到达城市相同"));
    EXPECT_EQ(legs.at(0)->fromCityEntity.key, QStringLiteral("CAN"));

    roundTrip->pressSwitchCityButton(0);
    EXPECT_EQ(legs.at(0)->fromCityEntity.key, QStringLiteral("SHA"));
    EXPECT_EQ(legs.at(1)->fromCityEntity.key, QStringLiteral("CAN"));
}

TEST_F(FlightSearchScreenTest, SearchChecksEveryLegBeforeOpeningTheResults)
{
    SegmentViewController *page = openFlightPage();
    RQFlightBookingViewController *oneWay = form(page, 0);
    ASSERT_TRUE(oneWay);
    const auto leg = oneWay->dataSource()->entityList().first();
    struct Case {
        std::function<void()> change;
        QString message;
    };
    const Case cases[] = {
        {[&] { leg->toCityEntity.key = leg->fromCityEntity.key; leg->toCityEntity.name = QStringLiteral("首都"); },
         QStringLiteral("出发城市不能与到达城市相同")},
        {[&] { leg->toCityEntity.key.clear(); }, QStringLiteral("请选择到达城市")},
        {[&] { leg->fromCityEntity.key.clear(); }, QStringLiteral("请选择出发城市")},
        {[&] { leg->flightdate = RQDate(); }, QStringLiteral("请选择去程日期")},
    };
    for (const Case &each : cases) {
        each.change();
        oneWay->pressSearchButton();
        EXPECT_EQ(hudText(), each.message);
    }
    EXPECT_FALSE(m_handedOver);
}

TEST_F(FlightSearchScreenTest, OnlyTheLastLegCanAddAndTheFirstTwoCanNeverBeRemoved)
{
    auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
    data->updateTripType(RQFlightData::MultiLeg);
    RQFlightBookingViewController screen(data);
    const auto kinds = [&] {
        QList<quint32> list;
        for (qsizetype i = 0; i < data->entityList().size(); ++i)
            list.append(screen.bookingAddRemoveCellTypeWithIndex(i));
        return list;
    };
    EXPECT_EQ(kinds(), (QList<quint32>{0, 1}));
    screen.pressAddOneTripButton(1);
    screen.pressAddOneTripButton(2);
    screen.pressAddOneTripButton(3);
    EXPECT_EQ(kinds(), (QList<quint32>{0, 0, 2, 2, 2}));
    screen.pressRemoveOneTripButton(2);
    EXPECT_EQ(kinds(), (QList<quint32>{0, 0, 2, 3}));
    EXPECT_EQ(data->entityList().at(3)->ticketIndex, 3u);
    EXPECT_EQ(screen.sectionArray().size(), 5);

    // ⇄ of a leg exchanges that leg's cities only.
    const QStringList keys{QStringLiteral("PEK"), QStringLiteral("SHA"), QStringLiteral("CAN"), QStringLiteral("CTU"), QStringLiteral("XIY")};
    for (qsizetype i = 0; i < data->entityList().size(); ++i) {
        data->entityList().at(i)->fromCityEntity.key = keys.at(i);
        data->entityList().at(i)->toCityEntity.key = keys.at(i + 1);
    }
    screen.pressSwitchCityButton(2);
    for (qsizetype i = 0; i < data->entityList().size(); ++i) {
        const bool swapped = i == 2;
        EXPECT_EQ(data->entityList().at(i)->fromCityEntity.key, keys.at(swapped ? i + 1 : i)) << i;
        EXPECT_EQ(data->entityList().at(i)->toCityEntity.key, keys.at(swapped ? i : i + 1)) << i;
    }
}

// On the multi-leg form a city picked for a leg's departure or destination goes into that leg
// and is held against that leg's other city, whichever of the five legs it is.
TEST_F(FlightSearchScreenTest, ACityPickedOnAMultiLegFormGoesIntoItsOwnLeg)
{
    auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::NewTrip));
    data->updateTripType(RQFlightData::MultiLeg);
    auto *screen = new RQFlightBookingViewController(data);
    for (int leg = 2; leg < 5; ++leg)
        screen->pressAddOneTripButton(leg - 1);
    const auto &legs = data->entityList();
    ASSERT_EQ(legs.size(), 5);
    const auto city = [](const char *key, const char *name) {
        RQCityEntity entity;
        entity.key = QString::fromLatin1(key);
        entity.name = QString::fromUtf8(name);
        return entity;
    };
    const RQCityEntity route[] = {city("BJS", "北京"), city("SHA", "上海"), city("CAN", "广州"),
                                  city("CTU", "成都"), city("HGH", "杭州"), city("KMG", "昆明")};
    for (qsizetype i = 0; i < legs.size(); ++i) {
        legs.at(i)->fromCityEntity = route[i];
        legs.at(i)->toCityEntity = route[i + 1];
    }
    show(screen);

    // The picker of the leg's button; the city of that row is tapped in it.
    const auto pick = [&](int section, bool from, const QString &typed, const QString &row) {
        RQFlightBookingCityCell *cell = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            cell = qobject_cast<RQFlightBookingCityCell *>(
                screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
            if (cell)
                screen->tableView()->scrollRectToVisible(
                    QRect(cell->mapTo(screen->tableView()->contentView(), QPoint(0, 0)), cell->size()));
            else
                screen->tableView()->scrollRectToVisible(QRect(0, screen->tableView()->contentView()->height() - 1, 1, 1));
            return cell && cell->isVisible();
        }));
        if (!cell)
            return;
        QCoreApplication::processEvents();
        ASSERT_TRUE(tapOnWindow(from ? cell->fromCityButton() : cell->toCityButton()));
        RQCitySegmentViewController *tabs = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (tabs = qobject_cast<RQCitySegmentViewController *>(m_navigation->topViewController())) != nullptr; }));
        auto *picker = qobject_cast<RQCityViewController *>(tabs->viewControllers().value(0));
        ASSERT_TRUE(picker);
        ASSERT_TRUE(waitUntil([&] { return picker->model()->hasLetterGroups(); }, 30000));
        ASSERT_TRUE(tapOnWindow(tabs->searchBar()->searchField()));
        ASSERT_TRUE(tvx::test::typeIntoFocus(typed));
        RQCityCell *shown = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (BaseTableViewCell *candidate : picker->tableView()->visibleCells()) {
                auto *each = qobject_cast<RQCityCell *>(candidate);
                if (each && each->isVisible() && each->leftLabel()->text() == row)
                    shown = each;
            }
            return shown != nullptr;
        }));
        ASSERT_TRUE(tapOnWindow(shown));
        ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == screen; }));
    };
    const auto routeOf = [&] {
        QStringList keys;
        for (const auto &leg : legs)
            keys << leg->fromCityEntity.key + QLatin1Char('-') + leg->toCityEntity.key;
        return keys;
    };
    const auto routeNow = [&] { return routeOf().join(QLatin1Char(' ')).toStdString(); };

    struct Case {
        int leg;
        bool from;
        const char *typed;
        const char *row;
        const char *key;
    };
    const Case cases[] = {
        {0, true, "tianjin", "天津(tianjin)", "TSN"},   {0, false, "wuhan", "武汉(wuhan)", "WUH"},
        {1, true, "xiamen", "厦门(xiamen)", "XMN"},     {1, false, "xian", "西安(xian)", "XIY"},
        {2, true, "qingdao", "青岛(qingdao)", "TAO"},   {2, false, "dalian", "大连(dalian)", "DLC"},
        {3, true, "sanya", "三亚(sanya)", "SYX"},       {3, false, "guilin", "桂林(guilin)", "KWL"},
        {4, true, "haikou", "海口(haikou)", "HAK"},     {4, false, "nanjing", "南京(nanjing)", "NKG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("leg ") + std::to_string(c.leg + 1) + (c.from ? " departure" : " destination"));
        QStringList expected = routeOf();
        QStringList ends = expected[c.leg].split(QLatin1Char('-'));
        ends[c.from ? 0 : 1] = QString::fromLatin1(c.key);
        expected[c.leg] = ends.join(QLatin1Char('-'));
        pick(c.leg, c.from, QString::fromUtf8(c.typed), QString::fromUtf8(c.row));
        EXPECT_EQ(routeNow(), expected.join(QLatin1Char(' ')).toStdString());
    }

    // The same city as the leg's own other end is refused; another leg's is not the measure.
    RQProgressHUB::dismiss();
    const std::string before = routeNow();
    pick(2, true, QStringLiteral("dalian"), QStringLiteral("大连(dalian)"));
    EXPECT_EQ(hudText(), QStringLiteral("出发城市不能与到达城市相同"));
    EXPECT_EQ(routeNow(), before);
    RQProgressHUB::dismiss();
    pick(3, false, QStringLiteral("dalian"), QStringLiteral("大连(dalian)"));
    EXPECT_TRUE(hudText().isEmpty()) << hudText().toStdString();
    EXPECT_EQ(legs.at(3)->toCityEntity.key, QStringLiteral("DLC"));
}

// A multi-leg row keeps its flag and gives its leg number a 15-point column; other rows 10.
TEST_F(FlightSearchScreenTest, OnlyAMultiLegRowWidensItsLegNumberColumn)
{
    for (const bool multi : {false, true}) {
        RQFlightBookingCityCell cell;
        cell.resize(375, 70);
        cell.setIsExistIndex(multi);
        EXPECT_EQ(cell.isExistIndex(), multi);
        EXPECT_EQ(cell.indexLabel()->width(), multi ? 15 : 10) << multi;
    }
}

} // namespace
