#include "AlertLayoutLabelView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "LayoutLeftRightLabelView.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQAttributedButton.h"
#include "RQBaseButton.h"
#include "RQCustomAlertView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "RQTripDetailTrainView.h"
#include "TrainScreens.h"
#include "RQTrainData.h"
#include "TestSupport.h"
#include "TrainOrderScreens.h"
#include "TrainScreens.h"
#include "TripPlanBaseCell.h"
#include "TripPlanViewController.h"
#include "TripPlanRoadSpy.h"
#include "TripScreens.h"
#include "RQTableView.h"
#include "TripScreenTest.h"
#include "ScreenStandIns.h"

#include <QApplication>
#include <QDate>
#include <QJsonValue>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "RQColor.h"
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::typeIntoFocus;
using tvx::test::waitUntil;

namespace {

// The page of a booked train ticket on the node detail screen, in the phone window over the
// demo back end, signed in as the demo employee.
class TrainNodePageTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        TrainOrderScreens::registerScreens();
        // The links to other plans open the plan by its name, as in the application.
        TripScreens::registerTripPlan();
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        TrainOrderScreens::unregisterScreens();
        RQScreenRegistry::clear();
        RQProgressHUB::dismiss();
        TripScreenTest::TearDown();
    }

    // An issued ticket 北京南 → 上海虹桥 leaving days from today; the order and ticket numbers are
    // those of the demo employee's issued G7 that the demo back end holds.
    static TrainEntity ticket(int daysAhead, qint64 status = 4, const QString &orderType = QString())
    {
        TrainEntity train;
        train.trainnumber = QStringLiteral("G101");
        train.trainstartdate = QDate::currentDate().addDays(daysAhead).toString(QStringLiteral("yyyy-MM-dd"));
        train.begintime = QStringLiteral("07:00");
        train.endtime = QStringLiteral("11:28");
        train.fromcityname = QStringLiteral("北京");
        train.fromstationname = QStringLiteral("北京南");
        train.tocityname = QStringLiteral("上海");
        train.tostationname = QStringLiteral("上海虹桥");
        train.price = 553;
        train.orderfee = QStringLiteral("5");
        train.zwname = QStringLiteral("二等座");
        train.cxin = QStringLiteral("05车08F号");
        train.passengername = QStringLiteral("张伟");
        train.orderstatus = status;
        train.ordertype = orderType;
        train.orderid = QStringLiteral("TR20240605001");
        train.ticketno = QStringLiteral("E123456789");
        train.rflag = QStringLiteral("N");
        train.rule = QStringLiteral("a.b/c");
        return train;
    }
    static ItineraryEntity trip(const TrainEntity &train, qint64 finishFlag = 2, const QString &owner = QStringLiteral("demo"))
    {
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("A202406000118");
        plan.isLocalData = false;
        plan.loginname = owner;
        plan.finishflag = finishFlag;
        plan.setTbegindate(QStringLiteral("2026-01-01"));
        plan.setTenddate(QStringLiteral("2028-01-01"));
        plan.trainList = {train};
        return plan;
    }
    // The node detail screen on the plan's first node, pushed over a blank screen.
    RQTripDetailTrainView *openPage(const ItineraryEntity &plan, bool enabled = true)
    {
        auto *detail = new RQTripDetailInfoViewController();
        detail->setEnabled(enabled);
        detail->setItineraryEntityList(plan, false);
        show(detail);
        RQTripDetailInfoPageView *page = detail->pageViewAtPageIndex(0);
        return page ? qobject_cast<RQTripDetailTrainView *>(page->detailView()) : nullptr;
    }
    template<class T>
    static T *shown(const QString &name)
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return qobject_cast<T *>(widget);
        }
        return nullptr;
    }
    static QStringList rowTexts(LayoutLeftRightLabelView *rows)
    {
        QStringList texts;
        for (qsizetype i = 0; i < rows->leftViews().size(); ++i) {
            auto *left = qobject_cast<QLabel *>(rows->leftViews().at(i));
            auto *right = qobject_cast<QLabel *>(rows->rightViews().at(i));
            texts << (left ? left->text().remove(QLatin1Char(' ')) : QString()) + QLatin1Char('=') + (right ? right->text() : QString());
        }
        return texts;
    }
    // Taps "退票" and waits for the reason alert.
    RQCustomAlertView *askRefund(RQTripDetailTrainView *page)
    {
        EXPECT_TRUE(tapOnWindow(page->tuipiaoButton()));
        RQCustomAlertView *alert = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (alert = shown<RQCustomAlertView>(QStringLiteral("trainRefundReason"))) != nullptr; }));
        return alert;
    }
    static void typeReason(RQCustomAlertView *alert, const QString &text)
    {
        alert->textView()->clear();
        ASSERT_TRUE(tapOnWindow(alert->textView()));
        ASSERT_TRUE(typeIntoFocus(text));
    }
};

TEST_F(TrainNodePageTest, ActionsFollowTheTicketTheTripTheOwnerAndTheDeparture)
{
    struct Case {
        const char *name;
        int daysAhead;
        qint64 status;
        const char *orderType;
        qint64 finishFlag;
        const char *owner;
        bool enabled;
        bool refund;
        bool rebook;
        bool withdraw;
    };
    const Case cases[] = {
        {"issued, approved trip", 3, 4, "", 2, "demo", true, true, true, false},
        {"issued, returned trip", 3, 4, "T", 3, "demo", true, true, true, false},
        {"order type G: refund only", 3, 4, "G", 2, "demo", true, true, false, false},
        {"departed: neither", -1, 4, "", 2, "demo", true, false, false, false},
        {"trip in approval", 3, 4, "", 1, "demo", true, false, false, false},
        {"not yet issued", 3, 3, "", 2, "demo", true, false, false, false},
        {"another person's trip", 3, 4, "", 2, "twocorp", true, false, false, false},
        {"page opened read-only", 3, 4, "", 2, "demo", false, false, false, false},
        {"rebooking in a pending trip: only the withdrawal", 3, 7, "", 3, "demo", true, false, false, true},
        {"rebooking in an approved trip: nothing", 3, 7, "", 2, "demo", true, false, false, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        RQTripDetailTrainView *page =
            openPage(trip(ticket(each.daysAhead, each.status, QString::fromLatin1(each.orderType)), each.finishFlag,
                          QString::fromLatin1(each.owner)),
                     each.enabled);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->tuipiaoButton()->isVisible() && page->tuipiaoButton()->isEnabled(), each.refund);
        EXPECT_EQ(page->gaiqianButton()->isVisible() && page->gaiqianButton()->isEnabled(), each.rebook);
        EXPECT_EQ(page->cancelGaiqianButton()->isVisible(), each.withdraw);
        // With the withdrawal on offer, refund and rebook leave the page.
        EXPECT_EQ(page->tuipiaoButton()->isVisible(), !each.withdraw);
        // The rules and the price breakdown open for everyone.
        EXPECT_TRUE(page->tuigaiqianButton()->isVisible() && page->tuigaiqianButton()->isEnabled());
        EXPECT_TRUE(page->questionButton()->isVisible());
        m_navigation->popViewControllerAnimated(false);
    }
}

TEST_F(TrainNodePageTest, ThePageShowsTheTicket)
{
    TrainEntity train = ticket(3);
    train.refundamount = QStringLiteral("12.5");
    train.overrankflag = QStringLiteral("1");
    train.overmemo = QStringLiteral("会议需要");
    RQTripDetailTrainView *page = openPage(trip(train));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fromStationLabel()->text(), "北京南");
    EXPECT_EQ(page->toStationLabel()->text(), "上海虹桥");
    EXPECT_EQ(page->fromTimeLabel()->text(), "07:00");
    EXPECT_EQ(page->toTimeLabel()->text(), "11:28");
    EXPECT_EQ(page->fromDateLabel()->text(), train.trainstartdate);
    EXPECT_EQ(page->timeCostLabel()->text(), "4小时28分钟");
    // An issued ticket shows where to collect it, in grey.
    EXPECT_TRUE(page->failReasonLabel()->isVisible());
    EXPECT_EQ(page->failReasonLabel()->text(), RQTripDetailTrainView::kCollectionNote);
    EXPECT_EQ(page->totalPriceLabel()->text(), "¥ 558.00");
    // Only a refund fee: it takes the first fee line.
    EXPECT_TRUE(page->gaiqianTuipiaoLabel1()->isVisible());
    EXPECT_EQ(page->gaiqianTuipiaoLabel1()->text(), "退票费: ¥ 12.50");
    EXPECT_FALSE(page->gaiqianTuipiaoLabel2()->isVisible());
    EXPECT_FALSE(page->bgView1()->isVisible());
    EXPECT_EQ(rowTexts(page->labelView()), (QStringList{"乘车人员=张伟", "席座=二等座 05车08F号", "超标事由=会议需要"}));
    screenshot(QStringLiteral("train-node-page.png"));

    // A failed booking shows its reason; the ticket's rebook links show as they exist.
    train.orderstatus = 5;
    train.failmemo = QStringLiteral("余票不足，出票失败");
    train.tobillnumber = QStringLiteral("A202406000305");
    train.totrainnumber = QStringLiteral("G1303");
    m_navigation->popViewControllerAnimated(false);
    page = openPage(trip(train));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->failReasonLabel()->text(), "余票不足，出票失败");
    ASSERT_TRUE(page->bgView1()->isVisible());
    EXPECT_EQ(page->mealLeftNameLabel()->text(), "改签至");
    EXPECT_EQ(page->mealLeftNoButton()->attributedTitleForState(RQBaseButton::Normal).value_or(RQAttributedString(QString())).string(), "G1303");
    EXPECT_FALSE(page->mealRightNameLabel()->isVisible());
    // The link opens the trip the ticket was rebooked to, made through the screen registry.
    const tvx::test::TripPlanRoadSpy planRoad;
    ASSERT_TRUE(tapOnWindow(page->mealLeftNoButton()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanViewController *>(m_navigation->topViewController()); }));
    EXPECT_EQ(qobject_cast<TripPlanViewController *>(m_navigation->topViewController())->billNumber(), "A202406000305");
    ASSERT_EQ(planRoad.opened().size(), 1);
    EXPECT_EQ(planRoad.opened().first(),
              (QVariantMap{{QStringLiteral("billNumber"), QStringLiteral("A202406000305")}, {QStringLiteral("isLocalData"), false}}));
}

TEST(TrainNodePageTexts, StationsAndFeeLines)
{
    struct StationCase {
        QString city;
        QString station;
        QString shown;
    };
    const StationCase stations[] = {
        {QStringLiteral("北京"), QStringLiteral("北京南"), QStringLiteral("北京南")},
        {QStringLiteral("上海"), QStringLiteral("虹桥"), QStringLiteral("上海虹桥")},
        {QString(), QStringLiteral("杭州东"), QStringLiteral("杭州东")},
        {QStringLiteral("广州"), QString(), QStringLiteral("广州")},
    };
    for (const StationCase &each : stations)
        EXPECT_EQ(RQTripDetailTrainView::stationText(each.city, each.station), each.shown) << each.station.toStdString();

    TrainEntity train;
    EXPECT_TRUE(RQTripDetailTrainView::feeLines(train).isEmpty());
    train.fee = QStringLiteral("20");
    train.refundamount = QStringLiteral("12.5");
    EXPECT_EQ(RQTripDetailTrainView::feeLines(train), (QStringList{"改签费: ¥ 20.00", "退票费: ¥ 12.50"}));
}

TEST_F(TrainNodePageTest, RefundAsksForAReasonAndLeavesWhenTheServerTookIt)
{
    RQTripDetailTrainView *page = openPage(trip(ticket(3)));
    ASSERT_TRUE(page);
    QStringList changed;
    QObject observer;
    RQNotificationCenter::addObserver(&observer, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [&](const RQNotification &note) { changed << note.object.toString(); });

    // Cancelling the reason sends nothing.
    RQCustomAlertView *alert = askRefund(page);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(tapOnWindow(alert->content()->cancelButton()));
    QTest::qWait(50);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("trainRefundApplyApp")), 0);

    alert = askRefund(page);
    ASSERT_TRUE(alert);
    struct Refused {
        QString reason;
        QString message;
    };
    for (const Refused &refused : {Refused{QString(), QStringLiteral("请填写退票事由")},
                                   Refused{QString(101, QChar(u'退')), QStringLiteral("事由不能超过100字")}}) {
        typeReason(alert, refused.reason);
        ASSERT_TRUE(tapOnWindow(alert->content()->okButton()));
        EXPECT_EQ(hudText(), refused.message);
        RQProgressHUB::dismiss();
    }
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("trainRefundApplyApp")), 0);

    // The server refuses: its words in the HUD, and the page stays.
    m_session.backend().scriptReply(QStringLiteral("trainRefundApplyApp"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("车票已出站")), 1);
    typeReason(alert, QStringLiteral("行程取消"));
    ASSERT_TRUE(tapOnWindow(alert->content()->okButton()));
    EXPECT_EQ(hudText(), "退票中...");
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("车票已出站"); }));
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);
    EXPECT_TRUE(changed.isEmpty());

    // Again, and the server takes it: the trip has changed and the page leaves.
    RQProgressHUB::dismiss();
    alert = askRefund(page);
    ASSERT_TRUE(alert);
    typeReason(alert, QStringLiteral("行程取消"));
    ASSERT_TRUE(tapOnWindow(alert->content()->okButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("trainRefundApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("explain")), "行程取消");
    EXPECT_EQ(sent.field(QStringLiteral("orderid")), "TR20240605001");
    EXPECT_EQ(sent.field(QStringLiteral("ticketno")), "E123456789");
    EXPECT_EQ(changed, QStringList{QStringLiteral("A202406000118")});
    RQNotificationCenter::removeObserver(&observer);
}

TEST_F(TrainNodePageTest, WithdrawingAPendingRebookAsksFirst)
{
    // The demo employee's G1303, being rebooked, in a trip sent back to its owner.
    TrainEntity train = ticket(3, 7);
    train.trainnumber = QStringLiteral("G1303");
    train.orderid = QStringLiteral("TR20240622009");
    train.ticketno = QStringLiteral("E987654321");
    RQTripDetailTrainView *page = openPage(trip(train, 3));
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapOnWindow(page->cancelGaiqianButton()));
    AlertViewController *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = shown<AlertViewController>(QStringLiteral("trainCancelGaiqianQuestion"))) != nullptr; }));
    EXPECT_EQ(question->titleLabel()->text(), "温馨提示");
    EXPECT_EQ(question->messageLabel()->text(), "您确定要撤销改签中的火车票吗?");
    auto button = [&](const QString &title) -> QAbstractButton * {
        for (QAbstractButton *each : question->buttons()) {
            if (each->text() == title)
                return each;
        }
        return nullptr;
    };
    ASSERT_TRUE(button(QStringLiteral("取消")));
    ASSERT_TRUE(tapOnWindow(button(QStringLiteral("取消"))));
    QTest::qWait(50);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("revokeTrainChangeApplyApp")), 0);

    ASSERT_TRUE(tapOnWindow(page->cancelGaiqianButton()));
    ASSERT_TRUE(waitUntil([&] { return (question = shown<AlertViewController>(QStringLiteral("trainCancelGaiqianQuestion"))) != nullptr; }));
    ASSERT_TRUE(tapOnWindow(button(QStringLiteral("确定"))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("revokeTrainChangeApplyApp"));
    EXPECT_EQ(sent.field(QStringLiteral("orderid")), "TR20240622009");
    EXPECT_EQ(sent.field(QStringLiteral("ticketno")), "E987654321");
}

// A row's withdraw button (tag 8) goes to the ticket's own withdrawal: the same question, and
// after the server's yes the plan is asked for again.
TEST_F(TrainNodePageTest, ThePlansWithdrawActionAsksAndReloadsThePlan)
{
    TrainEntity train = ticket(3, 7);
    train.trainnumber = QStringLiteral("G1303");
    train.orderid = QStringLiteral("TR20240622009");
    train.ticketno = QStringLiteral("E987654321");
    const ItineraryEntity plan = trip(train, 3);
    auto *screen = TripPlanViewController::tripPlanWithItineraryEntity(plan);
    show(screen);
    const int asked = m_session.backend().requestCount(QStringLiteral("queryTripPlanApp"));
    screen->nodeOperateWithEntity(plan.trainList.first(), TripPlanBaseCell::TagCancelGaiqian);
    AlertViewController *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = shown<AlertViewController>(QStringLiteral("trainCancelGaiqianQuestion"))) != nullptr; }));
    EXPECT_EQ(question->messageLabel()->text(), "您确定要撤销改签中的火车票吗?");
    QAbstractButton *yes = nullptr;
    for (QAbstractButton *each : question->buttons()) {
        if (each->text() == QStringLiteral("确定"))
            yes = each;
    }
    ASSERT_TRUE(yes);
    m_session.backend().scriptReply(QStringLiteral("revokeTrainChangeApplyApp"), DemoEnvelope::success(QJsonValue()), 1);
    ASSERT_TRUE(tapOnWindow(yes));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanApp")) > asked; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("revokeTrainChangeApplyApp")).field(QStringLiteral("orderid")), "TR20240622009");
    EXPECT_EQ(m_navigation->viewControllers().last(), screen);
}

TEST_F(TrainNodePageTest, RebookOpensTheTrainSearchWithTheTicketAndItsTripWithoutIt)
{
    QVariantMap asked;
    TrainScreens::registerScreens();
    tvx::test::registerStandIn(TrainScreens::kTrainBook, [&](const QVariantMap &arguments) {
        asked = arguments;
        auto *search = new BaseViewController();
        search->setObjectName(QStringLiteral("trainSearch"));
        return search;
    });
    TrainEntity other = ticket(5);
    other.trainnumber = QStringLiteral("G1");
    ItineraryEntity plan = trip(ticket(3));
    plan.trainList.append(other);
    RQTripDetailTrainView *page = openPage(plan);
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapOnWindow(page->gaiqianButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    const auto data = asked.value(QStringLiteral("trainData")).value<std::shared_ptr<RQTrainData>>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->createType, 2u);
    ASSERT_TRUE(data->oldEntity.has_value());
    EXPECT_EQ(data->oldEntity->trainnumber, "G101");
    EXPECT_FALSE(data->entity.has_value());
    // An issued ticket of the server's: the search rebooks it.
    EXPECT_TRUE(data->isRebook());
    const ItineraryEntity searched = data->itineraryEntity();
    EXPECT_EQ(searched.billnumber, "A202406000118");
    ASSERT_EQ(searched.trainList.size(), 1);
    EXPECT_EQ(searched.trainList.first().trainnumber, "G1");
    // The page's own trip keeps the ticket.
    EXPECT_EQ(page->trainEntity()->trainnumber, "G101");
}

TEST_F(TrainNodePageTest, RulesAndPriceBreakdownOpenFromThePage)
{
    QVariantMap asked;
    TrainScreens::registerScreens();
    tvx::test::registerStandIn(TrainScreens::kTrainTips, [&](const QVariantMap &arguments) {
        asked = arguments;
        auto *rules = new BaseViewController();
        rules->setObjectName(QStringLiteral("trainRules"));
        return rules;
    });
    TrainEntity train = ticket(-1);
    train.fee = QStringLiteral("20");
    RQTripDetailTrainView *page = openPage(trip(train, 2, QStringLiteral("twocorp")));
    ASSERT_TRUE(page);

    ASSERT_TRUE(tapOnWindow(page->questionButton()));
    AlertLayoutLabelView *prices = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (prices = shown<AlertLayoutLabelView>(QStringLiteral("trainPriceAlert"))) != nullptr; }));
    EXPECT_EQ(rowTexts(prices->layoutView()).mid(0, 3),
              (QStringList{"票价=    ¥ 553.00", "服务费=    ¥ 5.00", "改签费=    ¥ 20.00"}));
    // The captions are black.
    for (QWidget *caption : prices->layoutView()->leftViews())
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), RQColor::blackColor()) << caption->property("text").toString().toStdString();
    prices->handleTapGesture();

    ASSERT_TRUE(tapOnWindow(page->tuigaiqianButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    EXPECT_EQ(asked.value(QStringLiteral("urlString")), "a.b/c");
}

TEST_F(TrainNodePageTest, ATrainRowOfATripPlanOpensTheTicketsPage)
{
    // The demo employee's approved plan with its issued G7.
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource() && !screen->dataSource()->trainList.isEmpty(); }));
    RQTableView *table = screen->tableView();
    TripPlanBaseCell *trainRow = nullptr;
    // The rows follow the plan once the table has reloaded, which a busy machine may put off.
    ASSERT_TRUE(waitUntil([&] {
        for (int section = 0; section < table->numberOfSections() && !trainRow; ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section) && !trainRow; ++row) {
                const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
                table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
                QCoreApplication::processEvents();
                auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(path));
                if (cell && cell->dataSource() && cell->dataSource()->tripType() == 2)
                    trainRow = cell;
            }
        }
        return trainRow != nullptr;
    }, 30000));
    ASSERT_TRUE(tapOnWindow(trainRow));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController()); }));
    auto *detail = qobject_cast<RQTripDetailInfoViewController *>(m_navigation->topViewController());
    RQTripDetailTrainView *page = nullptr;
    for (RQTripDetailInfoPageView *each : detail->displayViewList()) {
        if (auto *train = qobject_cast<RQTripDetailTrainView *>(each->detailView()))
            page = train;
    }
    ASSERT_TRUE(page);
    EXPECT_EQ(page->trainEntity()->trainnumber, "G7");
    EXPECT_EQ(page->fromStationLabel()->text(), "上海虹桥");
    // Issued in 2024: long gone, so neither refund nor rebook.
    EXPECT_FALSE(page->tuipiaoButton()->isEnabled());
    EXPECT_FALSE(page->gaiqianButton()->isEnabled());
}

} // namespace
