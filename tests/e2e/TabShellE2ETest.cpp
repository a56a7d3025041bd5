#include "E2EApplication.h"

#include "BaseNavigationController.h"
#include "BaseTabBarController.h"
#include "BaseTableViewCell.h"
#include "DeviceManager.h"
#include "GroupImageView.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQMyCenterViewController.h"
#include "RQNavigationBar.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "RQUserDefaults.h"
#include "SegmentViewController.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using tvx::test::waitUntil;

namespace {

// Each tab of the tab-bar shell, opened by its item, shows its page whole between the title bar
// and the tab bar.
class TabShellJourney : public E2EApplication
{
protected:
    BaseTabBarController *startTabShell()
    {
        RQUserDefaults::setPrevioudShowIntroImageVersion(DeviceManager::share()->appVersion());
        AppDelegate::Options options;
        options.shell = AppDelegate::Shell::TabBar;
        startApplication(options);
        return qobject_cast<BaseTabBarController *>(app()->rootViewController());
    }

    BaseViewController *openTab(BaseTabBarController *tabs, int index)
    {
        tap(tabs->tabBarItem(index));
        EXPECT_EQ(tabs->selectedIndex(), index);
        return topScreen();
    }

    // What of the widget lies under the title bar or the tab bar, or outside the window; empty when
    // the widget lies whole between the bars.
    std::string hiddenPart(BaseTabBarController *tabs, const QWidget *widget) const
    {
        if (!widget || !widget->isVisible())
            return "not shown";
        const QRect rect = tvx::test::windowRect(widget);
        const int barBottom = tvx::test::windowRect(navigation()->navigationBar()).bottom();
        const int tabTop = tvx::test::windowRect(tabs->tabBar()).top();
        std::string faults;
        if (rect.top() <= barBottom)
            faults += "reaches under the title bar (top " + std::to_string(rect.top()) + ", bar ends at "
                      + std::to_string(barBottom) + ") ";
        if (rect.bottom() >= tabTop)
            faults += "reaches under the tab bar ";
        if (tvx::test::visibleRect(widget) != rect)
            faults += "cut by what holds it ";
        return faults;
    }

    // A tap at the point, after checking that the point shows the widget and nothing over it.
    void tapWhereShown(QWidget *widget, const QPoint &at)
    {
        QWidget *top = window();
        QWidget *hit = top->childAt(widget->mapTo(top, at));
        ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit))
            << "something lies over it: " << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        tap(widget, at);
    }
};

TEST_F(TabShellJourney, EveryTabShowsItsPageWholeBetweenTheBars)
{
    BaseTabBarController *tabs = startTabShell();
    ASSERT_TRUE(tabs);

    // 首页: the home page with its grid, its own bottom bar given up for the tab bar.
    ASSERT_TRUE(qobject_cast<HomePageController *>(openTab(tabs, 1)));
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    // 我的, signed out: the header offers the login; signing in from it comes back here.
    auto *centre = qobject_cast<RQMyCenterViewController *>(openTab(tabs, 2));
    ASSERT_TRUE(centre);
    RQPersonHeadView *head = centre->headView();
    ASSERT_TRUE(head);
    EXPECT_EQ(hiddenPart(tabs, head->imageView()), "");
    tap(head->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"myCenter", "login"}); })) << stack().join(',').toStdString();
    EXPECT_FALSE(tabs->isTabBarShown());
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"myCenter"}); })) << stack().join(',').toStdString();
    ASSERT_TRUE(waitUntil([&] { return head->nameLabel()->isVisible() && !head->nameLabel()->text().isEmpty(); }));
    RQProgressHUB::dismiss();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    // The photo whole and the name readable, below the title bar.
    EXPECT_EQ(hiddenPart(tabs, head->headImageView()), "");
    EXPECT_EQ(hiddenPart(tabs, head->nameLabel()), "");
    EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(head)), "");
    // Each row of the list is seen whole: nothing of an earlier layout lies over it.
    for (BaseTableViewCell *row : centre->tableView()->visibleCells()) {
        auto *title = row->findChild<QLabel *>(QStringLiteral("headLabel"));
        const std::string name = title ? title->text().toStdString() : row->objectName().toStdString();
        EXPECT_EQ(tvx::test::visibleRect(row), tvx::test::windowRect(row)) << name;
        EXPECT_EQ(tvx::test::listed(tvx::test::contentUnder(centre, tvx::test::windowRect(row), row)), "") << name;
        for (const QPoint &at : {tvx::test::windowRect(row).topLeft() + QPoint(100, 2), tvx::test::windowRect(row).bottomLeft() + QPoint(100, -2)}) {
            QWidget *hit = window()->childAt(at);
            EXPECT_TRUE(hit == row || row->isAncestorOf(hit))
                << name << " is covered at y " << at.y() << " by " << (hit ? hit->metaObject()->className() : "nothing");
        }
    }
    tvx::test::saveScreenshot(window(), QStringLiteral("shell-tab-centre.png"));

    // 通知: the unread and read switch lies below the title bar, and a tap on "已读通知" shows
    // the read messages.
    auto *messages = qobject_cast<SegmentViewController *>(openTab(tabs, 0));
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->title(), "通知中心");
    RQSegmentedControl *control = messages->segmentControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(hiddenPart(tabs, control), "");
    // The counts join the titles ("未读通知(5)") once the lists have answered.
    EXPECT_TRUE(control->titleForSegmentAtIndex(0).startsWith(QStringLiteral("未读通知"))) << control->titleForSegmentAtIndex(0).toStdString();
    EXPECT_TRUE(control->titleForSegmentAtIndex(1).startsWith(QStringLiteral("已读通知"))) << control->titleForSegmentAtIndex(1).toStdString();
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    tvx::test::saveScreenshot(window(), QStringLiteral("shell-tab-messages.png"));
    tapWhereShown(control, control->rectForSegmentAtIndex(1).center());
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    BaseViewController *read = messages->viewControllers().value(1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title(), "已读通知");
    // The read page comes into the window's sight, the unread one leaves it.
    EXPECT_TRUE(waitUntil([&] { return tvx::test::visibleRect(read).width() == window()->width(); }));
    EXPECT_TRUE(tvx::test::visibleRect(messages->viewControllers().value(0)).isEmpty());

    // Back to 首页: the home page as it was left.
    ASSERT_TRUE(qobject_cast<HomePageController *>(openTab(tabs, 1)));
}

} // namespace
