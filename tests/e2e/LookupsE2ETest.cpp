#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "LoginManager.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "TestSupport.h"

#include <QWidget>

using tvx::test::waitUntil;

namespace {

class LookupsJourney : public E2EApplication
{
protected:
    // The home tile of a module type, or null.
    HomePageCell *tileOfType(qint64 type) const
    {
        for (HomePageCell *cell : home()->cells()) {
            if (cell->information() && cell->information()->type == type)
                return cell;
        }
        return nullptr;
    }
};

TEST_F(LookupsJourney, ApplicationAndReimbursementModulesOpenTheBillTypeGridAndATypeOpensItsBill)
{
    startApplication();
    swipeThroughIntro();
    tap(home()->bottomView()->shenPiBtn());
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "login"}); }));
    signInOnLoginScreen(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(waitUntil([] { return LoginManager::isLogin(); }));
    // Whatever the approval entry opened after the sign-in, the journey starts from home.
    ASSERT_TRUE(waitUntil([&] { return !stack().contains(QStringLiteral("login")); }));
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    RQProgressHUB::dismiss();

    for (const qint64 type : {qint64(1), qint64(0)}) {
        HomePageCell *tile = tileOfType(type);
        ASSERT_TRUE(tile) << type;
        tap(tile);
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); })) << type;
        auto *grid = qobject_cast<RQBillTypeController *>(topScreen());
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->billClassifyType(), quint32(type + 1));
        ASSERT_TRUE(waitUntil([&] { return grid->cells().size() == 10; }));
        // The same groups from either module.
        EXPECT_EQ(grid->dataSource().first().name, QStringLiteral("事项申请"));

        // A type opens a new template bill titled with its name over the grid; a build without
        // the bill screen says so instead and the grid stays.
        const QString typeName = grid->cells().at(4)->typeInfo().billName;
        tap(grid->cells().at(4));
        if (RQScreenRegistry::hasScreen(RQScreenRegistry::kBill)) {
            ASSERT_TRUE(waitUntil([&] { return stack().size() == 3; }));
            EXPECT_EQ(stack().at(1), QStringLiteral("RQBillTypeController"));
            EXPECT_EQ(topScreen()->title(), typeName);
            navigation()->popViewControllerAnimated(false);
            ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
        } else {
            EXPECT_TRUE(waitUntil([&] { return hudText() == RQScreenRegistry::kUnavailableText; }));
            EXPECT_EQ(stack(), QStringList({"homePage", "RQBillTypeController"}));
        }
        RQProgressHUB::dismiss();
        tap(grid->leftBarButton());
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    }
    EXPECT_EQ(backend().requestCount(QStringLiteral("qryBillType")), 2);
}

} // namespace
