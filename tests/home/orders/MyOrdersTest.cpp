/*
 * Exercises the order screen with its four kinds side by side, the plain list controller behind a
 * single kind, and the request that feeds them. Some tests call the request directly through
 * fetch() and inspect what was sent and returned; others put real widgets in a 375 by 667 window
 * and tap, drag or pull them. Data comes from the demo backend's own fixtures unless a test
 * scripts replies. Animation times are set to zero and the navigation clock is replaced in SetUp,
 * so pushes and pops don't depend on real time.
 */
#include "BaseNavigationController.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "DemoSession.h"
#include "OrderSegmentHeaderView.h"
#include "OrderSegmentView.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQMyFlightViewController.h"
#include "RQMyHotelViewController.h"
#include "RQMyOrderViewController.h"
#include "RQOrderBaseEntityList.h"
#include "RQMyTrainViewController.h"
#include "RQMyCarViewController.h"
#include "RQOrderListViewController.h"
#include "RQWarningView.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::pullForMore;
using tvx::test::pullToRefresh;
using tvx::test::waitUntil;

namespace {

class MyOrdersTest : public ::testing::Test
{
protected:
    // The listening check comes first because ASSERT_TRUE leaves SetUp at once; without a backend
    // to answer, the sign-in and the tests would have nothing to talk to.
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        // Each reading of the clock is one greater than the last, starting at 1001, so two
        // navigation steps made in quick succession still see different times.
        BaseNavigationController::setClock([this] { return m_now += 1; });
        m_session.signIn();
    }
    // The window goes first, so its widgets are gone before the session they use is signed out.
    // The clock has to be cleared as well: its lambda captures this fixture, which is destroyed
    // after the test, and a later reading would touch a dead object. The duration scale is a
    // static setting, so it is put back to 1 for tests that follow.
    void TearDown() override
    {
        m_window.reset();
        BaseNavigationController::setClock({});
        DemoSession::signOut();
        RQAlertAnimation::setDurationScale(1);
    }

    // Builds the window with a plain home controller at the bottom, then pushes the order screen
    // without animation, so the screen is entered by navigation and can be covered and uncovered
    // again. The window is exposed before the push, because the tests send mouse events to it.
    // EXPECT_TRUE is used since gtest's ASSERT macros can't be used in a function that returns a
    // value.
    RQMyOrderViewController *showOrders()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        auto *home = new BaseViewController();
        m_navigation = new BaseNavigationController(home, m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        RQMyOrderViewController *orders = RQMyOrderViewController::defaultViewController();
        m_navigation->pushViewController(orders, false);
        QCoreApplication::processEvents();
        return orders;
    }

    // The index is the segment's position, starting at 0, and must be within the list. The result
    // is null when that page is not an RQOrderListViewController.
    RQOrderListViewController *page(RQMyOrderViewController *orders, int index)
    {
        return qobject_cast<RQOrderListViewController *>(orders->viewControllers().at(index));
    }

    // Pulls the list's end up past the load-more line, as a finger does.

    std::optional<RQOrderBaseEntityList> fetch(qint64 page, qint64 type, bool *success, RQError *error = nullptr)
    {
        bool answered = false;
        std::optional<RQOrderBaseEntityList> result;
        RQOrderBaseEntityList::requestOrderListWithpageNum(
            page, type, nullptr, [&](bool ok, const std::optional<RQOrderBaseEntityList> &list, const RQError &e) {
                answered = true;
                *success = ok;
                result = list;
                if (error)
                    *error = e;
            });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return result;
    }

    DemoSession m_session;
    double m_now = 1000;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

TEST_F(MyOrdersTest, PageRequestCarriesKindPageAndDepartment)
{
    bool success = false;
    // Page 2 of kind 2. The two arguments are both integers, so swapping them would still compile.
    const auto hotels = fetch(2, 2, &success);
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryOrderListApp"));
    EXPECT_EQ(request.field(QStringLiteral("querytype")), QStringLiteral("2"));
    EXPECT_EQ(request.field(QStringLiteral("pageNum")), QStringLiteral("2"));
    EXPECT_EQ(request.field(QStringLiteral("pageSize")), QStringLiteral("15"));
    EXPECT_EQ(request.field(QStringLiteral("deptid")), QStringLiteral("TVX-D101"));
    // Seven hotel orders: the second page is empty, and that is a success.
    EXPECT_TRUE(success);
    ASSERT_TRUE(hotels.has_value());
    EXPECT_TRUE(hotels->dataList.isEmpty());

    const auto flights = fetch(1, 1, &success);
    ASSERT_TRUE(success && flights);
    ASSERT_EQ(flights->dataList.size(), 15);
    const RQOrderBaseEntity &first = flights->dataList.first();
    EXPECT_EQ(first.itineraryEntity.billnumber, first.orderDictionary.value(QStringLiteral("billnumber")).toString());
    // The flight nodes of the employee's own plans come first, each with its plan.
    EXPECT_EQ(first.orderDictionary.value(QStringLiteral("flightnum")).toString(), QStringLiteral("MU5101"));
    EXPECT_EQ(first.itineraryEntity.billnumber, QStringLiteral("A202406000118"));
    EXPECT_EQ(first.itineraryEntity.loginname, QStringLiteral("demo"));
    EXPECT_TRUE(flights->containBillNumber(flights->dataList.at(2).itineraryEntity.billnumber));
    // A null value, a number, an empty string and a well-formed but unknown number must each be
    // answered with false, not only the last.
    for (const QVariant &other : {QVariant(), QVariant(42), QVariant(QString()), QVariant(QStringLiteral("TA0000"))})
        EXPECT_FALSE(flights->containBillNumber(other)) << other.toString().toStdString();

    // A kind outside 1 to 4 is still asked and answered with no list.
    const int before = m_session.backend().requestCount(QStringLiteral("queryOrderListApp"));
    EXPECT_FALSE(fetch(1, 5, &success).has_value());
    EXPECT_FALSE(success);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryOrderListApp")), before + 1);
}

TEST_F(MyOrdersTest, ReplyOfAnotherShapeIsAFailureWithItsMessage)
{
    // The reply is a success, but its data is an object where the list expects an array.
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"),
                                    DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), 3}}), 1);
    // Starts as true, so that the false checked below can only have come from the callback.
    bool success = true;
    RQError error;
    EXPECT_FALSE(fetch(1, 1, &success, &error).has_value());
    EXPECT_FALSE(success);
    EXPECT_EQ(error.domain(), QStringLiteral("接口调用失败，请稍后重试"));
}

// The header leaves 15 pixels on each side of the 375 wide window: 375 - 30 = 345. Four equal
// segments are then 345 / 4 = 86.25 wide, starting at 0, 86.25, 172.5 and 258.75. Widget positions
// are whole pixels, hence the tolerance of 1.
TEST_F(MyOrdersTest, HeaderSegmentsAndTheirColours)
{
    RQMyOrderViewController *orders = showOrders();
    EXPECT_EQ(orders->title(), QStringLiteral("我的订单"));
    OrderSegmentHeaderView *header = orders->headerView();
    EXPECT_EQ(header->geometry(), QRect(15, 0, 345, 100));
    const QList<OrderSegmentView *> segments = header->viewList();
    ASSERT_EQ(segments.size(), 4);
    const char *titles[] = {"飞机", "酒店", "租车", "火车"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(segments.at(i)->textLabel()->text(), QString::fromUtf8(titles[i]));
        EXPECT_NEAR(segments.at(i)->x(), 86.25 * i, 1) << i;
        EXPECT_NEAR(segments.at(i)->width(), 86.25, 1) << i;
    }
    ASSERT_TRUE(tvx::test::tapOnWindow(segments.at(2)));
    EXPECT_EQ(header->selectedIndex(), 2);
    // A page is as wide as the window, so index 2 sits at 2 * 375 = 750.
    EXPECT_DOUBLE_EQ(orders->scrollerView()->contentOffsetX(), 750);
    for (int i = 0; i < 4; ++i) {
        const QColor bar = segments.at(i)->bottomView()->palette().color(QPalette::Window);
        // Only the bar marks the chosen segment; it is fully transparent on the other three. The
        // text has selectedColor on all four, chosen or not.
        EXPECT_EQ(bar, i == 2 ? QColor(58, 188, 128) : QColor(0, 0, 0, 0)) << i;
        EXPECT_EQ(segments.at(i)->textLabel()->palette().color(QPalette::WindowText),
                  segments.at(i)->dataSource().selectedColor)
            << i;
    }
}

TEST_F(MyOrdersTest, EachKindShowsItsOrders)
{
    RQMyOrderViewController *orders = showOrders();
    // The cast target fixes the order of the pages: flights at 0, hotels at 1, cars at 2 and
    // trains at 3, the same order as the header titles.
    auto *cars = qobject_cast<RQMyCarViewController *>(orders->viewControllers().at(2));
    auto *flights = qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0));
    auto *trains = qobject_cast<RQMyTrainViewController *>(orders->viewControllers().at(3));
    ASSERT_TRUE(flights && trains && cars);
    ASSERT_TRUE(waitUntil([&] {
        // Every kind has a page of its own: a first page of 15 flights over the employee's plans,
        // the stays, the two booked trains of the fixture plans (the third was booked elsewhere)
        // with the three of the approved plan filed for the demo, and the four cars of the plans.
        auto *hotels = qobject_cast<RQMyHotelViewController *>(orders->viewControllers().at(1));
        // Flights are split over two data sources, so only their sum has to reach 15. The four
        // kinds load independently, which is why a single wait covers them all.
        return flights->unUseDataSource().dataList.size() + flights->otherDataSource().dataList.size() == 15
               && hotels && hotels->dataSource().dataList.size() == 7 && trains->dataSource().dataList.size() == 5
               && cars->dataSource().dataList.size() == 4;
    }));

    // Swiping to the third page selects its segment.
    QWindow *handle = m_window->windowHandle();
    // The drag starts at x 300 of the pager and moves left in five steps of 50, ending at x 50,
    // still inside the window. From page 0 that carries the pager one page on, to index 1. The
    // delays spread the moves out in time, as in a real drag.
    const QPoint start = orders->scrollerView()->mapTo(m_window.get(), QPoint(300, 200));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(handle, start - QPoint(50 * i, 0), 150);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start - QPoint(250, 0), 300);
    EXPECT_EQ(orders->headerView()->selectedIndex(), 1);
}

TEST_F(MyOrdersTest, AKindsListPagesThroughItsOrders)
{
    // Twenty-three hotel orders: a full page, then a short one that is the last.
    QJsonArray all;
    for (int i = 0; i < 23; ++i)
        all.append(QJsonObject{{QStringLiteral("billnumber"), QStringLiteral("TH%1").arg(i)}, {QStringLiteral("memo"), QStringLiteral("住宿")}});
    // QJsonArray has no slicing of its own, so the rows pass through a QVariantList. mid(0, 15)
    // gives TH0 to TH14 and mid(15) the remaining eight, TH15 to TH22.
    const QJsonArray first = QJsonArray::fromVariantList(all.toVariantList().mid(0, 15));
    const QJsonArray second = QJsonArray::fromVariantList(all.toVariantList().mid(15));
    // The two replies are used up in the order they are queued, one request each, so the first
    // page must be scripted before the second.
    auto answerPages = [&] {
        m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(first), 1);
        m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(second), 1);
    };
    answerPages();
    // The list is pushed alone and not through showOrders(), because there the other kinds would
    // send the same request and use up the scripted replies.
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto *hotels = new RQOrderListViewController(2);
    m_navigation->pushViewController(hotels, false);
    ASSERT_TRUE(waitUntil([&] { return hotels->dataSource().dataList.size() == 15; }));
    EXPECT_EQ(hotels->tableView()->numberOfRowsInSection(0), 15);

    pullForMore(hotels->tableView());
    ASSERT_TRUE(waitUntil([&] { return hotels->dataSource().dataList.size() == 23; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")),
              QStringLiteral("2"));
    // That page was short of a full one, so it was the last: pulling again asks for nothing.
    const int before = m_session.backend().requestCount(QStringLiteral("queryOrderListApp"));
    // Several pulls, because a list that forgot its end after the first would send a request on a
    // later one.
    for (int pull = 0; pull < 3; ++pull) {
        pullForMore(hotels->tableView());
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(hotels->isRefreshing());
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryOrderListApp")), before);
    EXPECT_EQ(hotels->dataSource().dataList.size(), 23);
    // Loaded again from the first page, more may come.
    answerPages();
    pullToRefresh(hotels->tableView());
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryOrderListApp")) == before + 1; }));
    // The count is watched first, since the old 23 rows and an idle list are also what is seen
    // before the refresh starts. Then the 23 rows must shrink to 15: the first page replaces the
    // rows and is not added to them.
    ASSERT_TRUE(waitUntil([&] { return !hotels->isRefreshing() && hotels->dataSource().dataList.size() == 15; }));
    pullForMore(hotels->tableView());
    ASSERT_TRUE(waitUntil([&] { return hotels->dataSource().dataList.size() == 23; }));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryOrderListApp")), before + 2);
    // A missing warning view counts as Hidden. Both branches are given as qint64 so the
    // conditional has one type to compare.
    const qint64 state = hotels->warningView() ? hotels->warningView()->currentLoadingState() : qint64(RQWarningView::Hidden);
    EXPECT_EQ(state, qint64(RQWarningView::Hidden));
}

// The offset is pushed to 0 while another controller covers the screen. Coming back must restore
// it to 3 * 375 = 1125 from the selected segment, and must not let the stray offset change the
// selection.
TEST_F(MyOrdersTest, ComingBackShowsTheSamePage)
{
    RQMyOrderViewController *orders = showOrders();
    ASSERT_TRUE(tvx::test::tapOnWindow(orders->headerView()->viewList().at(3)));
    auto *other = new BaseViewController();
    m_navigation->pushViewController(other, false);
    orders->scrollerView()->setContentOffset(0);
    m_navigation->popViewControllerAnimated(false);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(orders->scrollerView()->contentOffsetX(), 3 * 375);
    EXPECT_EQ(orders->headerView()->selectedIndex(), 3);
}

TEST_F(MyOrdersTest, Screenshot)
{
    RQMyOrderViewController *orders = showOrders();
    auto *flights = qobject_cast<RQMyFlightViewController *>(orders->viewControllers().at(0));
    ASSERT_TRUE(flights);
    // Waits for the first flights, so that the picture shows rows and not a list still loading.
    ASSERT_TRUE(waitUntil([&] { return flights->unUseDataSource().dataList.size() + flights->otherDataSource().dataList.size() == 15; }));
    tvx::test::saveScreenshot(m_window.get(), QStringLiteral("my-orders.png"));
}

} // namespace
