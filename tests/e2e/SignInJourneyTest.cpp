#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "HomePageHeaderView.h"
#include "RQNoteView.h"
#include "LoginManager.h"
#include "RQAlertTableView.h"
#include "RQBaseButton.h"
#include "RQIndexPath.h"
#include "RQIntroPagerView.h"
#include "RQLoginAlertView.h"
#include "RQLoginViewController.h"
#include "RQMyCenterViewController.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

using tvx::test::waitUntil;

namespace {
class SignInJourney : public E2EApplication
{
};
TEST_F(SignInJourney, IntroHomeMineLoginCorporationHomeModuleSignOut)
{
    startApplication();

    // A fresh installation starts with the intro over the home page.
    ASSERT_TRUE(window()->findChild<RQIntroPagerView *>());
    swipeThroughIntro();
    ASSERT_EQ(stack(), QStringList({"homePage"}));
    HomePageController *page = home();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->bottomView()->pageNumLabel()->isVisible());
    EXPECT_FALSE(LoginManager::isLogin());

    // "我的" while signed out shows the signed-out personal centre; its header leads to the login.
    tap(page->bottomView()->woDeBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    auto *centre = qobject_cast<RQMyCenterViewController *>(topScreen());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->headView()->loginOutLabel()->text(), "未登录");
    tap(centre->headView()->actionBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter", "login"}); }));

    // An account of two corporations: the chooser asks which one.
    signInOnLoginScreen(QStringLiteral("twocorp"), QStringLiteral("demo123"));
    auto *login = qobject_cast<RQLoginViewController *>(topScreen());
    ASSERT_TRUE(login);
    ASSERT_TRUE(waitUntil([&] { return login->corporationChooser() != nullptr; }));
    RQLoginAlertView *chooser = login->corporationChooser();
    EXPECT_EQ(chooser->itemTitles(), QStringList({"托维克斯演示集团", "托维克斯华东分公司"}));
    RQTableView *rows = chooser->alertTableView()->tableView();
    tap(rows->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(chooser->alertTableView()->selectIndex(), 1);
    tap(chooser->alertTableView()->confirmBtn());

    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    const QString chosen = backend().accounts().account(QStringLiteral("twocorp"))->corporations.at(1).id;
    EXPECT_EQ(UserInfo::userInfo()->corpid, chosen);
    EXPECT_EQ(backend().lastRequest(QStringLiteral("unionLoginApp")).field(QStringLiteral("corpid")), chosen);

    // The login screen closes onto the personal centre, which now shows the user; back to home.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "myCenter"}); }));
    EXPECT_TRUE(waitUntil([&] { return centre->headView()->nameLabel()->isVisible(); }));
    EXPECT_EQ(centre->headView()->nameLabel()->text(), UserInfo::userInfo()->name);
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));

    // The home page shows the signed-in user's data.
    ASSERT_TRUE(waitUntil([&] { return page->bottomView()->pageNumLabel()->isVisible(); }));
    EXPECT_EQ(page->bottomView()->pageNumLabel()->text(), "3");
    EXPECT_EQ(page->headerView()->noteView()->label1()->text(), "自2027年1月1日起，一线城市住宿标准上调至每晚600元，请各部门知悉。");

    // A module: signed in, no login is asked; "我的行程" opens the trip list.
    RQProgressHUB::dismiss();
    ASSERT_GE(page->cells().size(), 3);
    tap(page->cells().at(2));
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "tripListScreen"}); }));
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));

    // Signed out: another device signs in with the account, and the push service says so.
    RQProgressHUB::dismiss();
    pushLine(R"({"type":"message","content":{"msgtype":"loginout","machinecode":"0000AAAA0000AAAA"}})");
    EXPECT_FALSE(LoginManager::isLogin());
    AlertViewController *alert = page->tickOffAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->titleLabel()->text(), "提示");
    EXPECT_EQ(alert->messageLabel()->text(), "\n其他设备登录了此账号，您已被迫下线\n");
    ASSERT_EQ(alert->buttons().size(), 1);
    tap(alert->buttons().first());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    EXPECT_FALSE(page->bottomView()->pageNumLabel()->isVisible());
}

TEST_F(SignInJourney, NextStartIsSignedInWithoutTheIntro)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    // Signed in, the approval entry opens the approval lists it was tapped for.
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "invoiceVetting"}); }));

    // The same profile started again: signed in at once, no intro, home data loaded.
    startApplication();
    EXPECT_EQ(window()->findChild<RQIntroPagerView *>(), nullptr);
    EXPECT_TRUE(LoginManager::isLogin());
    EXPECT_EQ(stack(), QStringList({"homePage"}));
    ASSERT_TRUE(waitUntil([&] { return home()->bottomView()->pageNumLabel()->isVisible(); }));
    EXPECT_EQ(home()->bottomView()->pageNumLabel()->text(), "3");
}

} // namespace
