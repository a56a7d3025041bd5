#include "BaseNavigationController.h"
#include "DemoBackend.h"
#include "E2EApplication.h"
#include "HomePageController.h"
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
};

TEST_F(LookupsJourney, ApplicationAndReimbursementModulesOpenTheBillTypeGridAndATypeOpensItsBill)
{
    signInAndReturnHome();

    for (const qint64 type : {qint64(1), qint64(0)}) {
        tapHomeModule(type);
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); })) << type;
        auto *grid = qobject_cast<RQBillTypeController *>(topScreen());
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->billClassifyType(), quint32(type + 1));
        // The types that have a template.
        ASSERT_TRUE(waitUntil([&] { return grid->cells().size() == 5; }));
        // The same groups from either module.
        EXPECT_EQ(grid->dataSource().first().name, QStringLiteral("事项申请"));

        // A type opens a new template bill titled with its name over the grid; a build without
        // the bill screen says so instead and the grid stays.
        const QString typeName = grid->cells().at(2)->typeInfo().billName;
        tap(grid->cells().at(2));
        if (RQScreenRegistry::hasScreen(RQScreenRegistry::kBill)) {
            ASSERT_TRUE(waitUntil([&] { return stack().size() == 3; }));
            EXPECT_EQ(stack().at(1), QStringLiteral("RQBillTypeController"));
            EXPECT_EQ(topScreen()->title(), typeName);
            tapBack();
            ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage", "RQBillTypeController"}); }));
        } else {
            EXPECT_TRUE(waitUntil([&] { return hudText() == RQScreenRegistry::kUnavailableText; }));
            EXPECT_EQ(stack(), QStringList({"homePage", "RQBillTypeController"}));
        }
        RQProgressHUB::dismiss();
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return stack() == QStringList({"homePage"}); }));
    }
    EXPECT_EQ(backend().requestCount(QStringLiteral("qryBillType")), 2);
}

} // namespace
