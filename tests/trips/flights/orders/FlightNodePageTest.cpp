/*
 * Drives the flight node detail page, the screen of flight legs and the flight change requests
 * against the demo backend of a signed-in session. A test typically reads a plan from that
 * backend, edits its own copy where a special state is needed, shows a screen in the navigation
 * stack and taps real buttons. The outcome is read from four places: the navigation stack, the HUD
 * text, the requests the backend recorded and the operation log gathered by the fixture. Requests
 * change the backend's plans, so a test reads the plan again to see the effect. Screens, session,
 * HUD handlers and logger must be in place before a page opens, which the fixture's set-up takes
 * care of.
 */
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "CabinInfoEntity.h"
#include "FlightChangeRequest.h"
#include "MyTripEntity.h"
#include "RQChooseAirTicketViewController.h"
#include "RQComfirmPriceBottomView.h"
#include "RQFlightComfirmInfoViewController.h"
#include "RQFlightListCell.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "TripPlanRoadSpy.h"
#include "TripScreens.h"
#include "FlightOrderScreens.h"
#include "FlightScreens.h"
#include "LayoutLeftRightLabelView.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQFlightDetailController.h"
#include "BaseImageView.h"
#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQTicketHeadTableView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailPlainDelayView.h"
#include "RQTripDetailPlainView.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripScreenTest.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "AlertLayoutLabelView.h"
#include "RQColor.h"
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Finds a widget by object name among all widgets of the application, so alerts that are not
// children of the page under test are reached too. Hidden widgets are skipped, which keeps a
// closed alert of the same name from being picked up. If two visible widgets of the type share a
// name, either may come back, as Qt promises no order here. Null means none is on screen.
template <class T> T *shown(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            // A widget of the right name but the wrong type does not end the search; the loop goes
            // on to the next one.
            if (auto *found = qobject_cast<T *>(widget))
                return found;
        }
    }
    return nullptr;
}

// Null stands both for an alert that is not up and for one without a button of that exact text, so
// the call can be polled in waitUntil until the alert appears.
QAbstractButton *alertButton(const QString &alertName, const QString &title)
{
    auto *alert = shown<AlertViewController>(alertName);
    if (!alert)
        return nullptr;
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// Fixture for the node page: it keeps the operation log of the running test and offers helpers to
// read a plan back from the server and to open the page of one flight.
class FlightNodePageTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        FlightOrderScreens::registerScreens();
        FlightScreens::registerScreens();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // session. TearDown still runs.
        ASSERT_FALSE(m_session.signIn().isEmpty());
        // As the application installs it: what the layers below the screens say goes to the HUD.
        RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                              [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                              [] { RQProgressHUB::dismiss(); }});
        // Each entry is the operation code, a space and the description, for example "T00006 "
        // followed by the refund text. The second argument is dropped. The handler holds this
        // fixture's address, so it must not outlive the test.
        TripDataBaseManager::setOperationLogger([this](const QString &code, const QString &, const QString &description) {
            m_logged << code + QLatin1Char(' ') + description;
        });
    }
    void TearDown() override
    {
        // Removed before the base class takes its things down: the handler writes to m_logged, and
        // a call after this fixture is gone would write to a destroyed list.
        TripDataBaseManager::setOperationLogger({});
        TripScreenTest::TearDown();
    }

    // The plan as the server holds it now.
    ItineraryEntity serverPlan(const QString &billNumber)
    {
        // Kept apart from the answered flag, so that a refused request also ends the wait instead
        // of running into the time limit.
        std::optional<ItineraryEntity> plan;
        bool answered = false;
        RQHTTPManager::postURL(QStringLiteral("queryTripPlanApp"), {{QStringLiteral("billnumber"), billNumber}}, nullptr,
                               [&](bool success, const ResponseData &response, const RQError &) {
                                   answered = true;
                                   if (success)
                                       plan = ItineraryEntity::dataWithResponseData(response);
                               });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        // A failed or unanswered request gives an empty plan. With a failed answer nothing is
        // reported here; it shows up in flightOf, which then finds no flight.
        return plan.value_or(ItineraryEntity());
    }

    // Returns a copy, so changing the result does not change the plan it came from. An unknown id
    // is recorded as a failure but does not stop the test, which goes on with an empty flight.
    FlightsEntity flightOf(const ItineraryEntity &plan, const QString &id)
    {
        for (const FlightsEntity &flight : plan.flightinfoList) {
            if (flight.ID == id)
                return flight;
        }
        ADD_FAILURE() << "no flight " << id.toStdString();
        return {};
    }

    // The node detail screen over a blank first screen, at that node's page.
    RQTripDetailPlainView *openPage(const ItineraryEntity &plan, const QString &id, bool enabled = true)
    {
        // Works on a copy reduced to the one flight, so that page index 0 is that flight's page
        // whatever else the plan holds. The plan's own values, such as finishflag and loginname,
        // still matter to the page, so callers set them on the plan before calling.
        ItineraryEntity shownPlan = plan;
        shownPlan.removeAllEntityList();
        shownPlan.flightinfoList = {flightOf(plan, id)};
        auto *detail = new RQTripDetailInfoViewController();
        detail->setEnabled(enabled);
        detail->setItineraryEntityList(shownPlan, false);
        show(detail);
        m_detail = detail;
        RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(0);
        // Null when there is no first page or its view is of another type. Callers assert the
        // result before they use it.
        return page ? qobject_cast<RQTripDetailPlainView *>(page->detailView()) : nullptr;
    }

    // Operations logged so far, oldest first. GoogleTest builds a new fixture object for each
    // test, so the list starts empty.
    QStringList m_logged;
    QPointer<RQTripDetailInfoViewController> m_detail;
};

// Goes through the whole refund: the button opens the reason alert, an empty reason is turned down
// on the spot, and a filled one sends the request. The stack holds the blank first screen and the
// detail screen, so a size of 1 afterwards means the page has closed.
TEST_F(FlightNodePageTest, AnIssuedTicketOfAnApprovedPlanIsRefundedWithAReasonAndThePageCloses)
{
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    RQTripDetailPlainView *view = openPage(plan, QStringLiteral("F5101"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->fromCityLabel()->text(), "北京");
    EXPECT_EQ(view->toCityLabel()->text(), "上海");
    EXPECT_EQ(view->fromTimeLabel()->text(), "08:00");
    EXPECT_EQ(view->toDateLabel()->text(), "2024-06-03");
    EXPECT_EQ(view->totalPriceLabel()->text(), "¥ 1220.00");
    EXPECT_TRUE(view->tuipiaoButton()->isEnabled());
    EXPECT_TRUE(view->gaiqianButton()->isEnabled());
    EXPECT_FALSE(view->cancelGaiqianButton()->isVisible());
    EXPECT_FALSE(view->detailButton()->isVisible());
    screenshot(QStringLiteral("flight-node-page.png"));

    ASSERT_TRUE(tapOnWindow(view->tuipiaoButton()));
    RQCustomAlertView *reason = shown<RQCustomAlertView>(QStringLiteral("flightRefundReasonAlert"));
    ASSERT_TRUE(reason);
    // No reason is refused by the input itself.
    ASSERT_TRUE(tapOnWindow(reason->content()->okButton()));
    EXPECT_EQ(hudText(), "请填写退票事由");
    // A count of zero shows that the empty reason was stopped before anything was sent. The alert
    // stays usable, as the next lines type into it and tap the same button again.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("flightRefundApplyApp")), 0);
    reason->textView()->setPlainText(QStringLiteral("会议取消"));
    ASSERT_TRUE(tapOnWindow(reason->content()->okButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("flightRefundApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("explain")), "会议取消");
    // The request names the ticket's own order, FB0005101, not the plan's number A202406000118.
    EXPECT_EQ(sent.field(QStringLiteral("billNum")), "FB0005101");
    EXPECT_EQ(sent.field(QStringLiteral("ticketNum")), "781-2406035101");
    // Comparing the whole list also proves there is just one entry: the turned-down empty reason
    // must not have been logged. The date is written as 20240603 here, while the page shows
    // 2024-06-03.
    EXPECT_EQ(m_logged, QStringList{QStringLiteral("T00006 对张伟20240603北京到上海的机票进行退票操作")});
    // The server's confirmation is its message in the general notice.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("退票申请已提交"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    // Read from the server again, because the plan fetched at the start is a copy from before the
    // refund. The status has moved from the issued 40000 to 50201.
    EXPECT_EQ(flightOf(serverPlan(QStringLiteral("A202406000118")), QStringLiteral("F5101")).status, 50201u);
}

// The plan is fetched while the ticket is still issued, and only the answer to the refund is
// scripted. The page therefore offers the button and the refusal comes from the server, not from
// the page.
TEST_F(FlightNodePageTest, ARefusedRefundKeepsThePageAndSaysWhyButIsLoggedAsSent)
{
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    // The server already holds the ticket as refunded: the page shown before still offers it.
    m_session.backend().scriptReply(QStringLiteral("flightRefundApplyApp"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("当前机票状态不能退票")), 1);
    RQTripDetailPlainView *view = openPage(plan, QStringLiteral("F5101"));
    ASSERT_TRUE(view && tapOnWindow(view->tuipiaoButton()));
    RQCustomAlertView *reason = shown<RQCustomAlertView>(QStringLiteral("flightRefundReasonAlert"));
    ASSERT_TRUE(reason);
    reason->textView()->setPlainText(QStringLiteral("行程变更"));
    ASSERT_TRUE(tapOnWindow(reason->content()->okButton()));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("当前机票状态不能退票"); }));
    // Two controllers, the blank screen and the detail screen: the page was not popped.
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    // The entry is the same as for an accepted refund, so the log tells of the attempt and says
    // nothing about its result.
    EXPECT_EQ(m_logged, QStringList{QStringLiteral("T00006 对张伟20240603北京到上海的机票进行退票操作")});
}

// Runs the page through a table of plan and ticket states, each on a fresh local copy of the same
// server plan. Refund and change are offered only when the ticket is issued, the plan is approved
// or returned, the page is enabled and the plan belongs to the signed-in user. A pending change
// brings the withdraw button when the plan is returned or its awaken value is "Y".
TEST_F(FlightNodePageTest, ActionsFollowTheTicketThePlanAndWhoLooks)
{
    const ItineraryEntity approved = serverPlan(QStringLiteral("A202406000118"));
    // The rows below fill this struct by position, so a member added or moved here means changing
    // every row.
    struct Case {
        const char *name;
        // As the rows use it: 1 in approval, 2 approved, 3 returned.
        qint64 finishflag;
        // As the rows use it: 10000 not yet issued, 40000 issued, 50301 change pending.
        quint32 status;
        bool enabled;
        // Owner of the plan. "demo" is the signed-in user, and a plan of "manager" must offer no
        // actions.
        QString loginname;
        // Only "Y" is tried against an unset value. It tells the two approved plans with a pending
        // change apart: with it the ticket can be withdrawn, without it not.
        QString awaken;
        bool actions;   // refund and change enabled
        bool withdraw;  // only the withdraw button
    };
    // The last three rows show the withdraw rule: status 50301 with finishflag 3 gives the button,
    // finishflag 2 gives it only together with "Y", and finishflag 2 alone leaves refund and
    // change visible but not usable.
    const QList<Case> cases = {
        {"approved, issued", 2, 40000, true, QStringLiteral("demo"), {}, true, false},
        {"returned, issued", 3, 40000, true, QStringLiteral("demo"), {}, true, false},
        {"in approval", 1, 40000, true, QStringLiteral("demo"), {}, false, false},
        {"not yet issued", 2, 10000, true, QStringLiteral("demo"), {}, false, false},
        {"read-only", 2, 40000, false, QStringLiteral("demo"), {}, false, false},
        {"another employee's", 2, 40000, true, QStringLiteral("manager"), {}, false, false},
        {"change pending, returned", 3, 50301, true, QStringLiteral("demo"), {}, false, true},
        {"change pending, reopened", 2, 50301, true, QStringLiteral("demo"), QStringLiteral("Y"), false, true},
        {"change pending, approved", 2, 50301, true, QStringLiteral("demo"), {}, false, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        ItineraryEntity plan = approved;
        plan.finishflag = each.finishflag;
        plan.loginname = each.loginname;
        plan.awaken = each.awaken;
        // The status belongs to the ticket, while the values above belong to the plan, so it is
        // written into the flights themselves.
        for (FlightsEntity &flight : plan.flightinfoList)
            flight.status = each.status;
        RQTripDetailPlainView *view = openPage(plan, QStringLiteral("F5101"), each.enabled);
        ASSERT_TRUE(view);
        // Offered means both visible and enabled. For "in approval" the refund button is visible
        // but disabled, so this is false while the plain visibility check further down is true.
        EXPECT_EQ(view->tuipiaoButton()->isEnabled() && view->tuipiaoButton()->isVisible(), each.actions);
        EXPECT_EQ(view->gaiqianButton()->isEnabled() && view->gaiqianButton()->isVisible(), each.actions);
        EXPECT_EQ(view->cancelGaiqianButton()->isVisible(), each.withdraw);
        // The refund button gives way to the withdraw button: exactly one of the two is visible in
        // every row.
        EXPECT_EQ(view->tuipiaoButton()->isVisible(), !each.withdraw);
    }
}

// Dresses one flight up with a failure reason, a refund fee and links to two other plans, then
// reads the page, follows both links and opens the price alert. The values are set on the local
// copy only.
TEST_F(FlightNodePageTest, RowsFeesAndChangeLinks)
{
    ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    // A reference into the plan, so the edits below are part of what openPage receives.
    FlightsEntity &flight = plan.flightinfoList.first();
    flight.status = 20100;
    flight.failmemo = QStringLiteral("航班已售罄");
    // No change fee, only a refund fee of "56". The page must show it as "¥ 56.00" on the first
    // fee line, leave the second hidden, and the price alert must leave out "改签费".
    flight.fee = QString();
    flight.refundamount = QStringLiteral("56");
    flight.frombillnumber = QStringLiteral("A202406000231");
    flight.fromflightnum = QStringLiteral("CZ3108");
    flight.tobillnumber = QStringLiteral("A202406000305");
    flight.toflightnum = QStringLiteral("CA1519");
    RQTripDetailPlainView *view = openPage(plan, flight.ID);
    ASSERT_TRUE(view);
    // A failed booking shows why, and no ticket number.
    EXPECT_TRUE(view->failReasonLabel()->isVisible());
    EXPECT_EQ(view->failReasonLabel()->text(), "航班已售罄");
    // Captions and values land in one list, so a row is proved present or missing by its caption
    // alone, wherever it stands.
    QStringList captions;
    for (QLabel *label : view->labelView()->findChildren<QLabel *>())
        captions << label->text();
    EXPECT_FALSE(captions.contains(QStringLiteral("客票单号")));
    EXPECT_TRUE(captions.contains(QStringLiteral("乘机人员")));
    EXPECT_FALSE(captions.contains(QStringLiteral("有/无餐食")));
    // Only a refund fee: it takes the first line.
    EXPECT_TRUE(view->gaiqianTuipiaoLabel1()->isVisible());
    EXPECT_EQ(view->gaiqianTuipiaoLabel1()->text(), "退票费: ¥ 56.00");
    EXPECT_FALSE(view->gaiqianTuipiaoLabel2()->isVisible());
    EXPECT_EQ(view->mealLeftNameLabel()->text(), "改签自");
    EXPECT_EQ(view->mealLeftNoButton()->text(), "CZ3108");
    EXPECT_EQ(view->mealRightNameLabel()->text(), "改签至");
    EXPECT_EQ(view->mealRightNoButton()->text(), "CA1519");
    // Both numbers read as links, in the navigation bar's blue.
    for (QPushButton *number : {view->mealLeftNoButton(), view->mealRightNoButton()}) {
        // Qt may put off applying style and style sheet until a widget is first shown. Polishing
        // now makes sure the palette read next is the final one.
        number->ensurePolished();
        EXPECT_EQ(number->palette().color(QPalette::ButtonText), RQColor::navigationBarColor()) << number->text().toStdString();
    }

    // Each change link opens its own plan ("改签自" the old ticket's, "改签至" the new one's),
    // made through the screen registry.
    struct Link
    {
        QPushButton *button;
        QString billNumber;
    };
    const Link links[] = {{view->mealLeftNoButton(), QStringLiteral("A202406000231")},
                          {view->mealRightNoButton(), QStringLiteral("A202406000305")}};
    for (const Link &link : links) {
        SCOPED_TRACE(link.billNumber.toStdString());
        // Made anew for each link and before the tap, so that it holds just the one opening this
        // tap causes.
        const tvx::test::TripPlanRoadSpy planRoad;
        // Remembered so the stack can be brought back to the node page afterwards.
        BaseViewController *page = m_navigation->topViewController();
        ASSERT_TRUE(tapOnWindow(link.button));
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(m_navigation->topViewController()) != nullptr; }));
        EXPECT_EQ(qobject_cast<TripPlanViewController *>(m_navigation->topViewController())->billNumber(), link.billNumber);
        ASSERT_EQ(planRoad.opened().size(), 1);
        // Checks what was asked of the registry, while the line before last checks the screen that
        // came out of it. The plan is to be opened from the server, not as local data.
        EXPECT_EQ(planRoad.opened().first(),
                  (QVariantMap{{QStringLiteral("billNumber"), link.billNumber}, {QStringLiteral("isLocalData"), false}}));
        // Without going back, the plan screen would cover the page and the next link or the price
        // button could not be tapped.
        m_navigation->popToViewController(page, false);
    }

    // The price information of a domestic flight.
    ASSERT_TRUE(tapOnWindow(view->priceButton()));
    QWidget *prices = shown<QWidget>(QStringLiteral("flightPriceAlert"));
    ASSERT_TRUE(prices);
    QStringList texts;
    for (QLabel *label : prices->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("机建燃油")));
    // The leading spaces are part of the label's text, and contains compares whole strings, so
    // they must be there.
    EXPECT_TRUE(texts.contains(QStringLiteral("    ¥ 90.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("退票费")));
    EXPECT_FALSE(texts.contains(QStringLiteral("改签费")));
    // The captions are black.
    auto *alert = qobject_cast<AlertLayoutLabelView *>(prices);
    ASSERT_TRUE(alert);
    // The captions come as plain widgets, so the colour is read from the palette role that labels
    // paint their text with, and the text for the failure message through the "text" property.
    for (QWidget *caption : alert->layoutView()->leftViews())
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), RQColor::blackColor()) << caption->property("text").toString().toStdString();
}

// Puts the ticket into a pending change through the request itself, not through the screens, then
// withdraws it from the page. The question is answered twice: "取消" must send nothing, "确定" must
// send the request and close the page.
TEST_F(FlightNodePageTest, APendingChangeIsWithdrawnAfterTheQuestion)
{
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    FlightsEntity flight = flightOf(plan, QStringLiteral("F5101"));
    // The change is sent with the number of the plan the ticket leaves, so the ticket is given it
    // before the parameters are built.
    flight.billnumber = plan.billnumber;
    // A change into the same plan first, as the confirm screen sends it.
    bool applied = false;
    // The same ticket and plan serve as old and new. What the flight changes to does not matter
    // here; the request only has to leave the ticket waiting for its change.
    RQHTTPManager::postURL(QStringLiteral("flightChangeApplyApp"),
                           FlightChangeRequest::changeParameters(flight, plan, flight, plan, true), nullptr,
                           [&](bool success, const ResponseData &, const RQError &) { applied = success; });
    ASSERT_TRUE(waitUntil([&] { return applied; }));
    ItineraryEntity pending = serverPlan(QStringLiteral("A202406000118"));
    // With finishflag 2 and no "Y" in awaken the page hides the withdraw button even for a pending
    // change. Setting 3 on the copy brings it up without changing the server's plan.
    pending.finishflag = 3;
    RQTripDetailPlainView *view = openPage(pending, QStringLiteral("F5101"));
    ASSERT_TRUE(view && view->cancelGaiqianButton()->isVisible());
    ASSERT_TRUE(tapOnWindow(view->cancelGaiqianButton()));
    auto *question = shown<AlertViewController>(QStringLiteral("cancelGaiqianAlert"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->messageLabel()->text(), "您确定要撤销改签中的机票吗?");
    // "取消" does nothing.
    ASSERT_TRUE(tapOnWindow(alertButton(QStringLiteral("cancelGaiqianAlert"), QStringLiteral("取消"))));
    // Must be checked before the second round, which does send the request.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("revokeChangeApplyApp")), 0);
    // The first answer closed the question, so it is opened again and its button looked up again
    // by name.
    ASSERT_TRUE(tapOnWindow(view->cancelGaiqianButton()));
    ASSERT_TRUE(tapOnWindow(alertButton(QStringLiteral("cancelGaiqianAlert"), QStringLiteral("确定"))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("revokeChangeApplyApp")).field(QStringLiteral("ticketNum")),
              "781-2406035101");
    // Withdrawing gives the ticket back its issued status; 50301 would mean the change was still
    // pending.
    EXPECT_EQ(flightOf(serverPlan(QStringLiteral("A202406000118")), QStringLiteral("F5101")).status, 40000u);
}

TEST_F(FlightNodePageTest, AnotherEmployeesTicketIsRefused)
{
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    // Takes over from the fixture's own sign-in. The order and ticket numbers sent below are those
    // that user refunds successfully elsewhere, so the refusal comes down to who is asking.
    m_session.signIn(QStringLiteral("manager"));
    bool answered = false;
    // Starts as true, so the check for a refusal can only pass if the answer itself set it to
    // false.
    bool ok = true;
    QString message;
    RQHTTPManager::postURL(QStringLiteral("flightRefundApplyApp"),
                           {{QStringLiteral("billNum"), QStringLiteral("FB0005101")},
                            {QStringLiteral("ticketNum"), QStringLiteral("781-2406035101")},
                            {QStringLiteral("explain"), QStringLiteral("x")}},
                           nullptr, [&](bool success, const ResponseData &, const RQError &error) {
                               answered = true;
                               ok = success;
                               // The text the server gives as its reason is read from the error's
                               // domain.
                               message = error.domain();
                           });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "订单不存在");
}

// The number of legs follows cabingroups: a flight without entries is one leg, one with two
// entries is two. At 130 for each row the head is 130 or 260 high.
TEST_F(FlightNodePageTest, TheLegsScreenHasOneRowOfLegsPerSegmentAndNoListRows)
{
    FlightsEntity direct;
    direct.flightnum = QStringLiteral("MU5101");
    // Copied before cabingroups is filled, so direct stays a flight without segments.
    FlightsEntity transfer = direct;
    FlightsEntity second = direct;
    second.flightnum = QStringLiteral("MU5102");
    transfer.cabingroups = {direct, second};
    for (const auto &[flight, legs] : {std::pair{direct, 1}, std::pair{transfer, 2}}) {
        auto *screen = new RQFlightDetailController();
        screen->setDataSource(flight);
        show(screen);
        EXPECT_EQ(screen->title(), "详情");
        EXPECT_EQ(screen->headTableView()->height(), 130 * legs);
        EXPECT_EQ(screen->headTableView()->cells().size(), legs);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
        // Under the legs, the picture "line" inset 15 on both sides.
        auto *line = screen->findChild<BaseImageView *>(QStringLiteral("flightDetailLine"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->imageName(), QStringLiteral("line"));
        EXPECT_TRUE(line->hasImage());
        // An inset of 15 on both sides takes 30 off the width: in a parent 375 wide the line runs
        // from 15 and is 345 wide.
        EXPECT_EQ(line->geometry(), QRect(15, 0, line->parentWidget()->width() - 30, 1));
    }
}

// The same flight as in the other tests, but with rflag set to "Y", which makes the page use
// RQTripDetailPlainDelayView.
TEST_F(FlightNodePageTest, ASupplementaryFlightShowsItsRowsAndNoActions)
{
    ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    FlightsEntity &flight = plan.flightinfoList.first();
    flight.rflag = QStringLiteral("Y");
    flight.memo = QStringLiteral("出差途中自行购买");
    flight.amount = QStringLiteral("");
    ItineraryEntity shownPlan = plan;
    shownPlan.removeAllEntityList();
    shownPlan.flightinfoList = {flight};
    // Built by hand because openPage casts the page's view to RQTripDetailPlainView, which is not
    // the type wanted here.
    auto *detail = new RQTripDetailInfoViewController();
    detail->setItineraryEntityList(shownPlan, false);
    show(detail);
    auto *view = qobject_cast<RQTripDetailPlainDelayView *>(detail->pageViewAtPageIndex(0)->detailView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->fromCityLabel()->text(), "北京");
    // An empty amount counts as nothing paid.
    EXPECT_EQ(view->totalPriceLabel()->text(), "¥ 0.00");
    // Looks for the button object itself, not its visibility: on this page it must not exist at
    // all, hidden or otherwise.
    EXPECT_TRUE(view->findChildren<QPushButton *>(QStringLiteral("flightRefundButton")).isEmpty());
    // Takes the page as an argument because it is used on two: the dated one and the undated one
    // below.
    const auto captions = [](QWidget *page) {
        QStringList texts;
        for (QLabel *label : page->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    EXPECT_TRUE(captions(view).contains(QStringLiteral("日期")));

    // A take-off that reads as no date leaves "日期" out rather than show today.
    flight.takeofftime = QString();
    // The plan holds its own copy of the flight, so the cleared take-off time has to be put in
    // again; changing the flight alone would leave the date in place.
    shownPlan.flightinfoList = {flight};
    auto *undated = new RQTripDetailInfoViewController();
    undated->setItineraryEntityList(shownPlan, false);
    show(undated);
    auto *undatedView = qobject_cast<RQTripDetailPlainDelayView *>(undated->pageViewAtPageIndex(0)->detailView());
    ASSERT_TRUE(undatedView);
    EXPECT_FALSE(captions(undatedView).contains(QStringLiteral("日期")));
    EXPECT_FALSE(captions(undatedView).contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// The change of an issued ticket: sent at once; the attempt is logged whatever the answer.
TEST_F(FlightNodePageTest, AChangeGoesStraightToItsActionAndIsLoggedEvenWhenRefused)
{
    // The first half checks the parameters and action names without sending anything. The second
    // half sends the same change twice, once refused and once accepted, and compares log, requests
    // and callback.
    const ItineraryEntity oldPlan = serverPlan(QStringLiteral("A202406000118"));
    const ItineraryEntity otherPlan = serverPlan(QStringLiteral("A202406000305"));
    FlightsEntity old = flightOf(oldPlan, QStringLiteral("F5101"));
    old.billnumber = oldPlan.billnumber;
    FlightsEntity newTicket = old;
    newTicket.flightnum = QStringLiteral("MU5109");
    // Set to "1" so that the two targets can be told apart: a change within the plan keeps the
    // ticket's value, a change into another plan sends "0" in its place.
    newTicket.delayflag = QStringLiteral("1");

    struct Case {
        const char *name;
        bool inTrip;
        QString action;
        QString delayflag;
    };
    for (const Case &each : {Case{"into another plan", false, QStringLiteral("flightChangeApplyAfterApp"), QStringLiteral("0")},
                             Case{"within the plan", true, QStringLiteral("flightChangeApplyApp"), QStringLiteral("1")}}) {
        SCOPED_TRACE(each.name);
        const ItineraryEntity &target = each.inTrip ? oldPlan : otherPlan;
        const QVariantMap parameters = FlightChangeRequest::changeParameters(newTicket, target, old, oldPlan, each.inTrip);
        EXPECT_EQ(FlightChangeRequest::changeAction(each.inTrip, false), each.action);
        EXPECT_EQ(parameters.value(QStringLiteral("delayflag")).toString(), each.delayflag);
        EXPECT_EQ(parameters.value(QStringLiteral("frombillnumber")).toString(), old.billnumber);
        EXPECT_EQ(parameters.value(QStringLiteral("tobillnumber")).toString(), target.billnumber);
        // The department stays that of the old plan, even when the change goes into another one.
        EXPECT_EQ(parameters.value(QStringLiteral("deptid")).toString(), oldPlan.deptid);
        EXPECT_EQ(parameters.value(QStringLiteral("fromflightnum")).toString(), "MU5101");
        EXPECT_EQ(parameters.value(QStringLiteral("toflightnum")).toString(), "MU5109");
    }
    // The two flags combine into four names: the second argument puts "inter" in front, and a
    // change into another plan has "After" in its name.
    EXPECT_EQ(FlightChangeRequest::changeAction(false, true), "interFlightChangeApplyAfterApp");
    EXPECT_EQ(FlightChangeRequest::changeAction(true, true), "interFlightChangeApplyApp");
    FlightsEntity twoLegs = old;
    FlightsEntity second = old;
    second.flightnum = QStringLiteral("MU5110");
    twoLegs.cabingroups = {old, second};
    // A ticket with segments is named by all of them: the flight numbers in cabingroups are joined
    // with a comma, in their order.
    EXPECT_EQ(FlightChangeRequest::changeParameters(newTicket, otherPlan, twoLegs, oldPlan, false)
                  .value(QStringLiteral("fromflightnum")).toString(),
              "MU5101,MU5110");

    // Needed before sending, as sendChange is handed the window below and the HUD and alert are
    // read from the screen.
    openWindow();
    // The change action fails: the attempt is logged all the same and no success reaches the caller.
    m_session.backend().scriptReply(QStringLiteral("flightChangeApplyAfterApp"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("航班已满")), 1);
    bool heard = false;
    // Taken right before sending, because the plan queries above are in the backend's record as
    // well.
    const qsizetype sentBefore = m_session.backend().requests().size();
    FlightChangeRequest::sendChange(newTicket, otherPlan, old, oldPlan, false, m_window.get(), [&](bool) { heard = true; });
    // "请稍等..." is shown while the request is under way. Waiting for any text but that one lets a
    // wrong answer fail the next check with its own words instead of as a timeout.
    ASSERT_TRUE(waitUntil([&] { return !hudText().isEmpty() && hudText() != QStringLiteral("请稍等..."); }));
    EXPECT_EQ(hudText(), "航班已满");
    EXPECT_FALSE(heard);
    const QString logged = QStringLiteral("T00005 对张伟20240603北京到上海的机票进行改签操作");
    EXPECT_EQ(m_logged, QStringList{logged});
    // The change is the one request: nothing is asked before it.
    const QList<DemoRequestRecord> all = m_session.backend().requests();
    ASSERT_EQ(all.size(), sentBefore + 1);
    EXPECT_EQ(all.last().action, "flightChangeApplyAfterApp");

    // Taken: logged once more for this attempt, then the caller hears of it once "申请改签成功" is acknowledged.
    FlightChangeRequest::sendChange(newTicket, otherPlan, old, oldPlan, false, m_window.get(), [&](bool) { heard = true; });
    ASSERT_TRUE(waitUntil([&] { return alertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定")) != nullptr; }));
    EXPECT_EQ(m_logged, (QStringList{logged, logged}));
    // The success alert is up but not yet answered, so the caller must not have been told.
    EXPECT_FALSE(heard);
    ASSERT_TRUE(tapOnWindow(alertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定"))));
    // Checked without waiting: the callback has to have run by the time the tap returns.
    EXPECT_TRUE(heard);
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("flightChangeApplyAfterApp"));
    EXPECT_EQ(sent.field(QStringLiteral("delayflag")), "0");
    EXPECT_EQ(sent.field(QStringLiteral("tobillnumber")), "A202406000305");
    // The old ticket waits for its change; the new one joined the chosen plan.
    const FlightsEntity changing = flightOf(serverPlan(QStringLiteral("A202406000118")), QStringLiteral("F5101"));
    // Status 50301 on the old ticket is the pending state that the withdraw button works from.
    EXPECT_EQ(changing.status, 50301u);
    EXPECT_EQ(changing.toflightnum, "MU5109");
    bool joined = false;
    // Matches on the new number and on the number it came from, so another MU5109 in that plan
    // would not count. The loop binds to a member of the returned plan, which keeps that temporary
    // alive; going through a function call on it instead would not, before C++23.
    for (const FlightsEntity &flight : serverPlan(QStringLiteral("A202406000305")).flightinfoList)
        joined = joined || (flight.flightnum == QLatin1String("MU5109") && flight.fromflightnum == QLatin1String("MU5101"));
    EXPECT_TRUE(joined);
}

// The change of an international ticket takes its steps whatever the traveller's documents
// hold: the budget check, the change action with the item as the node has it, the log record.
TEST_F(FlightNodePageTest, AnInternationalChangeIsSentWhateverTheTravellersDocumentsHold)
{
    // Blanks one document field at a time and sends the change to both targets, so 5 fields and 2
    // targets make 10 attempts. Each must go out as a single request that carries the empty field
    // as it is.
    const ItineraryEntity oldPlan = serverPlan(QStringLiteral("A202406000118"));
    const ItineraryEntity otherPlan = serverPlan(QStringLiteral("A202406000305"));
    FlightsEntity old = flightOf(oldPlan, QStringLiteral("F5101"));
    old.billnumber = oldPlan.billnumber;
    // The starting ticket with all five document fields filled, so that in each round just the one
    // under test is empty.
    FlightsEntity complete = old;
    complete.orderchannel = 6;
    complete.birth = QStringLiteral("1988-06-15");
    complete.sex = QStringLiteral("MALE");
    complete.identityVaildDate = QStringLiteral("2030-01-01");
    complete.nationality = QStringLiteral("CN");
    complete.certificateCountry = QStringLiteral("CN");
    openWindow();
    const struct {
        // A pointer to member lets one loop blank a different field each time. The key beside it
        // is the name that field has in the request.
        QString FlightsEntity::*field;
        const char *key;
    } cases[] = {{&FlightsEntity::birth, "birth"},
                 {&FlightsEntity::sex, "sex"},
                 {&FlightsEntity::identityVaildDate, "identityVaildDate"},
                 {&FlightsEntity::nationality, "nationality"},
                 {&FlightsEntity::certificateCountry, "certificateCountry"}};
    // Counts over both loops, because m_logged keeps growing through the whole test: the entry of
    // the current round is at attempts - 1.
    int attempts = 0;
    for (const auto &c : cases) {
        for (const bool inTrip : {true, false}) {
            SCOPED_TRACE(std::string(c.key) + (inTrip ? " within the plan" : " into another plan"));
            FlightsEntity newTicket = complete;
            newTicket.*c.field = QString(QLatin1String(""));
            const QString action = FlightChangeRequest::changeAction(inTrip, true);
            // The server's answer is not what counts here; the plans stay as they are.
            m_session.backend().scriptReply(action, DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("航班已满")), 1);
            // Every round ends with the same HUD text. Without clearing it, the wait below would
            // be met at once by the text of the round before.
            RQHUDPrompt::dismiss();
            const qsizetype sentBefore = m_session.backend().requests().size();
            bool heard = false;
            FlightChangeRequest::sendChange(newTicket, inTrip ? oldPlan : otherPlan, old, oldPlan, inTrip, m_window.get(),
                                            [&](bool) { heard = true; });
            ++attempts;
            ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("航班已满"); })) << hudText().toStdString();
            const QList<DemoRequestRecord> all = m_session.backend().requests();
            ASSERT_EQ(all.size(), sentBefore + 1);
            EXPECT_EQ(all.last().action, action);
            // The passengers are wrapped twice: pnrinfo is JSON text, and the passenger value of
            // its first object is again a string of JSON. Each layer needs its own parse.
            const QJsonArray pnr = QJsonDocument::fromJson(all.last().field(QStringLiteral("pnrinfo")).toUtf8()).array();
            const QString passengers = pnr.first().toObject().value(QLatin1String("passenger")).toString();
            const QJsonArray sent = QJsonDocument::fromJson(passengers.toUtf8()).array();
            ASSERT_EQ(sent.size(), 1) << passengers.toStdString();
            // The default "absent" comes back when the key is missing or not a string, and differs
            // from the empty string expected. This way a field that was left out fails, and only
            // one sent empty passes.
            EXPECT_EQ(sent.first().toObject().value(QLatin1String(c.key)).toString(QStringLiteral("absent")), QString());
            EXPECT_EQ(sent.first().toObject().value(QLatin1String("passengername")).toString(), old.passengername);
            EXPECT_FALSE(heard);
            EXPECT_EQ(m_logged.size(), attempts);
            // An international change is logged under T00008, a domestic one under T00005. Using
            // value gives an empty string when the entry is missing, so the check fails instead of
            // reading past the list.
            EXPECT_TRUE(m_logged.value(attempts - 1).startsWith(QStringLiteral("T00008 "))) << m_logged.value(attempts - 1).toStdString();
        }
    }
}

TEST_F(FlightNodePageTest, ChangingATicketOpensTheFlightSearchForTheChange)
{
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    RQTripDetailPlainView *view = openPage(plan, QStringLiteral("F5101"));
    ASSERT_TRUE(view && tapOnWindow(view->gaiqianButton()));
    // Blank screen, detail screen and the flight search on top make three.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    BaseViewController *search = m_navigation->viewControllers().last();
    EXPECT_EQ(search->title(), "机票预订");
}

// The road a user takes: the changed ticket's new cabin, the confirm screen, the plan chosen (the
// one holding the ticket); the confirm screen sends the change and opens the plan once acknowledged.
TEST_F(FlightNodePageTest, TheConfirmScreenSendsTheChangeIntoThePlanChosen)
{
    TripScreens::registerScreens();
    const ItineraryEntity plan = serverPlan(QStringLiteral("A202406000118"));
    const FlightsEntity old = flightOf(plan, QStringLiteral("F5101"));
    // The cabin screen takes this data as a shared pointer, so the change and its old ticket stay
    // available after the test hands them over.
    auto data = std::make_shared<RQFlightData>(RQFlightData::dataWithFlightCreateType(RQFlightData::ChangeTicket));
    data->setItineraryEntity(plan, old);
    CabinInfoEntity flight;
    // Assigns only the FlightsEntity part: the new flight starts with all the old ticket's values,
    // and what CabinInfoEntity adds keeps its defaults. The lines below then replace number, times
    // and date.
    static_cast<FlightsEntity &>(flight) = old;
    flight.flightnum = QStringLiteral("MU5105");
    // Date and time run together as year, month, day, hour, minute, second: 09:00 on 5 June 2024,
    // with landing at 11:15. The flight date below must name the same day.
    flight.takeofftime = QStringLiteral("20240605090000");
    flight.landingtime = QStringLiteral("20240605111500");
    flight.setFlightdate(QStringLiteral("2024-06-05"));
    FlightsEntity offer;
    offer.cabin = QStringLiteral("Y");
    offer.basecabin = QStringLiteral("Y");
    offer.cabingrade = QStringLiteral("经济舱");
    offer.discount = QStringLiteral("100");
    offer.seating = QStringLiteral(">9");
    offer.finallyprice = QStringLiteral("900");
    offer.patflag = QStringLiteral("N");
    // One offer only, so the cabin screen has one cabin to book.
    flight.cabininfo = {offer};
    data->entityList().at(0)->setEntity(flight);
    auto *cabins = new RQChooseAirTicketViewController(data, 0, flight);
    show(cabins);
    // Lets pending events run first, so that the rows are built and laid out before they are
    // searched for and tapped.
    QCoreApplication::processEvents();
    const auto rows = cabins->findChildren<RQFlightListCell *>(QStringLiteral("cabinRow0"));
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_TRUE(tapOnWindow(rows.last()->bookBtn()));
    RQFlightComfirmInfoViewController *confirm = nullptr;
    // Waits for the price bar as well as for the screen, since its button is tapped next. The
    // pointer set inside the condition is used after the wait.
    ASSERT_TRUE(waitUntil([&] {
        confirm = qobject_cast<RQFlightComfirmInfoViewController *>(m_navigation->topViewController());
        return confirm && confirm->priceBottomView();
    }));
    ASSERT_TRUE(tapOnWindow(confirm->priceBottomView()->button()));
    TripPlanListViewController *chooser = nullptr;
    // The assignment inside the condition is meant: it keeps the chooser for the lines below once
    // the cast succeeds.
    ASSERT_TRUE(waitUntil([&] { return (chooser = qobject_cast<TripPlanListViewController *>(m_navigation->topViewController())) != nullptr; }))
        << hudText().toStdString();
    // The list is filled from a request, so the current plan can only be read once loading is over
    // and there are rows.
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState() && !chooser->dataSource().dataList.isEmpty(); }));
    // The plan holding the ticket leads the list as the current one.
    ASSERT_TRUE(chooser->currentTripEntity());
    // Points to the chooser's own entry, not to a copy, so it is used only while the chooser is
    // open.
    const MyTripEntity *target = &*chooser->currentTripEntity();
    ASSERT_EQ(target->itineraryEntity.billnumber, "A202406000118");
    chooser->pressSelectedButtonWithEntity(*target);
    // Taken after the choice and before OK, so that the slice compared further down begins with
    // the first request OK causes.
    const qsizetype requestsBeforeConfirm = m_session.backend().requests().size();
    chooser->pressOKButton();
    // Given a longer limit because several requests follow one another before the alert appears.
    const bool appliedAlert =
        waitUntil([&] { return alertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定")) != nullptr; }, 8000);
    // Instead of a bare timeout, the failure names the visible alerts with their messages, the
    // actions requested so far and the HUD text, which shows at what step the road ended.
    if (!appliedAlert) {
        QStringList seen;
        for (QWidget *w : QApplication::allWidgets())
            if (w->isVisible() && qobject_cast<AlertViewController *>(w))
                seen << w->objectName() + QLatin1Char(':') + static_cast<AlertViewController *>(w)->messageLabel()->text();
        for (const DemoRequestRecord &r : m_session.backend().requests())
            seen << r.action;
        ADD_FAILURE() << seen.join(QLatin1Char(' ')).toStdString() << " hud " << hudText().toStdString();
        return;
    }
    // Chosen: the plan that holds the ticket, so the change stays within it.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("flightChangeApplyAfterApp")), 0);
    // Both plan numbers are the same, as the change stays in its plan, while the ticket number is
    // still the old ticket's.
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("flightChangeApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("frombillnumber")), "A202406000118");
    EXPECT_EQ(sent.field(QStringLiteral("tobillnumber")), "A202406000118");
    EXPECT_EQ(sent.field(QStringLiteral("toflightnum")), "MU5105");
    EXPECT_EQ(sent.field(QStringLiteral("ticketNum")), "781-2406035101");
    // Between the plan chosen and the change only the plan's dates and the travel standard are checked.
    QStringList afterConfirm;
    for (const DemoRequestRecord &record : m_session.backend().requests().mid(requestsBeforeConfirm))
        afterConfirm << record.action;
    // Compares the whole list, so an extra request fails as well as a missing one or a different
    // order.
    EXPECT_EQ(afterConfirm, QStringList({QStringLiteral("checkTripPlanItemExistApp"), QStringLiteral("cotrolStandardsValidateApp"),
                                         QStringLiteral("flightChangeApplyApp")}));
    ASSERT_TRUE(tapOnWindow(alertButton(QStringLiteral("flightChangeAppliedAlert"), QStringLiteral("确定"))));
    // The plan screen comes only after the alert is acknowledged, so the tap above has to come
    // first.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(m_navigation->topViewController()) != nullptr; }));
}

} // namespace
