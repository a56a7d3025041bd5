/*
 * Walks the hotel booking from the search form through list, detail, fill-order and confirmation
 * to the stored trip plan, with the demo back end answering. Tests act by taps or by calling a
 * controller, wait for a recorded request or a changed model, and then compare labels, sent
 * fields, drawn pixels or stored plans. Replies scripted for a back end operation have to be in
 * place before the action that asks for them. Rows are found by object name and must be looked up
 * again after a reload, because a reload makes new widgets. A few tests at row or calendar level
 * need no window or session.
 */
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "DemoEnvelope.h"
#include "DispersionAlignLabel.h"
#include "XKeyboardTextField.h"
#include "HotelBookViewController.h"
#include "HotelDateCell.h"
#include "HotelDestinationCell.h"
#include "HotelDetailMapCell.h"
#include "HotelKeywordsCell.h"
#include "HotelStarPriceCell.h"
#include "RQHotelMapView.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "HotelConfirmBottomCell.h"
#include "HotelConfirmOrderController.h"
#include "TripAlertAnswerer.h"
#include "HotelDetailHeadImageView.h"
#include "HotelDetailHeadView.h"
#include "HotelDetailRoomInfoCell.h"
#include "RQScreen.h"
#include "HotelDetailsViewController.h"
#include "HotelFillOrdersViewController.h"
#include "HotelListCell.h"
#include "HotelListViewController.h"
#include "HotelScreenFixture.h"
#include "HotelScreens.h"
#include "PlaceholderTextView.h"
#include "RQComfirmPriceBottomView.h"
#include "RQAlertAnimation.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQCommonCell.h"
#include "RQDepartmentViewController.h"
#include "RQIndexPath.h"
#include "UserInfo.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "RQScreenRegistry.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "RQImage.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQColor.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanViewController.h"
#include "TripPlanRoadSpy.h"
#include "RQBaseButton.h"
#include "RQBillHeadButtonCell.h"
#include "RQPassengerCell.h"
#include "RQCallButton.h"
#include "RQTelephone.h"
#include "RQTripDetailHotelView.h"
#include "LayoutLeftRightLabelView.h"
#include "RQFont.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "AlertViewController.h"
#include "RQSearchHotel.h"
#include "TripFormReplies.h"
#include "RQDelegatePersonController.h"
#include "RQDimDepartmentViewController.h"
#include "RQSearchOtherViewController.h"
#include "RQBillTailTextFieldCell.h"
#include "BaiduMapManager.h"
#include "RQLocationSetting.h"

#include <QApplication>
#include <QDateTime>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::newest;
using tvx::test::newestShown;
using tvx::test::waitUntil;

namespace {

// Adds the step from detail to fill-order to the fixture's path, so a test can start at whichever
// screen it is about.
class HotelScreensTest : public tvx::test::HotelScreenFixture
{
protected:
    // Taps the booking button of the first room row and returns the fill-order screen it opens.
    // Null means that the row was not there or that another screen is on top, so callers assert on
    // the result before using it.
    HotelFillOrdersViewController *bookFirstRoom(HotelDetailsViewController *detail)
    {
        auto *room = newest<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
        EXPECT_TRUE(room);
        if (!room)
            return nullptr;
        EXPECT_TRUE(tapOnWindow(room->button()));
        return qobject_cast<HotelFillOrdersViewController *>(top());
    }
};

TEST_F(HotelScreensTest, FormStartsInBeijingForOneNightAndAsksForADestination)
{
    auto *form = new HotelBookViewController();
    show(form);
    EXPECT_EQ(form->title(), QStringLiteral("酒店搜索"));
    EXPECT_EQ(form->showCityName(), QStringLiteral("北京"));
    auto *dates = newest<BaseTableViewCell>(form, QStringLiteral("hotelDateCell"));
    ASSERT_TRUE(dates);
    // Only the end of the text is compared, since the part before it depends on the day the test
    // runs.
    EXPECT_TRUE(dates->detailTextLabel()->text().endsWith(QStringLiteral("离店  共1晚")));
    EXPECT_EQ(newest<BaseTableViewCell>(form, QStringLiteral("hotelKeywordCell"))->detailTextLabel()->text(), QStringLiteral("酒店名/商圈"));
    screenshot(QStringLiteral("hotel-search-form.png"));

    // Adding a hotel to a trip plan: no destination until one is chosen.
    HotelPushInformation toPlan;
    toPlan.type = 2;
    ItineraryEntity plan;
    // The plan's dates are long past, so they cannot serve as the stay: the form has to fall back
    // to today and one night, which the checks after show() confirm.
    plan.setTbegindate(QStringLiteral("2001-01-01"));
    plan.setTenddate(QStringLiteral("2001-01-01"));
    toPlan.setItineraryEntity(plan);
    auto *second = new HotelBookViewController(toPlan);
    show(second);
    EXPECT_EQ(second->hotelPushInformation().checkInDate.dateString(), RQDate::dateWithCurrentyyyyMMddDate().dateString());
    EXPECT_EQ(second->hotelPushInformation().nights(), 1);
    ASSERT_TRUE(tapOnWindow(searchButton(second)));
    EXPECT_EQ(hudText(), QStringLiteral("请选择目的地"));
    // The refused search leaves the form on top; the message alone would not show that no list was
    // opened behind it.
    EXPECT_EQ(top(), second);
}

TEST_F(HotelScreensTest, TheTripPlanAddsAHotelToItsOwnPlan)
{
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_ADD_HOTEL");
    plan.memo = QStringLiteral("客户拜访");
    const QString begin = RQDate::dateWithCurrentyyyyMMddDate().nextDays(3).dateString();
    const QString end = RQDate::dateWithCurrentyyyyMMddDate().nextDays(5).dateString();
    plan.setTbegindate(begin);
    plan.setTenddate(end);
    plan.isLocalData = true;
    // The call returns an optional error, so an empty result means the plan was stored. It has to
    // be stored first because the screen made below receives just the bill number and the local
    // flag and must look up the rest itself.
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    auto *form = qobject_cast<HotelBookViewController *>(RQScreenRegistry::makeScreen(
        HotelBookViewController::kScreenName, {{QStringLiteral("billNumber"), plan.billnumber}, {QStringLiteral("isLocalData"), true}}));
    ASSERT_TRUE(form);
    show(form);
    EXPECT_EQ(form->hotelPushInformation().type, 2);
    EXPECT_EQ(form->hotelPushInformation().itineraryEntity().memo, QStringLiteral("客户拜访"));
    // The stay is preset to the plan's whole span, from three to five days ahead, so two nights
    // here and not the single night of a plain search.
    EXPECT_EQ(form->hotelPushInformation().checkInDate.dateString(), begin);
    EXPECT_EQ(form->hotelPushInformation().checkOutDate.dateString(), end);
    EXPECT_TRUE(form->showCityName().isEmpty());
}

TEST_F(HotelScreensTest, LocationOffAsksForTheSettingsAndALocatedCitySearchesNearby)
{
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
    auto *form = new HotelBookViewController();
    show(form);
    ASSERT_TRUE(form->rightBarButton());
    ASSERT_TRUE(tapOnWindow(form->rightBarButton()));
    AlertViewController *alert = nullptr;
    // The alert is searched for in the whole window, not under the form, and the pointer is taken
    // inside the condition so that it is set once the wait ends.
    ASSERT_TRUE(waitUntil([&] { return (alert = newest<AlertViewController>(m_window.get(), QStringLiteral("locationOffAlert"))) != nullptr; }));
    EXPECT_EQ(alert->titleLabel()->text(), QStringLiteral("定位服务已关闭"));
    alert->dismiss();

    // The demo's replayed position lies in Shanghai.
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    // The permission and the position file are set before apply(), so that the form's next
    // locating works with both.
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::apply();
    form->pressLocationButton();
    // Given ten seconds because the position must first be replayed and then turned into a city.
    ASSERT_TRUE(waitUntil([&] { return form->hotelPushInformation().cityInformation.name == QStringLiteral("上海"); }, 10000));
    EXPECT_FALSE(form->hotelPushInformation().latitude.isEmpty());
    ASSERT_TRUE(tapOnWindow(searchButton(form)));
    // Exactly one request: the form has asked for no hotels by itself, and locating the user does
    // not start a search.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("distance")), QStringLiteral("3"));
    // The next form starts from the city, not from the located address.
    EXPECT_EQ(RQUserDefaults::lastestHotelCityName(), QStringLiteral("上海"));
    // These settings are static and would outlast the test, so location is switched off again for
    // whichever test runs next.
    RQLocationSetting::setNmeaFile(QString());
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
}

TEST_F(HotelScreensTest, ListSendsTheSearchAndPagesToTheTotal)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataSource().dataList.isEmpty());
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(sent.field(QStringLiteral("price")), QStringLiteral("-1"));
    EXPECT_EQ(sent.field(QStringLiteral("pageSize")), QStringLiteral("15"));
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("0"));
    EXPECT_EQ(sent.field(QStringLiteral("payment")), QStringLiteral("PAYMENT_ADVANCED"));
    EXPECT_FALSE(sent.hasField(QStringLiteral("distance")));
    auto *row = newest<HotelListCell>(list, QStringLiteral("hotelListCell0"));
    ASSERT_TRUE(row);
    // The price is read through its accessible name, which gives the whole amount with its
    // currency sign and suffix as one text.
    EXPECT_EQ(row->amountLabel()->accessibleName(), QStringLiteral("¥ 399.00起"));
    // The keyword field shows its search icon at its left, before any keyword.
    EXPECT_FALSE(list->keywordField()->icon().isNull());
    EXPECT_EQ(list->keywordField()->text(), QStringLiteral("酒店名/商圈"));
    screenshot(QStringLiteral("hotel-list.png"));

    // Load-more until every hotel the server counted is shown; past that every load-more still
    // asks for the next page, which adds nothing.
    int guard = 0;
    // The guard ends the loop after 40 rounds should hasMoreHotels() never turn false. The demo's
    // 300 hotels at 15 a page need 19 rounds after the first page.
    while (list->hasMoreHotels() && guard++ < 40) {
        const qsizetype before = list->dataSource().dataList.size();
        list->loadMore();
        // Waits for growth and not for a fixed size, so one page is taken in completely before the
        // next is asked for.
        ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() > before; }));
    }
    EXPECT_EQ(quint64(list->dataSource().dataList.size()), list->dataSource().hoteltotal);
    const int asked = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    // pageIndex() is the number of the page to ask for next: 2 after the first page, and 21 once
    // the 20 pages of 300 hotels are in.
    const quint64 nextPage = list->dataSource().pageIndex();
    const qsizetype shown = list->dataSource().dataList.size();
    // Runs two pages past the end, 21 and 22. Each answer moves the index on by one although it
    // brings no rows, so the wait is on the index and not on the row count.
    for (quint64 page : {nextPage, nextPage + 1}) {
        list->loadMore();
        ASSERT_TRUE(waitUntil([&] { return list->dataSource().pageIndex() == page + 1; }));
        EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")), QString::number(page));
        EXPECT_EQ(list->dataSource().dataList.size(), shown);
    }
    // Checks that the two load-mores made one request each, with no repeat for an empty answer.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryHotelList")), asked + 2);
    const int afterPaging = asked + 2;

    // A date change asks for the first page again.
    list->chooseDates(RQDate::dateWithCurrentyyyyMMddDate().nextDays(2), RQDate::dateWithCurrentyyyyMMddDate().nextDays(4));
    // Counted from the paging's total so that the wait cannot be met by an earlier request.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == afterPaging + 1; }));
    const DemoRequestRecord again = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(again.field(QStringLiteral("pageNo")), QStringLiteral("1"));
    EXPECT_EQ(again.field(QStringLiteral("checkInDate")), RQDate::dateWithCurrentyyyyMMddDate().nextDays(2).dateString());
}

TEST_F(HotelScreensTest, HostileCountsNeitherBreakTheCountNorThePaging)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->hasMoreHotels());
    // A page that brings no hotels adds nothing, whatever count came with it; the next load-more
    // asks for the page after it.
    const qsizetype shown = list->dataSource().dataList.size();
    const int asked = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    // The scripted reply stands for a single request; the demo's own answers resume after it. It
    // pairs an enormous total with an empty list, to see which of the two the list believes.
    m_session.backend().scriptReply(QStringLiteral("queryHotelList"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), QStringLiteral("9000000000000000000")},
                                                                      {QStringLiteral("hotelList"), QJsonArray()}}),
                                    1);
    const quint64 counted = list->dataSource().hoteltotal;
    list->loadMore();
    // One page was loaded, so the index stood at 2 and the empty answer moves it to 3. The total
    // is compared with the value saved before the load.
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().pageIndex() == 3; }));
    EXPECT_EQ(list->dataSource().hoteltotal, counted) << "the count stays the first page's";
    EXPECT_EQ(list->dataSource().dataList.size(), shown);
    list->loadMore();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 2; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")), QStringLiteral("3"));
    // Lets the answer for page 3 arrive before the next reply is scripted, so that no earlier
    // answer is still on its way when the dates change.
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().pageIndex() == 4; }));

    // A first page counting 1e30 hotels shows its rows and asks for no more.
    m_session.backend().scriptReply(QStringLiteral("queryHotelList"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), 1e30},
                                                                      {QStringLiteral("hotelList"),
                                                                       QJsonArray{QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("甲")}}}}}),
                                    1);
    list->chooseDates(RQDate::dateWithCurrentyyyyMMddDate().nextDays(2), RQDate::dateWithCurrentyyyyMMddDate().nextDays(4));
    // One row tells the scripted page from the rows of the search before, which were more than
    // one.
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 1; }));
    EXPECT_EQ(list->dataSource().hoteltotal, 0u);
    EXPECT_FALSE(list->hasMoreHotels());
}

// A change reloads under the pulled header's animation, over the hotels still shown; after a first
// page that failed, load-more asks for the first page, not the second.
TEST_F(HotelScreensTest, AChangeReloadsUnderThePullAnimationAndAFailedFirstPageIsAskedAgain)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataSource().dataList.isEmpty());
    const int asked = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    list->chooseSortIndex(1);
    // Checked at once, with no event loop run in between: the refresh state has to be set within
    // chooseSortIndex() itself. The full-screen waiting state must stay off, since it would hide
    // the rows that are still valid to look at.
    EXPECT_TRUE(list->isRefreshing(BaseTableViewController::RefreshHeader));
    EXPECT_FALSE(list->isLoadingStateWaiting());
    EXPECT_FALSE(list->dataSource().dataList.isEmpty()) << "the rows stay while the page comes";
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 1; }));
    // The request count rises when the back end receives the request, which is before the list has
    // its answer, so the end of the refresh is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshing(); }));
    const DemoRequestRecord sorted = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(sorted.field(QStringLiteral("order")), QStringLiteral("1"));
    EXPECT_EQ(sorted.field(QStringLiteral("pageNo")), QStringLiteral("1"));

    // An answered request that reports an error, as opposed to the HTTP fault used in the next
    // test.
    m_session.backend().scriptReply(QStringLiteral("queryHotelList"),
                                    DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("酒店列表暂不可用")), 1);
    list->chooseSortIndex(0);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 2 && !list->isRefreshing(); }));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.isEmpty(); }));
    // With no first page in hand, load-more has to fall back to page 1; going on to page 2 would
    // leave the cheapest hotels out of the list.
    list->loadMore();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 3; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")), QStringLiteral("1"));
}

// A first page whose request failed (the server did not answer it) says so with "再刷新试试",
// which asks for the first page again.
TEST_F(HotelScreensTest, RetryingAFailedFirstPageLoadsTheHotels)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    // Kept to compare with at the end: after the retry the list must be as long as the first page
    // was.
    const qsizetype hotels = list->dataSource().dataList.size();
    ASSERT_GT(hotels, 0);
    // The fault hits one request, so the retry further down gets a normal answer.
    m_session.backend().injectFault(QStringLiteral("queryHotelList"), DemoFault::httpError(), 1);
    list->chooseSortIndex(1);
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.isEmpty() && !list->isRefreshing(); }));
    RQButton *retry = nullptr;
    // A reload may leave hidden buttons of the same name behind, so the search keeps the last one
    // that is visible and goes on until there is one.
    ASSERT_TRUE(waitUntil([&] {
        for (RQButton *button : list->findChildren<RQButton *>(QStringLiteral("reloadButton")))
            retry = button->isVisible() ? button : retry;
        return retry != nullptr;
    }));
    EXPECT_EQ(retry->title(), QStringLiteral("再刷新试试"));
    const int asked = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    ASSERT_TRUE(tapOnWindow(retry));
    // One tap gives one request; together with page number 1 this shows that the retry neither
    // doubles the request nor skips a page.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("pageNo")), QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == hotels; }));
}

// A keyword that carries a point (a business area) is searched around that point, but the rows
// only say "距您" when the user is located in the booking's city: with location off they show no
// distance, and nearest-first is still offered, asking for the location settings.
TEST_F(HotelScreensTest, AKeywordsPointIsNotTheUsersPositionWhileLocationIsOff)
{
    RQLocationSetting::setPermission(RQLocationSetting::Off);
    RQLocationSetting::apply();
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataSource().dataList.isEmpty());
    const int asked = m_session.backend().requestCount(QStringLiteral("queryHotelList"));
    // The business area of the first hotel, with that hotel's position as its point.
    const SingleHotel &first = list->dataSource().dataList.first();
    RQSearchHotel area;
    area.objname = first.businessarea;
    area.searchType = 102;
    area.latitude = first.latitude;
    area.longitude = first.longitude;
    ASSERT_FALSE(area.objname.isEmpty() || area.latitude.isEmpty());
    list->chooseKeyword(area);
    // The demo measures every hotel from the keyword's point.
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().requestCount(QStringLiteral("queryHotelList")) == asked + 1 && !list->dataSource().dataList.isEmpty()
               && !list->dataSource().dataList.first().distance.isEmpty();
    }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(sent.field(QStringLiteral("latitude")), area.latitude);
    EXPECT_EQ(sent.field(QStringLiteral("distance")), QStringLiteral("3"));
    EXPECT_EQ(list->serviceStatu(), 0);
    EXPECT_EQ(list->distanceType(), 4);
    HotelListCell *row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = newest<HotelListCell>(list, QStringLiteral("hotelListCell0"))) != nullptr; }));
    EXPECT_EQ(row->hotelnameLabel()->text(), list->dataSource().dataList.first().hotelname);
    // The model has a distance here, as the wait above made sure, so an empty label means that the
    // row held it back and not that there was nothing to show.
    EXPECT_TRUE(row->distanceLabel()->text().isEmpty()) << row->distanceLabel()->text().toStdString();
    EXPECT_FALSE(row->hoteladdrLabel()->text().startsWith(QStringLiteral("距")));

    list->chooseSortIndex(2);
    AlertViewController *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = newest<AlertViewController>(m_window.get(), QStringLiteral("locationOffAlert"))) != nullptr; }));
    alert->dismiss();
    // Nearest-first was refused for want of a position, so the choice must fall back to the order
    // in force and not stay marked on the one that was asked for.
    EXPECT_EQ(list->sortIndex(), 0);
}

TEST_F(HotelScreensTest, NewerListRequestReplacesTheOlder)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataSource().dataList.isEmpty());
    // Two changes in a row with no event loop run between them, so the first request cannot have
    // been answered when the second replaces it.
    list->chooseSortIndex(1);
    list->chooseSortIndex(0);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("order")) == QLatin1String("0"); }));
    // The list is empty until the newer answer comes; a late answer to the older must not follow it.
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }, 10000));
    // Gives a late answer to the replaced request time to arrive, so that the check below would
    // notice if it took over the rows.
    QTest::qWait(300);
    // Whatever came meanwhile, the rows that stay are the newer order's.
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty(); }, 10000));
    // 399.00 is the demo's lowest rate, so finding it in front shows that the rows are in the
    // cheapest-first order of the later choice.
    EXPECT_EQ(list->dataSource().dataList.first().minrateText(), QStringLiteral("399.00"));
}

TEST_F(HotelScreensTest, DetailListsRoomsCheapestFirstAndBooksOne)
{
    HotelDetailsViewController *detail = openFirstHotel();
    ASSERT_TRUE(detail);
    auto *room = newest<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->titleLabel()->text(), QStringLiteral("高级大床房"));
    EXPECT_EQ(room->priceLabel()->text(), QStringLiteral("¥ 399"));
    EXPECT_EQ(detail->dataSource().roomtypeinfo.first().rateplanEntity.rateplanname, QStringLiteral("含早"));
    EXPECT_TRUE(detail->dataSource().telephone.startsWith(QStringLiteral("010-")));
    // The header shows the hotel's first photo once the demo has sent it.
    auto *photo = static_cast<HotelDetailHeadImageView *>(detail->tableHeaderView()->imageView());
    // The photo is recognised by its size of 640 by 427; a placeholder shown in the meantime does
    // not end the wait.
    EXPECT_TRUE(waitUntil([&] { return photo->pixmap().size() == QSize(640, 427); }));
    QApplication::processEvents();
    // The white "<" over the photo reads on a dark disc, whatever the photo's colours.
    ASSERT_TRUE(detail->backButtonBacking() && detail->backButtonBacking()->isVisible());
    EXPECT_TRUE(tvx::test::windowRect(detail->backButtonBacking()).contains(tvx::test::windowRect(detail->backButton()).center()));
    // Read as drawn on the screen, photo included, since the point is how the sign and its disc
    // look together.
    const QImage disc = tvx::test::visibleImage(detail->backButtonBacking());
    int glyph = 0;
    int backing = 0;
    int lightnessSum = 0;
    // Sorts the pixels into sign and disc. Lightness above 235 counts as the white sign; of the
    // rest, those less than 16 from the centre by |dx| + |dy| count as disc. An offset of (10, 5)
    // gives 15 and counts, (10, 7) gives 17 and does not, which keeps the photo at the corners out
    // of the average.
    for (int y = 0; y < disc.height(); ++y) {
        for (int x = 0; x < disc.width(); ++x) {
            const int lightness = disc.pixelColor(x, y).lightness();
            if (lightness > 235) {
                ++glyph;
            } else if ((QPointF(x, y) - QPointF(disc.width() / 2.0, disc.height() / 2.0)).manhattanLength() < 16) {
                ++backing;
                lightnessSum += lightness;
            }
        }
    }
    EXPECT_GT(glyph, 10);
    // Fatal because the next line divides by it.
    ASSERT_GT(backing, 0);
    EXPECT_LT(lightnessSum / backing, 160);
    screenshot(QStringLiteral("hotel-detail.png"));

    HotelFillOrdersViewController *fill = bookFirstRoom(detail);
    ASSERT_TRUE(fill);
    QApplication::processEvents();
    EXPECT_EQ(fill->title(), QStringLiteral("订单填写"));
    // The label joins the room type, the bed and the rate plan's name, so this one text shows that
    // all three came over from the tapped row.
    EXPECT_EQ(newest<QLabel>(fill, QStringLiteral("breakfastLabel"))->text(), QStringLiteral("高级大床房  |  大床  |  含早"));
    EXPECT_EQ(newest<QLabel>(fill, QStringLiteral("dayLabel"))->text(), QStringLiteral("1天"));
    EXPECT_EQ(fill->bottomBar()->priceLabel()->text(), QStringLiteral("¥ 399.00"));
    // The order carries the booked room alone, while the detail keeps its own full list: handing
    // over a copy must not shorten the list the user returns to.
    EXPECT_EQ(fill->pushInfo().singleHotelInfo.roomtypeinfo.size(), 1);
    // The detail still lists every room type.
    EXPECT_GT(detail->dataSource().roomtypeinfo.size(), 1);
    screenshot(QStringLiteral("hotel-fill-order.png"));

    // The guest is a swipe row whose "删除" removes it; the add row stays. Without a guest
    // nothing is booked.
    ASSERT_EQ(fill->pushInfo().fillOrdersInfo.guestinfoarray.size(), 1);
    auto *guest = newest<RQPassengerCell>(fill, QStringLiteral("hotelGuestCell0"));
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->reuseIdentifier(), QStringLiteral("kPassengerCellIdentifie"));
    EXPECT_EQ(guest->leftLabel()->text(), QStringLiteral("入住人员"));
    EXPECT_EQ(guest->rightLabel()->text(), fill->pushInfo().fillOrdersInfo.guestinfoarray.first().passengerName());
    auto *add = newest<RQBillHeadButtonCell>(fill, QStringLiteral("hotelAddGuestCell"));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->leftButton()->text(), QStringLiteral("添加入住人"));
    EXPECT_EQ(add->leftButton()->width(), 200);
    ASSERT_EQ(guest->rightUtilityButtons().size(), 1);
    RQBaseButton *remove = guest->rightUtilityButtons().first();
    EXPECT_EQ(remove->titleForState(RQBaseButton::Normal), QStringLiteral("删除"));
    ASSERT_TRUE(tvx::test::swipeLeftOnWindow(guest));
    QWidget *window = guest->window();
    // Visible is not enough, as the button may still be at the edge: its left side must lie more
    // than 20 points inside the window before a tap can land on it.
    ASSERT_TRUE(waitUntil([&] { return remove->isVisible() && remove->mapTo(window, QPoint(0, 0)).x() < window->width() - 20; }, 2000));
    // Lets the slide come to rest, so that the tap's position is still right when it is delivered.
    QTest::qWait(400);
    ASSERT_TRUE(tapOnWindow(remove));
    ASSERT_TRUE(waitUntil([&] { return fill->pushInfo().fillOrdersInfo.guestinfoarray.isEmpty(); }));
    // With the guest removed, the one row left in the section is the add row.
    EXPECT_EQ(fill->tableView()->numberOfRowsInSection(2), 1);
    // A true result says that the tap was delivered, not that anything was booked; the message and
    // the unchanged top screen show the refusal.
    ASSERT_TRUE(tapBar(fill->bottomBar()));
    EXPECT_EQ(hudText(), QStringLiteral("请至少添加一位入住人"));
    EXPECT_EQ(top(), fill);
}

// "预订" takes its pressed colour under the finger, and a second touch close after the first books
// once: one look-up of the plans overlapping the stay, one confirmation. A touch a second later
// books again.
TEST_F(HotelScreensTest, TheBookingButtonShowsThePressAndBooksOnceForAQuickSecondTouch)
{
    HotelDetailsViewController *detail = openFirstHotel();
    ASSERT_TRUE(detail);
    HotelFillOrdersViewController *fill = bookFirstRoom(detail);
    ASSERT_TRUE(fill);
    QApplication::processEvents();
    // The clock's source reads this variable by reference at each call, so the test moves time on
    // by adding seconds to it. tapBar() is not used in this test because it sets and resets the
    // clock on its own.
    double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    RQClock::setSource([&now] { return QDateTime::fromMSecsSinceEpoch(qint64(now * 1000)); });
    // Resets the clock on every way out, including the early return of a failed ASSERT. The source
    // refers to the local variable now; this object is declared after it and so is destroyed
    // before it, and the clock cannot be left with a dead reference.
    struct RealClockAfter
    {
        ~RealClockAfter() { RQClock::reset(); }
    } realClock;

    QWidget *button = fill->bottomBar()->button();
    QWidget *window = button->window();
    const QPoint at = button->mapTo(window, button->rect().center());
    // The events below go to the window at a point, so this makes sure that the button, and
    // nothing lying over it, will receive them.
    ASSERT_EQ(window->childAt(at), button);
    // Beside the title, inside the button: the fill as drawn.
    const QPoint fillPoint = button->mapTo(window, QPoint(6, button->height() / 2));
    // Reads one pixel of the button's fill from a fresh grab. The grab may have more pixels than
    // the window has points: a window 375 wide grabbed at 750 gives a scale of 2, and the point at
    // x 6 is then read at pixel 12.
    const auto drawnFill = [&] {
        const QImage shown = window->grab().toImage();
        const double scale = shown.width() / double(window->width());
        return shown.pixelColor(int(fillPoint.x() * scale), int(fillPoint.y() * scale));
    };
    EXPECT_EQ(drawnFill(), RQColor::orangeNormalColor());
    const int looksBefore = m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp"));

    // Press and release are sent apart so that the fill can be read while the button is held down.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(drawnFill(), RQColor::orangeFillColor());
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    // Only a tenth of a second on the app's clock, so the next click counts as a quick second
    // touch however long the machine takes over it.
    now += 0.1;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<HotelConfirmOrderController *>(top()) != nullptr; }));
    // Any second booking would have sent its look-up by now and be on its way.
    QTest::qWait(300);
    QApplication::processEvents();
    // The back end's count shows a doubled booking even if its second screen never appeared.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")), looksBefore + 1);
    // Counts the confirmations in the whole stack, since top() would look the same with two of
    // them on top of each other.
    const auto confirmations = [&] {
        const auto screens = m_navigation->viewControllers();
        return std::count_if(screens.begin(), screens.end(),
                             [](BaseViewController *screen) { return qobject_cast<HotelConfirmOrderController *>(screen) != nullptr; });
    };
    EXPECT_EQ(confirmations(), 1);

    // Popped without animation, so that the fill-order screen is back in place for the next touch.
    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return top() == fill && m_navigation->viewControllers().size() > 0; }));
    QApplication::processEvents();
    // Now 1.1 s after the first touch, far enough for the button to accept a new one.
    now += 1;
    ASSERT_EQ(window->childAt(at), button);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<HotelConfirmOrderController *>(top()) != nullptr; }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")), looksBefore + 2);
    // Still one, because the first confirmation was popped before the second booking opened its
    // own.
    EXPECT_EQ(confirmations(), 1);
}

// The add row's "添加入住人" starts where "入住人员" does, and one line, not two, parts the room
// count from the guests: both read from the window as drawn.
TEST_F(HotelScreensTest, TheGuestCaptionsLineUpAndOneLineRunsUnderTheRoomCount)
{
    HotelPushInformation push;
    push.type = 2;
    // setStayDates() tells by its result whether it took the dates, so a refused stay stops the
    // test here and not at some label further down.
    ASSERT_TRUE(push.setStayDates(RQDate::dateWithDateString(QStringLiteral("2027-03-10"), QStringLiteral("yyyy-MM-dd")),
                                  RQDate::dateWithDateString(QStringLiteral("2027-03-11"), QStringLiteral("yyyy-MM-dd"))));
    push.singleHotelInfo.hotelname = QStringLiteral("品牌甲酒店(北京建国路店)");
    auto *fill = new HotelFillOrdersViewController(push);
    show(fill);
    QApplication::processEvents();
    auto *roomCount = newest<BaseTableViewCell>(fill, QStringLiteral("hotelRoomCountCell"));
    auto *guest = newest<RQPassengerCell>(fill, QStringLiteral("hotelGuestCell0"));
    auto *add = newest<RQBillHeadButtonCell>(fill, QStringLiteral("hotelAddGuestCell"));
    ASSERT_TRUE(roomCount && guest && add);
    ASSERT_EQ(guest->leftLabel()->text(), QStringLiteral("入住人员"));
    QWidget *window = guest->window();
    const QImage shown = window->grab().toImage();
    const QColor white(Qt::white);

    // The first column with ink in the left part of a row (the captions; the values are right).
    const auto captionLeft = [&](const QWidget *row, int width) {
        const QRect area = tvx::test::windowRect(row);
        for (int x = area.left(); x < area.left() + width; ++x) {
            for (int y = area.top() + 4; y < area.bottom() - 4; ++y) {
                const QColor c = shown.pixelColor(x, y);
                if (qAbs(c.red() - white.red()) + qAbs(c.green() - white.green()) + qAbs(c.blue() - white.blue()) > 150)
                    return x;
            }
        }
        return -1;
    };
    const int guestCaption = captionLeft(guest, 150);
    const int addCaption = captionLeft(add, 220);
    // Rules out the -1 for a blank area: two rows without ink would otherwise agree with each
    // other.
    ASSERT_GE(guestCaption, 0);
    ASSERT_GE(addCaption, 0);
    EXPECT_NEAR(addCaption, guestCaption, 1) << "入住人员 at x " << guestCaption << ", 添加入住人 at x " << addCaption;

    // Down a column across the seam of the room count and the guest row, a few points into each:
    // the bands of colour that are not the rows' white. One band is one line.
    const QRect roomArea = tvx::test::windowRect(roomCount);
    const QRect guestArea = tvx::test::windowRect(guest);
    // The two rows must not touch, or there would be no gap for the count below to look at.
    ASSERT_LT(roomArea.bottom(), guestArea.top());
    for (const int x : {100, 200}) {
        int bands = 0;
        QColor last = white;
        // A band is counted where the colour changes to something other than white. White, grey,
        // grey, white gives 1; white, grey, white, grey gives 2, which is what a hairline beside
        // the gap would look like. The walk begins and ends three points inside the rows.
        for (int y = roomArea.bottom() - 3; y <= guestArea.top() + 3; ++y) {
            const QColor c = shown.pixelColor(x, y);
            bands += c != white && c != last;
            last = c;
        }
        EXPECT_EQ(bands, 1) << "at x " << x;
    }
    // Checks the table's own list of separators as well as the pixels. The rectangles are in
    // content coordinates and are moved into the window's before they are compared with the row
    // areas; a line whose top lies from the room row's top down to just above the guest row is not
    // allowed.
    const QList<QRect> lines = fill->tableView()->separatorRects();
    const QPoint contentInWindow = fill->tableView()->contentView()->mapTo(window, QPoint(0, 0));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](const QRect &line) {
        const int y = line.translated(contentInWindow).top();
        return y >= roomArea.top() && y < guestArea.top();
    })) << "a hairline under the room count besides the gap to the guests";
}

// The order's summary gives the stay's length as the calendar days from check-in to check-out
// followed by "天", across the end of a month, of a leap February and of a year alike.
TEST_F(HotelScreensTest, TheFillOrderSummaryCountsTheDaysOfTheStay)
{
    struct Stay
    {
        const char *checkIn;
        const char *checkOut;
        const char *days;
    };
    // Counted by the calendar: 29 April to 2 May is 3 days; 28 February to 1 March is 2 days in
    // 2028, which has a 29 February, and 1 day in 2027; 30 December to 6 January is 7 days across
    // the year's end.
    for (const Stay &stay : {Stay{"2027-03-10", "2027-03-11", "1天"}, Stay{"2027-04-29", "2027-05-02", "3天"},
                             Stay{"2028-02-28", "2028-03-01", "2天"}, Stay{"2027-02-28", "2027-03-01", "1天"},
                             Stay{"2027-12-30", "2028-01-06", "7天"}}) {
        // Adds the check-in date to a failure's message, as the checks are the same lines for each
        // stay.
        SCOPED_TRACE(stay.checkIn);
        HotelPushInformation push;
        push.type = 2;
        ASSERT_TRUE(push.setStayDates(RQDate::dateWithDateString(QString::fromLatin1(stay.checkIn), QStringLiteral("yyyy-MM-dd")),
                                      RQDate::dateWithDateString(QString::fromLatin1(stay.checkOut), QStringLiteral("yyyy-MM-dd"))));
        push.singleHotelInfo.hotelname = QStringLiteral("品牌甲酒店(北京建国路店)");
        auto *fill = new HotelFillOrdersViewController(push);
        show(fill);
        QApplication::processEvents();
        EXPECT_EQ(newest<QLabel>(fill, QStringLiteral("checkInDateLabel"))->text(), QStringLiteral("入住  %1").arg(QString::fromLatin1(stay.checkIn)));
        EXPECT_EQ(newest<QLabel>(fill, QStringLiteral("checkOutDateLabel"))->text(), QStringLiteral("离店  %1").arg(QString::fromLatin1(stay.checkOut)));
        EXPECT_EQ(newest<QLabel>(fill, QStringLiteral("dayLabel"))->text(), QString::fromUtf8(stay.days));
    }
}

// "无可预订房间" for a reply without room types (a failure has none); a room type that no vendor
// prices stays listed and bookable, without a price.
TEST_F(HotelScreensTest, DetailWithoutBookableRoomSaysSo)
{
    // The flag says which outcome to expect. The middle reply has a room type whose vendor gives
    // no rate plan: the room itself is known, so it stays in the list, unlike in the other two
    // replies, which name no room at all.
    const struct {
        const char *name;
        QJsonObject reply;
        bool listed;
    } cases[] = {
        {"no rooms", DemoEnvelope::success(QJsonObject{{QStringLiteral("hotelname"), QStringLiteral("空酒店")}}), false},
        {"no rate plans",
         DemoEnvelope::success(QJsonObject{{QStringLiteral("roomtypeinfo"),
                                            QJsonArray{QJsonObject{{QStringLiteral("roomtypename"), QStringLiteral("标准间")},
                                                                   {QStringLiteral("vendorList"),
                                                                    QJsonArray{QJsonObject{{QStringLiteral("vendorCode"), QStringLiteral("V1")}}}}}}}}),
         true},
        {"failure", DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("酒店详情暂不可用")), false},
    };
    for (const auto &c : cases) {
        // Scripted before the screen is shown, since the screen asks for the details when it
        // opens, and for one request, so the next case begins with its own reply.
        m_session.backend().scriptReply(QStringLiteral("queryHotelDetails"), c.reply, 1);
        HotelPushInformation push;
        push.cityInformation.name = QStringLiteral("北京");
        push.cityInformation.keys = QStringLiteral("BJS");
        push.checkInDate = RQDate::dateWithCurrentyyyyMMddDate();
        push.checkOutDate = push.checkInDate.nextDays(1);
        push.singleHotelInfo.hotelcode = QStringLiteral("HBJS0001");
        auto *detail = new HotelDetailsViewController(push);
        show(detail);
        if (c.listed) {
            HotelDetailRoomInfoCell *room = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (room = newest<HotelDetailRoomInfoCell>(detail, QStringLiteral("hotelRoomCell1"))) != nullptr; }))
                << c.name;
            // A room without a price is not a failed load, so the failure flag has to stay off and
            // the "no rooms" row must not appear next to the room.
            EXPECT_FALSE(detail->loadFail()) << c.name;
            EXPECT_EQ(room->titleLabel()->text(), QStringLiteral("标准间")) << c.name;
            // Enabled although there is no price: the missing rate affects the label and not the
            // booking.
            EXPECT_TRUE(room->button()->isEnabled()) << c.name;
            EXPECT_TRUE(room->priceLabel()->text().isEmpty()) << c.name;
            EXPECT_FALSE(detail->findChild<BaseTableViewCell *>(QStringLiteral("noRoomcell"))) << c.name;
            continue;
        }
        // A reply without rooms ends in the same state as a refused request, so one wait serves
        // both cases.
        ASSERT_TRUE(waitUntil([&] { return detail->loadFail(); })) << c.name;
        QApplication::processEvents();
        auto *none = newest<BaseTableViewCell>(detail, QStringLiteral("noRoomcell"));
        ASSERT_TRUE(none) << c.name;
        EXPECT_EQ(none->textLabel()->text(), QStringLiteral("无可预订房间")) << c.name;
    }
}

// The form's text rows and the detail's address row keep their height for one line and grow
// with a text that wraps.
// A hotel row: the placeholder picture until the photo comes, the Wi-Fi icon after the star text
// only for a hotel with Wi-Fi, also in a row that showed another hotel before.
TEST(HotelListRow, TheWifiIconFollowsTheHotelAndThePhotoStartsAsThePlaceholder)
{
    HotelListCell row;
    row.resize(375, int(HotelListCell::kHeight));
    SingleHotel hotel;
    hotel.hotelname = QStringLiteral("品牌丁酒店");
    hotel.rankName = QStringLiteral("二星级");
    // The order of the two passes matters: the same row first shows a hotel with Wi-Fi and then
    // one without, so the second pass proves that the icon is taken away again.
    for (const auto &[wifi, shown] : {std::pair{"1", true}, {"0", false}}) {
        hotel.hasWifi = QLatin1String(wifi);
        row.setDataSource(hotel, true);
        EXPECT_EQ(row.rankNameLabel()->text(), QStringLiteral("二星级")) << wifi;
        // The row is never shown, so isVisible() would be false for its children in either case;
        // isVisibleTo() asks whether the icon would show if the row did.
        EXPECT_EQ(row.wifiIImageView()->isVisibleTo(&row), shown) << wifi;
    }
    EXPECT_FALSE(row.wifiIImageView()->pixmap().isNull());
    // Compared as images, since pixmaps have no comparison of their contents. No event loop has
    // run, so no photo can have replaced the picture.
    EXPECT_EQ(row.thumbimageView()->pixmap().toImage(), RQImage::pixmapNamed(QStringLiteral("placeholder_Small")).toImage());
}

TEST(HotelRowHeights, OneLineKeepsTheRowAndLongerTextsGrowIt)
{
    const QString shortText = QStringLiteral("北京");
    const QString longText = QStringLiteral("北京市朝阳区建国门外大街甲六号中环世贸中心东塔二十八层东侧电梯间对面");
    struct Case
    {
        const char *name;
        // One signature for two ways of measuring: the search form's cells work out a height from
        // text and width alone, while the address cell must be filled with a hotel first and then
        // asked.
        std::function<double(const QString &)> height;
        double oneLine;
    };
    // Outlives the table below, whose last entry captures it by reference.
    HotelDetailMapCell address(HotelDetailMapCell::AddressType);
    const Case cases[] = {
        {"destination", [](const QString &t) { return HotelDestinationCell::heightForRowWithContent(t, 375); }, 50},
        {"keyword", [](const QString &t) { return HotelKeywordsCell::heightForRowWithContent(t, 375); }, 50},
        {"star and price", [](const QString &t) { return HotelStarPriceCell::heightForRowWithContent(t, 375); }, 50},
        {"detail address",
         [&address](const QString &t) {
             SingleHotel hotel;
             hotel.hoteladdr = t;
             address.setDataSource(hotel);
             return address.cellHeight(375);
         },
         44},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.height(shortText), c.oneLine) << c.name;
        // Asks for more than 10 points of growth, so that a difference from rounding does not pass
        // for a second line.
        EXPECT_GT(c.height(longText), c.oneLine + 10) << c.name;
    }
    EXPECT_DOUBLE_EQ(HotelDateCell::heightForScreenWidth(375), 80);
}

// The keyword row's clear button takes the keyword away and keeps the point a keyword brought.
TEST_F(HotelScreensTest, TheKeywordRowsClearButtonClearsTheKeywordOnly)
{
    auto *form = new HotelBookViewController();
    show(form);
    auto *row = newest<HotelKeywordsCell>(form, QStringLiteral("hotelKeywordCell"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->deleteButton()->isVisible());
    EXPECT_EQ(row->contentLabel()->text(), QStringLiteral("酒店名/商圈"));
    RQSearchHotel place;
    place.objname = QStringLiteral("三里屯街道");
    place.searchType = 103;
    place.latitude = QStringLiteral("39.936000");
    place.longitude = QStringLiteral("116.455000");
    // Hands the keyword over directly, without going through a keyword screen.
    form->takeKeyword(place);
    QApplication::processEvents();
    // The form rebuilt its rows, so the earlier pointer may belong to a replaced one. newestShown
    // is used here, because a hidden old row must not stand in for the new one.
    row = newestShown<HotelKeywordsCell>(form, QStringLiteral("hotelKeywordCell"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->contentLabel()->text(), QStringLiteral("三里屯街道"));
    ASSERT_TRUE(row->deleteButton()->isVisible());
    ASSERT_TRUE(tapOnWindow(row->deleteButton()));
    QApplication::processEvents();
    // The split that the test is about: the keyword and its flag go, while the search type and the
    // point stay, so the next search is still made around the same place.
    EXPECT_TRUE(form->hotelPushInformation().keys.isEmpty());
    EXPECT_FALSE(form->hotelPushInformation().hasSearchHotel);
    EXPECT_EQ(form->hotelPushInformation().searchType, 103);
    EXPECT_EQ(form->hotelPushInformation().latitude, QStringLiteral("39.936000"));
    EXPECT_EQ(form->hotelPushInformation().longitude, QStringLiteral("116.455000"));
    row = newestShown<HotelKeywordsCell>(form, QStringLiteral("hotelKeywordCell"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->contentLabel()->text(), QStringLiteral("酒店名/商圈"));
    EXPECT_FALSE(row->deleteButton()->isVisible());
}

// Extends the path to the confirmation screen and adds what its tests repeat: typing the reason
// for the trip and scripting the answer of the travel standard check.
class HotelConfirmTest : public HotelScreensTest
{
protected:
    // Goes the whole way from a new search form, so the confirmation gets its stay from the real
    // screens and not from a hand-made one. Returns null when an earlier screen did not open.
    // Replies that the confirmation asks for on opening must be scripted before this call.
    HotelConfirmOrderController *reachConfirm()
    {
        HotelDetailsViewController *detail = openFirstHotel();
        if (!detail)
            return nullptr;
        HotelFillOrdersViewController *fill = bookFirstRoom(detail);
        if (!fill)
            return nullptr;
        EXPECT_TRUE(tapBar(fill->bottomBar()));
        // Waited for and not read at once, because the fill-order screen first looks up
        // overlapping plans and opens the confirmation when the answer is there.
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<HotelConfirmOrderController *>(top()) != nullptr; }));
        auto *confirm = qobject_cast<HotelConfirmOrderController *>(top());
        // The rows and the price bar come once the acting-for check and the plan's form answered.
        EXPECT_TRUE(confirm && waitUntil([&] { return confirm->bottomBar() != nullptr && !confirm->cellArray().isEmpty(); }));
        QApplication::processEvents();
        return confirm;
    }

    // The row's name carries the number of its kind, 40 for the reason. An ASSERT in a helper
    // leaves just the helper, so a test that could not type goes on and shows it at its next
    // check.
    void typeReason(HotelConfirmOrderController *confirm, const QString &reason)
    {
        auto *row = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow40"));
        ASSERT_TRUE(row);
        ASSERT_TRUE(tvx::test::tapAndType(row->textView(), reason));
        // Done typing: the keyboard and its bar go away, as the "完成" key does.
        BaseViewController::resignViewFirstResponder();
        QApplication::processEvents();
    }

    // Serves one check; the rows are the data of a successful answer. In them flag "0" stands for
    // within the standard and "1" for over it.
    void scriptStandards(const QJsonArray &rows)
    {
        m_session.backend().scriptReply(QStringLiteral("cotrolStandardsValidateApp"), DemoEnvelope::success(rows), 1);
    }
};

TEST_F(HotelConfirmTest, ReasonThenStandardCheckThenTheTripPlanOpens)
{
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), QStringLiteral("确认信息"));
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    EXPECT_EQ(hudText(), QStringLiteral("请填写出差事由"));
    // The missing reason has to be noticed on the device: the back end must not have been asked at
    // all.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp")), 0);

    typeReason(confirm, QStringLiteral("培训"));
    scriptStandards(QJsonArray{QJsonObject{{QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("index"), QStringLiteral("0")}}});
    // Has to exist before the tap, as it records the openings that happen during its lifetime.
    const tvx::test::TripPlanRoadSpy planRoad;
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(top()) != nullptr; })) << hudText().toStdString() << " memo=" << confirm->hotelPushInformation().itineraryEntity().memo.toStdString() << " checks=" << m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp"));
    // The plan was made through the screen registry, its arguments checked there.
    ASSERT_EQ(planRoad.opened().size(), 1);
    EXPECT_EQ(planRoad.opened().first().value(QStringLiteral("billNumber")).toString(),
              qobject_cast<TripPlanViewController *>(top())->billNumber());
    EXPECT_TRUE(planRoad.opened().first().contains(QStringLiteral("isLocalData")));
    // The items travel as JSON text inside one form field, so they are parsed a second time from
    // the recorded request.
    const QJsonArray items = QJsonDocument::fromJson(
                                 m_session.backend().lastRequest(QStringLiteral("cotrolStandardsValidateApp")).field(QStringLiteral("rankjson")).toUtf8())
                                 .array();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().toObject().value(QLatin1String("type")).toString(), QStringLiteral("3"));
    // Compared as a number so that the check does not depend on how many decimals the text has.
    EXPECT_EQ(items.first().toObject().value(QLatin1String("amount")).toString().toDouble(), 399.0);
    // The booking screens are gone: the root, then the trip plan.
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);

    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    // The booking had no plan to join, so it must have made exactly one.
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.first().memo, QStringLiteral("培训"));
    const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(plans.first().billnumber, 4);
    ASSERT_TRUE(nodes && nodes->size() == 1);
    // The list was asked for nodes of kind 4, the hotels, which is what makes this cast right.
    const auto *hotel = static_cast<const HotelsEntity *>(nodes->first().get());
    EXPECT_EQ(hotel->amount, QStringLiteral("399.00"));
    EXPECT_EQ(hotel->isDefinedChanne1, QStringLiteral("CHANNEL_ALL"));
    EXPECT_EQ(hotel->roomnum, QStringLiteral("1"));
    EXPECT_EQ(hotel->statusNameDescription(), QStringLiteral("未提交"));
    // The answer of the standard check ends up in the stored node: its flag "0" is the node's
    // overrankflag.
    EXPECT_EQ(hotel->overrankflag, QStringLiteral("0"));
}

TEST_F(HotelConfirmTest, OverTheStandardAsksForAReason)
{
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    typeReason(confirm, QStringLiteral("培训"));
    // Two answers: over the standard, and within it with a kind given.
    scriptStandards(QJsonArray{QJsonObject{{QStringLiteral("flag"), QStringLiteral("1")}, {QStringLiteral("index"), QStringLiteral("0")}},
                               QJsonObject{{QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("index"), QStringLiteral("0")},
                                           {QStringLiteral("type"), QStringLiteral("3")}}});
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    RQCustomAlertView *alert = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looks through all widgets of the application, since the alert need not be a child of the
        // screen. Hidden ones are passed over, so an alert left from before is not picked up.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *found = qobject_cast<RQCustomAlertView *>(widget); found && found->isVisible())
                alert = found;
        }
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->type(), 1);
    EXPECT_EQ(RQCustomAlertView::titleWithType(alert->type()), QStringLiteral("超标事由"));
    // Nothing is stored while the reason is still owed, so closing the alert at this point leaves
    // no half-made plan.
    EXPECT_TRUE(TripDataBaseManager::itineraryEntityList().isEmpty());
}

// The stay as the fill-order screen hands it over for a plan kept on the device: one night from
// `in`, for the signed-in user.
HotelPushInformation stayForPlan(const ItineraryEntity &plan, const QDate &in)
{
    HotelPushInformation push;
    push.type = 2;
    push.setItineraryEntity(plan);
    push.checkInDate = RQDate(QDateTime(in, QTime(0, 0)));
    push.checkOutDate = push.checkInDate.nextDays(1);
    push.cityInformation.name = QStringLiteral("北京");
    push.cityInformation.keys = QStringLiteral("110000");
    push.singleHotelInfo.hotelname = QStringLiteral("北京国贸演示酒店");
    push.singleHotelInfo.hotelcode = QStringLiteral("HBJS0001");
    PassengerEntity guest;
    guest.setPassengerName(QStringLiteral("张伟"));
    push.fillOrdersInfo.guestinfoarray = {guest};
    push.fillOrdersInfo.contact = guest;
    push.fillOrdersInfo.price = QStringLiteral("399.00");
    push.fillOrdersInfo.roomPrices.roomtypename = QStringLiteral("高级大床房");
    push.fillOrdersInfo.roomPrices.roomnum = QStringLiteral("1");
    // Has to come last, as it builds the node from the dates, guest, price and room set above.
    push.giveValueToModel();
    return push;
}

// Stores a plan on the device for tests whose booking joins an existing one, and returns the copy
// it stored. The expectation is on the returned error being empty.
ItineraryEntity storedPlan(const QString &billNumber, const QDate &begin, const QDate &end, const QString &memo)
{
    ItineraryEntity plan;
    plan.billnumber = billNumber;
    plan.isLocalData = true;
    plan.memo = memo;
    plan.setTbegindate(begin.toString(QStringLiteral("yyyy-MM-dd")));
    plan.setTenddate(end.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan).has_value());
    return plan;
}

// The table: the stay, the plan's rows and a last row of "取消" and "确认"; nothing at all while
// the plan takes no rows (a plan whose dates can no longer change), the price bar still there.
TEST_F(HotelConfirmTest, TheTableEndsWithCancelAndConfirmAndIsEmptyWithoutThePlansRows)
{
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    const int rows = confirm->tableView()->numberOfRowsInSection(0);
    // The plan's rows lie between the stay at the top and the row with the two buttons at the end,
    // hence two more than cellArray() has. The same shift applies wherever a row number is worked
    // out from an index in cellArray().
    EXPECT_EQ(rows, confirm->cellArray().size() + 2);
    const RQIndexPath last = RQIndexPath::indexPathForRow(rows - 1, 0);
    EXPECT_EQ(confirm->tableView()->rectForRowAtIndexPath(last).height(), 78);
    EXPECT_EQ(confirm->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 245);
    // The last row starts below the visible part and must be scrolled into view before its button
    // can be tapped.
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(last));
    QApplication::processEvents();
    auto *bottom = newest<HotelConfirmBottomCell>(confirm, QStringLiteral("hotelConfirmBottomCell"));
    ASSERT_TRUE(bottom);
    // The screen right below the confirmation, remembered before the tap so that cancelling can be
    // shown to lead back to that very screen.
    BaseViewController *fillOrder = m_navigation->viewControllers().value(m_navigation->viewControllers().size() - 2);
    QTest::qWait(300);
    ASSERT_TRUE(tapOnWindow(bottom->cancelButton()));
    ASSERT_TRUE(waitUntil([&] { return top() == fillOrder; }));

    // An approved plan: no rows, only the price bar.
    ItineraryEntity approved;
    approved.billnumber = QStringLiteral("HT_APPROVED");
    approved.approvalflag = 2;
    approved.setTbegindate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    approved.setTenddate(QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd")));
    auto *fixed = new HotelConfirmOrderController(stayForPlan(approved, QDate::currentDate().addDays(1)));
    show(fixed);
    // Here the price bar alone is waited for. The fixture's usual wait for rows as well would
    // never end, because this plan gets none.
    ASSERT_TRUE(waitUntil([&] { return fixed->bottomBar() != nullptr; }));
    QApplication::processEvents();
    EXPECT_TRUE(fixed->cellArray().isEmpty());
    EXPECT_EQ(fixed->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(fixed->bottomBar()->isVisible());
}

// The plan's calendars: its begin date up to its first node (else its own end), its end date from
// its last node on, the stay being booked included.
TEST(HotelConfirmCalendars, FollowThePlansNodesAndTheStay)
{
    const QDate today = QDate::currentDate();
    const auto text = [](const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    HotelsEntity stay;
    stay.intime = text(today.addDays(4));
    stay.outtime = text(today.addDays(5));
    HotelsEntity earlier;
    earlier.intime = text(today.addDays(2));
    earlier.outtime = text(today.addDays(3));
    HotelsEntity later;
    later.intime = text(today.addDays(8));
    later.outtime = text(today.addDays(9));
    struct Case
    {
        const char *name;
        QList<HotelsEntity> nodes;
        QDate latestBegin;
        QDate earliestEnd;
    };
    // With the plan running from day 1 to day 6 and the stay from day 4 to 5: alone, the begin
    // date may go up to day 6 and the end date down to day 5. A node on days 2 to 3 pulls the
    // latest begin to day 2 and leaves the end at 5. A node on days 8 to 9 moves them to day 8 and
    // day 9, even past the plan's own end.
    const Case cases[] = {
        {"a new plan: its own end", {}, today.addDays(6), today.addDays(5)},
        {"an earlier node", {earlier}, today.addDays(2), today.addDays(5)},
        {"a later node", {later}, today.addDays(8), today.addDays(9)},
    };
    for (const Case &c : cases) {
        ItineraryEntity plan;
        plan.setTbegindate(text(today.addDays(1)));
        plan.setTenddate(text(today.addDays(6)));
        plan.hotelinfoList = c.nodes;
        // The outer limits do not depend on the nodes: a year back for the begin date and, in the
        // last check, a year ahead for the end date.
        EXPECT_EQ(HotelConfirmOrderController::earliestDateWithItinerary(plan, {}, 0).dateString(), text(today.addDays(-365))) << c.name;
        EXPECT_EQ(HotelConfirmOrderController::latestDateWithItinerary(plan, 0).dateString(), text(c.latestBegin)) << c.name;
        // The stay being booked is not yet among the plan's nodes and is passed separately, which
        // is why the earliest end is its check-out on day 5 when there is no later node.
        EXPECT_EQ(HotelConfirmOrderController::earliestDateWithItinerary(plan, {&stay}, 1).dateString(), text(c.earliestEnd)) << c.name;
        EXPECT_EQ(HotelConfirmOrderController::latestDateWithItinerary(plan, 1).dateString(), text(today.addDays(365))) << c.name;
    }
}

// "是" to widening the plan keeps the reason typed for it, and one tap on "提交" books while the
// reason is still being typed.
TEST_F(HotelConfirmTest, YesWidensThePlanWithTheReasonTypedWhileTyping)
{
    const QDate today = QDate::currentDate();
    // The plan covers days 1 to 2 and the stay days 4 to 5, so the booking cannot fit without the
    // question about widening.
    ItineraryEntity plan = storedPlan(QStringLiteral("HT_WIDEN"), today.addDays(1), today.addDays(2), QStringLiteral("旧事由"));
    auto *confirm = new HotelConfirmOrderController(stayForPlan(plan, today.addDays(4)));
    show(confirm);
    ASSERT_TRUE(waitUntil([&] { return confirm->bottomBar() != nullptr && !confirm->cellArray().isEmpty(); }));
    QApplication::processEvents();
    auto *row = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow40"));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tvx::test::tapOnWindow(row->textView()));
    // Selects the old reason, so that the new text replaces it and is not added to it.
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("新事由")));
    // The premise of the test: the field is still being edited when the bar is tapped.
    // typeReason() is not used because it would end the editing first.
    ASSERT_TRUE(row->textView()->hasFocus());
    QApplication::processEvents();
    const int checks = m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp"));
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    // The check is sent only with a reason in place, and its arrival after one tap shows that the
    // tap was not spent on closing the keyboard.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("cotrolStandardsValidateApp")) > checks; }))
        << hudText().toStdString() << " memo=" << confirm->hotelPushInformation().itineraryEntity().memo.toStdString();
    ASSERT_TRUE(waitUntil([] { return !triptest::alertMessage(QStringLiteral("tripPeriodAlert")).isEmpty(); }, 8000))
        << hudText().toStdString();
    // The widening happens as part of this answer, so the reason typed before has to survive a
    // change of the plan's dates.
    ASSERT_TRUE(triptest::answerAlert(QStringLiteral("tripPeriodAlert"), QStringLiteral("是")));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(top()) != nullptr; })) << hudText().toStdString();
    const auto stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("HT_WIDEN"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->memo, QStringLiteral("新事由"));
    // Compares the first ten characters, the date in yyyy-MM-dd form. The begin stays on day 1, as
    // the stay lies after it; the end alone moves, from day 2 to the check-out on day 5.
    EXPECT_EQ(stored->tbegindateValue().left(10), today.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(stored->tenddateValue().left(10), today.addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
    const auto nodes = TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("HT_WIDEN"), 4);
    ASSERT_TRUE(nodes && nodes->size() == 1);
}

// The rows a new plan asks for: the applicant only where the user may book for others, the
// department only for an applicant with several, then the reason, the dates, the budget
// department and one row per trip form field.
TEST_F(HotelConfirmTest, ANewPlanShowsTheApplicantOnlyWhereTheUserMayBookForOthers)
{
    const struct {
        const char *name;
        bool actingFor;
    } cases[] = {{"with acting-for persons", true}, {"without acting-for persons", false}};
    for (const auto &c : cases) {
        // Drops what the case before has scripted. Without this the second case could be answered
        // by the first one's replies.
        m_session.backend().clearScriptedReplies();
        tvx::test::scriptEditableTripForm(m_session.backend());
        if (!c.actingFor)
            tvx::test::scriptNoActingForPersons(m_session.backend());
        HotelConfirmOrderController *confirm = reachConfirm();
        ASSERT_TRUE(confirm) << c.name;
        QList<int> expected;
        if (c.actingFor)
            expected << HotelConfirmOrderController::ApplicantRow;
        // Depends on the signed-in user and not on the case, so the expected rows are put together
        // from the applicant that the screen holds.
        if (confirm->delegatgePersonData().isMultiDepartment())
            expected << HotelConfirmOrderController::DepartmentRow;
        expected << HotelConfirmOrderController::ReasonRow << HotelConfirmOrderController::BeginDateRow
                 << HotelConfirmOrderController::EndDateRow << HotelConfirmOrderController::BudgetDepartmentRow
                 << HotelConfirmOrderController::FormFieldRow << HotelConfirmOrderController::FormFieldRow
                 << HotelConfirmOrderController::FormFieldRow;
        EXPECT_EQ(confirm->cellArray(), expected) << c.name;
        EXPECT_EQ(confirm->isExistDelegate(), c.actingFor) << c.name;
        auto *applicant = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow44"));
        // The row may be absent or hidden; both count as not shown. This looks at the widget,
        // while the checks above look at the screen's list of rows.
        EXPECT_EQ(applicant != nullptr && applicant->isVisible(), c.actingFor) << c.name;
        if (applicant && c.actingFor) {
            EXPECT_EQ(applicant->content(), confirm->delegatgePersonData().name) << c.name;
        }
        // The fields follow the budget department's row, in the form's order.
        const int first = int(confirm->cellArray().indexOf(HotelConfirmOrderController::BudgetDepartmentRow)) + 2;
        // The 2 in the row number is one for the stay at the top of the table and one for the step
        // past the budget department. With the rows applicant, reason, begin, end and budget, the
        // budget has index 4, stands in table row 5, and the first field is in row 6.
        EXPECT_EQ(confirm->indexOfAreaDataWithRow(first), 0) << c.name;
        // Field names count from 0, so this is the third of the scripted form's fields, the one
        // that is typed.
        auto *typed = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmField2"));
        ASSERT_TRUE(typed) << c.name;
        EXPECT_EQ(typed->leftContent(), QStringLiteral("行程说明")) << c.name;
        // The form's fields take the captions' look of the rows above them.
        auto *reasonRow = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow40"));
        ASSERT_TRUE(reasonRow) << c.name;
        // Font, colour and left edge are compared with the reason row and not with fixed values,
        // so a change of the common look does not break the test, but a difference between the two
        // kinds of row does.
        EXPECT_EQ(typed->leftLabel()->font(), reasonRow->leftLabel()->font()) << c.name;
        EXPECT_EQ(typed->leftLabel()->palette().color(QPalette::WindowText), reasonRow->leftLabel()->palette().color(QPalette::WindowText)) << c.name;
        EXPECT_EQ(typed->leftLabel()->x(), reasonRow->leftLabel()->x()) << c.name;
        // The budget department's row stands above them, as high as the rows around it.
        EXPECT_EQ(confirm->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(first - 1, 0)).height(), 44) << c.name;
        if (c.actingFor) {
            // Brings the third and last field into view, so that the picture shows the form's rows
            // too.
            confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(first + 2, 0)));
            QApplication::processEvents();
            screenshot(QStringLiteral("hotel-confirm-new-plan.png"));
        }
    }
}

// The applicant's department is picked from the form's own list of the applicant's departments:
// the record at the chosen row takes the signed-in user's company, the others stay as they were.
TEST_F(HotelConfirmTest, TheChosenDepartmentsRecordInTheFormsListTakesTheUsersCompany)
{
    std::optional<UserInfo> user = UserInfo::userInfo();
    ASSERT_TRUE(user && user->userDepatement.size() >= 2 && !user->corpid.isEmpty());
    // An untouched copy, used for the expected company and to put the user back at the end.
    const UserInfo signedIn = *user;
    // Gives every department a company other than the user's. Without that, a record that took the
    // user's company could not be told from one that was left alone.
    for (DepartmentInfo &department : user->userDepatement) {
        department.companyid = QStringLiteral("TVX-C009");
        department.companyname = QStringLiteral("其他公司");
    }
    // Must be done before the confirmation opens, since the form takes its list of departments
    // from what is stored here.
    UserInfo::_updateUserInfo(*user);
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(confirm->delegatgePersonData().isMultiDepartment());
    auto *row = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow%1").arg(HotelConfirmOrderController::DepartmentRow));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapOnWindow(row));
    RQDepartmentViewController *chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<RQDepartmentViewController *>(top())) != nullptr; }));
    // The chooser must show the applicant's own list row for row, because the record to change is
    // found by the row that was tapped.
    ASSERT_EQ(chooser->tableView()->numberOfRowsInSection(0), int(confirm->delegatgePersonData().deptList.size()));
    ASSERT_TRUE(tapOnWindow(chooser->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0))));
    ASSERT_TRUE(waitUntil([&] { return top() == confirm; }));
    const QList<DepartmentInfo> &departments = confirm->delegatgePersonData().deptList;
    for (qsizetype index = 0; index < departments.size(); ++index) {
        SCOPED_TRACE(index);
        // Row 1 was tapped, so index 1 alone carries the signed-in user's company; the others
        // still have the one set at the start.
        EXPECT_EQ(departments.at(index).companyid, index == 1 ? signedIn.corpid : QStringLiteral("TVX-C009"));
        EXPECT_EQ(departments.at(index).companyname, index == 1 ? signedIn.corpname : QStringLiteral("其他公司"));
    }
    EXPECT_EQ(confirm->hotelPushInformation().itineraryEntity().deptname, departments.at(1).deptnameValue());
    // The stored user is not part of the fixture, so the changed departments would otherwise still
    // be there for later tests.
    UserInfo::_updateUserInfo(signedIn);
}

TEST_F(HotelConfirmTest, AnotherApplicantTakesTheirNameIdAndDepartmentIntoThePlan)
{
    tvx::test::scriptEditableTripForm(m_session.backend());
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    // Row 44 is the applicant, present because the signed-in user may book for others.
    ASSERT_TRUE(tvx::test::tapListRow(newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow44"))));
    RQDelegatePersonController *picker = nullptr;
    // The picker is on top before its persons have arrived, so the wait covers its data as well.
    ASSERT_TRUE(waitUntil([&] { return (picker = qobject_cast<RQDelegatePersonController *>(top())) && picker->dataSource(); }));
    // 陈静 works for two departments, so the department row comes with her.
    int row = -1;
    // Finds the row by name, so the test does not hang on the order of the demo's persons. A row
    // that gives no person is passed over, and row stays at -1 if the name is not among the first
    // ten.
    for (int i = 0; i < 10 && row < 0; ++i) {
        if (const auto person = picker->personChosenAtRow(i); person && person->name == QStringLiteral("陈静"))
            row = i;
    }
    ASSERT_GE(row, 0);
    // Copied because the picker goes away once a person is chosen, while the checks below still
    // need the values.
    const RQQueryDelegatePerson chosen = *picker->personChosenAtRow(row);
    ASSERT_TRUE(tvx::test::tapListRow(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0))));
    ASSERT_TRUE(waitUntil([&] { return top() == confirm; }));
    const ItineraryEntity plan = confirm->hotelPushInformation().itineraryEntity();
    EXPECT_EQ(plan.reqUser, QStringLiteral("陈静"));
    EXPECT_EQ(plan.reqUserId, chosen.ID);
    EXPECT_EQ(plan.deptid, chosen.deptId);
    EXPECT_EQ(plan.deptname, chosen.deptName);
    // Index 1 comes right after the applicant. value() gives a default where the list is too
    // short, so the check then fails without reading past the end.
    EXPECT_EQ(confirm->cellArray().value(1), HotelConfirmOrderController::DepartmentRow);
    QApplication::processEvents();
    auto *applicant = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow44"));
    ASSERT_TRUE(applicant);
    EXPECT_EQ(applicant->content(), QStringLiteral("陈静"));

    // The stored plan is hers, in her department.
    typeReason(confirm, QStringLiteral("培训"));
    scriptStandards(QJsonArray{QJsonObject{{QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("index"), QStringLiteral("0")}}});
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(top()) != nullptr; })) << hudText().toStdString();
    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    // The stored plan is checked as well as the one on the screen, since the booking in between
    // writes it and could fall back to the signed-in user.
    EXPECT_EQ(plans.first().reqUserId, chosen.ID);
    EXPECT_EQ(plans.first().deptid, chosen.deptId);
    EXPECT_EQ(plans.first().deptname, chosen.deptName);
}

// The demo's own trip form: the budget department row and the form's cost-bearing department
// are two rows under their own captions. A tap on the first asks for the applicant's budget
// departments and opens their list; the department chosen there is the plan's and the row's.
TEST_F(HotelConfirmTest, TheBudgetDepartmentRowOpensTheBudgetDepartmentsApartFromTheFormsOwnField)
{
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    RQTableView *table = confirm->tableView();
    QMap<QString, int> captions;
    // Scrolls every row into view in turn, since the table may have no cell for a row that is out
    // of sight. Captions are counted with their spaces removed, because they may be padded to one
    // width. A count of 1 rules out a caption that is absent as well as one that stands twice.
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        const RQIndexPath at = RQIndexPath::indexPathForRow(row, 0);
        table->scrollRectToVisible(table->rectForRowAtIndexPath(at));
        QApplication::processEvents();
        if (auto *cell = qobject_cast<RQCommonCell *>(table->cellForRowAtIndexPath(at)); cell && cell->isVisible() && cell->height() > 0)
            ++captions[cell->leftLabel()->text().remove(QLatin1Char(' '))];
    }
    EXPECT_EQ(captions.value(QStringLiteral("预算部门")), 1);
    EXPECT_EQ(captions.value(QStringLiteral("承担部门")), 1);

    const int asked = m_session.backend().requestCount(QStringLiteral("tripplanBudgetDeptsApp"));
    auto *budgetRow = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow45"));
    ASSERT_TRUE(budgetRow);
    EXPECT_EQ(budgetRow->rightLabel()->text(), QStringLiteral("请选择预算部门"));
    ASSERT_TRUE(tvx::test::tapListRow(budgetRow));
    RQDimDepartmentViewController *departments = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Waits for rows and not just for the screen, as the list is filled from an answer of the
        // back end.
        return (departments = qobject_cast<RQDimDepartmentViewController *>(top())) && departments->tableView()->numberOfRowsInSection(0) > 0;
    })) << hudText().toStdString();
    EXPECT_EQ(departments->title(), QStringLiteral("部门列表"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("tripplanBudgetDeptsApp")), asked + 1);
    const ItineraryEntity before = confirm->hotelPushInformation().itineraryEntity();
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("tripplanBudgetDeptsApp"));
    // The departments must be those of the plan's applicant, so the request is compared with the
    // plan as it stood before a department was chosen.
    EXPECT_EQ(request.field(QStringLiteral("reqUserId")), before.reqUserId);
    EXPECT_EQ(request.field(QStringLiteral("reqDeptId")), before.deptid);
    // Taken from the list before the tap, and from its second entry, so that a default choice of
    // the first one would not pass.
    const DimBudgetMemberData wanted = departments->dataSource().dataList.at(1);
    ASSERT_TRUE(tvx::test::tapListRow(departments->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0))));
    ASSERT_TRUE(waitUntil([&] { return top() == confirm; }));
    const ItineraryEntity plan = confirm->hotelPushInformation().itineraryEntity();
    EXPECT_EQ(plan.dimdeptid().value_or(QString()), wanted.ID);
    EXPECT_EQ(plan.dimdeptname().value_or(QString()), wanted.name);
    QApplication::processEvents();
    // Looked up again, since the choice reloads the table and the row found before may have been
    // replaced.
    budgetRow = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmRow45"));
    ASSERT_TRUE(budgetRow);
    EXPECT_EQ(budgetRow->content(), wanted.name);
    screenshot(QStringLiteral("hotel-confirm-budget-department.png"));

    // The form's own department field looks up departments too.
    const int budgetIndex = int(confirm->cellArray().indexOf(HotelConfirmOrderController::BudgetDepartmentRow)) + 1;
    // budgetIndex is already a table row, its 1 standing for the stay at the top, so the next row
    // is the form's first field.
    auto *own = qobject_cast<RQCommonCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(budgetIndex + 1, 0)));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->leftLabel()->text(), QStringLiteral("承担部门"));
    ASSERT_TRUE(tvx::test::tapListRow(own));
    RQSearchOtherViewController *lookup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (lookup = qobject_cast<RQSearchOtherViewController *>(top())) && lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    EXPECT_EQ(lookup->title(), QStringLiteral("承担部门"));
    // The field has a lookup of its own: its first entry is a department too, but the list comes
    // from another screen than the budget departments do.
    EXPECT_EQ(lookup->dataSource()->dataList.first().name, QStringLiteral("总经理办公室"));
}

TEST_F(HotelConfirmTest, AChosenAndATypedFieldReachTheStoredPlan)
{
    tvx::test::scriptEditableTripForm(m_session.backend());
    HotelConfirmOrderController *confirm = reachConfirm();
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tvx::test::tapListRow(newest<BaseTableViewCell>(confirm, QStringLiteral("hotelConfirmField1"))));
    RQSearchOtherViewController *lookup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (lookup = qobject_cast<RQSearchOtherViewController *>(top())) && lookup->dataSource() && !lookup->dataSource()->dataList.isEmpty(); }));
    EXPECT_EQ(lookup->title(), QStringLiteral("项目"));
    // A copy, since the lookup closes when the project is chosen.
    const RQSearchFieldOther project = lookup->dataSource()->dataList.first();
    ASSERT_TRUE(tvx::test::tapListRow(lookup->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitUntil([&] { return top() == confirm; }));
    // The field is found by its key, and what it shows must be the name that was chosen, not the
    // id behind it.
    const RQColumnInfoRef field = confirm->hotelPushInformation().itineraryEntity().billSingleArea->searchColumnInfoWithKey(QStringLiteral("detail_project"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->showContent(), project.name);

    QApplication::processEvents();
    auto *note = newest<RQCommonCell>(confirm, QStringLiteral("hotelConfirmField2"));
    ASSERT_TRUE(note);
    // The field lies far down the table; a tap can only give it the keyboard once it is inside the
    // window.
    confirm->tableView()->scrollRectToVisible(confirm->tableView()->rectForRowAtIndexPath(confirm->tableView()->indexPathForCell(note)));
    ASSERT_TRUE(tvx::test::tapAndType(note->textField(), QStringLiteral("拜访三家门店")));
    // Ends the editing of this field before typeReason() turns to another row.
    BaseViewController::resignViewFirstResponder();
    typeReason(confirm, QStringLiteral("培训"));
    scriptStandards(QJsonArray{QJsonObject{{QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("index"), QStringLiteral("0")}}});
    ASSERT_TRUE(tapBar(confirm->bottomBar()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(top()) != nullptr; })) << hudText().toStdString();

    const QList<ItineraryEntity> plans = TripDataBaseManager::itineraryEntityList();
    ASSERT_EQ(plans.size(), 1);
    ASSERT_TRUE(plans.first().billSingleArea);
    // The stored plan's form is checked in the shape it is submitted in, which shows that both
    // values were written with the plan and not merely shown in the rows.
    const QVariantMap sent = plans.first().billSingleArea->submitDictionary();
    EXPECT_EQ(sent.value(QStringLiteral("detail_remark")).toString(), QStringLiteral("拜访三家门店"));
    // Only the end is compared, so that something ahead of the name in the submitted value does
    // not matter.
    EXPECT_TRUE(sent.value(QStringLiteral("detail_project")).toString().endsWith(project.name)) << sent.value(QStringLiteral("detail_project")).toString().toStdString();
}

// A field its row shows as a choice opens the lookup, whatever its kind; a typed one opens none.
TEST_F(HotelConfirmTest, EveryFieldShownAsAChoiceOpensItsLookup)
{
    const struct {
        const char *kind;
        bool opens;
    } cases[] = {{"selected", true}, {"date", true}, {"text", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        m_session.backend().clearScriptedReplies();
        // The extra field is added behind the three that the scripted form already has, which
        // makes it hotelConfirmField3.
        tvx::test::scriptEditableTripForm(m_session.backend(),
                                          {tvx::test::tripFormField("detail_visitdate", QStringLiteral("拜访日期"), c.kind)});
        HotelConfirmOrderController *confirm = reachConfirm();
        ASSERT_TRUE(confirm);
        // Taken after the confirmation has opened, so that requests made on the way there do not
        // count for the tap.
        const int asked = m_session.backend().requestCount(QStringLiteral("searchFieldDataApp"));
        ASSERT_TRUE(tvx::test::tapListRow(newest<BaseTableViewCell>(confirm, QStringLiteral("hotelConfirmField3"))));
        if (c.opens) {
            RQSearchOtherViewController *lookup = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (lookup = qobject_cast<RQSearchOtherViewController *>(top())) != nullptr; }));
            EXPECT_EQ(lookup->title(), QStringLiteral("拜访日期"));
            ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("searchFieldDataApp")) > asked; }));
            // The lookup names the column it is asked for, so a tap that reached a neighbouring
            // field would show here.
            EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("searchFieldDataApp")).field(QStringLiteral("dbColumn")),
                      QStringLiteral("detail_visitdate"));
        } else {
            // Gives a lookup opened by mistake the chance to come up; without it, the two checks
            // would pass simply for being early.
            QApplication::processEvents();
            EXPECT_EQ(top(), confirm);
            EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("searchFieldDataApp")), asked);
        }
    }
}

// A failure reason that needs one more line at the width it is drawn in than at the screen's
// width shows whole: its label is measured at its own width.
TEST_F(HotelScreensTest, AHotelNodesFailureReasonIsNeverCut)
{
    HotelsEntity stay;
    stay.hotelname = QStringLiteral("品牌甲酒店(北京建国路店)");
    stay.intime = QStringLiteral("2027-03-01");
    stay.outtime = QStringLiteral("2027-03-02");
    stay.amount = QStringLiteral("399");
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_FAIL");
    const int screenWidth = int(RQScreen::mainScreenBounds().width());
    // One line at the screen's width less 30, two at the page's (20 narrower).
    QLabel probe; // the reason's label keeps the default font
    QString reason;
    // Adds characters until the text is just too wide for the narrower label. On a screen 375 wide
    // it stops at 335 or more: with characters 13 wide that is 26 of them, 338 in all, which fits
    // into 345 but not into the 325 that the page leaves.
    while (probe.fontMetrics().horizontalAdvance(reason) < screenWidth - 30 - 10)
        reason += QStringLiteral("酒");
    stay.failmemo = reason;
    plan.hotelinfoList = {stay};
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(plan, false);
    show(detail);
    auto *view = qobject_cast<RQTripDetailHotelView *>(detail->pageViewAtPageIndex(0)->detailView());
    ASSERT_TRUE(view);
    QLabel *label = view->failReasonLabel();
    ASSERT_TRUE(label->isVisible());
    // Measures the wrapped text at the label's real width; the height of 10000 is merely large
    // enough not to limit it.
    const int needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, reason).height();
    // Checks the test's own premise. If the reason fitted on one line, the comparison below would
    // say nothing about cutting.
    EXPECT_GT(needed, label->fontMetrics().height()) << "the reason takes two lines where it is drawn";
    EXPECT_GE(label->height(), needed);
}

TEST_F(HotelScreensTest, HotelNodePageShowsTheStayAndAsksBeforeDialling)
{
    HotelsEntity stay;
    stay.hotelname = QStringLiteral("品牌甲酒店(北京建国路店)");
    stay.intime = QStringLiteral("2027-03-01");
    stay.outtime = QStringLiteral("2027-03-04");
    // Four digits for hour and minute; the page shows them after the check-in date as 18:00.
    stay.latearrivetime = QStringLiteral("1800");
    stay.roomtypename = QStringLiteral("高级大床房");
    stay.roomnum = QStringLiteral("1");
    stay.bedtype = QStringLiteral("大床");
    stay.contacttel = QStringLiteral("010-6512 3456");
    stay.hoteladdr = QStringLiteral("朝阳区建国路88号");
    stay.amount = QStringLiteral("1197");
    stay.overrankflag = QStringLiteral("1");
    stay.overmemo = QStringLiteral("会议指定酒店");
    PassengerEntity first, nameless;
    first.setPassengerName(QStringLiteral("张伟"));
    // The second guest has no name on purpose: the page then shows the first name and its
    // separator, with nothing after it.
    stay.guestinfoarray = {first, nameless};
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_NODE");

    // The stay's page in the node detail screen, as a tap on the stay's row opens it.
    plan.hotelinfoList = {stay};
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(plan, false);
    show(detail);
    EXPECT_EQ(detail->title(), QStringLiteral("1/1"));
    RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(0);
    ASSERT_TRUE(page);
    auto *view = qobject_cast<RQTripDetailHotelView *>(page->detailView());
    ASSERT_TRUE(view);
    // From 1 to 4 March is three days, counted by nights and without the day of departure.
    EXPECT_EQ(view->stayDaysLabel()->text(), QStringLiteral("3天"));
    EXPECT_EQ(view->beginDateLabel()->text(), QStringLiteral("2027-03-01"));
    EXPECT_EQ(view->totalPriceLabel()->text(), QStringLiteral("¥ 1197.00"));
    EXPECT_FALSE(view->failReasonLabel()->isVisible());
    QStringList texts;
    for (QLabel *label : view->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("2027-03-01 18:00 以前")));
    EXPECT_TRUE(texts.contains(QStringLiteral("张伟, ")));
    // The reasons come last, under the stay's address.
    QLabel *address = nullptr;
    QLabel *reason = nullptr;
    for (QLabel *label : view->findChildren<QLabel *>()) {
        // Spaces are taken out because the captions may be padded. The positions are compared
        // within the view, as the two labels need not have the same parent.
        const QString caption = label->text().remove(QLatin1Char(' '));
        if (caption == QStringLiteral("入住地址"))
            address = label;
        if (caption == QStringLiteral("超标事由"))
            reason = label;
    }
    ASSERT_TRUE(address && reason);
    EXPECT_GT(reason->mapTo(view, QPoint()).y(), address->mapTo(view, QPoint()).y());
    screenshot(QStringLiteral("hotel-node-detail.png"));

    QStringList dialled;
    // Takes the place of the real dialler, so the test records the numbers and no call is started.
    // It refers to a local list and is therefore taken out again before the test ends.
    RQTelephone::setDialler([&dialled](const QString &number) {
        dialled << number;
        return true;
    });
    RQBaseButton *phone = nullptr;
    for (RQBaseButton *button : view->findChildren<RQBaseButton *>()) {
        // The telephone is a button and not a label, so it is found by its title, which is the
        // number as it was entered.
        if (button->currentTitle() == stay.contacttel)
            phone = button;
    }
    ASSERT_TRUE(phone);
    // The number stands one point larger than the other values.
    EXPECT_EQ(RQFont::pointsOf(phone->titleFont()), RQFont::pointsOf(view->labelView()->rightTextFont) + 1);
    ASSERT_TRUE(tapOnWindow(phone));
    // The tap must lead to the question first, with nothing dialled until it is answered.
    EXPECT_TRUE(dialled.isEmpty());
    AlertViewController *question = RQCallButton::openQuestion();
    ASSERT_TRUE(question);
    for (QAbstractButton *button : question->buttons()) {
        if (button->text() == QStringLiteral("呼叫")) {
            ASSERT_TRUE(tapOnWindow(button));
        }
    }
    // The hyphen and the space are dropped for dialling: "010-6512 3456" becomes "01065123456".
    // The list has one entry, so the number was dialled once.
    EXPECT_EQ(dialled, QStringList{QStringLiteral("01065123456")});
    RQTelephone::setDialler({});
    page->deleteLater();
}

TEST_F(HotelScreensTest, TheListsMapOpensAHotelFromItsBubble)
{
    HotelListViewController *list = openList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataSource().dataList.isEmpty());
    // The bar button on the right switches the list over to its map.
    ASSERT_TRUE(list->rightBarButton() && tapOnWindow(list->rightBarButton()));
    ASSERT_TRUE(list->isShowMap());
    ASSERT_FALSE(list->mapHotels().isEmpty());
    // The map counts the city's hotels and "更多酒店" brings the list's next page onto it: every
    // hotel loaded, the first one's bubble open, the wait over.
    EXPECT_EQ(list->bottomTipText(), QStringLiteral("北京 %1家酒店").arg(list->dataSource().hoteltotal));
    const qsizetype before = list->mapHotels().size();
    ASSERT_TRUE(tapOnWindow(list->hotelMapView()->loadMoreBtn()));
    ASSERT_TRUE(waitUntil([&] { return list->mapHotels().size() > before; }));
    // Two pages of 15. The list and the map must agree, which shows that the map takes its hotels
    // from the list's pages and does not load its own.
    EXPECT_EQ(list->dataSource().dataList.size(), 30);
    EXPECT_EQ(list->mapHotels().size(), 30);
    // The progress display has to be gone before the bubble is tapped, as the tap goes through the
    // window and could land on it.
    ASSERT_TRUE(waitUntil([&] { return !RQProgressHUB::isVisible(); })) << hudText().toStdString();
    RQRouteMapView *view = list->mapView();
    // Loading more leaves the first hotel selected, and the tap below relies on that: it is aimed
    // at whichever bubble is open.
    EXPECT_EQ(view->selectedPointAnnotation(), 0);
    // Noted before the tap, then compared with the detail's id to show that the bubble opened its
    // own hotel.
    const QString chosen = list->mapHotels().first().id;
    ASSERT_TRUE(tapOnWindow(view, view->bubbleRect().center()));
    auto *detail = qobject_cast<HotelDetailsViewController *>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dataSource().id, chosen);
    // Ends on rooms or on a failure; the line after it tells which of the two it was.
    EXPECT_TRUE(waitUntil([&] { return !detail->dataSource().roomtypeinfo.isEmpty() || detail->loadFail(); }));
    EXPECT_FALSE(detail->loadFail());
}

} // namespace

