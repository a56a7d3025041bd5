#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "BottomButtonView.h"
#include "BookingFlipTransition.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "CoreDataManager.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "desks/DemoBillLedger.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include <QApplication>
#include "DetailPageStatusView.h"
#include "RQAlertAnimation.h"
#include "RQAttributedButton.h"
#include "RQButton.h"
#include "RQHUDPrompt.h"
#include "RQHUDView.h"
#include "RQNavigationItem.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "SingleSupplementInformation.h"
#include "RQTripDateHeaderView.h"
#include "RQTripDetailBaseView.h"
#include "RQTripDetailHeaderView.h"
#include "RQTripDetailInfoPageView.h"
#include "RQTripDetailInfoViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripDataBaseManager.h"
#include "TripPlanBaseCell.h"
#include "TripPlanBottomView.h"
#include "TripPlanFooterView.h"
#include "TripPlanFrontView.h"
#include "TripPlanHeaderView.h"
#include "TripPlanOtherCell.h"
#include "TripPlanPlainCell.h"
#include "TripPlanTrainCell.h"
#include "TripPlanRouteCell.h"
#include "TrainEntity.h"
#include "TripPlanViewController.h"
#include "TripScreenTest.h"
#include "TripScreens.h"
#include "UserBusiessInfoRequest.h"
#include "UserInfo.h"
#include "UserPermission.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQCustomAlertViewDelegate.h"
#include "RQCalendarViewController.h"
#include "RQEditTripPlanViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQFlightComfirmInfoReasonCell.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardManager.h"
#include <QPlainTextEdit>
#include "MyTripListCell.h"
#include "BaseImageView.h"
#include "RQImagesLayoutView.h"
#include "FlightsEntity.h"
#include "OtherEntity.h"
#include "TripPlanListViewController.h"
#include "RQWarningView.h"
#include "TripPlanRoadSpy.h"
#include "RQBudgetDetailController.h"
#include "RQLookupScreens.h"
#include "RQTripReasonLabelView.h"
#include "RQTripReasonView.h"
#include "ScreenStandIns.h"
#include "SupplementScreens.h"
#include "TravelBookingController.h"
#include "BookingTestScreens.h"
#include "BaseSectionHeaderView.h"
#include "LayoutLeftRightLabelView.h"
#include "RQFont.h"
#include "RQColor.h"
#include "SegmentViewController.h"
#include "SingleSupplementViewController.h"
#include "RQTrainBookViewController.h"
#include "RQCarRecentViewController.h"
#include "HotelBookViewController.h"
#include "RQFlightBookingViewController.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QScopeGuard>
#include <QResizeEvent>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The trip screens in a phone-sized window over their own demo back end and trip store.
class TripScreensTest : public tvx::test::TripScreenTest
{
protected:
    void SetUp() override
    {
        TripScreenTest::SetUp();
        tvx::test::registerBookingPageStandIns();
        tvx::test::registerBookingChoosers();
        TripScreens::registerScreens();
        RQLookupScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }

    // A plan kept on the device: a flight over the travel standard, a hotel two days later and
    // an item booked elsewhere.
    static ItineraryEntity localPlan(const QString &billNumber)
    {
        ItineraryEntity plan;
        plan.billnumber = billNumber;
        plan.setTbegindate(QStringLiteral("2026-12-20"));
        plan.setTenddate(QStringLiteral("2026-12-23"));
        plan.memo = QStringLiteral("杭州客户拜访");
        FlightsEntity flight;
        flight.flightnum = QStringLiteral("MU5461");
        flight.setFlightdate(QStringLiteral("2026-12-20"));
        flight.takeofftime = QStringLiteral("20261220081000");
        flight.landingtime = QStringLiteral("20261220092000");
        flight.passengername = QStringLiteral("张三");
        flight.fromcityname = QStringLiteral("北京");
        flight.tocityname = QStringLiteral("杭州");
        flight.overrankflag = QStringLiteral("1");
        flight.overmemo = QStringLiteral("会议临时提前");
        plan.addEntity(flight);
        HotelsEntity hotel;
        hotel.hotelname = QStringLiteral("杭州西湖国宾馆");
        hotel.intime = QStringLiteral("2026-12-22");
        hotel.outtime = QStringLiteral("2026-12-23");
        hotel.latearrivetime = QStringLiteral("1800");
        plan.addEntity(hotel);
        OtherEntity other;
        other.amount = QStringLiteral("60");
        other.begintime = QStringLiteral("2026-12-22");
        other.rflag = QStringLiteral("Y");
        other.memo = QStringLiteral("市内交通");
        plan.addEntity(other);
        return plan;
    }
    ItineraryEntity storeLocalPlan(const QString &billNumber)
    {
        ItineraryEntity plan = localPlan(billNumber);
        EXPECT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
        return plan;
    }
    // The alert on screen with that name, or null.
    static AlertViewController *alertNamed(const QString &name)
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return qobject_cast<AlertViewController *>(widget);
        }
        return nullptr;
    }
    static bool answer(const QString &alertName, const QString &buttonTitle)
    {
        AlertViewController *alert = nullptr;
        if (!waitUntil([&] { return (alert = alertNamed(alertName)) != nullptr; }))
            return false;
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() == buttonTitle)
                return tapOnWindow(button);
        }
        return false;
    }
    // Submits a stored local plan from its screen as the user does; answers its bill number on
    // the server.
    QString submitLocalPlan(const QString &billNumber)
    {
        auto *screen = TripPlanViewController::tripPlanWithBillNumber(billNumber, true);
        show(screen);
        EXPECT_TRUE(tapOnWindow(screen->bottomBar()->firstButton()));
        EXPECT_TRUE(answer(QStringLiteral("submitTripQuestion"), QStringLiteral("提交")));
        EXPECT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
        return m_session.backend().lastRequest(QStringLiteral("creatTripPlanApp")).action.isEmpty()
                   ? QString()
                   : m_session.backend().lastRequest(QStringLiteral("creatTripPlanApp")).field(QStringLiteral("memo"));
    }
    static QList<RQTripDateHeaderView *> dayHeaders(TripPlanViewController *screen)
    {
        return screen->tableView()->findChildren<RQTripDateHeaderView *>();
    }

};

TEST_F(TripScreensTest, ALocalPlanOpensFromTheStoreByDayWithItsMarksAndSubmitButton)
{
    storeLocalPlan(QStringLiteral("DEZ_LOCAL_1"));
    m_session.backend().clearRequests();
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LOCAL_1"), true);
    show(screen);
    ASSERT_TRUE(screen->dataSource());
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTripPlanApp")), 0);
    EXPECT_EQ(screen->title(), "行程规划单");

    // Two days: the flight's, then the hotel's and the item's.
    RQTableView *table = screen->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    QStringList days;
    for (RQTripDateHeaderView *header : dayHeaders(screen))
        days << header->dateLabel()->text() + QLatin1Char(' ') + header->weekButton()->text();
    days.sort();
    EXPECT_EQ(days, (QStringList{"星期二 2026.12.22", "星期日 2026.12.20"}));
    auto *flightRow = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(flightRow);
    EXPECT_EQ(flightRow->displayOverText(), QStringList{"超"});
    // The flight number lies between the two times.
    auto *number = flightRow->findChild<QLabel *>(QStringLiteral("plainIDLabel"));
    auto *landing = flightRow->findChild<QLabel *>(QStringLiteral("endTimeLabel"));
    auto *takeOff = flightRow->findChild<QLabel *>(QStringLiteral("beginTimeLabel"));
    ASSERT_TRUE(number && landing && takeOff);
    EXPECT_EQ(number->text(), "MU5461");
    EXPECT_LT(number->geometry().right(), landing->x());
    EXPECT_GT(number->x(), takeOff->geometry().right());
    EXPECT_EQ(table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)).height(), 80);
    QList<double> dayTwo;
    QStringList marks;
    for (int row = 0; row < 2; ++row) {
        dayTwo << table->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 1)).height();
        auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 1)));
        marks << cell->displayOverText().join(QString());
    }
    std::sort(dayTwo.begin(), dayTwo.end());
    EXPECT_EQ(dayTwo, (QList<double>{70, 80}));
    EXPECT_TRUE(marks.contains(QStringLiteral("补")));

    // A local plan: no bill number, no footer rows, the submit button and the floating window.
    ASSERT_TRUE(screen->headerView());
    EXPECT_TRUE(screen->headerView()->orderIDLabel()->text().isEmpty());
    EXPECT_FALSE(screen->headerView()->editButton()->isHidden());
    ASSERT_TRUE(screen->footerView());
    EXPECT_EQ(screen->footerView()->height(), 0);
    ASSERT_TRUE(screen->bottomBar());
    EXPECT_EQ(screen->bottomBar()->firstButton()->title(), "提交审批");
    EXPECT_FALSE(screen->floatingView()->isHidden());
    screenshot(QStringLiteral("trips-local-plan.png"));

    // The floating window rests at its first place over the list.
    EXPECT_EQ(screen->floatingView()->pos(), BookingFloatingView::initialOrigin(QSize(375, 667)));
}

TEST_F(TripScreensTest, SwipeButtonsFollowTheNodeAndThePlan)
{
    storeLocalPlan(QStringLiteral("DEZ_LOCAL_2"));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LOCAL_2"), true);
    show(screen);
    auto *row = qobject_cast<TripPlanBaseCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    QStringList titles;
    for (RQBaseButton *button : row->rightUtilityButtons())
        titles << button->titleForState(RQBaseButton::Normal);
    EXPECT_EQ(titles, (QStringList{"编辑", "删除"}));

    // A server node of an approved plan the user owns may move; one of someone else's offers nothing.
    ItineraryEntity approved = localPlan(QStringLiteral("A1"));
    approved.isLocalData = false;
    approved.finishflag = 2;
    approved.loginname = QStringLiteral("demo");
    CarEntity car;
    car.status = 7;
    car.gettime = QStringLiteral("2026-12-21 09:00:00");
    approved.addEntity(car);
    auto *preview = TripPlanViewController::tripPlanWithItineraryEntity(approved);
    preview->setEnabled(false);
    EXPECT_EQ(preview->modifyTypeWithEntity(*approved.allEntityList().at(1)), 0u);
    delete preview;
}

TEST_F(TripScreensTest, HeaderShowsTheAmountAndTheOverBudgetWords)
{
    ItineraryEntity plan = localPlan(QStringLiteral("X"));
    plan.totalMoney = 1234.5;
    plan.overbudgetflag = QStringLiteral("1");
    EXPECT_EQ(TripPlanHeaderView::amountText(plan), "¥ 1,234.50   已超预算");
    plan.overbudgetflag.clear();
    EXPECT_EQ(TripPlanHeaderView::amountText(plan), "¥ 1,234.50");
    TripPlanHeaderView header;
    header.setDataSource(localPlan(QStringLiteral("Y")));
    EXPECT_GE(header.height(), TripPlanHeaderView::kMinimumHeight);
    QStringList captions;
    for (const auto &[caption, value] : header.rows())
        captions << caption;
    EXPECT_TRUE(captions.contains(QStringLiteral("出差事由")));
    EXPECT_FALSE(captions.contains(QStringLiteral("延期时间")));

    // Captions and values in the light 15-point font; the amount red over budget (its words in
    // 12 points) and orange otherwise.
    for (const QWidget *view : header.labelView()->leftViews() + header.labelView()->rightViews()) {
        if (const auto *label = qobject_cast<const QLabel *>(view); label && label->textFormat() != Qt::RichText) {
            EXPECT_EQ(label->font().weight(), QFont::Light) << label->text().toStdString();
            EXPECT_EQ(RQFont::pointsOf(label->font()), 15) << label->text().toStdString();
        }
    }
    struct AmountCase {
        bool over;
        QColor amountColor;
    };
    const AmountCase cases[] = {{true, RQColor::redTextColor()}, {false, RQColor::importantOrangeColor()}};
    for (const AmountCase &each : cases) {
        SCOPED_TRACE(each.over);
        ItineraryEntity shown = localPlan(QStringLiteral("Z"));
        shown.overbudgetflag = each.over ? QStringLiteral("1") : QString();
        TripPlanHeaderView amountHeader;
        amountHeader.setDataSource(shown);
        const QLabel *amount = qobject_cast<const QLabel *>(amountHeader.labelView()->rightViews().constLast());
        ASSERT_TRUE(amount);
        QTextDocument document;
        document.setHtml(amount->text());
        QList<std::tuple<QString, QColor, double>> pieces;
        for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pieces.append({fragment.text(), fragment.charFormat().foreground().color(), RQFont::pointsOf(fragment.charFormat().font())});
        }
        ASSERT_FALSE(pieces.isEmpty());
        EXPECT_TRUE(std::get<0>(pieces.first()).startsWith(QStringLiteral("¥ ")));
        EXPECT_EQ(std::get<1>(pieces.first()), each.amountColor);
        EXPECT_EQ(std::get<2>(pieces.first()), 15);
        if (each.over) {
            ASSERT_EQ(pieces.size(), 2);
            EXPECT_EQ(std::get<0>(pieces.last()), QStringLiteral("已超预算"));
            EXPECT_EQ(std::get<1>(pieces.last()), RQColor::redTextColor());
            EXPECT_EQ(std::get<2>(pieces.last()), 12);
        } else {
            EXPECT_EQ(pieces.size(), 1);
        }
    }
}

// The footer's state of a plan waiting on its applicant carries the mark drawn for it.
TEST_F(TripScreensTest, TheFooterOfAPlanWaitingOnItsApplicantShowsItsMark)
{
    struct Case {
        qint64 finishflag;
        const char *title;
    };
    const Case cases[] = {{0, "未提交"}, {3, "待处理"}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.finishflag);
        TripPlanBottomData::Itinerary facts;
        facts.billnumber = QStringLiteral("A202612000777");
        facts.finishflag = each.finishflag;
        TripPlanBottomData model = TripPlanBottomData::dataWithDataType(TripPlanBottomData::TripPlan);
        model.updateDataWithItineraryEntity(facts, std::nullopt);
        TripPlanFooterView footer;
        footer.setDataSource(model);
        footer.layoutBottomView();
        EXPECT_FALSE(footer.statusRow()->isHidden());
        EXPECT_EQ(footer.statusButton()->text(), QString::fromUtf8(each.title));
        EXPECT_EQ(footer.statusImageView()->imageName(), "invoice_other_icon");
        EXPECT_TRUE(footer.statusImageView()->hasImage());
    }
}

TEST_F(TripScreensTest, ThePlanHeadersNumberEndsBeforeItsButtons)
{
    ItineraryEntity plan = localPlan(QStringLiteral("A202406000118"));
    plan.isLocalData = false;
    plan.budgetShow = QStringLiteral("000");
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("欧阳娜娜娜娜娜")}) {
        plan.reqUser = name;
        TripPlanHeaderView header;
        header.setDataSource(plan);
        header.show();
        auto *number = header.findChild<QLabel *>(QStringLiteral("tripHeaderBillNumber"));
        auto *budget = header.findChild<QPushButton *>(QStringLiteral("tripHeaderBudgetButton"));
        auto *edit = header.findChild<QPushButton *>(QStringLiteral("tripHeaderEditButton"));
        auto *owner = header.findChild<QLabel *>(QStringLiteral("tripHeaderName"));
        ASSERT_TRUE(number && budget && edit && owner);
        ASSERT_TRUE(budget->isVisible());
        // Where the number's text is drawn: from the label's left, as wide as the text or the label.
        const int drawn = std::min(number->width(), number->fontMetrics().horizontalAdvance(number->text()));
        const QRect text(number->x(), number->y(), drawn, number->height());
        EXPECT_GT(drawn, 0);
        EXPECT_FALSE(text.intersects(budget->geometry())) << text.right() << " " << budget->x();
        EXPECT_FALSE(text.intersects(edit->geometry()));
        const int nameDrawn = std::min(owner->width(), owner->fontMetrics().horizontalAdvance(owner->text()));
        EXPECT_LT(owner->x() + nameDrawn, number->x());
        EXPECT_LE(budget->geometry().right(), 375);
        EXPECT_LE(edit->geometry().right(), 375);
    }
}

TEST_F(TripScreensTest, OpeningAnOpenPlanPopsBackToIt)
{
    storeLocalPlan(QStringLiteral("DEZ_LOCAL_3"));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LOCAL_3"), true);
    show(screen);
    m_navigation->pushViewController(new BaseViewController(), false);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 3; }));
    TripPlanViewController::pushToBillnumber(QStringLiteral(""), true, m_navigation);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_navigation->viewControllers().size(), 3);
    TripPlanViewController::pushToBillnumber(QStringLiteral("DEZ_LOCAL_3"), true, m_navigation);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(m_navigation->viewControllers().last(), screen);
}

// A plan the server does not hold: the HUD says why, and the page without a plan shows the
// list's no-data state (the server's answer), with nothing of a plan on it.
TEST_F(TripScreensTest, APlanTheServerDoesNotHoldSaysSoAndShowsNoPlan)
{
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A209912000001"), false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return hudText().contains(QStringLiteral("行程单不存在")); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return !screen->isRefreshingOrLoadingState() && screen->warningView() && screen->warningView()->isVisible();
    }));
    EXPECT_EQ(screen->warningView()->currentLoadingState(), RQWarningView::NoData);
    EXPECT_FALSE(screen->dataSource().has_value());
}

TEST_F(TripScreensTest, APlanReloadsOnlyForItsOwnNumber)
{
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000231"), false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryBillFlowApp")) >= 1; }));
    // The plan first, with query type 1, then its workflow task.
    const QList<DemoRequestRecord> log = m_session.backend().requests();
    qsizetype plan = -1, task = -1;
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (log.at(i).action == QLatin1String("queryTripPlanApp") && plan < 0)
            plan = i;
        if (log.at(i).action == QLatin1String("queryBillFlowApp") && task < 0)
            task = i;
    }
    ASSERT_GE(plan, 0);
    EXPECT_LT(plan, task);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryTripPlanApp")).field(QStringLiteral("querytype")), "1");
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource() && !screen->dataSource()->allEntityList().isEmpty(); }));
    QTest::qWait(50);
    const int before = m_session.backend().requestCount(QStringLiteral("queryTripPlanApp"));
    RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationTripPlanChanged"), QStringLiteral("OTHER"));
    QTest::qWait(50);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryTripPlanApp")), before);
    RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationTripPlanChanged"), QStringLiteral("A202406000231"));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanApp")) == before + 1; }));
}

TEST_F(TripScreensTest, NodeDetailPagesAroundTheTappedNode)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DETAIL"));
    plan.isLocalData = false;
    for (int i = 0; i < 2; ++i) {
        OtherEntity other;
        other.begintime = QStringLiteral("2026-12-2%1").arg(i + 1);
        other.useflag = i == 0 ? QStringLiteral("1") : QString();
        plan.addEntity(other);
    }
    auto *detail = new RQTripDetailInfoViewController();
    detail->setSelectedPage(2);
    detail->setItineraryEntityList(plan, true);
    show(detail);
    EXPECT_EQ(detail->title(), "3/5");
    QList<quint64> pages;
    for (RQTripDetailInfoPageView *page : detail->displayViewList())
        pages << page->pageIndex();
    EXPECT_EQ(pages, (QList<quint64>{1, 2, 3}));
    // Paging on past half a page moves the title at once and keeps three pages.
    detail->scrollView()->setContentOffset(375 * 3.6);
    EXPECT_EQ(detail->title(), "5/5");
    pages.clear();
    for (RQTripDetailInfoPageView *page : detail->displayViewList())
        pages << page->pageIndex();
    EXPECT_EQ(pages, (QList<quint64>{3, 4}));
    // Back at the flight: its page with the stamp of its status.
    detail->scrollView()->setContentOffset(0);
    EXPECT_EQ(detail->title(), "1/5");
    screenshot(QStringLiteral("trips-node-detail.png"));
}

TEST_F(TripScreensTest, StampsAreGreyForCancelledNodesAndAbsentWithoutAStatus)
{
    ItineraryEntity plan = localPlan(QStringLiteral("STAMP"));
    plan.isLocalData = false;
    OtherEntity cancelled;
    cancelled.useflag = QStringLiteral("1");
    cancelled.billnumber = QStringLiteral("STAMP");
    OtherEntity plain;
    plain.billnumber = QStringLiteral("STAMP");
    std::unique_ptr<RQTripDetailInfoPageView> grey(
        RQTripDetailInfoPageView::pageViewWithPageIndex(0, true, cancelled, plan, nullptr));
    grey->updateStatusView();
    ASSERT_TRUE(grey->statusView());
    EXPECT_TRUE(grey->statusView()->isGray());
    EXPECT_EQ(grey->statusView()->statusLabel()->text(), "已取消");
    // The stamp lies on the page's header (it scrolls with the page) and holds its whole status.
    RQTripDetailHeaderView *stampedHeader = grey->detailView()->headerView();
    for (const QString &status : {QStringLiteral("司机已确认"), QStringLiteral("等待用户付款")}) {
        stampedHeader->statusLabel()->setText(status);
        grey->updateStatusView();
        QLabel *stampText = grey->statusView()->statusLabel();
        EXPECT_EQ(grey->statusView()->parentWidget(), stampedHeader);
        EXPECT_EQ(stampText->text(), status);
        EXPECT_GE(stampText->width(), stampText->fontMetrics().horizontalAdvance(status)) << status.toStdString();
        EXPECT_LE(grey->statusView()->geometry().right(), stampedHeader->width());
        // Its top on the page is the label's y + 5, the 5-point strip above the header included.
        const int stampOnPage = grey->statusView()->mapTo(grey.get(), QPoint(0, 0)).y();
        const int labelInHeader = stampedHeader->statusLabel()->geometry().y();
        EXPECT_EQ(stampOnPage, labelInHeader + 5) << status.toStdString();
    }
    std::unique_ptr<RQTripDetailInfoPageView> none(RQTripDetailInfoPageView::pageViewWithPageIndex(1, true, plain, plan, nullptr));
    none->updateStatusView();
    EXPECT_FALSE(none->statusView());
    // The grey stamp is worked out once however many pages show it.
    std::unique_ptr<RQTripDetailInfoPageView> again(
        RQTripDetailInfoPageView::pageViewWithPageIndex(2, true, cancelled, plan, nullptr));
    again->updateStatusView();
    EXPECT_EQ(DetailPageStatusView::grayStampComputations(), 1);
    EXPECT_EQ(RQTripDetailHeaderView::titleWithDataSource(cancelled), "其他");
}

// A server node's header links to its plan by the bill number in the navigation bar's blue; a
// node kept on the device has no link.
TEST_F(TripScreensTest, TheDetailHeaderLinksToAServerPlanInTheBarsBlue)
{
    for (const bool local : {false, true}) {
        OtherEntity node;
        node.billnumber = QStringLiteral("A202406000118");
        node.isLocalData = local;
        RQTripDetailHeaderView header;
        header.resize(355, 100);
        header.updateUIWithDataSource(node);
        const RQAttributedString title =
            header.billnumberButton()->attributedTitleForState(RQBaseButton::Normal).value_or(RQAttributedString(QString()));
        EXPECT_EQ(title.string(), local ? QString() : QStringLiteral("A202406000118"));
        EXPECT_EQ(header.billnumberButton()->isVisibleTo(&header), !local);
        EXPECT_EQ(header.billnumberCaption()->isVisibleTo(&header), !local);
        if (!local) {
            EXPECT_EQ(title.formatAt(0).foreground().color(), RQColor::navigationBarColor());
        }
    }
}

TEST_F(TripScreensTest, TheFloatingWindowRestsAgainstAnEdge)
{
    const QSize screen(375, 667);
    const int side = BookingFloatingView::sideForWidth(375);
    const int right = int(375 - 375 / 8.0);
    struct RestCase {
        QRect dropped;
        QPoint rest;
    };
    const double lowest = 667 - 0.15 * 375 - 64;
    const RestCase cases[] = {
        {QRect(100, 300, side, side), QPoint(0, 300)},
        {QRect(188, 300, side, side), QPoint(right, 300)},
        {QRect(300, -40, side, side), QPoint(right, 0)},
        {QRect(10, 640, side, side), QPoint(0, int(lowest))},
    };
    for (const RestCase &each : cases)
        EXPECT_EQ(BookingFloatingView::restingOrigin(each.dropped, screen), each.rest) << each.dropped.x() << ',' << each.dropped.y();

    // Dragged with the mouse and let go, it rests at x 0 or W − W/8.
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    BookingFloatingView *floating = container->floatingView();
    ASSERT_TRUE(floating);
    const QPoint start = floating->rect().center();
    QTest::mousePress(floating, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(220, -100)), floating->mapToGlobal(QPointF(start + QPoint(220, -100))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(floating, &move);
    QTest::mouseRelease(floating, Qt::LeftButton, {}, start + QPoint(220, -100));
    EXPECT_EQ(floating->x(), right);
}

// On a plan the window first rests on the left at two thirds of the screen's height, whatever
// the plan's length; let go near the bottom it rests at its lowest place.
TEST_F(TripScreensTest, TheFloatingWindowFirstRestsOnTheLeftAtTwoThirdsOfTheScreen)
{
    // A plan longer than the screen.
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_LONG"));
    for (int day = 0; day < 8; ++day) {
        OtherEntity other;
        other.amount = QStringLiteral("60");
        other.begintime = QStringLiteral("2026-12-2%1").arg(day % 4);
        other.memo = QStringLiteral("市内交通 %1").arg(day);
        plan.addEntity(other);
    }
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LONG"), true);
    show(screen);
    BookingFloatingView *floating = screen->floatingView();
    ASSERT_TRUE(waitUntil([&] { return floating->isVisible(); }));
    const QSize phone(375, 667);
    EXPECT_EQ(BookingFloatingView::initialOrigin(phone), QPoint(0, int(2 * 667 / 3.0 - 375 / 8.0 - 64 / 3.0)));
    EXPECT_EQ(floating->pos(), BookingFloatingView::initialOrigin(phone));
    EXPECT_EQ(floating->size(), QSize(375 / 8, 375 / 8));
    // The list keeps no strip and no room of its own for the window.
    EXPECT_EQ(screen->tableView()->bottomBand(), 0);
    EXPECT_EQ(screen->tableView()->contentView()->contentsMargins().bottom(), 0);

    const auto drag = [&](int dy) {
        const QPoint start = floating->rect().center();
        QTest::mousePress(floating, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), floating->mapToGlobal(QPointF(start + QPoint(0, dy))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(floating, &move);
        QTest::mouseRelease(floating, Qt::LeftButton, {}, start + QPoint(0, dy));
        QCoreApplication::processEvents();
    };
    drag(400);
    EXPECT_EQ(floating->pos(), QPoint(0, BookingFloatingView::lowestTop(phone)));
    EXPECT_EQ(BookingFloatingView::lowestTop(phone), int(667 - 0.15 * 375 - 64));
}

// While a keyboard shows, the window steps aside where a phone's keyboard would cover it, and
// comes back when the keyboard goes; a window resting high stays.
TEST_F(TripScreensTest, TheFloatingWindowStepsAsideWhereAKeyboardWouldCoverIt)
{
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    BookingFloatingView *floating = container->floatingView();
    ASSERT_TRUE(waitUntil([&] { return floating->isVisible(); }));
    const QString willShow = QString::fromLatin1(kKeyboardWillShowNotification);
    const QString willHide = QString::fromLatin1(kKeyboardWillHideNotification);
    struct Case {
        const char *place;
        int y;
        bool covered;
    };
    const Case cases[] = {
        {"first place", BookingFloatingView::initialOrigin(QSize(375, 667)).y(), true},
        {"lowest place", BookingFloatingView::lowestTop(QSize(375, 667)), true},
        {"top", 0, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.place);
        floating->move(0, each.y);
        // Only the keyboard's bar, as a plain text field shows it.
        RQNotificationCenter::postNotificationName(willShow, 44.0);
        EXPECT_EQ(floating->isVisible(), !each.covered);
        RQNotificationCenter::postNotificationName(willHide);
        EXPECT_TRUE(floating->isVisible());
    }
    // Hidden by its screen while the keyboard shows, it stays hidden after the keyboard goes.
    floating->move(0, BookingFloatingView::lowestTop(QSize(375, 667)));
    RQNotificationCenter::postNotificationName(willShow, 44.0);
    floating->hide();
    RQNotificationCenter::postNotificationName(willHide);
    EXPECT_FALSE(floating->isVisible());
}

// A build without one of the container's forms is a fault, which fails the test; the user who
// chooses that kind hears "暂未开通" and stays on the page shown.
TEST_F(TripScreensTest, AKindWithoutAFormInThisBuildIsNotOpened)
{
    RQScreenRegistry::unregisterScreen(BusinessTravelBookingBaseViewController::screenNameWithType(8));
    BusinessTravelBookingBaseViewController *container = nullptr;
    const QStringList failures = tvx::test::failuresWhile([&] { container = new BusinessTravelBookingBaseViewController(16); });
    EXPECT_EQ(failures.size(), 1);
    show(container);
    ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
    EXPECT_EQ(container->type(), 16);
    EXPECT_FALSE(container->viewControllerWithType(8));
    BaseViewController *shown = container->currentViewController();
    container->switchViewControllerWithType(8);
    EXPECT_EQ(hudText(), "暂未开通");
    EXPECT_EQ(container->type(), 16);
    EXPECT_EQ(container->currentViewController(), shown);
    // The menu's shown kind changes nothing.
    container->switchViewControllerWithType(16);
    EXPECT_EQ(container->type(), 16);
}

// Before a screen is pushed its booking kind is read, so that the kind's permission can be
// tested: the booking forms by their class, the flight search by the first of its tabs.
TEST_F(TripScreensTest, TheBookingKindOfAScreenComesFromItsClass)
{
    struct Case {
        const char *what;
        std::function<BaseViewController *()> make;
        qint64 kind;
    };
    const Case cases[] = {
        {"flight tabs", [] { return RQFlightBookingViewController::segmentFlightBookingViewControllerWithFlightData(std::nullopt); }, 1},
        {"hotel", [] { return new HotelBookViewController(); }, 2},
        {"car", [] { return new RQCarRecentViewController(); }, 4},
        {"train", [] { return new RQTrainBookViewController(); }, 8},
        {"supplementary item", [] { return new SingleSupplementViewController(); }, -1},
        {"plain screen", [] { return new BaseViewController(); }, -1},
        {"container", [] { return new BusinessTravelBookingBaseViewController(4, true); }, 4},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        std::unique_ptr<BaseViewController> screen(each.make());
        EXPECT_EQ(BusinessTravelBookingBaseViewController::viewControllerTypeWithViewController(screen.get()), each.kind);
    }
    EXPECT_EQ(BusinessTravelBookingBaseViewController::viewControllerTypeWithViewController(nullptr), -1);
}

TEST_F(TripScreensTest, TheBookingContainerShowsAndActsForItsFormsOwnBarButton)
{
    // A form with a bar button of its own, and one without.
    struct Case {
        const char *title;
        bool shown;
    } cases[] = {{"快车", true}, {"", false}};
    const QString name = BusinessTravelBookingBaseViewController::screenNameWithType(16);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.title);
        int presses = 0;
        const QString title = QString::fromUtf8(each.title);
        // The form stands in with what the real one reads; the booking grid registered beside it
        // is not this test's.
        const bool hadGrid = RQScreenRegistry::hasScreen(TravelBookingController::kScreenName);
        SupplementScreens::registerScreens();
        if (!hadGrid)
            RQScreenRegistry::unregisterScreen(TravelBookingController::kScreenName);
        tvx::test::registerStandIn(name, [&presses, title](const QVariantMap &) -> BaseViewController * {
            auto *form = new BaseViewController();
            form->setTitle(QStringLiteral("补单"));
            if (!title.isEmpty()) {
                form->setRightBarButtonWithTarget(nullptr, title, QString());
                QObject::connect(form->rightBarButton(), &QAbstractButton::clicked, form, [&presses] { ++presses; });
            }
            return form;
        });
        auto *container = new BusinessTravelBookingBaseViewController(16);
        show(container);
        ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
        EXPECT_EQ(!container->navigationItem()->rightBarButtonItems().isEmpty() && container->rightBarButton()->isVisible(), each.shown);
        if (each.shown) {
            EXPECT_EQ(container->rightBarButton()->currentTitle(), title);
            ASSERT_TRUE(tvx::test::tapOnWindow(container->rightBarButton()));
            EXPECT_EQ(presses, 1);
        }
        RQScreenRegistry::unregisterScreen(name);
    }
}

// A form that counts how often it is told it appears and disappears.
class AppearanceCountingForm : public BaseViewController
{
public:
    int appeared = 0;
    int disappeared = 0;
    void viewWillAppear(bool animated) override
    {
        BaseViewController::viewWillAppear(animated);
        ++appeared;
    }
    void viewWillDisappear(bool animated) override
    {
        BaseViewController::viewWillDisappear(animated);
        ++disappeared;
    }
};

// The form shown in the booking container hears it appear again when a screen pushed over the
// container is left (a search form then shows the day its result list moved to), and hears it
// disappear when the menu switches to another kind.
TEST_F(TripScreensTest, TheBookingContainersFormAppearsAndDisappearsWithIt)
{
    QPointer<AppearanceCountingForm> item;
    QPointer<AppearanceCountingForm> train;
    const QString itemName = BusinessTravelBookingBaseViewController::screenNameWithType(16);
    const QString trainName = BusinessTravelBookingBaseViewController::screenNameWithType(8);
    tvx::test::registerStandIn(itemName, [&item](const QVariantMap &) -> BaseViewController * { return item = new AppearanceCountingForm(); });
    tvx::test::registerStandIn(trainName, [&train](const QVariantMap &) -> BaseViewController * { return train = new AppearanceCountingForm(); });
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
    ASSERT_TRUE(item && train);
    EXPECT_EQ(item->appeared, 1);

    m_navigation->pushViewController(new BaseViewController(), false);
    EXPECT_EQ(item->disappeared, 1);
    m_navigation->popViewControllerAnimated(false);
    EXPECT_EQ(item->appeared, 2);

    container->switchViewControllerWithType(8);
    ASSERT_EQ(container->type(), 8);
    EXPECT_EQ(item->disappeared, 2);
    EXPECT_EQ(train->appeared, 1);
    RQScreenRegistry::unregisterScreen(itemName);
    RQScreenRegistry::unregisterScreen(trainName);
}

// A menu choice turns the page over: the next form becomes the shown one, with its title, only
// when the turn is over.
TEST_F(TripScreensTest, SwitchingKindsTurnsThePageOverFirst)
{
    BusinessTravelBookingBaseViewController::setTransitionsEnabled(true);
    auto restore = qScopeGuard([] { BusinessTravelBookingBaseViewController::setTransitionsEnabled(false); });
    auto *container = new BusinessTravelBookingBaseViewController(16);
    show(container);
    ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
    BaseViewController *item = container->currentViewController();
    const QString itemTitle = container->title();
    container->switchViewControllerWithType(8);
    EXPECT_EQ(container->type(), 8);
    ASSERT_TRUE(container->isTransitioning());
    auto *turn = container->findChild<BookingFlipTransition *>();
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->isVisible());
    EXPECT_EQ(turn->geometry(), container->rect());
    EXPECT_EQ(container->currentViewController(), item);
    EXPECT_EQ(container->title(), itemTitle);
    ASSERT_TRUE(waitUntil([&] { return !container->isTransitioning(); }));
    EXPECT_EQ(container->currentViewController(), container->viewControllerWithType(8));
    EXPECT_TRUE(container->currentViewController()->isVisible());
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(container->title(), container->currentViewController()->title());

    // A second choice during a turn ends the first at once.
    container->switchViewControllerWithType(16);
    ASSERT_TRUE(container->isTransitioning());
    container->switchViewControllerWithType(4);
    EXPECT_EQ(container->currentViewController(), item);
    ASSERT_TRUE(waitUntil([&] { return !container->isTransitioning(); }));
    EXPECT_EQ(container->currentViewController(), container->viewControllerWithType(4));
}

TEST_F(TripScreensTest, SubmittingALocalPlanSendsItAndLeaves)
{
    storeLocalPlan(QStringLiteral("DEZ_SUBMIT"));
    EXPECT_EQ(submitLocalPlan(QStringLiteral("DEZ_SUBMIT")), "杭州客户拜访");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("creatTripPlanApp")), 1);
    // The server's confirmation is its message in the general notice.
    EXPECT_EQ(hudText(), QStringLiteral("行程规划单已提交"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    // The stored plan now waits for the server's answer.
    const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_SUBMIT"));
    EXPECT_TRUE(!stored || stored->isProccessing);
}

TEST_F(TripScreensTest, ALostReplyIsCountedAndTheNextSubmitFindsThePlanOnTheServer)
{
    storeLocalPlan(QStringLiteral("DEZ_LOST"));
    m_session.backend().injectFault(QStringLiteral("creatTripPlanApp"), DemoFault::closeAfterAction(), 1);
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_LOST"), true);
    show(screen);
    ASSERT_TRUE(tapOnWindow(screen->bottomBar()->firstButton()));
    ASSERT_TRUE(answer(QStringLiteral("submitTripQuestion"), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("请求服务器失败, 请重试"); }, 15000));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    const QString recordId = screen->dataSource()->billrecordid;
    ASSERT_FALSE(recordId.isEmpty());
    EXPECT_EQ(TripDataBaseManager::failedCountWithUUID(recordId).value_or(0), 1);
    EXPECT_EQ(m_navigation->viewControllers().size(), 2);

    RQProgressHUB::dismiss();
    QTest::qWait(250);
    ASSERT_TRUE(tapOnWindow(screen->bottomBar()->firstButton()));
    ASSERT_TRUE(answer(QStringLiteral("submitTripQuestion"), QStringLiteral("提交")));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("当前行程已经在服务器存在"); }));
    const QJsonArray asked = QJsonDocument::fromJson(
        m_session.backend().lastRequest(QStringLiteral("queryBillRecordIdListApp")).field(QStringLiteral("billrecordidlist")).toUtf8()).array();
    EXPECT_TRUE(asked.contains(recordId));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_LOST")));
    // One plan on the server, however often the client repeated the dropped request.
    int filed = 0;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills())
        filed += bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo") ? 1 : 0;
    EXPECT_EQ(filed, 1);
}

TEST_F(TripScreensTest, TheApproverAgreesFromTheBarAndOthersAreRefused)
{
    storeLocalPlan(QStringLiteral("DEZ_APPROVE"));
    submitLocalPlan(QStringLiteral("DEZ_APPROVE"));
    // The server's number of the new plan, from the approver's list.
    m_window.reset();
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("manager"));
    QString number;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
            number = bill.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(number, false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->bottomBar() && !screen->bottomBar()->approvalRow()->isHidden(); }));
    TripPlanBottomView *bar = screen->bottomBar();
    EXPECT_EQ(bar->leftButton()->title(), "退回");
    EXPECT_EQ(bar->middleButton()->title(), "同意");
    EXPECT_EQ(bar->rightButton()->title(), "更多");
    // The three share the row edge to edge: each (W − 0.1·W) / 3 wide, 0.05·W apart.
    const double rowWidth = bar->width();
    const QList<RQButton *> three{bar->leftButton(), bar->middleButton(), bar->rightButton()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(three.at(i)->width(), (rowWidth - 0.1 * rowWidth) / 3, 1) << i;
        EXPECT_NEAR(three.at(i)->x(), i * ((rowWidth - 0.1 * rowWidth) / 3 + 0.05 * rowWidth), 1) << i;
    }
    ASSERT_TRUE(screen->footerView());
    EXPECT_FALSE(screen->footerView()->opinionRow()->isHidden());
    screenshot(QStringLiteral("trips-plan-approver.png"));

    // A tap outside the opinion ends editing and keeps what was typed: on the header, and on the
    // empty space under the footer.
    QLineEdit *opinion = screen->footerView()->opinionField();
    ASSERT_TRUE(tapOnWindow(opinion));
    ASSERT_TRUE(opinion->hasFocus());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("ok")));
    ASSERT_TRUE(screen->tableView()->tableHeaderView());
    ASSERT_TRUE(tapOnWindow(screen->tableView()->tableHeaderView(), QPoint(5, 5)));
    EXPECT_FALSE(opinion->hasFocus());
    ASSERT_TRUE(tapOnWindow(opinion));
    ASSERT_TRUE(opinion->hasFocus());
    const QRect footerInTable(screen->footerView()->mapTo(screen->tableView(), QPoint(0, 0)), screen->footerView()->size());
    if (footerInTable.bottom() + 20 < screen->tableView()->height()) {
        ASSERT_TRUE(tapOnWindow(screen->tableView(), QPoint(screen->tableView()->width() / 2, footerInTable.bottom() + 10)));
        EXPECT_FALSE(opinion->hasFocus());
    }
    EXPECT_EQ(opinion->text(), QStringLiteral("ok"));
    opinion->clear();
    QTest::qWait(250); // the next button tap is not a repeat of the last

    // A 101-character opinion is refused; an empty one agrees with "同意".
    screen->footerView()->opinionField()->setText(QString(101, QChar(u'好')));
    ASSERT_TRUE(tapOnWindow(bar->middleButton()));
    EXPECT_EQ(hudText(), "审批意见不能大于100个字");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("batchApproval")), 0);
    // A reload keeps the footer and the opinion typed in it, which the bar still sends.
    TripPlanFooterView *footer = screen->footerView();
    const int flowLoads = m_session.backend().requestCount(QStringLiteral("queryBillFlowApp"));
    screen->requestData();
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().requestCount(QStringLiteral("queryBillFlowApp")) > flowLoads && !screen->isRefreshingOrLoadingState();
    }));
    EXPECT_EQ(screen->footerView(), footer);
    EXPECT_EQ(footer->opinionField()->text().size(), 101);
    RQProgressHUB::dismiss();
    QTest::qWait(250); // a second touch within 0.2 s of the first is swallowed
    ASSERT_TRUE(tapOnWindow(screen->bottomBar()->middleButton()));
    EXPECT_EQ(hudText(), "审批意见不能大于100个字");
    bar = screen->bottomBar();
    screen->footerView()->opinionField()->clear();
    RQProgressHUB::dismiss();
    QTest::qWait(250); // a second touch within 0.2 s of the first is swallowed
    ASSERT_TRUE(tapOnWindow(bar->middleButton()));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("batchApproval")) == 1; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("batchApproval")).field(QStringLiteral("comment")), "同意");
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("审批成功!"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));

    // Someone who neither applied nor was delegated cannot read or withdraw the plan.
    m_window.reset();
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("twocorp"));
    auto *other = TripPlanViewController::tripPlanWithBillNumber(number, false);
    show(other);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("无权查看该行程单"); }));
    EXPECT_FALSE(other->dataSource());
    // Nor act on it from a bar: the server refuses the withdraw.
    RQProgressHUB::dismiss();
    TripPlanBottomData model = TripPlanBottomData::dataWithDataType(TripPlanBottomData::TripPlan);
    TripPlanBottomData::Itinerary facts;
    facts.billnumber = number;
    facts.finishflag = 1;
    model.updateDataWithItineraryEntity(facts, std::nullopt);
    TripPlanBottomView strangersBar;
    strangersBar.setDataSource(model);
    strangersBar.pressButtonWithAction(TripPlanBottomData::Action::Withdraw);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("您无权操作该行程单"); }));
}

// While the approver types the opinion, the plan's action bar stands whole above the keyboard's
// bar and one tap on "同意" acts on what is typed.
TEST_F(TripScreensTest, WhileTheOpinionIsTypedTheActionBarStandsAboveTheKeyboardBar)
{
    // The keyboard manager gives the opinion field its bar, as it does from the start.
    XKeyboardManager::load();
    const auto managerOff = qScopeGuard([] { XKeyboardManager::sharedManager()->setEnable(false); });
    storeLocalPlan(QStringLiteral("DEZ_OPINION"));
    submitLocalPlan(QStringLiteral("DEZ_OPINION"));
    m_window.reset();
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("manager"));
    QString number;
    for (const DemoBillLedger::Bill &bill : m_session.backend().bills().bills()) {
        if (bill.billInfoId == QLatin1String("TRIP") && bill.loginName == QLatin1String("demo"))
            number = bill.billNo;
    }
    ASSERT_FALSE(number.isEmpty());
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(number, false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->bottomBar() && !screen->bottomBar()->approvalRow()->isHidden() && screen->footerView(); }));
    QLineEdit *opinion = screen->footerView()->opinionField();
    ASSERT_TRUE(tapOnWindow(opinion));
    ASSERT_TRUE(opinion->hasFocus());
    ASSERT_TRUE(tvx::test::typeIntoFocus(QString(101, QChar(u'好'))));
    XKeyboardInputAccessoryView *keyboard = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *bar : m_window->findChildren<XKeyboardInputAccessoryView *>())
            keyboard = bar->isVisible() ? bar : keyboard;
        return keyboard != nullptr;
    }));
    QCoreApplication::processEvents();
    EXPECT_LT(tvx::test::windowRect(screen->bottomBar()).bottom(), tvx::test::windowRect(keyboard).top());
    QWidget *agree = screen->bottomBar()->middleButton();
    EXPECT_EQ(tvx::test::visibleRect(agree), tvx::test::windowRect(agree));
    ASSERT_TRUE(tapOnWindow(agree));
    EXPECT_EQ(hudText(), "审批意见不能大于100个字");
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("batchApproval")), 0);
    // Return ends the typing and keeps the opinion.
    ASSERT_TRUE(tapOnWindow(opinion));
    ASSERT_TRUE(opinion->hasFocus());
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_TRUE(waitUntil([&] { return !opinion->hasFocus(); }));
    EXPECT_EQ(opinion->text().size(), 101);
}

// The bar's date check asks for other trips over the plan's days; when one covers them it says
// so, and the department budget check follows either way, its answer handed to the caller.
TEST_F(TripScreensTest, TheDateCheckWarnsOfACoveringTripThenChecksTheBudget)
{
    struct Case {
        const char *bill;
        const char *begin;
        const char *end;
        bool covered;
    };
    const Case cases[] = {
        {"DEZ_CHECK_FREE", "2030-01-10", "2030-01-12", false},
        {"DEZ_CHECK_COVERED", "2024-06-04", "2024-06-04", true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.bill);
        ItineraryEntity plan = localPlan(QString::fromLatin1(each.bill));
        plan.setTbegindate(QString::fromLatin1(each.begin));
        plan.setTenddate(QString::fromLatin1(each.end));
        auto *screen = TripPlanViewController::tripPlanWithItineraryEntity(plan);
        show(screen);
        std::optional<bool> passed;
        const int asked = m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp"));
        screen->checkTripIfExistWithResponseBlock([&](bool pass, const RQError &) { passed = pass; });
        ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")) > asked; }));
        const DemoRequestRecord sent = m_session.backend().lastRequest(QStringLiteral("queryTripPlanListApp"));
        EXPECT_EQ(sent.field(QStringLiteral("begintdate")), QString::fromLatin1(each.begin));
        EXPECT_EQ(sent.field(QStringLiteral("enddate")), QString::fromLatin1(each.end));
        if (each.covered) {
            AlertViewController *alert = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (alert = alertNamed(QStringLiteral("tripExistsAlert"))) != nullptr; }));
            EXPECT_EQ(alert->titleLabel()->text(), "温馨提示");
            EXPECT_EQ(alert->messageLabel()->text(), "该时间段,已存在行程！");
            EXPECT_FALSE(passed);
            ASSERT_TRUE(answer(QStringLiteral("tripExistsAlert"), QStringLiteral("知道了")));
        }
        ASSERT_TRUE(waitUntil([&] { return passed.has_value(); }));
        EXPECT_TRUE(*passed);
        EXPECT_FALSE(alertNamed(QStringLiteral("tripExistsAlert")));
        m_navigation->popViewControllerAnimated(false);
    }
}

TEST_F(TripScreensTest, MyTripsListsLocalPlansOnTheFirstPageAndDeletesThem)
{
    storeLocalPlan(QStringLiteral("DEZ_LIST"));
    auto *list = new TripPlanListViewController();
    show(list);
    EXPECT_EQ(list->title(), "我的行程");
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty() && !list->isRefreshingOrLoadingState(); }));
    const QList<MyTripEntity> &rows = list->dataSource().dataList;
    ASSERT_TRUE(rows.first().itineraryEntity.isLocalData);
    EXPECT_EQ(rows.first().itineraryEntity.billnumber, "DEZ_LIST");
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryTripPlanListApp")).field(QStringLiteral("pageNo")), "1");
    int local = 0;
    for (const MyTripEntity &row : rows)
        local += row.itineraryEntity.isLocalData ? 1 : 0;
    EXPECT_EQ(local, 1);
    screenshot(QStringLiteral("trips-my-trips.png"));

    // The next page asks the server alone: the unsent plan is not merged again.
    list->refreshViewBeginRefreshingAction(TripPlanListViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().lastRequest(QStringLiteral("queryTripPlanListApp")).field(QStringLiteral("pageNo")) == "2"; }));
    QTest::qWait(100);
    local = 0;
    for (const MyTripEntity &row : list->dataSource().dataList)
        local += row.itineraryEntity.isLocalData ? 1 : 0;
    EXPECT_EQ(local, 1);

    // Swiping the unsent plan away asks, then removes it from the list and the store.
    MyTripListCell *cell = list->cellForEntry(0);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->rightUtilityButtons().size(), 1);
    EXPECT_EQ(cell->rightUtilityButtons().first()->titleForState(RQBaseButton::Normal), "删除");
    cell->rightUtilityButtonHandler(cell->rightUtilityButtons().first());
    ASSERT_TRUE(answer(QStringLiteral("deleteTripQuestion"), QStringLiteral("删除")));
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("删除成功"); }));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_FALSE(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_LIST")));
    for (const MyTripEntity &row : list->dataSource().dataList)
        EXPECT_NE(row.itineraryEntity.billnumber, "DEZ_LIST");
}

// A refused trip list says why, with the server's text, and keeps the rows it shows; only a later
// page that brings nothing is the end of the pages.
TEST_F(TripScreensTest, ARefusedTripListSaysWhyWhileTheEndOfThePagesSaysSo)
{
    const QJsonObject busy = DemoEnvelope::failure(QStringLiteral("SYS0001"), QStringLiteral("系统繁忙"));
    m_session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"), busy, 1);
    auto *list = new TripPlanListViewController();
    show(list);
    // Nothing to show: the text in the HUD over the list's no-data picture, which says nothing of
    // its own.
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("系统繁忙"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return !list->isRefreshingOrLoadingState() && list->warningView() && list->warningView()->isVisible();
    }));
    EXPECT_EQ(list->warningView()->currentLoadingState(), RQWarningView::NoData);
    EXPECT_EQ(list->warningView()->errorLabel()->text(), QString());
    RQProgressHUB::dismiss();

    list->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty() && !list->isRefreshingOrLoadingState(); }));
    const qsizetype shown = list->dataSource().dataList.size();
    RQProgressHUB::dismiss();

    // A refused pull: the rows stay and the text is shown, not the end of the pages.
    m_session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"), busy, 1);
    list->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("系统繁忙"); })) << hudText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshingOrLoadingState(); }));
    EXPECT_EQ(list->dataSource().dataList.size(), shown);
    RQProgressHUB::dismiss();

    // Loading more past the last plan is the end of the pages.
    list->beginRefreshing(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshingOrLoadingState(); }));
    list->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("没有更多加载数据了"); })) << hudText().toStdString();
    EXPECT_EQ(list->dataSource().dataList.size(), shown);
}

// A row of my trips opens its plan, and a row of a chooser previews its plan read-only; both
// are made through the screen registry.
TEST_F(TripScreensTest, TripRowsOpenTheirPlansThroughTheRegistry)
{
    storeLocalPlan(QStringLiteral("DEZ_ROW"));
    auto *list = new TripPlanListViewController();
    show(list);
    ASSERT_TRUE(waitUntil([&] { return !list->dataSource().dataList.isEmpty() && !list->isRefreshingOrLoadingState(); }));
    ASSERT_EQ(list->dataSource().dataList.first().itineraryEntity.billnumber, "DEZ_ROW");
    {
        const tvx::test::TripPlanRoadSpy planRoad;
        ASSERT_TRUE(tapOnWindow(list->cellForEntry(0)));
        TripPlanViewController *plan = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(m_navigation->topViewController())) != nullptr; }));
        EXPECT_EQ(plan->billNumber(), "DEZ_ROW");
        EXPECT_TRUE(plan->isEnabled());
        ASSERT_EQ(planRoad.opened().size(), 1);
        EXPECT_EQ(planRoad.opened().first(),
                  (QVariantMap{{QStringLiteral("billNumber"), QStringLiteral("DEZ_ROW")}, {QStringLiteral("isLocalData"), true}}));
    }
    m_navigation->popToViewController(list, false);

    auto *chooser = new TripPlanListViewController(2);
    chooser->setCellSelectedBlock([](TripPlanListViewController *, const QList<MyTripEntity> &) {});
    show(chooser);
    ASSERT_TRUE(waitUntil([&] { return !chooser->dataSource().dataList.isEmpty() && !chooser->isRefreshingOrLoadingState(); }));
    const ItineraryEntity shown = chooser->dataSource().dataList.first().itineraryEntity;
    const tvx::test::TripPlanRoadSpy planRoad;
    ASSERT_TRUE(tapOnWindow(chooser->cellForEntry(0)));
    TripPlanViewController *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = qobject_cast<TripPlanViewController *>(m_navigation->topViewController())) != nullptr; }));
    // The preview shows the plan the row holds, and nothing on it can be changed.
    EXPECT_FALSE(preview->isEnabled());
    ASSERT_TRUE(preview->dataSource());
    EXPECT_EQ(preview->dataSource()->billnumber, shown.billnumber);
    ASSERT_EQ(planRoad.opened().size(), 1);
    EXPECT_EQ(planRoad.opened().first().value(QStringLiteral("billNumber")).toString(), shown.billnumber);
    EXPECT_TRUE(planRoad.opened().first().value(QStringLiteral("itineraryEntity")).canConvert<ItineraryEntity>());
}

TEST_F(TripScreensTest, TheMoveChooserLeavesOutTheCurrentPlanAndAsksForAChoice)
{
    ItineraryEntity current;
    current.billnumber = QStringLiteral("A202406000118");
    current.billmainid = QStringLiteral("900118");
    auto *chooser = new TripPlanListViewController(4);
    chooser->setCurrentItineraryEntity(current, false);
    chooser->setCurrentItineraryEntityDisplay(false);
    MyTripEntityParam param;
    param.billnumber = current.billnumber;
    chooser->setRequestParam(param);
    QList<MyTripEntity> handed;
    chooser->setCellSelectedBlock([&](TripPlanListViewController *, const QList<MyTripEntity> &chosen) { handed = chosen; });
    show(chooser);
    EXPECT_EQ(chooser->title(), "选择行程单");
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState(); }));
    for (const MyTripEntity &row : chooser->dataSource().dataList)
        EXPECT_NE(row.itineraryEntity.billnumber, "A202406000118");
    ASSERT_FALSE(chooser->dataSource().dataList.isEmpty());
    EXPECT_EQ(chooser->tableView()->numberOfSections(), chooser->dataSource().dataList.size());
    ASSERT_TRUE(chooser->bottomButtonView());
    auto *ok = chooser->bottomButtonView()->findChild<QAbstractButton *>();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "转移至");
    ASSERT_TRUE(tapOnWindow(ok));
    EXPECT_EQ(hudText(), "请选择行程单");
    screenshot(QStringLiteral("trips-chooser.png"));
    // A row shows its end date as the date alone and, in place of its status, the selection
    // button's picture; a tap on it marks the row chosen.
    MyTripListCell *first = chooser->cellForEntry(0);
    ASSERT_TRUE(first);
    const RQDate end = chooser->dataSource().dataList.first().itineraryEntity.endDate();
    EXPECT_EQ(first->findChild<QLabel *>(QStringLiteral("tripListEndDate"))->text(), end.dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
    EXPECT_FALSE(first->selectedButton()->icon().isNull());
    EXPECT_TRUE(first->selectedButton()->text().isEmpty());
    EXPECT_FALSE(first->selectedButton()->isChecked());
    ASSERT_TRUE(tapOnWindow(first->selectedButton()));
    ASSERT_EQ(chooser->selectedArray().size(), 1);
    first = chooser->cellForEntry(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->selectedButton()->isChecked());
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    EXPECT_TRUE(chooser->selectedArray().isEmpty());
    // Choosing twice in single choice leaves nothing chosen; once hands it back.
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    EXPECT_TRUE(chooser->selectedArray().isEmpty());
    // A load of the first page starts the choice again.
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    ASSERT_EQ(chooser->selectedArray().size(), 1);
    const int loads = m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp"));
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanListApp")) > loads
                                       && !chooser->isRefreshingOrLoadingState(); }));
    ASSERT_TRUE(waitUntil([&] { return chooser->selectedArray().isEmpty(); }));
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    chooser->pressOKButton();
    ASSERT_EQ(handed.size(), 1);
}

// With the caller's plan shown first, its section and the next carry the standard titled header.
TEST_F(TripScreensTest, TheChoosersCurrentAndOtherTripsHaveStandardHeaders)
{
    ItineraryEntity current;
    current.billnumber = QStringLiteral("A202406000118");
    current.billmainid = QStringLiteral("900118");
    auto *chooser = new TripPlanListViewController(2);
    chooser->setCurrentItineraryEntity(current, false);
    chooser->setCellSelectedBlock([](TripPlanListViewController *, const QList<MyTripEntity> &) {});
    show(chooser);
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState() && chooser->tableView()->numberOfSections() >= 2; }));
    RQTableView *table = chooser->tableView();
    const QStringList titles{QStringLiteral("当前行程"), QStringLiteral("其他行程")};
    for (int section = 0; section < std::min(3, table->numberOfSections()); ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(chooser->tableViewHeightForHeaderInSection(table, section), section < 2 ? BaseSectionHeaderView::defaultHeight() : 10);
        std::unique_ptr<QWidget> header(chooser->tableViewViewForHeaderInSection(table, section));
        auto *titled = qobject_cast<BaseSectionHeaderView *>(header.get());
        EXPECT_EQ(titled ? titled->leftLabel()->text() : QString(), titles.value(section));
    }
}

TEST_F(TripScreensTest, TheRebookChooserTakesOnlyAPlanOfTheTicketsCompany)
{
    // The ticket's plan is of company C01; the rebook chooser lists the owner's plans.
    ItineraryEntity current;
    current.billnumber = QStringLiteral("A202406000118");
    current.companycode = QStringLiteral("C01");
    auto *chooser = new TripPlanListViewController(3);
    chooser->setCurrentItineraryEntity(current, false);
    MyTripEntityParam param;
    param.billnumber = current.billnumber;
    chooser->setRequestParam(param);
    QList<MyTripEntity> handed;
    chooser->setCellSelectedBlock([&](TripPlanListViewController *, const QList<MyTripEntity> &chosen) { handed = chosen; });
    show(chooser);
    ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState(); }));
    struct Case {
        QString company;
        bool taken;
    };
    // A plan without a company code counts as another company.
    for (const Case &each : {Case{QStringLiteral("C02"), false}, Case{QString(), false}, Case{QStringLiteral("C01"), true}}) {
        SCOPED_TRACE(each.company.toStdString());
        RQProgressHUB::dismiss();
        MyTripEntity other;
        other.itineraryEntity.billnumber = QStringLiteral("A202406000231");
        other.itineraryEntity.companycode = each.company;
        chooser->pressSelectedButtonWithEntity(other);
        if (each.taken) {
            EXPECT_EQ(chooser->selectedArray().size(), 1);
            chooser->pressSelectedButtonWithEntity(other);
        } else {
            EXPECT_EQ(hudText(), "只能改签到相同公司下的行程单中");
            EXPECT_TRUE(chooser->selectedArray().isEmpty());
        }
    }
    EXPECT_TRUE(handed.isEmpty());
}

// A plan of another company, refused by the rebook chooser, leaves the marks as they were: the
// plan chosen before stays ticked and is what 确定 hands back; with none chosen, none is ticked
// and 确定 still asks for a choice.
TEST_F(TripScreensTest, ARefusedPlanLeavesTheChoosersMarksAsTheyWere)
{
    auto row = [](const QString &billNumber, const QString &company, const QString &memo) {
        return QJsonObject{{QStringLiteral("billnumber"), billNumber}, {QStringLiteral("billmainid"), billNumber + QStringLiteral("-ID")},
                           {QStringLiteral("loginname"), QStringLiteral("demo")}, {QStringLiteral("finishflag"), 2},
                           {QStringLiteral("companyid"), company}, {QStringLiteral("companycode"), company},
                           {QStringLiteral("tbegindate"), QStringLiteral("2026-12-20")}, {QStringLiteral("tenddate"), QStringLiteral("2026-12-23")},
                           {QStringLiteral("memo"), memo}};
    };
    const QJsonArray rows{row(QStringLiteral("A202406000118"), QStringLiteral("TVX-C001"), QStringLiteral("上海客户年中回访")),
                          row(QStringLiteral("A202406000305"), QStringLiteral("TVX-C001"), QStringLiteral("广州渠道大会")),
                          row(QStringLiteral("A202406000999"), QStringLiteral("TVX-C002"), QStringLiteral("华东分公司年会"))};
    // Taps the mark of a row as a user does: the mark is what lies under the finger.
    const auto tapMark = [&](TripPlanListViewController *chooser, qsizetype entry) {
        MyTripListCell *cell = chooser->cellForEntry(entry);
        if (!cell)
            return false;
        QPushButton *mark = cell->selectedButton();
        const QPoint at = mark->mapTo(m_window.get(), mark->rect().center());
        EXPECT_EQ(m_window->childAt(at), mark) << "the mark of row " << entry << " is covered";
        return tapOnWindow(mark);
    };
    const auto ticked = [&](TripPlanListViewController *chooser, qsizetype entry) {
        QCoreApplication::processEvents();
        MyTripListCell *cell = chooser->cellForEntry(entry);
        return cell && cell->selectedButton()->isChecked();
    };
    for (const bool choseBefore : {true, false}) {
        SCOPED_TRACE(choseBefore ? "a plan chosen before" : "nothing chosen before");
        m_session.backend().clearScriptedReplies();
        m_session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), rows}, {QStringLiteral("total"), 3}}), 1);
        ItineraryEntity current;
        current.billnumber = QStringLiteral("A202406000118");
        current.companycode = QStringLiteral("TVX-C001");
        auto *chooser = new TripPlanListViewController(3);
        chooser->setCurrentItineraryEntity(current, false);
        QList<MyTripEntity> handed;
        int calls = 0;
        chooser->setCellSelectedBlock([&](TripPlanListViewController *, const QList<MyTripEntity> &chosen) {
            handed = chosen;
            ++calls;
        });
        show(chooser);
        ASSERT_TRUE(waitUntil([&] { return !chooser->isRefreshingOrLoadingState() && chooser->dataSource().dataList.size() == 2; }));
        ASSERT_TRUE(waitUntil([&] { return chooser->cellForEntry(1) != nullptr; }));
        // Entry 0 is 广州渠道大会 (the same company), entry 1 the other company's plan.
        ASSERT_EQ(chooser->dataSource().dataList.at(1).itineraryEntity.billnumber, QStringLiteral("A202406000999"));
        if (choseBefore) {
            ASSERT_TRUE(tapMark(chooser, 0));
            ASSERT_TRUE(waitUntil([&] { return ticked(chooser, 0); }));
        }
        RQProgressHUB::dismiss();
        ASSERT_TRUE(tapMark(chooser, 1));
        ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("只能改签到相同公司下的行程单中"); })) << hudText().toStdString();
        EXPECT_FALSE(ticked(chooser, 1)) << "the refused plan is drawn chosen";
        EXPECT_EQ(ticked(chooser, 0), choseBefore);
        RQProgressHUB::dismiss();
        auto *ok = qobject_cast<BottomButtonView *>(chooser->bottomButtonView());
        ASSERT_TRUE(ok);
        ASSERT_TRUE(tapOnWindow(ok->button()));
        if (choseBefore) {
            ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
            ASSERT_EQ(handed.size(), 1);
            EXPECT_EQ(handed.first().itineraryEntity.billnumber, QStringLiteral("A202406000305"));
        } else {
            ASSERT_TRUE(waitUntil([] { return hudText() == QStringLiteral("请选择行程单"); })) << hudText().toStdString();
            EXPECT_EQ(calls, 0);
        }
        m_navigation->popToRootViewControllerAnimated(false);
        QApplication::processEvents();
    }
}

TEST_F(TripScreensTest, AnApprovedCarMovesToAnotherPlanAndTheScreenOffersToEnd)
{
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->detailDataSource().has_value() || m_session.backend().requestCount(QStringLiteral("queryBillFlowApp")) > 0; }));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource() && !screen->dataSource()->carinfoList.isEmpty(); }));
    QTest::qWait(100);
    const BaseTripEntity *car = nullptr;
    for (const BaseTripEntity *node : screen->dataSource()->allEntityList()) {
        if (node->tripType() == 8)
            car = node;
    }
    ASSERT_TRUE(car);
    // Approved plan of the owner: the car (status 7) may move.
    EXPECT_TRUE(screen->isMyself()) << screen->detailDataSource().has_value();
    EXPECT_TRUE(car->canMoveNodeStatus());
    EXPECT_EQ(screen->dataSource()->finishflag, 2);
    EXPECT_TRUE(screen->modifyTypeWithEntity(*car) & 4);
    std::unique_ptr<BaseTripEntity> moved(car->clone());
    // Its row offers "转移".
    RQTableView *table = screen->tableView();
    QStringList titles;
    for (int section = 0; section < table->numberOfSections() && titles.isEmpty(); ++section) {
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
            table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
            QCoreApplication::processEvents();
            auto *cell = qobject_cast<TripPlanBaseCell *>(table->cellForRowAtIndexPath(path));
            if (cell && cell->dataSource() && cell->dataSource()->tripType() == 8) {
                for (RQBaseButton *button : cell->rightUtilityButtons())
                    titles << button->titleForState(RQBaseButton::Normal);
                break;
            }
        }
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("转移"))) << titles.join(QLatin1Char(',')).toStdString();
    screen->nodeOperateWithEntity(*moved, TripPlanBaseCell::TagMove);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TripPlanListViewController *>(m_navigation->viewControllers().last()); }));
    auto *chooser = qobject_cast<TripPlanListViewController *>(m_navigation->viewControllers().last());
    ASSERT_TRUE(waitUntil([&] { return !chooser->dataSource().dataList.isEmpty(); }));
    chooser->pressSelectedButtonWithEntity(chooser->dataSource().dataList.first());
    chooser->pressOKButton();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("changeTripPlanItemApp")) == 1; }));
    const DemoRequestRecord move = m_session.backend().lastRequest(QStringLiteral("changeTripPlanItemApp"));
    EXPECT_EQ(move.field(QStringLiteral("oldbillnumber")), "A202406000118");
    EXPECT_FALSE(move.field(QStringLiteral("carinfo")).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().last() == screen; }));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource() && screen->dataSource()->carinfoList.isEmpty(); }));
    // The rest may all be closed: the screen offers to end the plan.
    if (!screen->dataSource()->canCloseTrip()) {
        EXPECT_TRUE(waitUntil([&] { return alertNamed(QStringLiteral("closeTripQuestion")) != nullptr; }));
    }
}

// The move check's list leaves out the plan shown: a list holding only that plan says that no
// plan takes the node, as an empty one does; another sent plan opens the chooser.
TEST_F(TripScreensTest, WithoutAnotherPlanTheMoveSaysSo)
{
    auto row = [](const QString &billNumber) {
        return QJsonObject{{QStringLiteral("billnumber"), billNumber}, {QStringLiteral("billmainid"), billNumber + QStringLiteral("-ID")},
                           {QStringLiteral("tbegindate"), QStringLiteral("2026-12-20")}, {QStringLiteral("tenddate"), QStringLiteral("2026-12-23")},
                           {QStringLiteral("memo"), QStringLiteral("杭州客户拜访")}};
    };
    const struct {
        const char *name;
        QJsonArray rows;
        bool chooser;
    } cases[] = {
        {"none", QJsonArray(), false},
        {"only the plan shown", QJsonArray{row(QStringLiteral("A1"))}, false},
        {"another plan", QJsonArray{row(QStringLiteral("A1")), row(QStringLiteral("A2"))}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_session.backend().clearScriptedReplies();
        m_session.backend().scriptReply(QStringLiteral("queryTripPlanListApp"),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), c.rows}}), 1);
        RQProgressHUB::dismiss();
        ItineraryEntity plan = localPlan(QStringLiteral("A1"));
        plan.isLocalData = false;
        plan.finishflag = 2;
        auto *screen = TripPlanViewController::tripPlanWithItineraryEntity(plan);
        show(screen);
        screen->pressDidMoveNodeWithEntity(*plan.allEntityList().first(), [] {});
        if (c.chooser) {
            EXPECT_TRUE(waitUntil([&] { return qobject_cast<TripPlanListViewController *>(m_navigation->viewControllers().last()); }));
            EXPECT_EQ(m_navigation->viewControllers().last()->title(), "选择行程单");
        } else {
            ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("没有找到可合并入的行程"); }));
            QTest::qWait(100);
            EXPECT_EQ(m_navigation->viewControllers().last(), screen);
        }
        m_navigation->popToRootViewControllerAnimated(false);
        QApplication::processEvents();
    }
}

// A server plan whose added node the server already holds from a lost reply: the guard of the
// screen's own actions reloads the plan, the guard of the bar's submits says so and leaves.
TEST_F(TripScreensTest, TheBarsSubmitLeavesAServerPlanTheGuardFoundAndTheScreensActionsReload)
{
    for (const bool barSubmit : {false, true}) {
        SCOPED_TRACE(barSubmit);
        ItineraryEntity plan = localPlan(QStringLiteral("A20261220%1").arg(int(barSubmit)));
        plan.isLocalData = false;
        plan.finishflag = 2;
        BaseTripEntity *added = plan.allMutableEntityList().first();
        added->isLocalData = true;
        added->itemrecordid = QStringLiteral("ADDED-%1").arg(int(barSubmit));
        ASSERT_FALSE(TripDataBaseManager::updateFailedTripDataWithUUID(added->itemrecordid, 1).has_value());
        m_session.backend().scriptReply(QStringLiteral("queryBillRecordIdListApp"),
                                        DemoEnvelope::success(QJsonObject{{QStringLiteral("fitemrecordidlist"), QJsonArray{added->itemrecordid}}}), 1);
        auto *screen = TripPlanViewController::tripPlanWithItineraryEntity(plan);
        show(screen);
        bool ran = false;
        screen->checkServerExistThen([&ran] { ran = true; }, barSubmit);
        if (barSubmit) {
            ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().size() == 1; }));
            EXPECT_EQ(hudText(), QStringLiteral("当前节点已经在服务器存在"));
        } else {
            // The message, then the plan asked for again, the screen kept.
            ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryTripPlanApp")) > 0; }));
            EXPECT_EQ(m_navigation->viewControllers().last(), screen);
            m_navigation->popViewControllerAnimated(false);
        }
        EXPECT_FALSE(ran);
        RQProgressHUB::dismiss();
    }
}

TEST_F(TripScreensTest, ReasonsOfAHundredCharactersPassAndLongerOnesAreRefused)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    RQProgressHUB::setMainWindow(&window);
    // Told while the alert is still up: it closes once its caller has heard.
    struct Listener : RQCustomAlertViewDelegate {
        QStringList heard;
        QPointer<RQCustomAlertView> alert;
        QString closedMark() const { return alert && alert->isClosed() ? QStringLiteral(" after closing") : QString(); }
        void customAlertViewDidFillInText(const QString &text, qint64, qint64 type) override { heard << QString::number(type) + text + closedMark(); }
        void customAlertViewDidSelectCancelButtonWithType(qint64 type) override { heard << QStringLiteral("cancel%1").arg(type) + closedMark(); }
    } listener;
    struct ReasonCase {
        qint64 type;
        QString text;
        QString message; // empty: accepted
    };
    const QList<ReasonCase> cases = {
        {0, QString(100, QChar(u'延')), QString()},
        {1, QString(101, QChar(u'超')), QStringLiteral("事由不能超过100字")},
        {2, QString(), QStringLiteral("请填写退票事由")},
        {0, QStringLiteral("   "), QString()},
    };
    for (const ReasonCase &each : cases) {
        SCOPED_TRACE(each.type);
        RQProgressHUB::dismiss();
        listener.heard.clear();
        QStringList blocks;
        auto *alert = new RQCustomAlertView();
        listener.alert = alert;
        alert->setMDelegate(&listener);
        alert->showWithType(each.type);
        alert->setAlertViewBlock([&](qint64 type, qint64, const QString &text) { blocks << QString::number(type) + text; });
        EXPECT_EQ(alert->content()->titleLabel()->text(), RQCustomAlertView::titleWithType(each.type));
        alert->textView()->setPlainText(each.text);
        alert->pressOKButton();
        if (each.message.isEmpty()) {
            EXPECT_EQ(listener.heard, QStringList{QString::number(each.type) + each.text});
            EXPECT_EQ(blocks, QStringList{QString::number(each.type) + each.text});
            EXPECT_TRUE(alert->isClosed());
        } else {
            EXPECT_EQ(hudText(), each.message);
            EXPECT_TRUE(listener.heard.isEmpty());
            EXPECT_FALSE(alert->isClosed());
            alert->pressCancelButton();
            EXPECT_EQ(listener.heard, QStringList{QStringLiteral("cancel%1").arg(each.type)});
            EXPECT_TRUE(blocks.isEmpty());
            EXPECT_TRUE(alert->isClosed());
        }
    }
    RQProgressHUB::setMainWindow(nullptr);
}

TEST_F(TripScreensTest, EditingAPlansReasonIsStoredAndShown)
{
    storeLocalPlan(QStringLiteral("DEZ_EDIT"));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_EDIT"), true);
    show(screen);
    QTest::qWait(300);
    EXPECT_TRUE(tapOnWindow(screen->headerView()->editButton()));

    RQEditTripPlanViewController *edit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (edit = qobject_cast<RQEditTripPlanViewController *>(m_navigation->viewControllers().last())); }));
    EXPECT_EQ(edit->title(), "修改");
    // A local plan offers both dates and the reason.
    EXPECT_EQ(edit->cellTypeArray(), (QList<qint64>{0, 1, 2}));
    // The dates are chooser rows with their arrow; the reason is the booking forms' reason row,
    // with its counter and the keyboard bar that ends typing with "完成".
    for (int row : {0, 1}) {
        auto *date = qobject_cast<RQBillLabelImageViewCell *>(edit->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(date) << row;
        EXPECT_TRUE(date->arrowLabel()->isVisible()) << row;
        EXPECT_EQ(date->headLabel()->text(), row == 0 ? QStringLiteral("去程日期") : QStringLiteral("返程日期"));
        EXPECT_EQ(date->tailLabel()->text(), row == 0 ? QStringLiteral("2026-12-20") : QStringLiteral("2026-12-23"));
    }
    auto *reasonRow = qobject_cast<RQFlightComfirmInfoReasonCell *>(edit->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(reasonRow);
    ASSERT_EQ(edit->reasonView(), reasonRow->textView());
    EXPECT_EQ(reasonRow->textCountLabel()->text(), QStringLiteral("6/100"));
    auto *keyboardBar = qobject_cast<XKeyboardInputAccessoryView *>(reasonRow->textView()->inputAccessoryView());
    ASSERT_TRUE(keyboardBar);
    EXPECT_EQ(keyboardBar->rightButton()->text(), QStringLiteral("完成"));
    screenshot(QStringLiteral("trips-edit-plan.png"));
    ASSERT_TRUE(edit->reasonView());
    edit->reasonView()->setPlainText(QString(101, QChar(u'事')));
    EXPECT_EQ(reasonRow->textCountLabel()->text(), QStringLiteral("101/100"));
    edit->pressOKButton();
    EXPECT_EQ(hudText(), "出差事由不能大于100个字");
    EXPECT_EQ(m_navigation->viewControllers().last(), edit);
    tvx::test::replaceText(edit->reasonView(), QStringLiteral("新事由"));
    edit->pressOKButton();
    EXPECT_EQ(hudText(), "修改成功");
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    ASSERT_TRUE(waitUntil([&] { return m_navigation->viewControllers().last() == screen; }));
    EXPECT_EQ(screen->dataSource()->memo, "新事由");
    QString shown;
    for (const auto &[caption, value] : screen->headerView()->rows()) {
        if (caption == QStringLiteral("出差事由"))
            shown = value;
    }
    QStringList all;
    for (const auto &[caption, value] : screen->headerView()->rows())
        all << caption + QLatin1Char('=') + value;
    EXPECT_EQ(shown, "新事由") << all.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TripDataBaseManager::dataItineraryEntityWithBillNumber(QStringLiteral("DEZ_EDIT"))->memo, "新事由");
}

// A server plan's stored edit only widens: dates inside it keep it, dates outside stretch it,
// and the plan screen is handed back what the store holds.
TEST_F(TripScreensTest, AServerPlansStoredEditOnlyWidens)
{
    struct Case {
        const char *begin;
        const char *end;
        const char *storedBegin;
        const char *storedEnd;
    };
    const Case cases[] = {
        {"2026-12-22", "2026-12-24", "2026-12-20", "2026-12-26"}, // narrower: kept as stored
        {"2026-12-18", "2026-12-28", "2026-12-18", "2026-12-28"}, // wider on both sides
        {"2026-12-21", "2026-12-29", "2026-12-20", "2026-12-29"}, // later end only
    };
    int n = 0;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.begin);
        // A pending server plan whose dates a booking widened on the device before.
        ItineraryEntity plan;
        plan.billnumber = QStringLiteral("A20261200090%1").arg(++n);
        plan.isLocalData = false;
        plan.finishflag = 3;
        plan.memo = QStringLiteral("杭州客户拜访");
        ASSERT_FALSE(TripDataBaseManager::updateServerItineraryWithBillNumber(plan.billnumber, QStringLiteral("2026-12-20"),
                                                                              QStringLiteral("2026-12-26"), std::nullopt, false));
        plan.setTbegindate(QStringLiteral("2026-12-20"));
        plan.setTenddate(QStringLiteral("2026-12-26"));
        auto *edit = new RQEditTripPlanViewController();
        edit->setDataSource(plan);
        std::optional<ItineraryEntity> handedBack;
        edit->setDismissBlock([&](const ItineraryEntity &edited) { handedBack = edited; });
        show(edit);
        EXPECT_EQ(edit->cellTypeArray(), (QList<qint64>{0, 1, 2}));
        edit->chooseDate(0, RQDate::dateWithDoBestRecognizedDateString(QString::fromLatin1(each.begin)));
        edit->chooseDate(1, RQDate::dateWithDoBestRecognizedDateString(QString::fromLatin1(each.end)));
        edit->pressOKButton();
        EXPECT_EQ(hudText(), "修改成功");
        const std::optional<ItineraryEntity> stored = TripDataBaseManager::dataItineraryUpdateEntityWithBillNumber(plan.billnumber);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->tbegindateValue().left(10), each.storedBegin);
        EXPECT_EQ(stored->tenddateValue().left(10), each.storedEnd);
        ASSERT_TRUE(handedBack);
        EXPECT_EQ(handedBack->tbegindateValue().left(10), each.storedBegin);
        EXPECT_EQ(handedBack->tenddateValue().left(10), each.storedEnd);
    }
}

// Each of a plan's dates is picked on the calendar opened by name, within the window the other
// date leaves, and the day picked comes back to its row.
TEST_F(TripScreensTest, APlansDatesArePickedOnTheCalendarOpenedByName)
{
    const tvx::test::StandInOpenings opened = tvx::test::recordOpenings(RQCalendarViewController::kScreenName);
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("A202612000902");
    plan.isLocalData = false;
    plan.finishflag = 3;
    plan.memo = QStringLiteral("杭州客户拜访");
    plan.setTbegindate(QStringLiteral("2026-12-20"));
    plan.setTenddate(QStringLiteral("2026-12-26"));
    auto *edit = new RQEditTripPlanViewController();
    edit->setDataSource(plan);
    show(edit);
    ASSERT_EQ(edit->cellTypeArray(), (QList<qint64>{0, 1, 2}));
    struct Case
    {
        qint64 row;
        QVariantMap arguments; // those the calendar must be given
        const char *picked;
    };
    const Case cases[] = {
        {RQEditTripPlanViewController::BeginDate,
         {{"title", QStringLiteral("去程日期")}, {"beginDate", QStringLiteral("2026-12-20")}, {"latestDate", QStringLiteral("2026-12-26")}},
         "2026-12-22"},
        {RQEditTripPlanViewController::EndDate,
         {{"title", QStringLiteral("返程日期")}, {"beginDate", QStringLiteral("2026-12-26")}, {"earliestDate", QStringLiteral("2026-12-22")}},
         "2026-12-24"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.picked);
        opened->clear();
        const RQIndexPath at = RQIndexPath::indexPathForRow(int(each.row), 0);
        ASSERT_TRUE(waitUntil([&] { return edit->tableView()->cellForRowAtIndexPath(at) != nullptr; }));
        ASSERT_TRUE(tapOnWindow(edit->tableView()->cellForRowAtIndexPath(at)));
        ASSERT_TRUE(waitUntil([&] { return opened->size() == 1 && m_navigation->viewControllers().last() == opened->first().screen; }));
        for (auto given = each.arguments.cbegin(); given != each.arguments.cend(); ++given) {
            EXPECT_EQ(opened->first().arguments.value(given.key()), given.value()) << given.key().toStdString();
        }
        RQScreenRegistry::handBack(opened->first().screen,
                                   RQCalendarViewController::resultOfDays(RQDate::dateWithDoBestRecognizedDateString(QLatin1String(each.picked)),
                                                                          RQDate()));
        m_navigation->popViewControllerAnimated(false);
    }
    EXPECT_EQ(edit->dataSource().tbegindateValue().left(10), "2026-12-22");
    EXPECT_EQ(edit->dataSource().tenddateValue().left(10), "2026-12-24");
}

TEST_F(TripScreensTest, WithoutAPermissionRecordTheContainerShowsTheSupplementPageWhateverKindItWasOpenedFor)
{
    // The layers below the screens speak through the one HUD, as in the application.
    RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                          [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                          [] { RQProgressHUB::dismiss(); }});
    const auto uninstall = qScopeGuard([] { RQHUDPrompt::install({}); });
    for (qint64 kind : {BusinessTravelBookingBaseViewController::Flight, BusinessTravelBookingBaseViewController::Train}) {
        SCOPED_TRACE(kind);
        // Signed in, but the booking permissions could not be fetched.
        if (std::optional<UserInfo> user = UserInfo::userInfo()) {
            user->permissiondata = UserPermission();
            user->save();
        }
        RQProgressHUB::dismiss();
        m_session.backend().injectFault(QStringLiteral("getUserBusiessInfo"), DemoFault::httpError(), 1);
        auto *container = new BusinessTravelBookingBaseViewController(kind);
        show(container);
        ASSERT_TRUE(waitUntil([&] { return container->currentViewController() != nullptr; }));
        // The fetch says so; no booking page opens without knowing it is opened.
        EXPECT_EQ(hudText(), UserBusiessInfoRequest::failureMessage());
        EXPECT_EQ(container->type(), BusinessTravelBookingBaseViewController::Item);
        EXPECT_EQ(container->currentViewController(), container->viewControllerWithType(BusinessTravelBookingBaseViewController::Item));
        EXPECT_TRUE(container->currentViewController()->isVisible());
        EXPECT_FALSE(container->viewControllerWithType(kind)->isVisible());
        EXPECT_EQ(container->title(), container->currentViewController()->title());
        m_session.backend().clearFaults();
    }
}

TEST_F(TripScreensTest, TheBudgetButtonOpensThePlansBudgetDetail)
{
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->headerView() && screen->headerView()->budgeButton()->isVisibleTo(screen); }));
    ASSERT_TRUE(tapOnWindow(screen->headerView()->budgeButton()));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQBudgetDetailController *>(m_navigation->viewControllers().last()); }));
    auto *budget = qobject_cast<RQBudgetDetailController *>(m_navigation->viewControllers().last());
    EXPECT_EQ(budget->title(), "预算详情");
    // Read for the plan's own number and begin date, and shown once answered.
    ASSERT_TRUE(waitUntil([&] { return budget->budgetEntity().has_value(); }));
    const auto request = m_session.backend().lastRequest(QStringLiteral("queryBudgetApp"));
    EXPECT_EQ(request.field(QStringLiteral("billmaininfo")), "A202406000118");
    EXPECT_EQ(request.field(QStringLiteral("date")), "2024-06-03");
}

TEST_F(TripScreensTest, TheReasonListShowsEachRecordedReasonInOrder)
{
    QWidget host;
    host.resize(375, 600);
    auto *reasons = new RQTripReasonView(&host);
    reasons->setGeometry(10, 20, 355, 0);
    EXPECT_EQ(reasons->reasonViewGap(), 5);
    host.show();
    auto listed = [&] {
        QStringList captions;
        for (RQTripReasonLabelView *row : reasons->rows())
            captions << row->leftLabel()->text() + QLatin1Char('=') + row->rightLabel()->text();
        return captions;
    };

    FlightsEntity flight;
    flight.explain = QStringLiteral("行程取消");
    flight.status = 50202;
    flight.overrankflag = QStringLiteral("1");
    flight.overmemo = QStringLiteral("会议临时提前");
    flight.delayflag = QStringLiteral("1");
    flight.delaymemo = QStringLiteral("客户要求延后");
    reasons->setDataSource(flight);
    EXPECT_EQ(listed(), QStringList({"退票事由=行程取消", "延期事由=客户要求延后", "超标事由=会议临时提前"}));
    EXPECT_TRUE(reasons->isVisible());
    EXPECT_EQ(reasons->pos(), QPoint(10, 20));
    EXPECT_EQ(reasons->width(), 355);
    int bottom = 0;
    for (RQTripReasonLabelView *row : reasons->rows()) {
        EXPECT_EQ(row->y(), bottom);
        EXPECT_EQ(row->width(), 355);
        bottom = row->geometry().bottom() + 1 + 5;
    }
    EXPECT_EQ(reasons->height(), bottom);

    // A long reason wraps, and its row grows to hold it.
    flight.status = 50201;
    flight.explain = QString(60, QChar(0x9000));
    reasons->setDataSource(flight);
    RQTripReasonLabelView *first = reasons->rows().value(0);
    ASSERT_TRUE(first);
    EXPECT_GT(first->height(), RQTripReasonLabelView::kCaptionHeight);
    EXPECT_GE(first->height(), first->rightLabel()->geometry().bottom() + 1);

    // An explanation only counts while the ticket is refunded or being refunded.
    flight.status = 50200;
    flight.overrankflag.clear();
    flight.delayflag.clear();
    reasons->setDataSource(flight);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(reasons->isHidden());
    EXPECT_EQ(reasons->height(), 0);

    OtherEntity other;
    other.rflag = QStringLiteral("Y");
    other.memo = QStringLiteral("市内交通");
    reasons->setDataSource(other);
    EXPECT_EQ(listed(), QStringList({"补单事由=市内交通"}));
    EXPECT_TRUE(reasons->isVisible());
}

// A flight or train row carries its number alone, whoever travels; an other row its reason, or
// nothing without one, also when it is a row filled again after another node.
TEST_F(TripScreensTest, RouteRowsShowTheirNumberAndOtherRowsTheirReason)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_ROW_TEXTS"));
    FlightsEntity second = plan.flightinfoList.first();
    second.passengername = QStringLiteral("李娜");
    plan.addEntity(second);
    TrainEntity train;
    train.trainnumber = QStringLiteral("G7");
    train.passengername = QStringLiteral("张三");
    train.fromcityname = QStringLiteral("杭州");
    train.tocityname = QStringLiteral("上海");
    train.begintime = QStringLiteral("2026-12-21 09:00");
    train.endtime = QStringLiteral("2026-12-21 10:00");
    plan.addEntity(train);
    OtherEntity silent;
    silent.amount = QStringLiteral("30");
    silent.begintime = QStringLiteral("2026-12-23");
    silent.otherList = QStringLiteral("客户拜访停车费");
    plan.addEntity(silent);
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_ROW_TEXTS"), true);
    show(screen);
    ASSERT_TRUE(screen->dataSource());
    RQTableView *table = screen->tableView();
    QStringList flights;
    QStringList trains;
    QStringList others;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
            table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
            QCoreApplication::processEvents();
            BaseTableViewCell *cell = table->cellForRowAtIndexPath(path);
            if (auto *flight = qobject_cast<TripPlanPlainCell *>(cell))
                flights << flight->plainIDLabel()->text();
            else if (auto *trainRow = qobject_cast<TripPlanTrainCell *>(cell))
                trains << trainRow->checiLabel()->text();
            else if (auto *other = qobject_cast<TripPlanOtherCell *>(cell))
                others << other->delayReasonLabel()->text();
        }
    }
    EXPECT_EQ(flights, (QStringList{QStringLiteral("MU5461"), QStringLiteral("MU5461")}));
    EXPECT_EQ(trains, QStringList{QStringLiteral("G7")});
    others.sort();
    EXPECT_EQ(others, (QStringList{QString(), QStringLiteral("事由: 市内交通")}));

    // One other row filled with each node in turn, as a row scrolled away is filled again.
    std::unique_ptr<TripPlanBaseCell> reused(TripPlanBaseCell::xibViewWithDataSource(plan.otherList.first(), plan, nullptr,
                                                                                      false, false, false, false));
    auto *otherRow = qobject_cast<TripPlanOtherCell *>(reused.get());
    ASSERT_TRUE(otherRow);
    for (const OtherEntity &each : plan.otherList) {
        otherRow->setDataSource(each);
        EXPECT_EQ(otherRow->delayReasonLabel()->text(), each.memo.isEmpty() ? QString() : QStringLiteral("事由: ") + each.memo);
    }
}

// Flight and train rows draw the arrow between their cities, with the status above it and the
// number below it, both centred on it; a flight's day stands under its take-off time, so a
// flight landing the next day never reads as landing on its day of departure.
TEST_F(TripScreensTest, RouteRowsDrawTheArrowBetweenTheCitiesAndTheFlightsDayByItsTakeOff)
{
    // A row as wide as the phone's list lays itself out.
    const auto layOut = [](QWidget *row, double height) {
        row->resize(375, int(height));
        QResizeEvent resized(row->size(), QSize());
        QCoreApplication::sendEvent(row, &resized);
    };
    ItineraryEntity plan;
    plan.billnumber = QStringLiteral("DEZ_ROUTE");
    FlightsEntity transfer;
    transfer.flightnum = QStringLiteral("MU707");
    transfer.takeofftime = QStringLiteral("20261217220000");
    transfer.landingtime = QStringLiteral("20261218104200");
    transfer.fromcityname = QStringLiteral("北京");
    transfer.tocityname = QStringLiteral("伦敦");
    TrainEntity train;
    train.trainnumber = QStringLiteral("G7");
    train.fromcityname = QStringLiteral("杭州");
    train.tocityname = QStringLiteral("上海");
    train.begintime = QStringLiteral("2026-12-21 09:00");
    train.endtime = QStringLiteral("2026-12-21 10:00");
    const QList<const BaseTripEntity *> nodes{&transfer, &train};
    for (const BaseTripEntity *node : nodes) {
        SCOPED_TRACE(node->tripType());
        std::unique_ptr<TripPlanBaseCell> row(TripPlanBaseCell::xibViewWithDataSource(*node, plan, nullptr, false, false, false, false));
        auto *route = qobject_cast<TripPlanRouteCell *>(row.get());
        ASSERT_TRUE(route);
        layOut(route, TripPlanBaseCell::cellHeightWithDataSource(*node));
        BaseImageView *arrow = route->arrowImageView();
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->hasImage());
        EXPECT_FALSE(arrow->isHidden());
        const QRect at = arrow->geometry();
        EXPECT_GT(at.center().x(), route->beginCityLabel()->geometry().left());
        EXPECT_LT(at.center().x(), route->endCityLabel()->geometry().left());
        EXPECT_NEAR(route->statusLabel()->geometry().center().x(), at.center().x(), 1);
        EXPECT_NEAR(route->numberLabel()->geometry().center().x(), at.center().x(), 1);
        EXPECT_LE(route->statusLabel()->geometry().bottom(), at.top() + 1) << "the status above the arrow";
        EXPECT_GE(route->numberLabel()->geometry().top(), at.bottom() - 1) << "the number below it";
    }
    std::unique_ptr<TripPlanBaseCell> row(TripPlanBaseCell::xibViewWithDataSource(transfer, plan, nullptr, false, false, false, false));
    auto *flight = qobject_cast<TripPlanPlainCell *>(row.get());
    ASSERT_TRUE(flight);
    layOut(flight, TripPlanBaseCell::cellHeightWithDataSource(transfer));
    EXPECT_EQ(flight->endTimeLabel()->text(), QStringLiteral("10:42"));
    EXPECT_EQ(flight->flyDateLabel()->text(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(flight->flyDateLabel()->x(), flight->beginTimeLabel()->x());
    for (QLabel *label : flight->findChildren<QLabel *>()) {
        if (label->isVisibleTo(flight) && label->x() >= flight->endTimeLabel()->x()) {
            EXPECT_NE(label->text(), QStringLiteral("2026-12-17")) << label->objectName().toStdString();
        }
    }
}

TEST_F(TripScreensTest, APlanChangedOnTheServerNamesTheUnsentNodesItDroppedAndShowsTheServersPlan)
{
    // A flight added on the phone to the approved plan, seen at another version than the server's.
    FlightsEntity added = localPlan(QStringLiteral("UNUSED")).flightinfoList.first();
    added.passengername = QStringLiteral("张伟");
    ASSERT_FALSE(TripDataBaseManager::insertDataBaseNodeWithBillNumber(QStringLiteral("A202406000118"), added, false).has_value());
    ASSERT_FALSE(TripDataBaseManager::updateServerItineraryVersionToLocalWithBillnumber(QStringLiteral("A202406000118"), QStringLiteral("999")).has_value());

    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("A202406000118"), false);
    show(screen);
    AlertViewController *notice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (notice = alertNamed(QStringLiteral("droppedNodesAlert"))) != nullptr; }));
    EXPECT_TRUE(notice->messageLabel()->text().contains(QStringLiteral("张伟"))) << notice->messageLabel()->text().toStdString();
    EXPECT_TRUE(notice->messageLabel()->text().contains(QStringLiteral("机票")));
    ASSERT_TRUE(screen->dataSource());
    for (const BaseTripEntity *node : screen->dataSource()->allEntityList())
        EXPECT_FALSE(node->isLocalData) << "the dropped node still shows";
    EXPECT_TRUE(TripDataBaseManager::dataTripEntityListWithBillNumber(QStringLiteral("A202406000118"), 1)
                    .value_or(QList<TripDataBaseManager::NodeRef>())
                    .isEmpty());
    ASSERT_TRUE(answer(QStringLiteral("droppedNodesAlert"), QStringLiteral("确定")));
}

// The "other" items of a plan have their drawn mark in the trip list, first among the kinds, also
// when they are all a supplementary plan holds.
TEST(TripListKindMarksTest, EveryKindOfAPlanShowsItsMark)
{
    OtherEntity other;
    other.rflag = QStringLiteral("Y");
    other.begintime = QStringLiteral("2024-06-04");
    FlightsEntity flight;
    flight.flightnum = QStringLiteral("MU5101");
    struct Case
    {
        const char *name;
        bool withFlight;
        QStringList marks;
    };
    const Case cases[] = {{"other only", false, {"other1"}}, {"flight and other", true, {"other1", "flight"}}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        MyTripEntity entry;
        entry.itineraryEntity.billnumber = QStringLiteral("A1");
        entry.itineraryEntity.addEntity(other);
        if (each.withFlight)
            entry.itineraryEntity.addEntity(flight);
        RQTableView table;
        table.resize(375, 600);
        auto *cell = new MyTripListCell(&table, entry, false, false, true);
        cell->setParent(&table);
        cell->resize(375, 110);
        const QList<QWidget *> shown = cell->layoutImageView()->imageViewArray();
        ASSERT_EQ(shown.size(), each.marks.size());
        // The other kinds' pictures belong to the home page's modules, linked by the application.
        auto *image = qobject_cast<BaseImageView *>(shown.first());
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->hasImage());
    }
}

// The front view is see-through: what lies under it shows.
TEST(TripPlanFrontViewTest, WhatLiesUnderItShowsThrough)
{
    QWidget under;
    under.resize(100, 100);
    under.setAutoFillBackground(true);
    QPalette palette = under.palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 30));
    under.setPalette(palette);
    auto *front = new TripPlanFrontView(&under);
    front->setGeometry(10, 10, 80, 80);
    under.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
    ASSERT_TRUE(front->xx());
    EXPECT_EQ(front->xx()->geometry(), front->rect());
    EXPECT_EQ(under.grab().toImage().pixelColor(50, 50), QColor(200, 30, 30));
}


// A route node over the standard carries its mark under its lines, whole inside its row and
// clear of the row's texts.
TEST_F(TripScreensTest, TheMarksOfARouteRowStandWholeInsideTheRow)
{
    ItineraryEntity plan = localPlan(QStringLiteral("DEZ_MARKS"));
    TrainEntity train;
    train.trainnumber = QStringLiteral("G7");
    train.fromcityname = QStringLiteral("杭州");
    train.tocityname = QStringLiteral("上海");
    train.begintime = QStringLiteral("2026-12-21 09:00");
    train.endtime = QStringLiteral("2026-12-21 10:00");
    train.overrankflag = QStringLiteral("1");
    plan.addEntity(train);
    FlightsEntity both = plan.flightinfoList.first();
    both.flightnum = QStringLiteral("MU5462");
    both.delayflag = QStringLiteral("1");
    plan.addEntity(both);
    // A node whose use is cancelled shows its marks in dark grey, not orange.
    FlightsEntity cancelled = plan.flightinfoList.first();
    cancelled.flightnum = QStringLiteral("MU5463");
    cancelled.useflag = QStringLiteral("1");
    plan.addEntity(cancelled);
    ASSERT_FALSE(TripDataBaseManager::createDataBaseWithItineraryEntity(plan));
    auto *screen = TripPlanViewController::tripPlanWithBillNumber(QStringLiteral("DEZ_MARKS"), true);
    show(screen);
    RQTableView *table = screen->tableView();

    struct Case
    {
        QString number;
        QString marks;
        bool cancelled = false;
    };
    const QList<Case> cases{{"MU5461", "超"}, {"MU5462", "超延"}, {"G7", "超"}, {"MU5463", "超", true}};
    for (const Case &expected : cases) {
        SCOPED_TRACE(expected.number.toStdString());
        TripPlanRouteCell *row = nullptr;
        for (int section = 0; section < table->numberOfSections() && !row; ++section) {
            for (int index = 0; index < table->numberOfRowsInSection(section) && !row; ++index) {
                const RQIndexPath path = RQIndexPath::indexPathForRow(index, section);
                auto *cell = qobject_cast<TripPlanRouteCell *>(table->cellForRowAtIndexPath(path));
                if (cell && cell->numberLabel()->text() == expected.number) {
                    table->scrollRectToVisible(table->rectForRowAtIndexPath(path));
                    row = cell;
                }
            }
        }
        ASSERT_TRUE(row);
        QCoreApplication::processEvents();
        EXPECT_EQ(row->displayOverText().join(QString()), expected.marks);
        const QRect rowRect = tvx::test::visibleRect(row);
        const QList<QLabel *> tags = static_cast<QWidget *>(row->findChild<QWidget *>(QStringLiteral("tripNodeMarks")))->findChildren<QLabel *>(QStringLiteral("tagLabel"));
        ASSERT_EQ(tags.size(), expected.marks.size());
        for (QLabel *tag : tags) {
            EXPECT_EQ(tag->property("tagBorderColor").value<QColor>() == RQColor::darkGrayColor(), expected.cancelled)
                << tag->text().toStdString();
            EXPECT_TRUE(rowRect.contains(tvx::test::windowRect(tag))) << tag->text().toStdString();
            EXPECT_EQ(tvx::test::visibleRect(tag), tvx::test::windowRect(tag)) << tag->text().toStdString();
        }
        EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(row)), "");
    }
    screenshot(QStringLiteral("trips-plan-marks.png"));
}

} // namespace
