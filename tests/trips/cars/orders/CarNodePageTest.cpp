/*
 * Drives the page of a car order through real taps and checks what the user sees and what reaches
 * the demo back end. Each test builds a car and a one-car trip, opens it with openPage on top of
 * the navigation stack, acts on the returned view and waits for the outcome. Replies are scripted
 * before the tap that triggers the request. The progress notice, the screen registry and the route
 * map are shared by the whole process, so tests and loop rounds must clear what they leave there
 * or the next one starts with it.
 */
#include "AlertViewController.h"
#include "RQHUDView.h"
#include "BaiduMapViewManager.h"
#include "BaseNavigationController.h"
#include "CarOrderScreens.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "LayoutLeftRightLabelView.h"
#include "RQAlertView.h"
#include "RQBaseButton.h"
#include "RQCallButton.h"
#include "RQCarDetailListController.h"
#include "RQCarDetailListHeadView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"
#include "RQServerTime.h"
#include "RQTripDetailCarView.h"
#include "RQFont.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "TripScreenTest.h"

#include <QApplication>
#include <optional>
#include <QDateTime>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The page of a reserved-car order on the node detail screen, in the phone window over the demo
// back end, signed in as the demo employee.
class CarNodePageTest : public tvx::test::TripScreenTest
{
protected:
    // The base fixture comes first because it prepares the session that signs in here. The
    // signed-in name "demo" matters to the tests: trip() uses it as the default owner, and a trip
    // owned by another name gets no action.
    void SetUp() override
    {
        TripScreenTest::SetUp();
        CarOrderScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    // Undoes the registrations and the notice before the base fixture goes down. The shared map is
    // reset last, after the base teardown, so the next test does not inherit its marks or end
    // points.
    void TearDown() override
    {
        CarOrderScreens::unregisterScreens();
        RQScreenRegistry::clear();
        RQProgressHUB::dismiss();
        TripScreenTest::TearDown();
        BaiduMapViewManager::resetShare();
    }

    // The demo employee's driver-confirmed car in 上海 that the demo back end holds, picked up
    // hours from now (negative: already past).
    static CarEntity car(qint64 status = 4, int hoursAhead = 24)
    {
        CarEntity node;
        node.ID = QStringLiteral("C9901");
        node.isLocalData = false;
        // Pickup is counted from the present moment, since the page's action depends on whether it
        // has passed: 24 gives now plus 86400 seconds, -2 gives now minus 7200. A fixed date would
        // turn the "pickup ahead" cases into past ones.
        node.gettime = QDateTime::currentDateTime().addSecs(hoursAhead * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        node.fromaddr = QStringLiteral("上海市静安区延安中路1218号");
        node.toaddr = QStringLiteral("虹桥国际机场T2航站楼");
        node.startlatitude = QStringLiteral("31.2220");
        node.startlongitude = QStringLiteral("121.4510");
        node.endlatitude = QStringLiteral("31.1979");
        node.endlongitude = QStringLiteral("121.3363");
        node.carno = QStringLiteral("沪B·7K321");
        node.driverphone = QStringLiteral("13900001111");
        node.drivername = QStringLiteral("李师傅");
        node.personname = QStringLiteral("张伟");
        node.cartype = QStringLiteral("经济车型");
        node.amount = QStringLiteral("120.50");
        // "0" means no fee here, so the price label falls back to amount; a test that wants a fee
        // overwrites this field.
        node.cancelfee = QStringLiteral("0");
        node.useflag = QStringLiteral("0");
        node.rflag = QStringLiteral("N");
        node.status = status;
        node.orderid = QStringLiteral("CAR20240620001");
        node.channelcarid = QStringLiteral("DD7781230");
        return node;
    }
    // Wraps one car in a trip. The defaults describe the case in which the user may act: finish
    // flag 2, the approved state in the case table below, and the signed-in employee as owner.
    static ItineraryEntity trip(const CarEntity &node, qint64 finishFlag = 2, const QString &owner = QStringLiteral("demo"))
    {
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("A202406000305");
        plan.isLocalData = false;
        plan.loginname = owner;
        plan.finishflag = finishFlag;
        plan.setTbegindate(QStringLiteral("2024-06-18"));
        plan.setTenddate(QStringLiteral("2024-06-23"));
        // The car is the only node, which is why openPage can take page 0 without searching.
        plan.carinfoList = {node};
        return plan;
    }
    // Opens the trip's detail screen above the root and returns its car view. The result is null
    // when there is no first page or its detail view is of another type, so callers assert it
    // before use. The pointer is good only while that screen stays on the stack.
    RQTripDetailCarView *openPage(const ItineraryEntity &plan, bool enabled = true)
    {
        auto *detail = new RQTripDetailInfoViewController();
        // The enabled flag and the trip are both set before the screen is shown, so the page is
        // first displayed in its final state.
        detail->setEnabled(enabled);
        detail->setItineraryEntityList(plan, false);
        show(detail);
        RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(0);
        return page ? qobject_cast<RQTripDetailCarView *>(page->detailView()) : nullptr;
    }
    // Turns the visible rows into "label=value" strings in display order, so that one list
    // comparison covers content, order and folding. The left and right lists are read in parallel:
    // row i needs an entry in both.
    static QStringList rowTexts(LayoutLeftRightLabelView *rows)
    {
        QStringList texts;
        for (qsizetype i = 0; i < rows->leftViews().size(); ++i) {
            // isVisibleTo asks whether the row itself is hidden within the list, regardless of
            // whether the list is on screen, so folded rows drop out and nothing else does.
            if (!rows->leftViews().at(i)->isVisibleTo(rows))
                continue;
            auto *left = qobject_cast<QLabel *>(rows->leftViews().at(i));
            QWidget *right = rows->rightViews().at(i);
            QString value;
            // A value may be a label or one of two kinds of button, each with its own way to read
            // the text. A view of another type leaves the value empty, which then shows up as a
            // mismatch such as "电话=".
            if (auto *label = qobject_cast<QLabel *>(right))
                value = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(right))
                value = button->text();
            else if (auto *base = qobject_cast<RQBaseButton *>(right))
                value = base->currentTitle();
            // Spaces inside the left label are dropped, so one padded for alignment, as in "日  期",
            // still compares as "日期". The value keeps its spaces.
            texts << (left ? left->text().remove(QLatin1Char(' ')) : QString()) + QLatin1Char('=') + value;
        }
        return texts;
    }
    template<class T>
    static T *shown(const QString &name)
    {
        // Searches the whole application, because alerts need not be children of the page. Hidden
        // widgets are passed over, so a closed question does not stand in for a new one of the
        // same name. The first visible match ends the search, even if the cast then gives null.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return qobject_cast<T *>(widget);
        }
        return nullptr;
    }
    // Scrolls the page until the widget is in sight, as a finger would, then taps it.
    static bool tapInPage(QWidget *widget)
    {
        // Climbs from the widget to the nearest scroll area that is not the pager. Without one the
        // tap is made where the widget already stands.
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
                // Skips an area only when both hold: its vertical bar is always off and it is
                // named "tripDetailPager". Scrolling that one would move between pages rather than
                // within the page.
                if (scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || scroll->objectName() != QLatin1String("tripDetailPager")) {
                    // The margin of 40 pixels applies vertically, keeping the widget off the very
                    // edge of the viewport.
                    scroll->ensureWidgetVisible(widget, 0, 40);
                    break;
                }
            }
        }
        // Pending layout and scroll events must run first, as the tap goes to the widget's
        // position in the window.
        QCoreApplication::processEvents();
        return tapOnWindow(widget);
    }
    // Finds a button by its exact title and gives null when none matches.
    static QAbstractButton *alertButton(AlertViewController *alert, const QString &title)
    {
        for (QAbstractButton *each : alert->buttons()) {
            if (each->text() == title)
                return each;
        }
        return nullptr;
    }
};

TEST_F(CarNodePageTest, TheOneActionFollowsTheOrderTheTripAndTheOwner)
{
    struct Case {
        const char *name;
        qint64 status;
        int hoursAhead;
        const char *useflag;
        qint64 finishFlag;
        const char *owner;
        bool enabled;
        const char *bottom; // the bottom button's title, none when the bar is hidden
        bool settlement;
    };
    // Neighbouring rows differ in few conditions, so a failure points at the rule. Status 9 offers
    // "再次尝试" in the first row; moving pickup from +24 to -2 hours, or the finish flag from 2 to 3,
    // each takes it away. Status 4 offers "取消订单" until useflag becomes "1" or the page is
    // read-only. Status 7 shows the settlement button instead, but only to the owner.
    const Case cases[] = {
        {"failed, approved trip, pickup ahead", 9, 24, "0", 2, "demo", true, "再次尝试", false},
        {"failed, pickup passed", 9, -2, "0", 2, "demo", true, nullptr, false},
        {"failed, trip pending", 9, 24, "0", 3, "demo", true, nullptr, false},
        {"driver confirmed", 4, 24, "0", 2, "demo", true, "取消订单", false},
        {"driver confirmed, marked cancelled", 4, 24, "1", 2, "demo", true, nullptr, false},
        {"service ended", 7, -2, "0", 2, "demo", true, nullptr, true},
        {"another person's trip", 7, -2, "0", 2, "twocorp", true, nullptr, false},
        {"page opened read-only", 4, 24, "0", 2, "demo", false, nullptr, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        CarEntity node = car(each.status, each.hoursAhead);
        node.useflag = QString::fromLatin1(each.useflag);
        RQTripDetailCarView *page = openPage(trip(node, each.finishFlag, QString::fromLatin1(each.owner)), each.enabled);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->bottomBar()->isVisible(), each.bottom != nullptr);
        if (each.bottom) {
            // The titles are Chinese and need UTF-8 decoding; the flags and owner names above are
            // plain ASCII, for which Latin-1 is enough.
            EXPECT_EQ(page->bottomButton()->currentTitle(), QString::fromUtf8(each.bottom));
        }
        EXPECT_EQ(page->detailButton()->isVisible(), each.settlement);
        // Each round returns to the root, so the next page is opened on a clean stack.
        m_navigation->popViewControllerAnimated(false);
    }
}

TEST_F(CarNodePageTest, RowsFoldBehindTheExpanderAndThePriceIsTheFeeWhenOneApplies)
{
    CarEntity node = car();
    // The flag and the memo together add the ninth row, "超标事由", at the end of the list.
    node.overrankflag = QStringLiteral("1");
    node.overmemo = QStringLiteral("赶早班机");
    RQTripDetailCarView *page = openPage(trip(node));
    ASSERT_TRUE(page);
    // The expected date comes from the node's own string rather than from the clock again, so it
    // cannot drift between two readings. Only the seconds are cut: "08:15:42" becomes "08:15".
    const QString pickup = QDateTime::fromString(node.gettime, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QStringList unfolded = {"出发地点=上海市静安区延安中路1218号", "到达地点=虹桥国际机场T2航站楼", "车牌号码=沪B·7K321",
                                  "电话=13900001111", "乘车人员=张伟", "日期=" + pickup, "车型=经济车型", "司机=李师傅",
                                  "超标事由=赶早班机"};
    // Opened unfolded.
    EXPECT_EQ(rowTexts(page->labelView()), unfolded);
    EXPECT_EQ(page->totalPriceLabel()->text(), "¥ 120.50");
    screenshot(QStringLiteral("car-node-page.png"));
    ASSERT_TRUE(tapInPage(page->showDetailButton()));
    // Folding keeps the first four rows, the two addresses, the plate and the phone, and hides the
    // other five.
    EXPECT_EQ(rowTexts(page->labelView()), unfolded.mid(0, 4));
    ASSERT_TRUE(tapInPage(page->showDetailButton()));
    EXPECT_EQ(rowTexts(page->labelView()), unfolded);

    // The driver's number stands one point larger than the other values.
    const QList<QWidget *> values = page->labelView()->rightViews();
    // Guards the access to index 3, the phone row, which would be out of range in a shorter list.
    ASSERT_GE(values.size(), 4);
    auto *phone = qobject_cast<RQBaseButton *>(values.at(3));
    ASSERT_TRUE(phone);
    EXPECT_EQ(RQFont::pointsOf(phone->titleFont()), RQFont::pointsOf(page->labelView()->rightTextFont) + 1);
    EXPECT_EQ(RQFont::pointsOf(values.at(0)->font()), RQFont::pointsOf(page->labelView()->rightTextFont));

    // The driver's phone asks before anything is dialled.
    page->pressCallButton();
    ASSERT_TRUE(waitUntil([] { return RQCallButton::openQuestion() != nullptr; }));
    // Closes the question unanswered so that it does not stay above the page opened next.
    RQCallButton::openQuestion()->dismiss();

    // A cancellation fee is what the order costs now.
    m_navigation->popViewControllerAnimated(false);
    node.cancelfee = QStringLiteral("20");
    page = openPage(trip(node));
    ASSERT_TRUE(page);
    // The amount is still 120.50, so this shows that a nonzero fee takes its place, padded to two
    // decimals: "20" becomes "20.00".
    EXPECT_EQ(page->totalPriceLabel()->text(), "¥ 20.00");
}

TEST_F(CarNodePageTest, CancellingWithAFeeAsksThenSendsItConfirmedAndLeaves)
{
    RQTripDetailCarView *page = openPage(trip(car()));
    ASSERT_TRUE(page);
    QStringList changed;
    QObject observer;
    // The handler writes to a local list by reference, so the observer is removed at the end of
    // the test, while that list still exists.
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [&](const RQNotification &note) { changed << note.object.toString(); });
    DemoBackend &backend = m_session.backend();
    // The envelope reports success, yet nothing is cancelled: flag 1 in its data makes the page
    // ask, with msg placed in front of the fixed question.
    const QJsonObject fee{{QStringLiteral("flag"), 1}, {QStringLiteral("msg"), QStringLiteral("取消将收取10元")}};

    // "否": nothing more is sent and the page stays.
    backend.scriptReply(QStringLiteral("cancelOrder"), DemoEnvelope::success(fee), 1);
    ASSERT_TRUE(tapInPage(page->bottomButton()));
    AlertViewController *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = shown<AlertViewController>(QStringLiteral("carCancelFeeQuestion"))) != nullptr; }));
    EXPECT_EQ(question->titleLabel()->text(), "取消提示");
    EXPECT_EQ(question->messageLabel()->text(), "取消将收取10元 本次是否还要取消?");
    ASSERT_TRUE(tapOnWindow(alertButton(question, QStringLiteral("否"))));
    // An absence cannot be waited for, so this leaves 50 ms in which an unwanted second request
    // would show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(backend.requestCount(QStringLiteral("cancelOrder")), 1);
    EXPECT_FALSE(RQProgressHUB::isVisible());
    // Two controllers are the root and the detail screen; one, further down, means the page has
    // left by itself.
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
    EXPECT_TRUE(changed.isEmpty());

    // "是": the same request again with "confirm" "1"; the server cancels it.
    backend.scriptReply(QStringLiteral("cancelOrder"), DemoEnvelope::success(fee), 1);
    ASSERT_TRUE(tapInPage(page->bottomButton()));
    ASSERT_TRUE(waitUntil([&] { return (question = shown<AlertViewController>(QStringLiteral("carCancelFeeQuestion"))) != nullptr; }));
    // Must be read before "是" is tapped, since afterwards the last request is the confirmed one.
    const DemoRequestRecord first = backend.lastRequest(QStringLiteral("cancelOrder"));
    ASSERT_TRUE(tapOnWindow(alertButton(question, QStringLiteral("是"))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(hudText(), "取消订单成功");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    const DemoRequestRecord confirmed = backend.lastRequest(QStringLiteral("cancelOrder"));
    // One request from the round answered "否", then two from this one: the question and its
    // confirmation.
    EXPECT_EQ(backend.requestCount(QStringLiteral("cancelOrder")), 3);
    EXPECT_EQ(first.field(QStringLiteral("confirm")), "");
    EXPECT_EQ(confirmed.field(QStringLiteral("confirm")), "1");
    for (const char *key : {"order_id", "channelcarid", "billnumber", "reason_id", "amount"})
        EXPECT_EQ(confirmed.field(QString::fromLatin1(key)), first.field(QString::fromLatin1(key))) << key;
    EXPECT_EQ(confirmed.field(QStringLiteral("billnumber")), "A202406000305");
    // Comparing the whole list also proves that the change was announced exactly once.
    EXPECT_EQ(changed, QStringList{QStringLiteral("A202406000305")});
    RQNotificationCenter::removeObserver(&observer);
}

// "再次尝试": the server's refusal and its confirmation of the resent order are both its message
// in the general notice.
TEST_F(CarNodePageTest, AResendSaysWhatTheServerSaid)
{
    struct Case
    {
        const char *name;
        std::optional<QJsonObject> reply; // none: the demo's own answer
        QString text;
    };
    const Case cases[] = {
        // The demo back end resends only a failed order; this one is driver-confirmed there.
        {"refused", std::nullopt, QStringLiteral("只有预订失败的订单可以重新预订")},
        {"resent", DemoEnvelope::success(QJsonValue(), QStringLiteral("已重新提交租车订单")), QStringLiteral("已重新提交租车订单")},
    };
    for (const Case &c : cases) {
        // Removes what an earlier round scripted, so the case without a reply really reaches the
        // demo's own rule.
        m_session.backend().clearScriptedReplies();
        if (c.reply)
            m_session.backend().scriptReply(QStringLiteral("resendCarRentOrder"), *c.reply, 1);
        // Status 9 with pickup ahead is the combination that brings up "再次尝试". It is set only on
        // the local node; the back end goes by its own copy of the order.
        RQTripDetailCarView *page = openPage(trip(car(9, 24)));
        ASSERT_TRUE(page) << c.name;
        ASSERT_TRUE(tapInPage(page->bottomButton())) << c.name;
        ASSERT_TRUE(waitUntil([&] { return hudText() == c.text; })) << c.name;
        // The server's word is the general notice, whether it refuses or confirms.
        EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info) << c.name;
        const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("resendCarRentOrder"));
        EXPECT_TRUE(sent.field(QStringLiteral("carinfo")).contains(QStringLiteral("CAR20240620001"))) << c.name;
        // The old notice is cleared so that the next round's wait can only end on a new one. Going
        // to the root works whether or not the page has already closed.
        RQProgressHUB::dismiss();
        m_navigation->popToRootViewControllerAnimated(false);
        QApplication::processEvents();
    }
}

TEST_F(CarNodePageTest, TheRouteMapMovesToTheSettlementAndBack)
{
    RQTripDetailCarView *page = openPage(trip(car(7, -2)));
    ASSERT_TRUE(page);
    // The manager hands out one map widget, which the screens pass between them by reparenting.
    // The pointer is kept to check that the same widget travels.
    RQRouteMapView *map = BaiduMapViewManager::share()->mapView();
    ASSERT_TRUE(waitUntil([&] { return map->parentWidget() == page->mapBgView(); }));
    EXPECT_EQ(map->annotations().size(), 2);
    EXPECT_FALSE(map->overlays().isEmpty());

    ASSERT_TRUE(tapInPage(page->detailButton()));
    RQCarDetailListController *settlement = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settlement = qobject_cast<RQCarDetailListController *>(m_navigation->topViewController())) != nullptr; }));
    ASSERT_TRUE(settlement->headView());
    EXPECT_EQ(map->parentWidget(), settlement->headView()->mapBgView());
    // The page's frame must be empty now, which rules out a second map left behind.
    EXPECT_TRUE(page->mapBgView()->findChildren<RQRouteMapView *>().isEmpty());

    m_navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return BaiduMapViewManager::share()->mapView()->parentWidget() == page->mapBgView(); }));
    EXPECT_FALSE(BaiduMapViewManager::share()->mapView()->overlays().isEmpty());

    // Leaving the node's screen lets the map go: the next use makes a new, empty one.
    QPointer<RQRouteMapView> held(map);
    m_navigation->popViewControllerAnimated(false);
    // Qt holds back deferred deletes until control returns to the right event loop level, and
    // plain event processing inside a test may not run them, so they are sent explicitly on each
    // try.
    ASSERT_TRUE(waitUntil([&] {
        // The popped screen is released by a deferred delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return held.isNull();
    }));
    RQRouteMapView *fresh = BaiduMapViewManager::share()->mapView();
    EXPECT_EQ(fresh->size(), QSize(320, 320));
    EXPECT_TRUE(fresh->annotations().isEmpty());
    EXPECT_EQ(BaiduMapViewManager::share()->startPt(), RQGeoCoordinate(0, 0));
    EXPECT_EQ(BaiduMapViewManager::share()->stopPt(), RQGeoCoordinate(0, 0));
}

// A ride of a few streets: both marks stand whole on the page's map.
TEST_F(CarNodePageTest, AShortRouteShowsBothMarksWhole)
{
    // The ends lie roughly 300 metres from the start at 31.2220, 121.4510. North, for example, is
    // 0.0027 degrees of latitude away, at about 111 km a degree. Each direction brings the marks
    // near a different edge.
    const struct {
        const char *what;
        double endLatitude;
        double endLongitude;
    } cases[] = {
        {"north", 31.2247, 121.4512},
        {"south", 31.2195, 121.4509},
        {"east", 31.2221, 121.4545},
        {"north-west", 31.2240, 121.4490},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        CarEntity node = car(7, -2);
        // The node carries coordinates as text; four decimals keep every digit given above, so
        // 31.2240 does not shrink to 31.224.
        node.endlatitude = QString::number(each.endLatitude, 'f', 4);
        node.endlongitude = QString::number(each.endLongitude, 'f', 4);
        RQTripDetailCarView *page = openPage(trip(node));
        ASSERT_TRUE(page);
        RQRouteMapView *map = BaiduMapViewManager::share()->mapView();
        ASSERT_TRUE(waitUntil([&] { return map->parentWidget() == page->mapBgView() && map->annotations().size() == 2; }));
        // Mark positions depend on the map's size, so measuring waits until the map fills its
        // frame; a new map starts at 320 by 320.
        ASSERT_TRUE(waitUntil([&] { return map->isVisible() && map->size() == page->mapBgView()->size(); }));
        for (const RouteAnnotation &mark : map->annotations()) {
            SCOPED_TRACE(mark.title.toStdString());
            const QRectF at = map->annotationRect(mark);
            // The whole rectangle of the mark must lie inside the map, not just the point it
            // stands for.
            EXPECT_TRUE(QRectF(map->rect()).contains(at)) << at.x() << "," << at.y() << " in " << map->width() << "x" << map->height();
        }
        m_navigation->popToRootViewControllerAnimated(false);
        QApplication::processEvents();
        // Gives the next direction a new map, so that its count of two marks cannot be met by
        // those of this round.
        BaiduMapViewManager::resetShare();
    }
}

TEST_F(CarNodePageTest, TheSettlementShowsTheRideAndOnlyTheFeesCharged)
{
    CarEntity node = car(7, -2);
    // Deliberately unlike the 1400 in the cost reply, so the first fee line tells which of the two
    // was used.
    node.startfee = QStringLiteral("1000");
    DemoBackend &backend = m_session.backend();
    const QJsonObject cost{{QStringLiteral("startfee"), QStringLiteral("1400")},   {QStringLiteral("kilo_length"), QStringLiteral("12.3")},
                           {QStringLiteral("actual_time_length"), QStringLiteral("1519")}, {QStringLiteral("order_amount"), QStringLiteral("45.5")},
                           {QStringLiteral("fee_per_kilo"), QStringLiteral("2.5")},  {QStringLiteral("kilo_fee"), QStringLiteral("30")},
                           {QStringLiteral("fee_per_minute"), QStringLiteral("0.6")}, {QStringLiteral("time_fee"), QStringLiteral("15.5")}};

    // Refused first: the server's words, and an empty screen under the title.
    backend.scriptReply(QStringLiteral("getOrderCost"), DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("结算信息暂未生成")), 1);
    RQTripDetailCarView *page = openPage(trip(node));
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapInPage(page->detailButton()));
    RQCarDetailListController *settlement = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settlement = qobject_cast<RQCarDetailListController *>(m_navigation->topViewController())) != nullptr; }));
    ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("结算信息暂未生成"); }));
    // The screen stays open after a refusal, but its head remains hidden because there are no
    // costs to fill it.
    EXPECT_FALSE(settlement->headView()->isVisible());
    m_navigation->popViewControllerAnimated(false);
    RQProgressHUB::dismiss();

    backend.scriptReply(QStringLiteral("getOrderCost"), DemoEnvelope::success(cost), 1);
    ASSERT_TRUE(tapInPage(page->detailButton()));
    // The pointer is assigned anew on every try and is null while the page is still on top, so the
    // settlement closed above cannot satisfy the wait.
    ASSERT_TRUE(waitUntil([&] { return (settlement = qobject_cast<RQCarDetailListController *>(m_navigation->topViewController())) != nullptr; }));
    RQCarDetailListHeadView *head = settlement->headView();
    ASSERT_TRUE(waitUntil([&] { return head->isVisible(); }));
    EXPECT_EQ(settlement->title(), "结算详情");
    // The time arrives in seconds: 1519 / 60 is 25.3, shown as 25 minutes. The distance keeps its
    // decimal here, while the fee line below shows 12.
    EXPECT_EQ(head->headLabel()->text(), "行驶12.3公里,用时25分钟");
    EXPECT_EQ(head->centerPriceLabel()->text(), "45.5");
    // The total's unit follows the number, on its line, apart from it.
    ASSERT_TRUE(head->centerUnitLabel()->isVisible());
    EXPECT_EQ(head->centerUnitLabel()->text(), "元");
    const QList<tvx::test::ShownText> shown = tvx::test::shownTexts(head);
    // Both rectangles start empty and are filled only if the label is among the shown texts, so
    // the assertions after the loop catch a missing one.
    QRect number;
    QRect unit;
    for (const tvx::test::ShownText &text : shown) {
        if (text.widget == head->centerPriceLabel())
            number = text.ink;
        else if (text.widget == head->centerUnitLabel())
            unit = text.ink;
    }
    ASSERT_FALSE(number.isEmpty());
    ASSERT_FALSE(unit.isEmpty());
    // Compares the drawn text rather than the label frames, whose padding would hide the real gap.
    // With the number's right edge at 100, the unit may begin from 101 to 111.
    EXPECT_GT(unit.left(), number.right());
    EXPECT_LT(unit.left() - number.right(), 12);
    EXPECT_NEAR(unit.bottom(), number.bottom(), 4);
    EXPECT_EQ(tvx::test::listed(tvx::test::overlappingTexts(shown)), "");
    // The node's start fee in fen, not the settlement's own.
    EXPECT_EQ(head->rightLabel(1)->text(), "10.0元");
    EXPECT_EQ(head->leftLabel(2)->text(), "里程费(12公里*2.5元/公里)");
    EXPECT_EQ(head->rightLabel(2)->text(), "30.0元");
    EXPECT_EQ(head->leftLabel(3)->text(), "时长费(25分钟,0.6元/分钟)");
    EXPECT_EQ(head->rightLabel(3)->text(), "15.5元");
    // Lines count from 1. The start, distance and time fees fill the first three, and the
    // remaining lines must stay hidden because the reply names no other fee.
    for (int n = 1; n <= RQCarDetailListHeadView::kLineCount; ++n)
        EXPECT_EQ(head->lineView(n)->isVisible(), n <= 3) << "line " << n;
    const DemoRequestRecord asked = backend.lastRequest(QStringLiteral("getOrderCost"));
    // The request identifies the order by orderid, not by the node's ID "C9901".
    EXPECT_EQ(asked.field(QStringLiteral("order_id")), "CAR20240620001");
    screenshot(QStringLiteral("car-settlement.png"));
}

} // namespace
