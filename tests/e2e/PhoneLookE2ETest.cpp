// The screens under the floating "+" and the rows of trips and flights, as a user sees them at
// 375 × 667, reached by taps from the home page: no two texts of a row overlap, a text too long
// for its place ends in "…", nothing reaches past the window, and at first sight nothing but the
// "+" itself lies where the "+" is.
#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BookingFloatingView.h"
#include "BusinessTravelBookingBaseViewController.h"
#include "HomeBottomView.h"
#include "HomePageController.h"
#include "MyTripEntity.h"
#include "MyTripEntityList.h"
#include "RQIndexPath.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TripPlanBaseCell.h"
#include "TripPlanListViewController.h"
#include "TripPlanViewController.h"
#include "YbPopMenuItemButton.h"
#include "YbPopMenuView.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using tvx::test::waitUntil;

namespace {

class PhoneLookE2E : public E2EApplication
{
protected:
    void screenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(window(), name);
    }
};

TEST_F(PhoneLookE2E, EveryDemoTripPlanReadsWhole)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tapHomeModule(2);
    TripPlanListViewController *list = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<TripPlanListViewController *>(topScreen())) && !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(unreadableRows(list->tableView()), "");
    QStringList plans;
    for (const MyTripEntity &entry : list->dataSource().dataList)
        plans << entry.itineraryEntity.billnumber;
    ASSERT_GE(plans.size(), 4);
    // Among them the plan with the longest names: 深圳会展中心希尔顿酒店, 宝安国际机场T3航站楼.
    for (const QString &number : std::as_const(plans)) {
        int section = -1;
        for (qsizetype i = 0; i < list->dataSource().dataList.size(); ++i) {
            if (list->dataSource().dataList.at(i).itineraryEntity.billnumber == number)
                section = int(i);
        }
        ASSERT_GE(section, 0) << number.toStdString();
        tapRow(list, 0, section);
        TripPlanViewController *plan = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())) && !plan->isRefreshingOrLoadingState() && plan->tableView()->numberOfSections() > 0; }, 10000))
            << number.toStdString();
        QCoreApplication::processEvents();
        if (number == QLatin1String("A202406000231"))
            screenshot(QStringLiteral("trips-plan-long-names.png"));
        // The rows in sight, and those further down once scrolled to the end.
        EXPECT_EQ(unreadableRows(plan->tableView()), "") << number.toStdString();
        plan->tableView()->setContentOffsetY(plan->tableView()->contentHeight());
        QCoreApplication::processEvents();
        EXPECT_EQ(unreadableRows(plan->tableView()), "") << number.toStdString();
        EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(window())), "") << number.toStdString();
        RQProgressHUB::dismiss();
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return topScreen() == list && !list->isRefreshingOrLoadingState(); }));
    }
}

TEST_F(PhoneLookE2E, ThePlusOfTheBookingPagesKeepsItsPlaceAndItsMenuReadsWhiteOnTheVeil)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tap(home()->bottomView()->chaiLvBtn());
    BusinessTravelBookingBaseViewController *container = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (container = qobject_cast<BusinessTravelBookingBaseViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return container->currentViewController() && container->floatingView()->isVisible(); }));
    QTest::qWait(300);
    const QPoint firstPlace = BookingFloatingView::initialOrigin(QSize(375, 667));
    EXPECT_EQ(container->floatingView()->pos(), firstPlace) << "机票";

    // The menu's captions read white on its dark veil, whole.
    const auto menuShown = [&] { return container->popView() && container->popView()->isShown(); };
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(container->floatingView());
        waitUntil(menuShown, 2000);
    }
    ASSERT_TRUE(menuShown());
    QTest::qWait(1500);
    screenshot(QStringLiteral("trips-booking-menu.png"));
    for (YbPopMenuItemButton *item : container->popView()->buttons()) {
        const QImage caption = tvx::test::visibleImage(item->titleLabel());
        ASSERT_FALSE(caption.isNull());
        EXPECT_GT(tvx::test::pixelsNear(caption, Qt::white, 40), 20) << item->titleLabel()->text().toStdString();
        EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(item)), "");
    }
    QTest::mouseClick(container->popView(), Qt::LeftButton, {}, QPoint(20, 100));
    ASSERT_TRUE(waitUntil([&] { return !menuShown() && container->floatingView()->isVisible(); }));

    // Each page the menu opens, at first sight.
    const struct {
        QString title;
        qint64 kind;
    } pages[] = {
        {QStringLiteral("酒店"), BusinessTravelBookingBaseViewController::Hotel},
        {QStringLiteral("汽车"), BusinessTravelBookingBaseViewController::Car},
        {QStringLiteral("火车"), BusinessTravelBookingBaseViewController::Train},
        {QStringLiteral("补单"), BusinessTravelBookingBaseViewController::Item},
    };
    for (const auto &page : pages) {
        ASSERT_TRUE(tapFloatingMenuItem(container, page.title));
        ASSERT_TRUE(waitUntil([&] { return container->type() == page.kind && container->currentViewController(); })) << page.title.toStdString();
        ASSERT_TRUE(waitUntil([&] { return container->floatingView()->isVisible() && !menuShown(); }));
        QTest::qWait(300);
        // Each page keeps its own layout under the "+", which stays where it was.
        EXPECT_EQ(container->floatingView()->pos(), firstPlace) << page.title.toStdString();
        EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(window())), "") << page.title.toStdString();
    }
}

TEST_F(PhoneLookE2E, TheMessagesReadWhole)
{
    // The side-menu shell's feature menu leads to the notification centre.
    ASSERT_TRUE(signInOnTheSideShell(QStringLiteral("demo")));
    ASSERT_TRUE(openSideMenuRow(QStringLiteral("通知中心")));
    // The centre's lists of messages, once they hold rows.
    const auto shownLists = [&] {
        QList<RQTableView *> lists;
        for (RQTableView *list : topScreen()->findChildren<RQTableView *>()) {
            if (list->isVisible() && !list->visibleCells().isEmpty())
                lists << list;
        }
        return lists;
    };
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("messageCenter") && !shownLists().isEmpty(); }, 10000))
        << stack().join(',').toStdString();
    QTest::qWait(300);
    for (RQTableView *list : shownLists())
        EXPECT_EQ(unreadableRows(list), "");
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(window())), "");
}

} // namespace
