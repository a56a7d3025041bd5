/*
 * Drives the hotel order list against a scripted demo backend and checks its data source, page
 * counter, notices and cells. A test queues replies for queryOrderListApp before it opens the
 * page, because showing the page is what triggers the first request. It then waits until the rows
 * or the notice have arrived and loading has ended, and only afterwards compares values. The order
 * rows are built around the employee id that the fixture reads after signing in.
 */
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoScreenTest.h"
#include "RQLabelLayoutView.h"
#include "RQMyHotelCell.h"
#include "RQMyHotelViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QLabel>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// "我的订单" → "酒店": the demo employee's hotel stays in the phone window.
class MyHotelOrdersTest : public tvx::test::DemoScreenTest
{
protected:
    // Signing in must come before UserInfo is read, since m_me has to be the id of the signed-in
    // employee.
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        m_session.signIn(QStringLiteral("demo"));
        m_me = UserInfo::userInfo().value_or(UserInfo()).employeeId;
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        DemoScreenTest::TearDown();
    }

    // A hotel order of trip plan n; made by the employee for a colleague when `forColleague`.
    QJsonObject order(int n, bool forColleague = false) const
    {
        // createrId is m_me in both forms and only reqUserId changes, so whether the two ids
        // differ is what separates an own order from one made for a colleague.
        return QJsonObject{{QStringLiteral("billnumber"), QStringLiteral("TH%1").arg(n)},
                           {QStringLiteral("loginname"), QStringLiteral("demo")},
                           {QStringLiteral("hotelname"), QStringLiteral("品牌甲酒店%1").arg(n)},
                           {QStringLiteral("cityname"), QStringLiteral("北京")},
                           {QStringLiteral("intime"), QStringLiteral("2027-01-05")},
                           {QStringLiteral("outtime"), QStringLiteral("2027-01-07")},
                           {QStringLiteral("status"), 1},
                           {QStringLiteral("createrId"), m_me},
                           {QStringLiteral("reqUserId"), forColleague ? QStringLiteral("E-OTHER") : m_me}};
    }
    QJsonArray orders(int from, int count) const
    {
        QJsonArray rows;
        for (int i = from; i < from + count; ++i)
            rows.append(order(i));
        return rows;
    }
    RQMyHotelViewController *showPage()
    {
        auto *page = new RQMyHotelViewController();
        show(page);
        return page;
    }
    static bool loaded(RQMyHotelViewController *page) { return !page->isRefreshingOrLoadingState(); }

    QString m_me;
};

// pageNum() holds the page to ask for next: 2 after the full page, 3 after the append and still 3
// after the failure, so a retry would ask for the same page again.
TEST_F(MyHotelOrdersTest, PagesOfFifteenAreAppendedAndAFailedPageKeepsTheRows)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(1, 15)), 1);
    RQMyHotelViewController *page = showPage();
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 15 && loaded(page); }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("querytype")), QStringLiteral("2"));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageSize")), QStringLiteral("15"));

    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(orders(16, 3)), 1);
    // Three rows come back, fewer than a full page, yet this list still sends a request on the
    // next footer action.
    page->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 18; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryOrderListApp")).field(QStringLiteral("pageNum")), QStringLiteral("2"));
    EXPECT_EQ(page->dataSource().dataList.at(15).entity.hotelname, QStringLiteral("品牌甲酒店16"));

    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"),
                                    DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("订单查询失败")), 1);
    // Read before the action, because loaded() is already true here; only the count going up by
    // one shows that the failing request was made.
    const int asked = m_session.backend().requestCount(QStringLiteral("queryOrderListApp"));
    page->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryOrderListApp")) == asked + 1 && loaded(page); }));
    // A condition that is never met runs the wait out, which gives a late change 100 ms to show
    // up.
    tvx::test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(page->dataSource().dataList.size(), 18);
    EXPECT_EQ(page->pageNum(), 3);
}

// The hotel list takes an empty success as NoData, while the train list shows RequestFailure for
// the same kind of reply.
TEST_F(MyHotelOrdersTest, AnEmptyFirstPageIsNoDataNotAFailure)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray()), 1);
    RQMyHotelViewController *page = showPage();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->warningView() && page->warningView()->currentLoadingState() == RQWarningView::NoData; }));
    EXPECT_TRUE(page->dataSource().dataList.isEmpty());
    EXPECT_EQ(page->warningView()->currentLoadingState(), RQWarningView::NoData);
}

TEST_F(MyHotelOrdersTest, AColleaguesBookingIsTaggedOnATallerRow)
{
    m_session.backend().scriptReply(QStringLiteral("queryOrderListApp"), DemoEnvelope::success(QJsonArray{order(1), order(2, true)}), 1);
    RQMyHotelViewController *page = showPage();
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().dataList.size() == 2 && loaded(page); }));
    // Row 0 has equal createrId and reqUserId, so it has no tag and is 55 high; row 1 has E-OTHER
    // as reqUserId, so it gets the tag and 20 more, 75.
    const struct {
        int row;
        const char *tag;
        double height;
    } cases[] = {{0, "", 55}, {1, "代办", 75}};
    for (const auto &c : cases) {
        const RQOrderHotelEntity &entry = page->dataSource().dataList.at(c.row);
        EXPECT_EQ(RQOrderRowCell::delegateTag(entry.itineraryEntity.delegateTaskType()), QString::fromUtf8(c.tag)) << c.row;
        EXPECT_EQ(RQMyHotelCell::heightWithOrder(entry), c.height) << c.row;
    }
    RQMyHotelCell cell;
    cell.resize(375, 75);
    cell.setEntity(page->dataSource().dataList.at(1));
    EXPECT_EQ(cell.hotelNameLabel()->text(), QStringLiteral("品牌甲酒店2"));
    EXPECT_EQ(cell.cityNameLabel()->text(), QStringLiteral("地点:北京"));
    EXPECT_EQ(cell.dayNumLabel()->text(), QStringLiteral("入住(2天)"));
    EXPECT_EQ(cell.dateLabel()->text(), QStringLiteral("2027-01-05"));
    // Asserted rather than expected, because first() must not be called on an empty list.
    ASSERT_EQ(cell.typeView()->labelArray().size(), 1);
    EXPECT_EQ(cell.typeView()->labelArray().first()->text(), QStringLiteral("代办"));
}

} // namespace
