// The base screen inside the navigation controller: bar, frames, push throttle, back button.
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "RQBarButtonItem.h"
#include "RQFont.h"
#include "RQInputViewHost.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQStatusBar.h"
#include "RQTabBarHost.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class NavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return now; });
        root = new BaseViewController;
        root->setTitle(QStringLiteral("首页"));
        nav = new BaseNavigationController(root);
        nav->show();
    }
    void TearDown() override
    {
        delete nav;
        BaseNavigationController::setClock({});
    }

    double now = 1000;
    BaseViewController *root = nullptr;
    BaseNavigationController *nav = nullptr;
};

TEST_F(NavigationTest, BarLookAndScreenFrame)
{
    EXPECT_EQ(nav->size(), QSize(375, 667));
    RQNavigationBar *bar = nav->navigationBar();
    EXPECT_EQ(bar->geometry(), QRect(0, 20, 375, 44));
    EXPECT_EQ(bar->barTintColor(), QColor(37, 169, 255));
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("首页"));
    EXPECT_EQ(bar->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(bar->titleLabel()->font()), 16);
    // Below the bars, the screen height less 64.
    EXPECT_EQ(root->geometry(), QRect(0, 64, 375, 603));

    nav->setNavigationBarHidden(true);
    EXPECT_EQ(root->calculteFrame().height(), 667);
    nav->setNavigationBarHidden(false);

    root->setFixedFrame(QRect(0, 100, 200, 300));
    root->viewDidLayoutSubviews();
    nav->resize(375, 667);
    EXPECT_EQ(root->geometry(), QRect(0, 100, 200, 300));
}

// A screen inside a tab-bar controller gives up the bar's 49 points, unless it hides the bottom
// bar (as every pushed screen does) or the controller's bar is hidden.
TEST(TabBarScreenFrame, ATabsOwnScreenEndsAboveTheTabBar)
{
    struct TabHost : QWidget, RQTabBarHost
    {
        bool hidden = false;
        bool isTabBarHidden() const override { return hidden; }
    };
    struct Case
    {
        const char *name;
        bool inTabs;
        bool barHidden;
        bool hidesBottomBar;
        int height;
    };
    const Case cases[] = {
        {"no tab bar controller", false, false, false, 603}, {"tab's own screen", true, false, false, 554},
        {"tab bar hidden", true, true, false, 603},          {"hides the bottom bar", true, false, true, 603},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        TabHost tabs;
        tabs.hidden = each.barHidden;
        auto *screen = new BaseViewController;
        BaseNavigationController nav(screen, each.inTabs ? &tabs : nullptr);
        screen->setHidesBottomBarWhenPushed(each.hidesBottomBar);
        EXPECT_EQ(screen->tabBarController() != nullptr, each.inTabs);
        nav.resize(375, 667);
        screen->viewDidLayoutSubviews();
        EXPECT_EQ(screen->calculteFrame().height(), each.height);
        EXPECT_EQ(screen->height(), each.height);
    }
}

TEST_F(NavigationTest, PushesCloseTogetherAreDropped)
{
    auto *first = new BaseViewController;
    auto *second = new BaseViewController;
    auto *third = new BaseViewController;
    nav->pushViewController(first, true);
    now += 0.1;
    nav->pushViewController(second, true);
    now += 0.15; // dropped too: the dropped request moved the time
    nav->pushViewController(third, true);
    EXPECT_EQ(nav->viewControllers(), (QList<BaseViewController *>{root, first}));
    now -= 0.1; // the clock went back: still too close
    nav->pushViewController(third, true);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    now += 1;
    nav->pushViewController(third, true);
    EXPECT_EQ(nav->topViewController(), third);
    EXPECT_TRUE(third->hidesBottomBarWhenPushed());
    EXPECT_TRUE(nav->isInteractivePopGestureEnabled());
    delete second;
}

TEST_F(NavigationTest, PushOrDiscardNeedsANavigation)
{
    auto *shown = new BaseViewController;
    root->pushOrDiscard(shown);
    EXPECT_EQ(nav->topViewController(), shown);

    BaseViewController loose;
    QPointer<BaseViewController> dropped(new BaseViewController);
    loose.pushOrDiscard(dropped);
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(nav->topViewController(), shown);
}

TEST_F(NavigationTest, BackButtonClosesHudAndPops)
{
    auto *screen = new BaseViewController;
    screen->setTitle(QStringLiteral("出差申请"));
    nav->pushViewController(screen, true);
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), QStringLiteral("出差申请"));
    EXPECT_TRUE(screen->isViewAppear());
    RQProgressHUB::showLoadingCanGoBackWithText(QStringLiteral("加载中"));

    RQBaseButton *back = screen->leftBarButton();
    ASSERT_TRUE(back->isVisible());
    EXPECT_EQ(back->size(), QSize(44, 44));
    // The spacer pulls the button 12 points towards the edge.
    EXPECT_EQ(back->mapTo(nav, QPoint(0, 0)), QPoint(4, 20));
    QPointer<BaseViewController> guard(screen);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_FALSE(RQProgressHUB::isVisible());
    EXPECT_EQ(nav->viewControllers(), QList<BaseViewController *>{root});
    EXPECT_FALSE(screen->isViewAppear());
    EXPECT_FALSE(nav->isInteractivePopGestureEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// A side item set the application's way stands 12 points nearer the screen edge: a -12 spacer
// comes first, and alone when no item is given.
TEST(NavigationItemSides, TheSpacerPullsTheItemTowardsTheEdge)
{
    RQNavigationItem navigationItem;
    const auto widths = [](const QList<RQBarButtonItem *> &items) {
        QList<double> list;
        for (RQBarButtonItem *item : items)
            list << (item->isFixedSpace() ? item->width() : 1000.0);
        return list;
    };
    auto *save = RQBarButtonItem::itemWithCustomView(new QWidget);
    navigationItem.setTorvexRightBarButtonItem(save);
    EXPECT_EQ(widths(navigationItem.rightBarButtonItems()), (QList<double>{-12, 1000}));
    EXPECT_EQ(navigationItem.rightBarButtonItem(), save);
    navigationItem.setTorvexRightBarButtonItem(nullptr);
    EXPECT_EQ(widths(navigationItem.rightBarButtonItems()), QList<double>{-12});
    navigationItem.setTorvexLeftBarButtonItem(nullptr);
    EXPECT_EQ(widths(navigationItem.leftBarButtonItems()), QList<double>{-12});
}

TEST_F(NavigationTest, ViewControllersAndBarButtons)
{
    auto *a = new BaseViewController;
    auto *b = new BaseViewController;
    nav->setViewControllers({root, a, b});
    EXPECT_FALSE(root->hidesBottomBarWhenPushed());
    EXPECT_TRUE(a->hidesBottomBarWhenPushed());
    EXPECT_TRUE(b->hidesBottomBarWhenPushed());
    EXPECT_EQ(nav->topViewController(), b);

    auto *c = new BaseViewController;
    b->pushRootViewControllerAndViewController(c, false);
    EXPECT_EQ(nav->viewControllers(), (QList<BaseViewController *>{root, c}));

    // A screen that never had a right button gets an empty one in the asked state.
    c->setLeftBarButtonHidden(false, true);
    ASSERT_NE(c->rightBarButton(), nullptr);
    EXPECT_TRUE(c->rightBarButton()->isHidden());
    EXPECT_TRUE(c->rightBarButton()->currentTitle().isEmpty());
    c->setRightBarButtonWithTitle(QStringLiteral("保存"), QString());
    EXPECT_EQ(c->rightBarButton()->currentTitle(), QStringLiteral("保存"));
    EXPECT_TRUE(c->rightBarButton()->isVisible());
}

TEST_F(NavigationTest, TapToCloseTheKeyboard)
{
    auto *screen = new BaseViewController;
    nav->pushViewController(screen, false);
    auto *field = new QLineEdit(screen);
    field->setGeometry(10, 10, 200, 30);
    field->show();
    nav->activateWindow();
    field->setFocus();
    screen->setResignFirstResponderWhenTap(true);
    RQTapGestureRecognizer *gesture = screen->tapGesture();
    screen->setResignFirstResponderWhenTap(true);
    EXPECT_EQ(screen->tapGesture(), gesture);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_FALSE(field->hasFocus());
    screen->setResignFirstResponderWhenTap(false);
    EXPECT_EQ(screen->tapGesture(), nullptr);
    screen->setResignFirstResponderWhenTap(false);
}

// What a phone's keyboard covers of the window: a keypad or the bar above it.
class StandInKeyboard : public QWidget
{
public:
    explicit StandInKeyboard(int height) : m_height(height) {}
    QSize sizeHint() const override { return QSize(375, m_height); }

private:
    int m_height;
};

// A field that brings up its keyboard while it has the focus, as the application's fields do.
class KeyboardField : public QLineEdit
{
public:
    explicit KeyboardField(QWidget *parent) : QLineEdit(parent), keyboard(new StandInKeyboard(44)) {}
    ~KeyboardField() override { delete keyboard.data(); }
    QPointer<StandInKeyboard> keyboard;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        RQInputViewHost::show(this, nullptr, keyboard);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        RQInputViewHost::hide(nullptr, keyboard);
    }
};

class RowsScreen : public BaseTableViewController
{
public:
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 6; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &) override
    {
        return new BaseTableViewCell;
    }
    void tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        selected->append(indexPath.row);
    }
    // Shared, so that a test reads it after the popped screen is gone.
    std::shared_ptr<QList<int>> selected = std::make_shared<QList<int>>();
};

// A drag from the left edge pops the screen wherever it starts: over the rows of a list too,
// whose rows and own drag handling take the press. A drag that starts further in, one that is
// too short or that goes up or down, and any drag at the root pops nothing; the rows are not tapped.
TEST_F(NavigationTest, TheBackSwipePopsAlsoOverAList)
{
    auto *list = new RowsScreen;
    const std::shared_ptr<QList<int>> selected = list->selected;
    nav->pushViewController(list, false);
    now += 1;
    QCoreApplication::processEvents();
    QWidget *window = nav->window();
    const auto drag = [&](QPoint from, QPoint to) {
        tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, from);
        for (int i = 1; i <= 6; ++i)
            tvx::test::fingerOnWindow(window, QEvent::MouseMove, from + (to - from) * i / 6);
        tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, to);
        QCoreApplication::processEvents();
    };
    const int rowY = nav->navigationBar()->geometry().bottom() + 44 * 2 + 20;
    const struct {
        QPoint from, to;
    } stays[] = {
        {{60, rowY}, {300, rowY}},       // starts away from the edge
        {{3, rowY}, {80, rowY}},         // too short
        {{3, rowY}, {40, rowY + 250}},   // scrolls the list
    };
    for (const auto &c : stays) {
        drag(c.from, c.to);
        EXPECT_EQ(nav->viewControllers().size(), 2) << c.from.x() << "," << c.to.x() << "," << c.to.y();
    }
    list->tableView()->setContentOffsetY(0);
    // The swipe closes the HUD as the back button does: the left screen's spinner, whose request
    // goes with the screen, does not stay over the screen beneath.
    RQProgressHUB::showLoadingWithText(QStringLiteral("加载中"));
    ASSERT_TRUE(RQProgressHUB::isVisible());
    drag({3, rowY}, {250, rowY});
    EXPECT_EQ(nav->viewControllers(), QList<BaseViewController *>{root});
    EXPECT_TRUE(selected->isEmpty());
    EXPECT_FALSE(RQProgressHUB::isVisible());
    // At the root the gesture is off.
    drag({3, 300}, {250, 300});
    EXPECT_EQ(nav->viewControllers(), QList<BaseViewController *>{root});
}

class FieldRowsScreen : public BaseTableViewController
{
public:
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 30; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath) override
    {
        auto *cell = new BaseTableViewCell;
        auto *field = new QLineEdit(cell);
        field->setObjectName(QStringLiteral("field%1").arg(indexPath.row));
        field->setGeometry(110, 7, 200, 30);
        return cell;
    }
};

// Typing into a field whose row is out of sight brings the row to about the middle of the list,
// gliding there rather than jumping.
TEST_F(NavigationTest, TypingIntoAFieldOutOfSightGlidesItsRowIntoView)
{
    auto *screen = new FieldRowsScreen;
    nav->pushViewController(screen, false);
    screen->setAutoScrollToTextViewWhenInput(true);
    QCoreApplication::processEvents();
    RQTableView *table = screen->tableView();
    auto *field = table->findChild<QLineEdit *>(QStringLiteral("field20"));
    ASSERT_TRUE(field);
    nav->activateWindow();
    field->setFocus();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return field->hasFocus(); }));
    table->setContentOffsetY(0);
    QTest::keyClick(field, Qt::Key_6);
    EXPECT_EQ(field->text(), QStringLiteral("6"));
    const int target = 20 * 44 - table->height() / 2;
    EXPECT_EQ(table->contentOffsetY(), 0);
    EXPECT_TRUE(table->isScrollAnimating());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !table->isScrollAnimating(); }));
    EXPECT_EQ(table->contentOffsetY(), target);
    // In sight, typing leaves the list where it is.
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_FALSE(table->isScrollAnimating());
    EXPECT_EQ(table->contentOffsetY(), target);
}

TEST_F(NavigationTest, ListScreenFramesAndRowTaps)
{
    auto *screen = new RowsScreen;
    nav->pushViewController(screen, false);
    RQTableView *table = screen->tableView();
    EXPECT_EQ(table->geometry(), QRect(0, 0, 375, 603));
    EXPECT_EQ(table->backgroundColor(), QColor(237, 237, 237));

    auto *bottom = new QWidget;
    bottom->resize(375, 50);
    screen->setBottomView(bottom);
    EXPECT_EQ(table->height(), 553);
    // A keyboard of 216 points comes up for a field of the screen, and goes.
    auto *field = new QLineEdit(screen);
    auto *keyboard = new StandInKeyboard(216);
    RQInputViewHost::show(field, keyboard, nullptr);
    EXPECT_EQ(table->height(), 603 - 216);
    RQInputViewHost::hide(keyboard, nullptr);
    EXPECT_EQ(table->height(), 553);
    EXPECT_EQ(bottom->geometry(), QRect(0, 553, 375, 50));

    // A tap on row 3 selects it once, also with tap-to-close installed.
    screen->setResignFirstResponderWhenTap(true);
    QWidget *row3 = table->cellForRowAtIndexPath({0, 3});
    ASSERT_NE(row3, nullptr);
    QTest::mouseClick(row3, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(*screen->selected, QList<int>{3});
    screen->setResignFirstResponderWhenTap(false);
    QTest::mouseClick(row3, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(*screen->selected, (QList<int>{3, 3}));
}

// A list with a bar of buttons under it that stands above the keyboard, and a field in its list.
class BarAboveKeyboardScreen : public BaseTableViewController
{
public:
    KeyboardField *field = nullptr;
    QWidget *bar = nullptr;

protected:
    void viewDidLoad() override
    {
        BaseTableViewController::viewDidLoad();
        setBackgroundViewCoverBottomView(false);
        bar = new QWidget;
        bar->resize(375, 40);
        setBottomView(bar);
        field = new KeyboardField(this);
        field->setGeometry(110, 7, 200, 30);
        field->show();
    }
};

// A list keeps the keyboard's height only while a keyboard is up: one that went while another
// screen covered the list, or went without a word, leaves the list and its bar at full height when
// the list shows again, and a "keyboard shown" while none is up moves nothing.
TEST_F(NavigationTest, AListShortensOnlyForAKeyboardThatIsUp)
{
    struct Case
    {
        const char *name;
        bool typed;          // the field is typed, its keyboard up
        bool keyboardVanishes; // the keyboard goes without "hidden"
        bool strayNotice;    // a "keyboard shown" arrives while no keyboard is up
    };
    const Case cases[] = {
        {"the typing ends as the next screen comes in", true, false, false},
        {"the keyboard goes without a word", true, true, false},
        {"a notice of a keyboard that is not up", false, false, true},
    };
    nav->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav));
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        auto *screen = new BarAboveKeyboardScreen;
        now += 1;
        nav->pushViewController(screen, false);
        QCoreApplication::processEvents();
        RQTableView *table = screen->tableView();
        const QRect fullTable(0, 0, 375, 603 - 40);
        const QRect bottomBar(0, 603 - 40, 375, 40);
        ASSERT_EQ(table->geometry(), fullTable);
        if (each.typed) {
            screen->field->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(tvx::test::waitUntil([&] { return screen->field->hasFocus(); }));
            EXPECT_EQ(table->height(), 603 - 40 - 44);
            EXPECT_EQ(screen->bar->y(), 603 - 44 - 40);
        }
        if (each.keyboardVanishes)
            delete screen->field->keyboard.data();
        if (each.strayNotice) {
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kKeyboardWillShowNotification), 44.0);
            EXPECT_EQ(table->geometry(), fullTable);
            EXPECT_EQ(screen->bar->geometry(), bottomBar);
        }
        // Another screen is pushed over the list, and taken away again.
        now += 1;
        nav->pushViewController(new BaseViewController, false);
        EXPECT_FALSE(screen->field->hasFocus());
        now += 1;
        nav->popViewControllerAnimated(false);
        QCoreApplication::processEvents();
        ASSERT_EQ(nav->topViewController(), screen);
        EXPECT_EQ(table->geometry(), fullTable);
        EXPECT_EQ(screen->bar->geometry(), bottomBar);
        EXPECT_EQ(screen->bar->mapTo(nav, QPoint(0, 40)).y(), 667);
        now += 1;
        nav->popViewControllerAnimated(false);
    }
}

// The -12 spacer pulls a worded button as far towards the edge as a picture-only one: 16 - 12
// points from it, on both sides, and its words still fit it.
TEST_F(NavigationTest, WordedBarButtonsArePulledTwelvePointsTowardsTheEdge)
{
    const struct {
        const char *title;
        bool right;
    } cases[] = {{"全部已读", true}, {"清空", true}, {"新增", true}, {"关闭", true}, {"取消", false}};
    const int pulled = RQNavigationBar::kEdgeMargin - 12;
    for (const auto &c : cases) {
        auto *screen = new BaseViewController;
        nav->pushViewController(screen, false);
        now += 1;
        const QString title = QString::fromUtf8(c.title);
        if (c.right)
            screen->setRightBarButtonWithTitle(title, QString());
        else
            screen->setLeftBarButtonWithTitle(title, QString());
        QCoreApplication::processEvents();
        QWidget *button = c.right ? static_cast<QWidget *>(screen->rightBarButton()) : screen->leftBarButton();
        const QRect onScreen(button->mapTo(nav, QPoint(0, 0)), button->size());
        if (c.right)
            EXPECT_EQ(onScreen.x() + onScreen.width(), nav->width() - pulled) << c.title;
        else
            EXPECT_EQ(onScreen.x(), pulled) << c.title;
        EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(title)) << c.title;
    }
    auto *plain = new BaseViewController;
    nav->pushViewController(plain, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(plain->leftBarButton()->mapTo(nav, QPoint(0, 0)).x(), pulled);
}

} // namespace
