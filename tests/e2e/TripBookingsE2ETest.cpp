// Hotel and flight bookings as the demo employee meets them, by taps from the home page: the
// hotel form located on the Bund names the city and the street, the list's map makes the user's
// position and then a long-pressed point the search centre (nearest first), a guest of the
// fill-order screen goes with a swipe, and the flight form's exchange button tells a round trip
// from a one-way one.

#include "MapJourney.h"

#include "BaiduMapManager.h"
#include "BaseTableViewCell.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "DemoBackend.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "HotelBookViewController.h"
#include "HotelDetailRoomInfoCell.h"
#include "HotelDetailsViewController.h"
#include "HotelFillOrdersViewController.h"
#include "HotelListCell.h"
#include "HotelListViewController.h"
#include "RQBaseButton.h"
#include "RQBillHeadButtonCell.h"
#include "RQComfirmPriceBottomView.h"
#include "RQFlightBookingCityCell.h"
#include "RQFlightBookingViewController.h"
#include "RQHotelMapView.h"
#include "RQLocationSetting.h"
#include "RQPassengerCell.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "SegmentViewController.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using tvx::test::waitUntil;

namespace {

using TripBookingsE2E = MapJourney;

TEST_F(TripBookingsE2E, TheHotelFormLocatesTheStreetAndTheMapsLongPressMakesTheSearchCentre)
{
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    signInAndReturnHome();
    BaiduMapManager::setPositionTimeout(2000);

    // "定位" on the hotel form: the demo position is on the Bund.
    BusinessTravelBookingBaseViewController *container = openBookingMenuItem(QStringLiteral("酒店"));
    ASSERT_TRUE(container);
    HotelBookViewController *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = qobject_cast<HotelBookViewController *>(container->currentViewController())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return container->rightBarButton() && container->rightBarButton()->isVisible(); }));
    tap(container->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return form->hotelPushInformation().cityInformation.name == QStringLiteral("上海"); }, 15000));
    EXPECT_TRUE(form->showCityName().startsWith(QStringLiteral("上海黄浦区"))) << form->showCityName().toStdString();
    EXPECT_GT(form->showCityName().size(), QStringLiteral("上海黄浦区").size());
    EXPECT_FALSE(form->showCityName().contains(QStringLiteral("上海市")));
    QApplication::processEvents();

    // 查询: the located city's hotels, cheapest first.
    tap(form->tableView()->tableFooterView()->findChild<QAbstractButton *>());
    HotelListViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<HotelListViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }, 10000));
    EXPECT_EQ(list->sortButton()->text(), QStringLiteral("低价优先"));
    const int firstPages = backend().requestCount(QStringLiteral("queryHotelList"));

    // 地图, and a long press on it: the pressed point is the new centre, nearest first.
    RQProgressHUB::dismiss();
    tap(list->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return list->isShowMap() && list->mapView()->isVisible() && !list->mapHotels().isEmpty(); }));
    EXPECT_EQ(topScreen(), list);
    QTest::qWait(300);

    // "我的位置" first: the user's position is the centre, in its city, with the filters cleared.
    tap(list->hotelMapView()->myLoctionBtn());
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("queryHotelList")) > firstPages; }, 15000)) << hudText().toStdString();
    DemoRequestRecord own = backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(own.field(QStringLiteral("latitudemap")), QString::asprintf("%f", list->centerCoordinate().latitude()));
    EXPECT_EQ(own.field(QStringLiteral("order")), QStringLiteral("0"));
    EXPECT_EQ(own.field(QStringLiteral("distance")), QStringLiteral("3"));
    EXPECT_EQ(list->hotelPushInformation().cityInformation.name, QStringLiteral("上海"));
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }, 10000)) << hudText().toStdString();
    const int ownPages = backend().requestCount(QStringLiteral("queryHotelList"));

    // Then a long press.
    QTest::qWait(300);
    longPress(list->mapView(), QPoint(list->mapView()->width() / 3, list->mapView()->height() / 3));
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("queryHotelList")) > ownPages; }, 10000)) << hudText().toStdString();
    const DemoRequestRecord sent = backend().lastRequest(QStringLiteral("queryHotelList"));
    const RQGeoCoordinate pressed = list->centerCoordinate();
    EXPECT_EQ(sent.field(QStringLiteral("latitudemap")), QString::asprintf("%f", pressed.latitude()));
    EXPECT_EQ(sent.field(QStringLiteral("longitudemap")), QString::asprintf("%f", pressed.longitude()));
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("2"));
    EXPECT_EQ(sent.field(QStringLiteral("distance")), QStringLiteral("3"));
    EXPECT_EQ(list->sortIndex(), 2);
    EXPECT_EQ(list->sortButton()->text(), QStringLiteral("距离优先"));
    // The map shows the answer around the point, counted under its address.
    ASSERT_TRUE(waitUntil([&] { return !list->centerAddress().isEmpty() && list->bottomTipText().startsWith(list->centerAddress()); }));
    EXPECT_TRUE(list->bottomTipText().endsWith(QStringLiteral("%1家酒店").arg(list->dataSource().hoteltotal)));
    // The page asked for arrives on the map too, and the wait for it ends.
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); }, 10000)) << hudText().toStdString();
    EXPECT_EQ(list->hotelMapView()->bottomTipLabel()->text(), list->bottomTipText());

    // Back on the list: the rows measure from the point, nearest first.
    tap(list->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return !list->isShowMap() && list->tableView()->isVisible(); }));
    const QList<SingleHotel> &hotels = list->dataSource().dataList;
    ASSERT_FALSE(hotels.isEmpty());
    for (qsizetype i = 1; i < hotels.size(); ++i)
        EXPECT_LE(hotels.at(i - 1).distance.toDouble(), hotels.at(i).distance.toDouble()) << i;
    HotelListCell *first = newestShown<HotelListCell>(list, QStringLiteral("hotelListCell0"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->distanceLabel()->text().startsWith(QStringLiteral("距离目的地"))) << first->distanceLabel()->text().toStdString();

    // A hotel, its room's "预订": the signed-in user is the guest; a swipe shows "删除", which
    // takes the guest away and leaves the add row.
    tap(first);
    HotelDetailsViewController *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = qobject_cast<HotelDetailsViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty(); }, 10000));
    HotelDetailRoomInfoCell *room = newestShown<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
    ASSERT_TRUE(room);
    tap(room->button());
    HotelFillOrdersViewController *fill = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fill = qobject_cast<HotelFillOrdersViewController *>(topScreen())) != nullptr; }));
    RQPassengerCell *guest = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (guest = newestShown<RQPassengerCell>(fill, QStringLiteral("hotelGuestCell0"))) != nullptr; }));
    EXPECT_EQ(guest->leftLabel()->text(), QStringLiteral("入住人员"));
    RQBillHeadButtonCell *add = newestShown<RQBillHeadButtonCell>(fill, QStringLiteral("hotelAddGuestCell"));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->leftButton()->text(), QStringLiteral("添加入住人"));
    ASSERT_EQ(guest->rightUtilityButtons().size(), 1);
    RQBaseButton *remove = guest->rightUtilityButtons().first();
    EXPECT_EQ(remove->titleForState(RQBaseButton::Normal), QStringLiteral("删除"));
    ASSERT_TRUE(tvx::test::swipeLeftOnWindow(guest));
    ASSERT_TRUE(waitUntil([&] { return remove->isVisible() && remove->mapTo(window(), QPoint(0, 0)).x() < window()->width() - 20; }, 2000));
    QTest::qWait(400);
    tap(remove);
    ASSERT_TRUE(waitUntil([&] { return fill->pushInfo().fillOrdersInfo.guestinfoarray.isEmpty(); }));
    EXPECT_EQ(fill->tableView()->numberOfRowsInSection(2), 1);
    tap(fill->bottomBar()->button());
    EXPECT_EQ(hudText(), QStringLiteral("请至少添加一位入住人"));
    EXPECT_EQ(topScreen(), fill);
}

TEST_F(TripBookingsE2E, TheFlightFormsExchangeButtonShowsTheRoundTripArrows)
{
    signInAndReturnHome();
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (container = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; }));
    RQFlightBookingViewController *oneWay = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        oneWay = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightOneWayForm"));
        return oneWay && oneWay->isVisible() && newestShown<RQFlightBookingCityCell>(oneWay);
    }));
    RQFlightBookingCityCell *cities = newestShown<RQFlightBookingCityCell>(oneWay);
    EXPECT_EQ(cities->switchImageName(), QStringLiteral("arrow-go"));
    EXPECT_FALSE(cities->switchButton()->icon().isNull());

    // "往返" on the flight page's segments.
    auto *segments = qobject_cast<SegmentViewController *>(container->currentViewController());
    ASSERT_TRUE(segments);
    RQSegmentedControl *control = segments->segmentControl();
    tap(control, control->rectForSegmentAtIndex(1).center());
    RQFlightBookingViewController *roundTrip = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        roundTrip = container->findChild<RQFlightBookingViewController *>(QStringLiteral("flightRoundTripForm"));
        return roundTrip && roundTrip->isVisible() && newestShown<RQFlightBookingCityCell>(roundTrip);
    }));
    cities = newestShown<RQFlightBookingCityCell>(roundTrip);
    EXPECT_EQ(cities->switchImageName(), QStringLiteral("arrow-goBack"));
    EXPECT_FALSE(cities->switchButton()->icon().isNull());
    EXPECT_TRUE(cities->switchButton()->text().isEmpty());
}

} // namespace
