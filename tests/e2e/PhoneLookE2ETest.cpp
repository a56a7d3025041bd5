// The screens under the floating "+" and the rows of trips and flights, as a user sees them at
// 375 × 667, reached by taps from the home page: no two texts of a row overlap, a text too long
// for its place ends in "…", nothing reaches past the window, and at first sight nothing but the
// "+" itself lies where the "+" is.
#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "DeviceManager.h"
#include "MyInvoiceListViewController.h"
#include "RQAddInvoiceViewController.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQNavigationBar.h"
#include "RQReceiptBottomView.h"
#include "RQSegmentedControl.h"
#include "RQUserDefaults.h"
#include "SegmentViewController.h"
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
#include <QToolButton>

using tvx::test::waitUntil;

namespace {

// Walks through trip plans, booking pages, message lists and the invoice editor, and measures what
// the window draws instead of trusting the screens' state. The checks for unreadable rows and for
// controls outside the window give their findings as text, so an empty string is a pass and a
// failure prints what was found. Journeys wait for loaded data before they measure, because an
// empty or half-loaded screen could pass without showing anything. BarItemsE2E extends the fixture
// with a parameter that picks the screen whose bar item is measured.
class PhoneLookE2E : public E2EApplication
{
protected:
    void screenshot(const QString &name)
    {
        // Handles pending layout and paint events first, so that the picture shows the settled
        // screen.
        QCoreApplication::processEvents();
        tvx::test::saveScreenshot(window(), name);
    }
};

TEST_F(PhoneLookE2E, EveryDemoTripPlanReadsWhole)
{
    signInAndReturnHome(QStringLiteral("demo"));
    tapHomeModule(2);
    TripPlanListViewController *list = nullptr;
    // The list must have finished loading and hold entries; with no rows the check below would
    // find no fault and prove nothing.
    ASSERT_TRUE(waitUntil([&] { return (list = qobject_cast<TripPlanListViewController *>(topScreen())) && !list->isRefreshingOrLoadingState() && !list->dataSource().dataList.isEmpty(); }));
    EXPECT_EQ(unreadableRows(list->tableView()), "");
    // Remembers the plans by bill number rather than by position, because the list may load again
    // each time a plan is left and its order may then differ.
    QStringList plans;
    for (const MyTripEntity &entry : list->dataSource().dataList)
        plans << entry.itineraryEntity.billnumber;
    // Guards against a nearly empty list, with which the loop would pass after checking next to
    // nothing.
    ASSERT_GE(plans.size(), 4);
    // Among them the plan with the longest names: 深圳会展中心希尔顿酒店, 宝安国际机场T3航站楼.
    for (const QString &number : std::as_const(plans)) {
        // Looks up the plan's present section for this round; -1 means that the number is no
        // longer listed.
        int section = -1;
        for (qsizetype i = 0; i < list->dataSource().dataList.size(); ++i) {
            if (list->dataSource().dataList.at(i).itineraryEntity.billnumber == number)
                section = int(i);
        }
        ASSERT_GE(section, 0) << number.toStdString();
        // Each plan is a section of its own, so the tap goes to row 0 of the section found.
        tapRow(list, 0, section);
        TripPlanViewController *plan = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (plan = qobject_cast<TripPlanViewController *>(topScreen())) && !plan->isRefreshingOrLoadingState() && plan->tableView()->numberOfSections() > 0; }, 10000))
            << number.toStdString();
        QCoreApplication::processEvents();
        if (number == QLatin1String("A202406000231"))
            screenshot(QStringLiteral("trips-plan-long-names.png"));
        // The rows in sight, and those further down once scrolled to the end.
        EXPECT_EQ(unreadableRows(plan->tableView()), "") << number.toStdString();
        // Asks for an offset as large as the whole content, which is beyond the start of the last
        // screenful, so that the end of the plan comes into sight.
        plan->tableView()->setContentOffsetY(plan->tableView()->contentHeight());
        QCoreApplication::processEvents();
        EXPECT_EQ(unreadableRows(plan->tableView()), "") << number.toStdString();
        EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(window())), "") << number.toStdString();
        // Clears a notice that could otherwise take the tap on the back button.
        RQProgressHUB::dismiss();
        tapBack();
        // Waits for the list to finish loading as well as to be on top, since the next round reads
        // section numbers from it.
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
    // Gives the page a moment to settle, so that the position read next is not one passed through
    // on the way.
    QTest::qWait(300);
    // The expected place is computed from the window size, and serves as the reference for the
    // pages opened later too.
    const QPoint firstPlace = BookingFloatingView::initialOrigin(QSize(375, 667));
    EXPECT_EQ(container->floatingView()->pos(), firstPlace) << "机票";

    // The menu's captions read white on its dark veil, whole.
    const auto menuShown = [&] { return container->popView() && container->popView()->isShown(); };
    // A tap may come too early to open the menu, so up to four are tried, each after 0.7 s and
    // followed by up to 2 s of waiting, about 10.8 s at worst. The condition is asked before each
    // tap, because another tap on an open menu could close it again.
    for (int attempt = 0; attempt < 4 && !menuShown(); ++attempt) {
        QTest::qWait(700);
        tap(container->floatingView());
        waitUntil(menuShown, 2000);
    }
    ASSERT_TRUE(menuShown());
    // Lets the menu finish opening, since captions caught halfway through a fade would not yet
    // have their final colour.
    QTest::qWait(1500);
    screenshot(QStringLiteral("trips-booking-menu.png"));
    for (YbPopMenuItemButton *item : container->popView()->buttons()) {
        const QImage caption = tvx::test::visibleImage(item->titleLabel());
        ASSERT_FALSE(caption.isNull());
        // Asks for more than 20 pixels close to white, so a few stray bright ones do not count as
        // a readable caption.
        EXPECT_GT(tvx::test::pixelsNear(caption, Qt::white, 40), 20) << item->titleLabel()->text().toStdString();
        EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(item)), "");
    }
    // A click on the menu's own surface closes it without choosing a page. The "+" must be visible
    // again before the loop below can use it.
    QTest::mouseClick(container->popView(), Qt::LeftButton, {}, QPoint(20, 100));
    ASSERT_TRUE(waitUntil([&] { return !menuShown() && container->floatingView()->isVisible(); }));

    // Each page the menu opens, at first sight.
    const struct {
        QString title;
        // The value the container's type() must report once the caption has been tapped.
        qint64 kind;
    } pages[] = {
        {QStringLiteral("酒店"), BusinessTravelBookingBaseViewController::Hotel},
        {QStringLiteral("汽车"), BusinessTravelBookingBaseViewController::Car},
        {QStringLiteral("火车"), BusinessTravelBookingBaseViewController::Train},
        {QStringLiteral("补单"), BusinessTravelBookingBaseViewController::Item},
    };
    for (const auto &page : pages) {
        ASSERT_TRUE(tapFloatingMenuItem(container, page.title));
        // The type alone is not enough: the page's controller must exist too, or the measurements
        // would be taken with no page in place.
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
        // Collects lists that are visible and have cells in sight, leaving out those of hidden
        // pages and those still empty.
        QList<RQTableView *> lists;
        for (RQTableView *list : topScreen()->findChildren<RQTableView *>()) {
            if (list->isVisible() && !list->visibleCells().isEmpty())
                lists << list;
        }
        return lists;
    };
    // The screen's name is asked first, so that lists of the screen before it cannot satisfy the
    // wait.
    ASSERT_TRUE(waitUntil([&] { return stack().last() == QLatin1String("messageCenter") && !shownLists().isEmpty(); }, 10000))
        << stack().join(',').toStdString();
    QTest::qWait(300);
    for (RQTableView *list : shownLists())
        EXPECT_EQ(unreadableRows(list), "");
    EXPECT_EQ(tvx::test::listed(tvx::test::controlsOutsideWindow(window())), "");
}

// The worded items at the right of the bar keep the bar's margin on both sides of their words,
// on every screen that has one, in both shells, each reached by taps.
class BarItemsE2E : public PhoneLookE2E, public ::testing::WithParamInterface<int>
{
protected:
    // The values 0, 1 and 2 are the test parameters and also the indexes into the names in
    // barItemsScreen, so their order matters in both places.
    enum Screen { MessagesSideShell, MessagesTabShell, InvoiceEditor };

    // The navigation bar that holds the button, as the window shows it.
    static RQNavigationBar *barOf(QWidget *button)
    {
        // Climbs from the button's parent to the nearest navigation bar. A null button, or one
        // outside a bar, gives null.
        for (QWidget *up = button ? button->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto *bar = qobject_cast<RQNavigationBar *>(up))
                return bar;
        }
        return nullptr;
    }
    // The words of the item as drawn, or an empty box when the bar shows no such item.
    static QRect itemWords(RQBaseButton *button, const QString &title)
    {
        // Returns the box of the drawn ink, not of the button, whose own padding would hide how
        // close the words come to the edge.
        for (const tvx::test::ShownText &shown : tvx::test::shownTexts(button)) {
            if (shown.text.trimmed() == title)
                return shown.ink;
        }
        return {};
    }
    // Waits for the caption, then measures its words against the bar. A failed ASSERT leaves only
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void expectInsideTheMargins(RQBaseButton *button, const QString &title)
    {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(button);
        ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->currentTitle().trimmed() == title; }));
        QCoreApplication::processEvents();
        RQNavigationBar *bar = barOf(button);
        ASSERT_TRUE(bar);
        const QRect words = itemWords(button, title);
        ASSERT_FALSE(words.isEmpty());
        // Narrows the bar by the margin on the left and right. If the margin were 10, a bar 375
        // wide starting at x 0 would leave x 10 to 364 for the words.
        const QRect inside = tvx::test::windowRect(bar).adjusted(RQNavigationBar::kEdgeMargin, 0, -RQNavigationBar::kEdgeMargin, 0);
        EXPECT_TRUE(inside.contains(words)) << "words at " << words.x() << ".." << words.right() << " in a bar of "
                                            << bar->width();
        // It still takes a tap.
        EXPECT_TRUE(tvx::test::visibleRect(button).contains(words));
    }
    // Finds the button by its title, since the same caption need not sit in the same place on
    // different screens. Missing and hidden buttons are passed over, and the test fails if none
    // matches.
    void tapReceiptButton(BaseTableViewController *screen, const QString &title)
    {
        auto *bar = qobject_cast<RQReceiptBottomView *>(screen->bottomView());
        ASSERT_TRUE(bar);
        for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
            if (button && button->isVisible() && button->title() == title) {
                tap(button);
                return;
            }
        }
        FAIL() << title.toStdString();
    }
};

TEST_P(BarItemsE2E, TheWordsOfARightBarItemKeepTheBarsMargin)
{
    switch (GetParam()) {
    // Both shells end at the same kind of screen and share the checks; only the way there differs.
    case MessagesSideShell:
    case MessagesTabShell: {
        SegmentViewController *centre = nullptr;
        if (GetParam() == MessagesSideShell) {
            ASSERT_TRUE(signInOnTheSideShell(QStringLiteral("demo")));
            ASSERT_TRUE(openSideMenuRow(QStringLiteral("通知中心")));
        } else {
            // Has to be stored before the application starts, so that introduction pages for this
            // version do not stand in front of the tab bar.
            RQUserDefaults::setPrevioudShowIntroImageVersion(DeviceManager::share()->appVersion());
            AppDelegate::Options options;
            options.shell = AppDelegate::Shell::TabBar;
            startApplication(options);
            // The cast also confirms that the application really started in the tab shell.
            auto *tabs = qobject_cast<BaseTabBarController *>(app()->rootViewController());
            ASSERT_TRUE(tabs);
            tap(tabs->tabBarItem(0));
        }
        ASSERT_TRUE(waitUntil([&] { return (centre = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
        RQProgressHUB::dismiss();
        ASSERT_NO_FATAL_FAILURE(expectInsideTheMargins(centre->rightBarButton(), QStringLiteral("全部已读")));
        screenshot(GetParam() == MessagesSideShell ? QStringLiteral("bar-items-messages-side.png") : QStringLiteral("bar-items-messages-tab.png"));
        // The read messages' page: its own item in the same place.
        RQSegmentedControl *segments = centre->segmentControl();
        // Three quarters of the width is the middle of the right half: with a width of 200 the tap
        // lands at x 150, in the second of two equal segments.
        tap(segments, QPoint(segments->width() * 3 / 4, segments->height() / 2));
        // Asks the screen for its button again, as the page just opened brings its own item.
        ASSERT_NO_FATAL_FAILURE(expectInsideTheMargins(centre->rightBarButton(), QStringLiteral("全部清空")));
        break;
    }
    case InvoiceEditor: {
        signInAndReturnHome();
        tapManagedModule(9);
        SegmentViewController *invoices = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (invoices = qobject_cast<SegmentViewController *>(topScreen())) != nullptr; }));
        auto *unfinished = qobject_cast<MyInvoiceListViewController *>(invoices->viewControllers().at(0));
        ASSERT_TRUE(unfinished);
        // Waits for the bottom bar as well as the rows, because the add button tapped next belongs
        // to that bar.
        ASSERT_TRUE(waitUntil([&] { return !unfinished->dataSource().dataList.isEmpty() && unfinished->bottomView(); }));
        RQProgressHUB::dismiss();
        ASSERT_NO_FATAL_FAILURE(tapReceiptButton(unfinished, QStringLiteral("添加")));
        RQAddInvoiceViewController *editor = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (editor = qobject_cast<RQAddInvoiceViewController *>(topScreen())) != nullptr; }));
        RQProgressHUB::dismiss();
        ASSERT_NO_FATAL_FAILURE(expectInsideTheMargins(editor->rightBarButton(), QStringLiteral("识别")));
        screenshot(QStringLiteral("bar-items-invoice-editor.png"));
        break;
    }
    }
}

// Names the test cases after their screens instead of by number. GoogleTest accepts only letters,
// digits and underscores here, and the names must differ from one another.
std::string barItemsScreen(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[] = {"MessagesSideShell", "MessagesTabShell", "InvoiceEditor"};
    return names[info.param];
}

// Range leaves out its end, so this gives 0, 1 and 2. A new Screen value needs a larger end here,
// a name in barItemsScreen and a case in the switch.
INSTANTIATE_TEST_SUITE_P(Screens, BarItemsE2E, ::testing::Range(0, 3), barItemsScreen);

} // namespace
